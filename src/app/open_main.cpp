// velmar-open NAME: starts up as velmar does, then opens one screen or runs one hand-started program.

#include <algorithm>

#include "app/application.h"
#include "app/entries.h"

int main(int argc, char** argv) {
    using namespace velmar;
    const std::string_view argument = argc == 2 ? argv[1] : "";
    const std::vector<ui::Entry> entries = app::entries();
    if (argument == "--list") {
        for (const ui::Entry& entry : entries) {
            fmt::print("{}\n", entry.name);
        }
        return 0;
    }
    const auto named =
        std::ranges::find_if(entries, [&](const ui::Entry& e) { return equals_ignoring_case(e.name, argument); });
    if (named == entries.end()) {
        fmt::print(stderr, "Usage: velmar-open NAME, with a name that velmar-open --list prints\n");
        return 2;
    }
    return app::run(argv[0], named->name);
}
