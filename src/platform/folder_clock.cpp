#include "platform/folder_clock.h"

#include <algorithm>
#include <chrono>

#include "platform/drafts.h"
#include "platform/error.h"

namespace velmar {
namespace {

namespace fs = std::filesystem;

constexpr auto untouched_for_long = std::chrono::hours(1);
constexpr std::string_view clock_stem = "clock";

/// The last time that anything in or under `path` was written; none when that cannot be told.
std::optional<fs::file_time_type> last_written(const Path& path) {
    std::error_code failure;
    fs::file_time_type last = fs::last_write_time(path, failure);
    if (failure) {
        return std::nullopt;
    }
    if (!folder_exists(path)) {
        return last;
    }
    // Another program may be taking the folder away meanwhile.
    for (fs::recursive_directory_iterator entry(path, failure), end; !failure && entry != end;
         entry.increment(failure)) {
        std::error_code ignored;
        const fs::file_time_type written = fs::last_write_time(entry->path(), ignored);
        if (ignored) {
            return std::nullopt;
        }
        last = std::max(last, written);
    }
    return failure ? std::nullopt : std::optional(last);
}

}  // namespace

FolderClock::FolderClock(Path folder) : folder_(std::move(folder)) {}

bool FolderClock::long_untouched(const Path& entry) {
    if (!now_) {
        now_ = folder_now();
    }
    const std::optional<fs::file_time_type> written = last_written(entry);
    // Two times of one clock: their difference cannot overflow, as the difference to the earliest time can.
    if (!*now_ || !written || *written >= **now_) {
        return false;
    }
    return **now_ - *written > untouched_for_long;
}

std::optional<fs::file_time_type> FolderClock::folder_now() const {
    try {
        const Path probe = drafts::make(folder_ / to_path(clock_stem));
        std::error_code failure;
        const fs::file_time_type now = fs::last_write_time(probe, failure);
        std::error_code ignored;
        fs::remove(probe, ignored);
        drafts::release(probe);
        return failure ? std::nullopt : std::optional(now);
    } catch (const Error&) {
        // What can't be written can't be cleared either.
        return std::nullopt;
    }
}

}  // namespace velmar
