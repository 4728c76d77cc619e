#pragma once

#include "checking/rule_run.h"

namespace velmar {

/// Runs the scans of a table: each row that repeats an earlier one fails with `code`. A table that has no scan is
/// left with `checked` 0.
void scan_for_duplicates(Workspace& workspace, RuleRun& run, std::string_view table, std::string_view code);
/// One scan by its name, such as "drug9299".
void run_scan(Workspace& workspace, RuleRun& run, std::string_view name, std::string_view code);

}  // namespace velmar
