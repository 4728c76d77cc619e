#pragma once

#include <filesystem>
#include <optional>

#include "platform/files.h"

namespace velmar {

/// Tells what in the folder nothing has touched for long, by the folder's own clock, which on a network folder may
/// not be this computer's: it writes there once to read it.
class FolderClock {
public:
    explicit FolderClock(Path folder);
    bool long_untouched(const Path& entry);

private:
    std::optional<std::filesystem::file_time_type> folder_now() const;

    Path folder_;
    std::optional<std::optional<std::filesystem::file_time_type>> now_;
};

}  // namespace velmar
