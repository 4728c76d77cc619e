#include "platform/drafts.h"

#include <algorithm>
#include <cerrno>
#include <map>

#include "platform/draft_writers.h"
#include "platform/error.h"
#include "platform/process.h"
#include "platform/text.h"
#include "platform/texts.h"

namespace velmar::drafts {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<FileLock> lock_folder(const Path& folder, bool wait) {
    return std::make_unique<FileLock>((folder.empty() ? Path(".") : folder) / to_path(folder_lock_name), wait);
}

/// What an earlier build's record says of its copy.
CopyState earlier_build_copy(const std::string& mark) {
    try {
        const std::string words = read_file(records_folder() / mark);
        return copy_state(words.substr(0, words.find('\0')));
    } catch (const Error&) {
        return CopyState::unknown;
    }
}

/// The mark of a name that the program gives, and whether an earlier build gave it.
std::optional<std::pair<std::string, bool>> mark_of(const Path& file) {
    const std::string name = to_text(file.filename());
    if (const std::optional<DraftName> draft = parse(name)) {
        return std::pair(draft->mark, false);
    }
    if (std::optional<std::string> mark = earlier_builds_mark(name)) {
        return std::pair(std::move(*mark), true);
    }
    return std::nullopt;
}

/// The caller holds the folder's lock.
std::optional<std::string> settle_locked(const Path& folder) {
    std::map<std::pair<std::string, bool>, std::vector<Path>> by_copy;
    for (const Path& file : files_in(folder)) {
        if (std::optional<std::pair<std::string, bool>> mark = mark_of(file)) {
            by_copy[*mark].push_back(file);
        }
    }
    const std::string own = own_mark();
    std::optional<std::string> notice;
    for (const auto& [copy, files] : by_copy) {
        const auto& [mark, earlier_build] = copy;
        std::unique_ptr<FileLock> writer;
        if (earlier_build ? earlier_build_copy(mark) != CopyState::ended
                          : mark == own || !(writer = ended_writer(folder, mark))) {
            continue;
        }
        const Settled settled = settle_sets(folder, mark, earlier_build);
        if (settled.notice) {
            notice = settled.notice;
        }
        if (!settled.journal_stays) {
            for (const Path& file : files) {
                const std::optional<DraftName> name = parse(to_text(file.filename()));
                if (!name || name->kind == Kind::draft) {
                    remove_if_there(file);
                }
            }
        }
        if (writer) {
            writer->remove();
        }
    }
    return notice;
}

std::function<void()>& step_hook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

bool remove_if_there(const Path& path) {
    std::error_code failure;
    fs::remove(path, failure);
    return !failure;
}

Path make(const Path& path, Kind kind) {
    // A path longer than the limit may still be written on a system that lifts it.
    if (runs_too_long(path)) {
        throw Error(platform_texts::name_too_long(path));
    }
    enter(path.parent_path());
    const std::string mark = own_mark();
    for (int number = 1; number < 1000; ++number) {
        Path draft = name_beside(path, mark, kind, number);
        if (!take(draft)) {
            continue;
        }
        if (std::FILE* stream = open_stream(draft, FileMode::create)) {
            std::fclose(stream);
            return draft;
        }
        const int failure = errno;
        drafts::release(draft);
        if (failure != EEXIST) {
            throw Error(too_long(draft) ? platform_texts::name_too_long(path) : platform_texts::cannot_write(path));
        }
    }
    throw Error(platform_texts::cannot_write(path));
}

void release(const Path& draft) {
    drafts::release_name(draft);
}

CommitLock::CommitLock(const std::set<Path>& all) {
    std::optional<std::string> notice;
    // One folder reached by two paths has one lock, for which a second holder here would wait for ever.
    std::vector<Path> folders;
    for (const Path& folder : all) {
        if (std::ranges::none_of(folders, [&](const Path& each) { return same_folder(each, folder); })) {
            folders.push_back(folder);
            locks_.push_back(lock_folder(folder, true));
        }
    }
    try {
        for (const Path& folder : folders) {
            if (std::optional<std::string> told = settle_locked(folder)) {
                notice = told;
            }
        }
    } catch (...) {
        // Done again at the next write into the folder.
    }
    if (notice) {
        unlock();
        throw Error(*notice);
    }
}

CommitLock::~CommitLock() {
    unlock();
}

void CommitLock::unlock() {
    for (const auto& lock : locks_) {
        lock->remove();
    }
    locks_.clear();
}

std::optional<std::string> settle(const Path& folder) noexcept {
    try {
        const std::unique_ptr<FileLock> lock = lock_folder(folder, true);
        std::optional<std::string> notice = settle_locked(folder);
        lock->remove();
        return notice;
    } catch (...) {
        // Done again at the next write into the folder.
        return std::nullopt;
    }
}

std::vector<std::string> settle_ended_copies() noexcept {
    std::vector<std::string> notices;
    std::vector<Path> records;
    try {
        records = files_in(records_folder());
    } catch (...) {
        // The private folder can't be made: what needs it says so when it is used.
    }
    const std::string own = own_mark();
    for (const Path& record : records) {
        try {
            const std::string mark = to_text(record.filename());
            const bool earlier_build = mark.size() != mark_length;
            if (mark == own) {
                continue;
            }
            // Read first, as on some systems a lock keeps even its holder's other readers out. A copy that still
            // adds to it holds its lock.
            const Strings words = split(read_file(record), '\0');
            std::unique_ptr<FileLock> lock;
            if (!earlier_build && !(lock = std::make_unique<FileLock>(record, false))->held()) {
                continue;
            }
            // A record cut short, as one whose copy was killed as it made it, names no folder.
            const bool cut = words.empty() || words[0].empty();
            if (earlier_build && !cut && copy_state(words[0]) != CopyState::ended) {
                continue;
            }
            bool cleared = true;
            for (std::size_t index = 1; index < words.size(); ++index) {
                const Path folder = to_path(words[index]);
                if (words[index].empty() || !folder_exists(folder)) {
                    continue;
                }
                if (std::optional<std::string> notice = settle(folder)) {
                    notices.push_back(std::move(*notice));
                }
                cleared = cleared && std::ranges::none_of(files_in(folder), [&](const Path& file) {
                              const auto copy = mark_of(file);
                              return copy && copy->first == mark;
                          });
            }
            if (cleared) {
                lock ? lock->remove() : (void)remove_if_there(record);
            }
        } catch (...) {
            // Another copy is clearing it, or it can't be read: tried again at the next start.
        }
    }
    return notices;
}

void step() {
    if (step_hook()) {
        step_hook()();
    }
}

void set_step_hook(std::function<void()> hook) {
    step_hook() = std::move(hook);
}

}  // namespace velmar::drafts
