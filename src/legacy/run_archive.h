#pragma once

#include "legacy/checked_set.h"

namespace velmar::legacy {

/// Archives a check run, all or nothing: the rows that passed in raw_<file>, those that failed in err_<file>, and
/// one row about the run in `datatest`. The 21-file runs lie in `dataresult`, the 43-file runs in `dataresult43`.
void save_data(Context& context, Generation generation, double op_total, double pp_total);

}  // namespace velmar::legacy
