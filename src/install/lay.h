#pragma once

#include "core/program_folder.h"

namespace velmar::install {

/// Lays the program folder from the text sources in `installed`, or brings it up to date. Stores, settings, the drug
/// catalogue and the lists that the user has imported stay as they are.
void lay_program_folder(const Path& installed, const ProgramFolder& program);

}  // namespace velmar::install
