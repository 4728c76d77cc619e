#pragma once

#include "core/program_folder.h"

namespace velmar::install {

/// Lays the rule table `t43flow` from the rule files in `installed` and from the structures, the table list and the
/// coded values, which must have been laid before.
void lay_rule_tables(const Path& installed, const ProgramFolder& program);

}  // namespace velmar::install
