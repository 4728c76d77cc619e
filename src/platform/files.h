#pragma once

#include <cstdio>
#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files and folders. Every failure is an Error that names the path.
namespace velmar {

using Path = std::filesystem::path;

/// Between UTF-8 text and paths. Always go through these: on Windows a plain std::string is not UTF-8.
Path to_path(std::string_view text);
std::string to_text(const Path& path);
/// The folder's name, ending in the path separator, as messages show it.
std::string folder_text(const Path& folder);

bool file_exists(const Path& path);
bool folder_exists(const Path& path);
/// The entry of `folder` with this name in any letter case.
std::optional<Path> find_ignoring_case(const Path& folder, std::string_view name);
/// Whether the two paths reach one folder, as through a link or in other letter case.
bool same_folder(const Path& one, const Path& other);
/// By name; none when the folder does not exist.
std::vector<Path> files_in(const Path& folder);
std::vector<Path> folders_in(const Path& folder);

/// Creates the folder and those above it where they are missing.
void make_folder(const Path& folder);
/// A missing file is no failure.
void remove_file(const Path& path);

std::string read_file(const Path& path);
/// Through a SafeFile.
void write_file(const Path& path, std::string_view bytes);

/// A file that appears under its name whole or not at all: it is written beside that name, flushed to the disk and
/// then renamed, so that no kill leaves the name missing. Without `commit` nothing is left behind and an earlier file
/// of that name stays as it was. A commit holds the folder's lock, so that another copy committing there waits, and
/// before the rename it finishes or undoes what killed copies of the program left in the folder, and takes away their
/// drafts; the drafts of a copy that is still running stay, however old.
class SafeFile {
public:
    /// What becomes of an earlier file of that name: `refuse` is for a name that is new each time, which two writers
    /// could both have chosen: the second is told.
    enum class Earlier { replace, refuse };

    explicit SafeFile(Path path, Earlier earlier = Earlier::replace);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    /// Only before the commit, and in a set only before the next file is added.
    void write(std::string_view bytes);
    /// For a library that writes the file itself, in place of `write`. It may write a draft of its own beside it,
    /// under a name a dot and six letters or digits longer.
    const Path& draft() const { return draft_; }
    void commit();

private:
    friend class SafeFileSet;
    enum class State { open, finished, committed };

    /// Brings the draft whole to the disk.
    void finish();

    Path path_;
    Earlier earlier_;
    Path draft_;
    std::FILE* stream_ = nullptr;
    State state_ = State::open;
};

/// Files that appear together: after the commit all of them are new, and after a failure all are as they were. A
/// kill in the middle leaves every name present, and the next start, or the next write into the folder, makes the
/// set all new.
class SafeFileSet {
public:
    /// Written before the next is added. A name added twice is written the second time; the first stays, and can't
    /// be written any more.
    SafeFile& add(Path path);
    void commit();

private:
    std::list<SafeFile> files_;
    /// Those of a name added again, kept till the set goes, as a caller may still hold them.
    std::list<SafeFile> replaced_;
};

/// At the start of the program: finishes what copies of it that were killed left, takes away their drafts and their
/// temporary folders. It does its best: where a folder can't be made or read, what needs it says so when used. Gives
/// what the clerk must be told, as of a set that could not be finished and was undone.
std::vector<std::string> clean_up_at_start() noexcept;
/// Takes away the temporary folders that copies of the program which have ended left in `parent`.
void remove_abandoned_folders(const Path& parent) noexcept;
/// Where temporary folders of patients' rows are made: a folder that only the user can read.
Path private_temporary_folders();

/// A new folder that goes away, with all in it, when this object does. Its name tells which copy of the program made
/// it, so that another copy may take it away once this one has ended, even if it was killed.
class TemporaryFolder {
public:
    /// In the system's folder for temporary files.
    TemporaryFolder();
    explicit TemporaryFolder(const Path& parent);
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const Path& path() const { return path_; }
    Path operator/(std::string_view name) const { return path_ / to_path(name); }

private:
    Path path_;
};

}  // namespace velmar
