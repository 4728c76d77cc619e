#include <io.h>
#include <windows.h>
// Only after windows.h.
#include <psapi.h>

#include "platform/system.h"

namespace velmar {

std::FILE* open_stream(const Path& path, FileMode mode) {
    return _wfopen(path.c_str(), mode == FileMode::read ? L"rb" : mode == FileMode::write ? L"wb" : L"r+b");
}

bool flush_to_disk(std::FILE* stream) {
    return std::fflush(stream) == 0 && _commit(_fileno(stream)) == 0;
}

// NTFS journals a rename by itself.
void flush_folder(const Path& /*folder*/) {}

Path system_drive() {
    return L"C:\\";
}

std::uint64_t this_process() {
    return GetCurrentProcessId();
}

std::optional<std::uint64_t> process_start(std::uint64_t process) {
    // A number from a file's name, which cut to a DWORD could be another process's.
    if (process > MAXDWORD) {
        return std::nullopt;
    }
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(process));
    if (handle == nullptr) {
        // Refused for a process of another user, which runs all the same.
        return GetLastError() == ERROR_ACCESS_DENIED ? std::optional<std::uint64_t>(0) : std::nullopt;
    }
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    DWORD code = 0;
    // A process that has ended stays known while anyone holds a handle to it.
    const bool running = GetProcessTimes(handle, &created, &exited, &kernel, &user) &&
                         GetExitCodeProcess(handle, &code) && code == STILL_ACTIVE;
    CloseHandle(handle);
    if (!running) {
        return std::nullopt;
    }
    return (std::uint64_t{created.dwHighDateTime} << 32) | created.dwLowDateTime;
}

std::size_t peak_memory() {
    PROCESS_MEMORY_COUNTERS counters{};
    K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

}  // namespace velmar
