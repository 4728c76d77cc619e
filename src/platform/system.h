#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>

#include "platform/files.h"

// What differs between Windows and other systems; see system_windows.cpp and system_posix.cpp.
namespace velmar {

enum class FileMode { read, write, update };
/// Null when the file cannot be opened. The stream is binary.
std::FILE* open_stream(const Path& path, FileMode mode);
/// Whether all that was written has reached the disk.
bool flush_to_disk(std::FILE* stream);
/// Makes a rename inside the folder survive a power cut.
void flush_folder(const Path& folder);

/// The root of drive C on Windows; elsewhere a folder that only the user can read, made on first use.
Path system_drive();

/// The system's number of this process.
std::uint64_t this_process();
/// When the process of this number started, in the system's own steps; none when no such process is running, and 0
/// when one runs that the system does not tell about, as another user's.
std::optional<std::uint64_t> process_start(std::uint64_t process);

/// The most memory that this process has held, in bytes.
std::size_t peak_memory();

}  // namespace velmar
