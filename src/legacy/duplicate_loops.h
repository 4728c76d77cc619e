#pragma once

#include "core/context.h"
#include "core/progress.h"

namespace velmar::legacy {

/// Runs one duplicate-rule loop by its name: a scan of the 21-file check ("drug9299", "pe9202", ...), or "wm9299" or
/// "cn9299", which that check never runs. Each row that repeats an earlier one fails with `code`.
void run_duplicate_loop(Context& context, std::string_view name, std::string_view code, Progress& progress);

}  // namespace velmar::legacy
