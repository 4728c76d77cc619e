#include "bench/bench.h"

#include <QProcess>
#include <algorithm>
#include <chrono>

#include "core/code_lists.h"
#include "install/full_lists.h"
#include "install/lay.h"

namespace velmar::bench {
namespace {

/// Only a folder with this file is ever cleared: any other may hold a unit's stores.
constexpr std::string_view marker = "made-by-velmar-bench";

Path laid_afresh(const Path& folder, const CommandLine& line) {
    if (file_exists(folder / marker)) {
        std::filesystem::remove_all(folder);
    }
    make_folder(folder);
    if (!std::filesystem::is_empty(folder)) {
        throw Error(to_text(folder) + " is not empty");
    }
    write_file(folder / marker, "");
    install::lay_program_folder(to_path(VELMAR_INSTALLED_FOLDER), ProgramFolder(folder));
    if (const std::optional<std::string> lists = line.value_of("--lists")) {
        install::lay_full_lists(to_path(*lists), ProgramFolder(folder));
    }
    return folder;
}

std::string output_of(const QString& program, const QStringList& arguments, const std::string& input = "") {
    QProcess process;
    process.start(program, arguments);
    process.write(input.c_str());
    process.closeWriteChannel();
    if (!process.waitForFinished(-1) || process.exitCode() != 0) {
        throw Error(program.toStdString() + " failed: " + process.readAllStandardError().toStdString());
    }
    return process.readAllStandardOutput().toStdString();
}

QString argument(const Path& path) {
    return QString::fromStdString(to_text(path));
}

/// Adds the time that `work` takes to `taken`, and gives what it gives.
template <typename Work>
auto timed(std::chrono::duration<double>& taken, const Work& work) {
    const auto start = std::chrono::steady_clock::now();
    auto result = work();
    taken += std::chrono::steady_clock::now() - start;
    return result;
}

}  // namespace

std::optional<CommandLine> CommandLine::read(const Strings& words, std::string_view operands,
                                             std::string_view options) {
    // By the usage: "[--rows" opens an option that takes a value, "[--strict]" one that takes none.
    std::map<std::string, bool, std::less<>> takes_value;
    for (const std::string& word : split(options, ' ')) {
        if (word.starts_with("[-")) {
            takes_value[word.substr(1, word.find(']') - 1)] = !word.ends_with(']');
        }
    }
    CommandLine line;
    for (auto word = words.begin(); word != words.end(); ++word) {
        if (!word->starts_with('-')) {
            line.operands.push_back(*word);
            continue;
        }
        const auto option = takes_value.find(*word);
        if (option == takes_value.end() || (option->second && std::next(word) == words.end())) {
            return std::nullopt;
        }
        std::string& value = line.options[*word];
        if (option->second) {
            value = *++word;
        }
    }
    if (line.operands.size() != split(operands, ' ').size()) {
        return std::nullopt;
    }
    return line;
}

std::optional<std::string> CommandLine::value_of(std::string_view option) const {
    const auto found = options.find(option);
    return found == options.end() ? std::nullopt : std::optional(found->second);
}

void UnattendedDialogs::tell(const Message& message) {
    if (message.icon == Icon::warning || message.icon == Icon::stop) {
        fmt::print(stderr, "{}\n", message.text);
    }
}

Program::Program(const Path& folder, const CommandLine& line) : context(laid_afresh(folder, line), dialogs) {
    refresh_code_lists(context);
}

void phase(std::string_view name, const std::function<std::int64_t()>& work) {
    std::chrono::duration<double> taken{};
    const std::int64_t rows = timed(taken, work);
    fmt::print("{} {:.3f} {}\n", name, taken.count(), rows);
}

namespace {

/// The sqlite3 shell ends a line only at LF: on a file whose lines end with CR alone it never finishes. The program
/// reads such files, so the yardstick gives them the ends that the shell reads. Gives whether it changed the file.
bool end_lines_for_the_shell(const Path& file) {
    std::string bytes = read_file(file);
    bool changed = false;
    for (std::size_t at = bytes.find('\r'); at != std::string::npos; at = bytes.find('\r', at + 1)) {
        if (at + 1 == bytes.size() || bytes[at + 1] != '\n') {
            bytes[at] = '\n';
            changed = true;
        }
    }
    if (changed) {
        write_file(file, bytes);
    }
    return changed;
}

}  // namespace

void yardstick(const Path& archive) {
    const TemporaryFolder unpacked;
    std::chrono::duration<double> taken{};
    timed(taken, [&] { return output_of("unzip", {"-qoj", argument(archive), "-d", argument(unpacked.path())}); });
    // Outside the yardstick's time, which is that of unzip and the shell alone.
    std::string script = ".separator |\n";
    phase("B_line_ends", [&] {
        std::int64_t changed = 0;
        for (int number = 0; const Path& file : files_in(unpacked.path())) {
            // Under a name of our own, since a member's name could be read as a further command of the shell.
            const Path plain = unpacked / fmt::format("{}.member", ++number);
            std::filesystem::rename(file, plain);
            changed += end_lines_for_the_shell(plain) ? 1 : 0;
            script += fmt::format(".import '{}' t{}\n", to_text(plain), number);
        }
        return changed;
    });
    const std::int64_t rows = timed(taken, [&] {
        return Value(output_of("sqlite3", {":memory:"}, script + "SELECT total_changes();\n")).integer();
    });
    fmt::print("B {:.3f} {}\n", taken.count(), rows);
}

}  // namespace velmar::bench
