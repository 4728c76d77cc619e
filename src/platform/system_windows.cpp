#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>
// Only after windows.h.
#include <psapi.h>

#include "platform/system.h"

namespace velmar {

std::FILE* open_stream(const Path& path, FileMode mode) {
    switch (mode) {
    case FileMode::read: return _wfopen(path.c_str(), L"rb");
    case FileMode::write: return _wfopen(path.c_str(), L"wb");
    case FileMode::update: return _wfopen(path.c_str(), L"r+b");
    case FileMode::append: return _wfopen(path.c_str(), L"ab");
    case FileMode::create: break;
    }
    const int descriptor = _wopen(path.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
    std::FILE* stream = descriptor < 0 ? nullptr : _wfdopen(descriptor, L"wb");
    if (descriptor >= 0 && stream == nullptr) {
        _close(descriptor);
    }
    return stream;
}

bool flush_to_disk(std::FILE* stream) {
    return std::fflush(stream) == 0 && _commit(_fileno(stream)) == 0;
}

// NTFS journals a rename by itself.
void flush_folder(const Path& /*folder*/) {}

Renaming rename_file(const Path& from, const Path& to, bool replace) {
    const DWORD how = MOVEFILE_WRITE_THROUGH | (replace ? MOVEFILE_REPLACE_EXISTING : 0);
    if (MoveFileExW(from.c_str(), to.c_str(), how)) {
        return Renaming::done;
    }
    const DWORD failure = GetLastError();
    return failure == ERROR_ALREADY_EXISTS || failure == ERROR_FILE_EXISTS ? Renaming::name_taken : Renaming::failed;
}

bool link_file(const Path& file, const Path& link) {
    return CreateHardLinkW(link.c_str(), file.c_str(), nullptr) != 0;
}

FileLock::FileLock(const Path& path, bool wait) : path_(path) {
    // A file that its last holder took away is gone once every handle to it is closed. A link of that name is
    // opened itself, not followed.
    HANDLE handle = INVALID_HANDLE_VALUE;
    for (int attempt = 0; attempt < 200 && handle == INVALID_HANDLE_VALUE; ++attempt) {
        handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                             FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            if (GetLastError() != ERROR_ACCESS_DENIED) {
                return;
            }
            Sleep(10);
        }
    }
    if (handle == INVALID_HANDLE_VALUE) {
        return;
    }
    const bool made = GetLastError() != ERROR_ALREADY_EXISTS;
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic) ||
        (basic.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        CloseHandle(handle);
        return;
    }
    OVERLAPPED whole{};
    const DWORD how = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    if (!LockFileEx(handle, how, 0, MAXDWORD, MAXDWORD, &whole)) {
        state_ = GetLastError() == ERROR_LOCK_VIOLATION ? State::busy : State::failed;
        // On a disk without locks nothing is left for the clerk to find.
        if (made && state_ == State::failed) {
            FILE_DISPOSITION_INFO disposition{TRUE};
            SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
        }
        CloseHandle(handle);
        return;
    }
    handle_ = reinterpret_cast<std::intptr_t>(handle);
    state_ = State::held;
}

namespace {

/// The system lets go of a lock at the close only when it comes to it, so the lock goes first.
void unlock_and_close(HANDLE handle) {
    OVERLAPPED whole{};
    UnlockFileEx(handle, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(handle);
}

}  // namespace

FileLock::~FileLock() {
    if (state_ == State::held) {
        unlock_and_close(reinterpret_cast<HANDLE>(handle_));
    }
}

bool FileLock::append(std::string_view bytes) {
    const auto handle = reinterpret_cast<HANDLE>(handle_);
    LARGE_INTEGER end{};
    if (state_ != State::held || !SetFilePointerEx(handle, end, nullptr, FILE_END)) {
        return false;
    }
    DWORD written = 0;
    return WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
           written == bytes.size() && FlushFileBuffers(handle);
}

void FileLock::remove() {
    if (state_ == State::held) {
        const auto handle = reinterpret_cast<HANDLE>(handle_);
        FILE_DISPOSITION_INFO disposition{TRUE};
        SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
        unlock_and_close(handle);
        state_ = State::failed;
    }
}

std::size_t longest_name(const Path& /*folder*/) {
    return 255;
}

// Without the prefix for long paths, which the program does not use.
std::size_t longest_path() {
    return MAX_PATH - 1;
}

std::string computer_identity() {
    std::wstring identity(64, L'\0');
    auto size = static_cast<DWORD>(identity.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", L"MachineGuid", RRF_RT_REG_SZ, nullptr,
                     identity.data(), &size) != ERROR_SUCCESS) {
        return {};
    }
    identity.resize(size / sizeof(wchar_t));
    return to_text(Path(identity.c_str()));
}

// Below the user's own profile, which others cannot read.
Path private_folder() {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    Path folder = Path(local != nullptr && *local != L'\0' ? local : L"C:\\") / L"Velmar2010";
    make_folder(folder);
    return folder;
}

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
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, static_cast<DWORD>(process));
    if (handle == nullptr) {
        // Refused for a process of another user, which runs all the same.
        return GetLastError() == ERROR_ACCESS_DENIED ? std::optional<std::uint64_t>(0) : std::nullopt;
    }
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    // A process that has ended stays known while anyone holds a handle to it; its exit code may be any number.
    const bool running =
        GetProcessTimes(handle, &created, &exited, &kernel, &user) && WaitForSingleObject(handle, 0) == WAIT_TIMEOUT;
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
