#pragma once

#include "core/context.h"

// Whether a row repeats another. A predicate takes the row's values and gives 0 when there is a copy, else 1: among
// the rows that a scan has visited (`checked` 1) or, for the names that end in "dup", in the open 21-file store.
namespace velmar {

/// Offers SQL every predicate by its name, and XX9299(table, 'field, field', rowid) for a key of any fields.
void define_duplicate_checks(Context& context);

/// What a predicate compares, as a list of SQL expressions: for asking it of many rows at once.
std::string_view compared_by(std::string_view predicate);

/// The rows for which the predicate gives 0 when its table is walked in record order and each of them fails in turn.
/// The table is read only once, and nothing is marked.
std::vector<std::int64_t> repeated_rows(Database& workspace, std::string_view predicate);

}  // namespace velmar
