#pragma once

#include "core/context.h"

namespace velmar::codes {

/// Asks for the TMT master workbook and merges it into `l_drugtmt`, all or nothing. No product is ever removed.
void import_tmt_master(Context& context);

}  // namespace velmar::codes
