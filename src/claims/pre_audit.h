#pragma once

#include "claims/claim_set.h"

// A few fixed rules over an imported claim set. They change nothing but `errcode`.
namespace velmar::claims {

/// Asks, and on Yes marks the failing rows and builds `pre_audit` (errcode, descript, numerror, chktable).
/// A rule that lacks what it needs is not listed, and the user is told.
void offer_pre_audit(Context& context, ClaimSetKind kind, Progress& progress);

/// Fills `tmp_error` with the rows that failed a rule of `pre_audit`.
Selection failing_rows(Database& workspace, const Row& rule);

// These do nothing until there is a `tmp_error`.

/// Asks for a folder and writes the failing rows, or for unit 90358 the list of their persons, to a spreadsheet.
void export_failing_rows(Context& context, ClaimSetKind kind, const Row& rule);
/// Prints the visits and admissions of the failing rows' persons.
void print_error_list(Context& context, const Row& rule);

}  // namespace velmar::claims
