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
/// then renamed. Without `commit` nothing is left behind and an earlier file of that name stays as it was.
/// A commit also takes away the drafts that killed copies of the program left in the folder, once those copies have
/// ended; the drafts of a copy that is still running stay, however old.
class SafeFile {
public:
    explicit SafeFile(Path path);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    void write(std::string_view bytes);
    /// For a library that writes the file itself, in place of `write`.
    const Path& draft() const { return draft_; }
    void commit();

private:
    friend class SafeFileSet;

    /// Brings the draft whole to the disk.
    void finish();

    Path path_;
    Path draft_;
    std::FILE* stream_ = nullptr;
    bool finished_ = false;
};

/// Files that appear together: after the commit all of them are new, and after a failure all are as they were.
class SafeFileSet {
public:
    /// Written before the next is added.
    SafeFile& add(Path path);
    void commit();

private:
    struct Placed {
        Path path;
        /// Where the earlier file of that name waits until all are in place; empty when there was none.
        Path earlier;
        bool is_new;
    };
    static void place(const SafeFile& file, std::vector<Placed>& placed);
    static void put_back(const std::vector<Placed>& placed) noexcept;

    std::list<SafeFile> files_;
};

/// Takes away the temporary folders that copies of the program which have ended left in `parent`.
void remove_abandoned_folders(const Path& parent);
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
