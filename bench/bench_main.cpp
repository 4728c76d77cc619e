// velmar-bench COMMAND ...: times the program's long operations without a display. docs/speed.md tells how to read it.

#include <algorithm>
#include <array>

#include "bench/commands.h"
#include "platform/system.h"

namespace {

using namespace velmar;

struct Command {
    std::string_view name;
    /// The words that must follow the name.
    std::string_view operands;
    std::string_view options;
    void (*run)(const bench::CommandLine&);
};

constexpr std::array commands{
    Command{"datacentre", "FOLDER", "[--rows COUNT]", bench::datacentre},
    Command{"f12", "ZIP FOLDER", "", bench::f12},
    Command{"f16", "ZIP FOLDER", "", bench::f16},
    Command{"f21", "ZIP FOLDER", "", bench::f21},
    Command{"f43", "ZIP FOLDER", "[--strict]", bench::f43},
    Command{"lists", "FOLDER", "", bench::lists},
    Command{"reports", "FOLDER", "", bench::reports},
};

int usage() {
    for (const Command& command : commands) {
        fmt::print(stderr, "Usage: velmar-bench {} {} {} [--lists FOLDER]\n", command.name, command.operands,
                   command.options);
    }
    return 2;
}

}  // namespace

int main(int argc, char** argv) try {
    const auto* command = std::ranges::find(commands, argc > 1 ? argv[1] : "", &Command::name);
    if (command == commands.end()) {
        return usage();
    }
    const bench::CommandLine line{Strings(argv + 2, argv + argc)};
    if (line.words.size() < split(command->operands, ' ').size()) {
        return usage();
    }
    command->run(line);
    fmt::print("peak_memory_MB {}\n", peak_memory() >> 20);
    return 0;
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
}
