#pragma once

#include "core/context.h"

// Money and measures are text in the 21 files, and are meant to have two decimals.
namespace velmar::check21 {

/// That number with two decimals, or with fewer where it would take more than ten characters.
std::string two_decimals(std::string_view text);
/// Offers it, and `written_number` as `amount_in`, to SQL.
void define_amount_functions(Database& workspace);

/// Rewrites the fields in every row of a working table.
void rewrite_with_two_decimals(Database& workspace, std::string_view table, const Strings& fields);
/// Where amounts of DRUG or SERVICE lack the decimal point, says how many and offers to rewrite them all.
void offer_two_decimals(Context& context);

}  // namespace velmar::check21
