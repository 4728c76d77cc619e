// velmar-bench COMMAND ...: times the program's long operations without a display. docs/speed.md tells how to read it.

#include <algorithm>
#include <array>
#include <span>

#include "bench/commands.h"
#include "platform/system.h"

namespace {

using namespace velmar;

// The operands and options serve twice, as the text of the usage line and as the pattern by which
// CommandLine::read takes the words, so a change here changes both.
struct Command {
    std::string_view name;
    /// The words that must follow the name.
    std::string_view operands;
    // Without the common options, which options_of adds; empty if there are no others.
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

/// Every sub-command takes it.
constexpr std::string_view common_options = "[--lists FOLDER]";

// An empty text gets no joining space: f12 gives "[--lists FOLDER]", f43 gives "[--strict]
// [--lists FOLDER]".
std::string options_of(const Command& command) {
    return command.options.empty() ? std::string(common_options)
                                   : fmt::format("{} {}", command.options, common_options);
}

/// Of one sub-command, or of all.
int usage(std::span<const Command> shown) {
    for (const Command& command : shown) {
        fmt::print(stderr, "Usage: velmar-bench {} {} {}\n", command.name, command.operands, options_of(command));
    }
    // The exit status for wrong words, apart from the 1 that main gives for a failure.
    return 2;
}

}  // namespace

int main(int argc, char** argv) try {
    // With no sub-command the empty text matches no name, so the usage of all is shown.
    const auto* command = std::ranges::find(commands, argc > 1 ? argv[1] : "", &Command::name);
    if (command == commands.end()) {
        return usage(commands);
    }
    // A command was found, so argc is at least 2 and argv + 2 is at most the end.
    const std::optional<bench::CommandLine> line =
        bench::CommandLine::read(Strings(argv + 2, argv + argc), command->operands, options_of(*command));
    if (!line) {
        return usage({command, 1});
    }
    command->run(*line);
    // The shift divides by 1,048,576 and drops the remainder.
    fmt::print("peak_memory_MB {}\n", peak_memory() >> 20);
    return 0;
} catch (const std::exception& failure) {
    fmt::print(stderr, "{}\n", failure.what());
    return 1;
}
