// velmar-lay INSTALLED PROGRAM [--lists FOLDER]

#include <fmt/core.h>

#include "install/full_lists.h"
#include "install/lay.h"
#include "platform/error.h"

// Returns 2 for a wrong call, 1 for an Error, whose text goes to stderr, and 0 when the end of
// main is reached.
int main(int argc, char** argv) {
    using namespace velmar;
    const Strings arguments(argv + 1, argv + argc);
    const bool with_lists = arguments.size() == 4 && arguments[2] == "--lists";
    if (arguments.size() != 2 && !with_lists) {
        fmt::print(stderr, "Usage: velmar-lay INSTALLED PROGRAM [--lists FOLDER]\n");
        return 2;
    }
    try {
        const ProgramFolder program(to_path(arguments[1]));
        // The starter lists have to be laid first, since the full lists are put in their place
        // afterwards.
        install::lay_program_folder(to_path(arguments[0]), program);
        if (with_lists) {
            fmt::print("Full lists: {}\n", join(install::lay_full_lists(to_path(arguments[3]), program), ", "));
        }
    } catch (const Error& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
