#pragma once

#include "store_export/unit_store.h"

// The procedures of the older screens work on what an import and a check have left open: the working tables, the
// table list and the summary `t_strucOP`. No control calls them.
namespace velmar::legacy {

/// `cur18`, or `cur43` as the 43-file check screens open it.
TableName table_list(Generation generation);
/// `pcucode` or `hospcode`.
std::string unit_field(Generation generation);
/// The rows of the table list, in its order, with `tabname` trimmed.
Rows listed_files(Workspace& workspace, Generation generation);

/// The unit of the visits that meet the condition: the code that most of them carry, the lowest of equals, whether the
/// unit list holds it or not. One stray code does not move it. Empty when no such visit has a code.
std::string unit_of_visits(Workspace& workspace, Generation generation, std::string_view condition = "1");

}  // namespace velmar::legacy
