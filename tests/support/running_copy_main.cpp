// Another copy of the program for the tests that start and kill one: it makes what it is asked, names it on a line
// of its output and waits for its input to close.
#include <iostream>
#include <optional>

#include "platform/drafts.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/sql.h"
#include "platform/text.h"

namespace {

void wait_for_input_to_close() {
    for (std::string line; std::getline(std::cin, line);) {
    }
}

/// Commits "new <name>" into each of the files, a set where there are more than one, and waits before step
/// `stop` of the commit, saying "paused"; or says "done" when the commit has fewer steps, also one that failed.
int commit_and_stop(const velmar::Path& folder, const velmar::Strings& names, int stop) {
    using namespace velmar;
    int step = 0;
    drafts::set_step_hook([&] {
        if (step++ == stop) {
            std::cout << "paused" << std::endl;
            wait_for_input_to_close();
        }
    });
    if (names.size() == 1) {
        SafeFile file(folder / names[0]);
        file.write("new " + names[0]);
        drafts::step();
        file.commit();
    } else {
        SafeFileSet files;
        for (const std::string& name : names) {
            files.add(folder / name).write("new " + name);
        }
        drafts::step();
        try {
            files.commit();
        } catch (const Error&) {
            // The set went back: its commit has ended too.
        }
    }
    std::cout << "done" << std::endl;
    wait_for_input_to_close();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace velmar;
    if (argc < 3) {
        return 2;
    }
    const std::string task = argv[1];
    const Path path = to_path(argv[2]);
    if (task == "commit" && argc > 4) {
        return commit_and_stop(path, split(argv[4], ','), std::stoi(argv[3]));
    }
    std::optional<SafeFile> draft;
    std::optional<TemporaryFolder> folder;
    std::optional<Database> store;
    if (task == "draft") {
        draft.emplace(path).write("new");
        std::cout << to_text(draft->draft());
    } else if (task == "folder") {
        write_file(folder.emplace(path) / "o_drug_opd.txt", "hospcode|pid|seq\n");
        std::cout << to_text(folder->path());
    } else if (task == "store") {
        store.emplace(path, Access::write);
        for (int statement = 3; statement < argc; ++statement) {
            store->execute(argv[statement]);
        }
        std::cout << to_text(path);
    }
    std::cout << std::endl;
    wait_for_input_to_close();
    if (draft) {
        draft->commit();
    }
    return 0;
}
