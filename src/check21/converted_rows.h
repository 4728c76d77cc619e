#pragma once

#include "core/progress.h"
#include "platform/sql.h"

namespace velmar::check21 {

/// Appends to PERSON, HOME, CARD, SERVICE, DIAG, PROCED and DRUG what the open 12-file tables hold, all or nothing.
/// OPD must be in the order of its dates, and `drugcost` and `L_pttype` open.
void write_converted_rows(Database& workspace, Progress& progress);

}  // namespace velmar::check21
