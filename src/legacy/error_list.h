#pragma once

#include "legacy/checked_set.h"

namespace velmar::legacy {

/// Creates `ERROR` empty: PcuCode, TbName, CID, PID, SEQ, DateServ, Name_Pt and ErrorNo.
void create_error_list(Workspace& workspace);
/// Appends the failing rows of one working table to `ERROR`, with the person's name and the visit's date.
void list_dataerr(Workspace& workspace, Generation generation, std::string_view table, std::string_view unit);

}  // namespace velmar::legacy
