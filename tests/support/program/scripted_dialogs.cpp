/*
 * Stands in for the user: what the program shows is kept in `shown` or `printed`, and what it asks
 * is met from the two queues. File and folder dialogs share one queue, so paths must be queued in
 * the order in which the dialogs open.
 */
#include "support/program/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace velmar::test {

Strings ScriptedDialogs::take_texts() {
    Strings texts;
    for (const Message& message : shown) {
        texts.push_back(message.text);
    }
    shown.clear();
    return texts;
}

void ScriptedDialogs::tell(const Message& message) {
    shown.push_back(message);
}

bool ScriptedDialogs::ask(const Message& question, Answer /*preset*/) {
    // A cancel counts as no here, also the one given when the answers have run out.
    return ask_or_cancel(question) == Answer::yes;
}

Answer ScriptedDialogs::ask_or_cancel(const Message& question) {
    // Kept before the answer is looked up, so that an unexpected question is in `shown` too.
    shown.push_back(question);
    if (answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << question.text;
        return Answer::cancel;
    }
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

void ScriptedDialogs::notice(const std::string& text) {
    shown.push_back({text, "", Icon::none});
}

std::optional<Path> ScriptedDialogs::choose_file(const FileChoice& /*choice*/) {
    return choose_folder({});
}

std::optional<Path> ScriptedDialogs::choose_new_file(const FileChoice& /*choice*/) {
    return choose_folder({});
}

std::optional<Path> ScriptedDialogs::choose_folder(const FolderChoice& /*choice*/) {
    if (paths.empty()) {
        return std::nullopt;
    }
    Path path = paths.front();
    paths.pop_front();
    return path;
}

void ScriptedDialogs::print(const Printout& printout) {
    printed.push_back(printout);
}

}  // namespace velmar::test
