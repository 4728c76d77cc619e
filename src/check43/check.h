#pragma once

#include "checking/error_lists.h"
#include "checking/rule_run.h"
#include "checking/summary.h"

// The check of an imported 43-file set, under either rule set.
namespace velmar {

enum class Strictness { organisation, stricter };

/// Opens the rules, the table list (as `cur43`) and the lookups, puts the data's unit in `cf_pcucode` and builds
/// the summary. False, after a message, when the rules or the table list are missing.
bool open_check(Context& context, Strictness strictness);

struct CheckOptions {
    Strictness strictness = Strictness::organisation;
    /// Under the stricter rules, whether the citizen number's check digit is tested.
    bool mod11 = false;
};

/// Checks every table of the summary afresh, scores it, and tells the user that it has ended.
Totals run_check(Context& context, const CheckOptions& options, Progress& progress);

ErrorStyle error_style(Strictness strictness);

}  // namespace velmar
