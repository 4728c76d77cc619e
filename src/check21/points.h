#pragma once

#include "platform/date.h"
#include "platform/sql.h"

namespace velmar::check21 {

/// Counts the failing rows of every table of the summary, and gives the tables their points and quality points.
void score(Database& workspace, Date today);

}  // namespace velmar::check21
