#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

// What differs between Windows and other systems; see system_windows.cpp and system_posix.cpp.
namespace velmar {

/// `create` makes a new file and fails, with errno EEXIST, where the name is taken; `append` writes at the end.
enum class FileMode { read, write, update, create, append };
/// Null when the file cannot be opened. The stream is binary.
std::FILE* open_stream(const Path& path, FileMode mode);
/// Whether all that was written has reached the disk.
bool flush_to_disk(std::FILE* stream);
/// Makes a rename inside the folder survive a power cut.
void flush_folder(const Path& folder);

enum class Renaming { done, name_taken, failed };
/// Gives the file `from` the name `to` in one step, so that the name never stands empty; an earlier file of that
/// name goes only where `replace` says.
Renaming rename_file(const Path& from, const Path& to, bool replace);
/// A second name for the same file; false where the disk has no such names.
bool link_file(const Path& file, const Path& link);
/// A lock of the system's own on a whole file, which it makes where missing. The system ends it with the process that
/// holds it, also a killed one, so that a lock that can be taken tells that its last holder has ended. Each object
/// is a holder of its own, also against another in the same process.
class FileLock {
public:
    enum class State { held, busy, failed };

    /// Waits for another holder where `wait`, and otherwise is `busy` at once. `failed` where the disk has no locks.
    FileLock(const Path& path, bool wait);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::held; }
    /// Writes at the end of the locked file and flushes it to the disk.
    bool append(std::string_view bytes);
    /// Takes the file away while it is still held, so that no one who waits for it holds a file no longer there.
    void remove();

private:
    Path path_;
    State state_ = State::failed;
    std::intptr_t handle_ = -1;
};

/// The longest name of an entry in the folder, and the longest path, in the units of Path::native().
std::size_t longest_name(const Path& folder);
std::size_t longest_path();

/// Tells this computer from others of the same name; empty where the system does not say.
std::string computer_identity();
/// A folder of this program that only the user can read, made on first use.
Path private_folder();

/// The root of drive C on Windows; elsewhere the private folder.
Path system_drive();

/// The system's number of this process.
std::uint64_t this_process();
/// When the process of this number started, in the system's own steps; none when no such process is running, and 0
/// when one runs that the system does not tell about, as another user's.
std::optional<std::uint64_t> process_start(std::uint64_t process);

/// The most memory that this process has held, in bytes.
std::size_t peak_memory();

}  // namespace velmar
