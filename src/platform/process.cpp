#include "platform/process.h"

#include <QProcess>
#include <QSysInfo>

#include <fmt/format.h>

#include "platform/digest.h"
#include "platform/error.h"
#include "platform/system.h"
#include "platform/texts.h"

namespace velmar {
namespace {

/// Enough to tell apart the computers that share a network folder, also two of the same name.
const std::string& this_computer() {
    static const std::string computer =
        sha1_hex(QSysInfo::machineHostName().toStdString() + '\n' + computer_identity()).substr(0, 8);
    return computer;
}

std::string copy_word(std::uint64_t process, std::uint64_t start) {
    return fmt::format("{}-{:x}-{:x}", this_computer(), process, start);
}

std::optional<std::uint64_t> hexadecimal(const std::string& digits) {
    if (digits.empty() || digits.size() > 16 || digits.find_first_not_of("0123456789abcdef") != std::string::npos) {
        return std::nullopt;
    }
    return std::stoull(digits, nullptr, 16);
}

}  // namespace

void start_program(const Path& program, const Strings& arguments) {
    std::error_code ignored;
    const Path file = absolute(program, ignored);
    QStringList words;
    for (const std::string& argument : arguments) {
        words << QString::fromStdString(argument);
    }
    QProcess process;
    process.setProgram(QString::fromStdString(to_text(file)));
    process.setArguments(words);
    process.setWorkingDirectory(QString::fromStdString(to_text(file.parent_path())));
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    if (!process.startDetached()) {
        throw Error(platform_texts::cannot_start(program));
    }
}

std::string this_copy() {
    // Kept for each thread, and made anew in a forked child, which is a copy of its own.
    thread_local std::uint64_t process = 0;
    thread_local std::string copy;
    if (process != this_process()) {
        process = this_process();
        copy = copy_word(process, process_start(process).value_or(0));
    }
    return copy;
}

CopyState copy_state(std::string_view copy) {
    const Strings parts = split(copy, '-');
    const std::optional<std::uint64_t> process = parts.size() == 3 ? hexadecimal(parts[1]) : std::nullopt;
    // A start of 0 was one that the system would not tell: any copy of that number may be the one.
    const std::optional<std::uint64_t> recorded = parts.size() == 3 ? hexadecimal(parts[2]) : std::nullopt;
    if (!process || parts[0] != this_computer() || recorded.value_or(0) == 0) {
        return CopyState::unknown;
    }
    const std::optional<std::uint64_t> start = process_start(*process);
    if (start == 0) {
        return CopyState::unknown;
    }
    return start && copy_word(*process, *start) == copy ? CopyState::running : CopyState::ended;
}

}  // namespace velmar
