#pragma once

#include <deque>
#include <vector>

#include "core/dialogs.h"
#include "platform/text.h"

namespace velmar::test {

/// A user whose answers are set beforehand, and who remembers all that was shown.
class ScriptedDialogs : public Dialogs {
public:
    /// Taken in order by the questions. A question without an answer fails the test.
    std::deque<Answer> answers;
    /// Taken in order by the file and folder dialogs. With none left, the dialog is cancelled.
    std::deque<Path> paths;

    /// Messages, questions and notices, in the order shown.
    std::vector<Message> shown;
    std::vector<Printout> printed;

    /// The texts shown since the last call.
    Strings take_texts();

    void tell(const Message& message) override;
    bool ask(const Message& question, Answer preset) override;
    Answer ask_or_cancel(const Message& question) override;
    void notice(const std::string& text) override;
    std::optional<Path> choose_file(const FileChoice& choice) override;
    std::optional<Path> choose_new_file(const FileChoice& choice) override;
    std::optional<Path> choose_folder(const FolderChoice& choice) override;
    void print(const Printout& printout) override;
};

}  // namespace velmar::test
