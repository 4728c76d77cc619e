#pragma once

#include "platform/sql.h"

namespace velmar::claims {

/// A date yyyymmdd with 543 added to its year. Unlike date2Brevon, it leaves a month or day "00" as it is.
std::string thai_era(std::string_view date);
/// Offers it to the statements of a database.
void define_thai_era(Database& workspace);

}  // namespace velmar::claims
