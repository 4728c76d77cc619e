#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/error.h"
#include "platform/system.h"
#include "platform/text.h"

namespace velmar {

std::FILE* open_stream(const Path& path, FileMode mode) {
    switch (mode) {
    case FileMode::read: return std::fopen(path.c_str(), "rbe");
    case FileMode::write: return std::fopen(path.c_str(), "wbe");
    case FileMode::update: return std::fopen(path.c_str(), "r+be");
    case FileMode::append: return std::fopen(path.c_str(), "abe");
    case FileMode::create: break;
    }
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    std::FILE* stream = descriptor < 0 ? nullptr : fdopen(descriptor, "wb");
    if (descriptor >= 0 && stream == nullptr) {
        close(descriptor);
    }
    return stream;
}

bool flush_to_disk(std::FILE* stream) {
    return std::fflush(stream) == 0 && fsync(fileno(stream)) == 0;
}

void flush_folder(const Path& folder) {
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

Renaming rename_file(const Path& from, const Path& to, bool replace) {
    if (replace) {
        return std::rename(from.c_str(), to.c_str()) == 0 ? Renaming::done : Renaming::failed;
    }
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return Renaming::done;
    }
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP) {
        return errno == EEXIST ? Renaming::name_taken : Renaming::failed;
    }
    // A disk that cannot refuse to replace: a second name is made only where none stands.
    if (link(from.c_str(), to.c_str()) == 0) {
        unlink(from.c_str());
        return Renaming::done;
    }
    return errno == EEXIST ? Renaming::name_taken : Renaming::failed;
}

bool link_file(const Path& file, const Path& link) {
    return ::link(file.c_str(), link.c_str()) == 0;
}

namespace {

/// A lock of the open file itself where the system has one, which no other descriptor of the process ends.
int lock_command(bool wait) {
#ifdef F_OFD_SETLKW
    return wait ? F_OFD_SETLKW : F_OFD_SETLK;
#else
    return wait ? F_SETLKW : F_SETLK;
#endif
}

}  // namespace

FileLock::FileLock(const Path& path, bool wait) : path_(path) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        // A link of that name, which anyone who may write into a shared folder can lay there, is not followed.
        const int flags = O_RDWR | O_NOFOLLOW | O_CLOEXEC;
        int descriptor = open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
        const bool made = descriptor >= 0;
        if (!made && errno == EEXIST) {
            descriptor = open(path.c_str(), flags);
            if (descriptor < 0 && errno == ENOENT) {
                continue;
            }
        }
        if (descriptor < 0) {
            return;
        }
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        int result = 0;
        while ((result = fcntl(descriptor, lock_command(wait), &lock)) != 0 && errno == EINTR) {
        }
        if (result != 0) {
            state_ = errno == EAGAIN || errno == EACCES ? State::busy : State::failed;
            // On a disk without locks nothing is left for the clerk to find.
            if (made && state_ == State::failed) {
                unlink(path.c_str());
            }
            close(descriptor);
            return;
        }
        // The holder before may have taken the file away meanwhile.
        struct stat opened {};
        struct stat named {};
        if (fstat(descriptor, &opened) == 0 && stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
            opened.st_ino == named.st_ino) {
            handle_ = descriptor;
            state_ = State::held;
            return;
        }
        close(descriptor);
    }
}

FileLock::~FileLock() {
    if (handle_ >= 0) {
        close(static_cast<int>(handle_));
    }
}

bool FileLock::append(std::string_view bytes) {
    const int descriptor = static_cast<int>(handle_);
    if (handle_ < 0 || lseek(descriptor, 0, SEEK_END) < 0) {
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t written = write(descriptor, bytes.data(), bytes.size());
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return fsync(descriptor) == 0;
}

void FileLock::remove() {
    if (handle_ >= 0) {
        unlink(path_.c_str());
        close(static_cast<int>(handle_));
        handle_ = -1;
        state_ = State::failed;
    }
}

std::size_t longest_name(const Path& folder) {
    const long longest = pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

std::size_t longest_path() {
    return PATH_MAX - 1;
}

std::string computer_identity() {
    for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        try {
            if (std::string identity = trim(read_file(file)); !identity.empty()) {
                return identity;
            }
        } catch (const Error&) {
            // The other file, or none.
        }
    }
    return {};
}

Path private_folder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    Path folder = (state != nullptr ? Path(state) : Path(home != nullptr ? home : ".") / ".local/state") / "velmar2010";
    make_folder(folder);
    std::error_code ignored;
    permissions(folder, std::filesystem::perms::owner_all, ignored);
    return folder;
}

Path system_drive() {
    return private_folder();
}

std::uint64_t this_process() {
    return static_cast<std::uint64_t>(getpid());
}

std::optional<std::uint64_t> process_start(std::uint64_t process) {
    // A number from a file's name: kill reads 0, and what pid_t would make negative, as whole groups of processes.
    if (process == 0 || process > static_cast<std::uint64_t>(std::numeric_limits<pid_t>::max())) {
        return std::nullopt;
    }
    std::string status;
    try {
        status = read_file(Path("/proc") / std::to_string(process) / "stat");
    } catch (const Error&) {
        // Where the system hides another user's processes, or has no /proc, it still tells that one runs.
        const bool runs = kill(static_cast<pid_t>(process), 0) == 0 || errno == EPERM;
        return runs ? std::optional<std::uint64_t>(0) : std::nullopt;
    }
    // The name in brackets may hold blanks; after it come the state, field 3, and the start, field 22, in clock
    // ticks after the boot.
    const std::size_t name_end = status.rfind(") ");
    const Strings fields =
        split(std::string_view(status).substr(name_end == std::string::npos ? 0 : name_end + 2), ' ');
    if (name_end == std::string::npos || fields.size() < 20 || fields[0] == "Z" || fields[0] == "X" ||
        !is_digits(fields[19])) {
        return std::nullopt;
    }
    return std::stoull(fields[19]);
}

std::size_t peak_memory() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

}  // namespace velmar
