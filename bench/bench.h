#pragma once

#include <functional>
#include <map>

#include "core/context.h"
#include "core/progress.h"

namespace velmar::bench {

/// The words after the sub-command's name, read by its usage.
struct CommandLine {
    /// `operands` as "ZIP FOLDER", `options` as "[--rows COUNT] [--strict]": an option followed by a word in its
    /// brackets takes a value. None unless the words fit: a word of an option that the usage lacks, such as
    /// --help, is never taken for an operand.
    static std::optional<CommandLine> read(const Strings& words, std::string_view operands, std::string_view options);

    Strings operands;
    /// By their names; an option without a value maps to an empty text.
    std::map<std::string, std::string, std::less<>> options;

    Path path(std::size_t operand) const { return std::filesystem::absolute(to_path(operands.at(operand))); }
    bool has(std::string_view option) const { return options.contains(option); }
    /// The word after the option, if that is given.
    std::optional<std::string> value_of(std::string_view option) const;
};

/// A user who answers No unless told otherwise, and whose warnings go to the standard error.
class UnattendedDialogs : public Dialogs {
public:
    Answer answer = Answer::no;
    /// What every file and folder dialog gives.
    std::optional<Path> path;

    void tell(const Message& message) override;
    bool ask(const Message& /*question*/, Answer /*preset*/) override { return answer == Answer::yes; }
    Answer ask_or_cancel(const Message& /*question*/) override { return answer; }
    void notice(const std::string& /*text*/) override {}
    std::optional<Path> choose_file(const FileChoice& /*choice*/) override { return path; }
    std::optional<Path> choose_new_file(const FileChoice& /*choice*/) override { return path; }
    std::optional<Path> choose_folder(const FolderChoice& /*choice*/) override { return path; }
    void print(const Printout& /*printout*/) override {}
};

/// The program, started in a freshly laid folder, with the full code lists of the option --lists.
struct Program {
    /// `folder` must be missing, empty, or that of an earlier run, which is then cleared.
    Program(const Path& folder, const CommandLine& line);

    UnattendedDialogs dialogs;
    Progress progress;
    Context context;
};

/// Prints the line PHASE SECONDS ROWS. `work` gives the number of rows.
void phase(std::string_view name, const std::function<std::int64_t()>& work);

/// The phase `B`: the time that unzip and the sqlite3 shell need to load the archive's text files into memory. Line
/// ends that the shell can't read are mended between the two, in a phase of their own, `B_line_ends`, which gives the
/// number of files that it changed.
void yardstick(const Path& archive);

}  // namespace velmar::bench
