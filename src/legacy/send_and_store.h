#pragma once

#include "core/context.h"
#include "core/progress.h"

namespace velmar::legacy {

/// Writes the tables of `cur2send2` as a 21-file package in the Thai code page, and adds their accepted rows to the
/// unit's store where it does not hold them yet. Both happen or neither. Afterwards `cur2send2` lists only the tables
/// that are stored this way. Gives the archive, or nothing when the user cancelled or nothing has been checked.
std::optional<Path> send_ok(Context& context, Progress& progress);

}  // namespace velmar::legacy
