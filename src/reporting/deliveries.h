#pragma once

#include "reporting/bars.h"
#include "reporting/frame.h"

// The births at the unit itself, and those of 2,500 grams or more. The 43-file form counts and lists newborns; the
// 21-file form counts and lists mothers, and only those with a stored newborn.
namespace velmar::reporting {

Frame deliveries_frame(Generation generation);

/// By month yyyymm: all, and the heavy ones.
Bars count_deliveries(const Records& records, const Bounds& period);

/// `list_name`, the births behind a bar over its whole month: who, flname, bdate, agepreg, bweight, num (the mother's
/// antenatal visits) and mother.
Selection births_of_month(const Records& records, const std::string& month, Series series);
/// That list as it is exported.
Selection births_to_export(Generation generation);

/// All stored antenatal visits of a listed birth's mother: ancno, date_serv, name (of the place), ga, ancresult.
Selection antenatal_visits(const Records& records, const Row& birth);

}  // namespace velmar::reporting
