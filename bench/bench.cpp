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

}  // namespace

bool CommandLine::has(std::string_view option) const {
    return std::ranges::find(words, option) != words.end();
}

std::optional<std::string> CommandLine::value_of(std::string_view option) const {
    const auto found = std::ranges::find(words, option);
    return words.end() - found < 2 ? std::nullopt : std::optional(found[1]);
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
    const auto start = std::chrono::steady_clock::now();
    const std::int64_t rows = work();
    const std::chrono::duration<double> taken = std::chrono::steady_clock::now() - start;
    fmt::print("{} {:.3f} {}\n", name, taken.count(), rows);
}

void yardstick(const Path& archive) {
    const TemporaryFolder unpacked;
    phase("B", [&] {
        output_of("unzip", {"-qoj", argument(archive), "-d", argument(unpacked.path())});
        std::string script = ".separator |\n";
        for (int number = 0; const Path& file : files_in(unpacked.path())) {
            // Under a name of our own, since a member's name could be read as a further command of the shell.
            const Path plain = unpacked / fmt::format("{}.member", ++number);
            std::filesystem::rename(file, plain);
            script += fmt::format(".import '{}' t{}\n", to_text(plain), number);
        }
        return Value(output_of("sqlite3", {":memory:"}, script + "SELECT total_changes();\n")).integer();
    });
}

}  // namespace velmar::bench
