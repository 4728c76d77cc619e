#pragma once

#include "checking/error_lists.h"
#include "checking/summary.h"
#include "core/progress.h"
#include "core/zetudf/rights_service.h"

// The check of the 21-file working set against the rule table `flowopd`.
namespace velmar::check21 {

/// Opens the rules, the table list (as `cur18`) and the lookups, puts the data's unit in `cf_pcucode`, joins its
/// persons and chronic diseases with the stored ones, and builds the summary. False, after a message, when nothing
/// has been imported or the rules or the table list are missing.
bool open_check(Context& context);

struct CheckOptions {
    /// Whether a wrong check digit of a citizen number fails the person.
    bool mod11 = false;
    /// Whether mother and child need a second visit after the birth.
    bool second_postnatal_visit = false;
    /// With a login, the rights service is asked who had died before their service.
    std::optional<RightsLogin> death_check;
};

/// Checks every table of the summary afresh, scores it, and tells the user that it has ended and what could not be
/// checked. Nothing, after a message, when the login is incomplete.
std::optional<Totals> run_check(Context& context, const CheckOptions& options, Progress& progress);

ErrorStyle error_style();
/// The summary with its points, headed by the unit of most visits and the period.
void print_package_summary(Context& context);

}  // namespace velmar::check21
