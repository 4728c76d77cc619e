// Another copy of the program for the tests that start and kill one: it makes what it is asked, names it on a line
// of its output and waits for its input to close.
#include <iostream>
#include <optional>

#include "platform/files.h"
#include "platform/sql.h"

int main(int argc, char** argv) {
    using namespace velmar;
    if (argc < 3) {
        return 2;
    }
    const std::string task = argv[1];
    const Path path = to_path(argv[2]);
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
    for (std::string line; std::getline(std::cin, line);) {
    }
    if (draft) {
        draft->commit();
    }
    return 0;
}
