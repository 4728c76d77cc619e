#pragma once

#include "core/program_folder.h"

namespace velmar::install {

/// Only the 21-file structures of 2556 are written down. Those of 2554 and 2555 are the same without the fields whose
/// `since` is a later year, and the folder above the years holds the current ones again. The 12 files of 2552
/// are laid as those of 2553.
void lay_earlier_structures(const ProgramFolder& program);

}  // namespace velmar::install
