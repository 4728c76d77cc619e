#pragma once

#include "core/program_folder.h"
#include "platform/text.h"

namespace velmar::install {

/// Puts the national lists of `folder` (docs/code-lists.md gives their form) in the place of the starter lists, all
/// or none, and gives the names of the lists replaced. A list whose files the folder lacks stays as it is.
Strings lay_full_lists(const Path& folder, const ProgramFolder& program);

}  // namespace velmar::install
