#include "platform/draft_writers.h"

#include <map>
#include <mutex>
#include <set>

#include "platform/draft_names.h"
#include "platform/error.h"
#include "platform/process.h"

namespace velmar::drafts {
namespace {

namespace fs = std::filesystem;

Path writer_file(const Path& folder, std::string_view mark) {
    return name_beside(folder / to_path(writer_stem), mark, Kind::writer, 1);
}

class Copy {
public:
    static Copy& get() {
        static Copy copy;
        const std::lock_guard lock(copy.mutex_);
        // A forked child is a copy of its own.
        if (copy.process_ != this_process()) {
            copy.process_ = this_process();
            copy.mark_ = random_mark();
            copy.record_.reset();
            copy.folders_.clear();
            copy.in_use_.clear();
        }
        return copy;
    }

    Copy(const Copy&) = delete;
    Copy& operator=(const Copy&) = delete;

    /// A copy that ends leaving nothing behind takes its record away.
    ~Copy() {
        if (process_ != this_process() || !record_ || !in_use_.empty()) {
            return;
        }
        for (const auto& [folder, writer] : folders_) {
            if (writer.lock) {
                return;
            }
        }
        record_->remove();
    }

    std::string mark() {
        const std::lock_guard lock(mutex_);
        return mark_;
    }

    void enter_folder(const Path& folder) {
        const std::lock_guard lock(mutex_);
        enter(folder);
    }

    bool take(const Path& draft) {
        const std::lock_guard lock(mutex_);
        if (in_use_.contains(draft)) {
            return false;
        }
        Folder& folder = enter(draft.parent_path());
        in_use_.insert(draft);
        ++folder.drafts;
        return true;
    }

    void release(const Path& draft) {
        const std::lock_guard lock(mutex_);
        if (in_use_.erase(draft) == 0) {
            return;
        }
        Folder& folder = folders_[key_of(draft.parent_path())];
        if (--folder.drafts == 0 && folder.lock) {
            folder.lock->remove();
            folder.lock.reset();
        }
    }

private:
    struct Folder {
        int drafts = 0;
        std::unique_ptr<FileLock> lock;
    };

    Copy() = default;

    static Path absolute(const Path& folder) {
        std::error_code ignored;
        return fs::absolute(folder.empty() ? Path(".") : folder, ignored).lexically_normal();
    }

    /// A folder entered before by another path, as through a link or in other letter case, keeps its first: its
    /// writer's file is the same, whose lock this copy can't take twice.
    Path key_of(const Path& path) const {
        Path folder = absolute(path);
        if (folders_.contains(folder)) {
            return folder;
        }
        for (const auto& [known, entry] : folders_) {
            if (same_folder(known, folder)) {
                return known;
            }
        }
        return folder;
    }

    Folder& enter(const Path& path) {
        const Path folder = key_of(path);
        const bool first = !folders_.contains(folder);
        Folder& entry = folders_[folder];
        if (first) {
            note(folder);
        }
        if (!entry.lock) {
            // Where the disk has no locks the drafts stay till this copy takes them away itself.
            entry.lock = std::make_unique<FileLock>(writer_file(folder, mark_), true);
            if (!entry.lock->held()) {
                entry.lock.reset();
            }
        }
        return entry;
    }

    /// In the record, before the first draft in a folder.
    void note(const Path& folder) {
        try {
            if (!record_) {
                make_record();
            }
            if (record_) {
                record_->append(to_text(folder) + '\0');
            }
        } catch (const Error&) {
            // The private folder can't be made: the next write into the folder still finds the drafts.
        }
    }

    /// Until a record is made no draft bears the mark, which may still change.
    void make_record() {
        const Path folder = records_folder();
        make_folder(folder);
        for (int attempt = 0; attempt < 100; ++attempt, mark_ = random_mark()) {
            if (file_exists(folder / mark_)) {
                continue;
            }
            auto record = std::make_unique<FileLock>(folder / mark_, false);
            if (record->state() == FileLock::State::busy) {
                continue;
            }
            if (record->held() && record->append(this_copy() + '\0')) {
                record_ = std::move(record);
            }
            return;
        }
    }

    std::mutex mutex_;
    std::uint64_t process_ = 0;
    std::string mark_;
    std::unique_ptr<FileLock> record_;
    std::map<Path, Folder> folders_;
    std::set<Path> in_use_;
};

}  // namespace

Path records_folder() {
    return private_folder() / "writes";
}

void enter(const Path& folder) {
    Copy::get().enter_folder(folder);
}

std::string own_mark() {
    return Copy::get().mark();
}

bool take(const Path& draft) {
    return Copy::get().take(draft);
}

void release_name(const Path& draft) {
    Copy::get().release(draft);
}

std::unique_ptr<FileLock> ended_writer(const Path& folder, const std::string& mark) {
    if (mark == own_mark()) {
        return nullptr;
    }
    auto lock = std::make_unique<FileLock>(writer_file(folder, mark), false);
    return lock->held() ? std::move(lock) : nullptr;
}

}  // namespace velmar::drafts
