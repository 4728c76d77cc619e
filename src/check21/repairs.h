#pragma once

#include "platform/sql.h"

// What an import puts right in the working set without asking.
namespace velmar::check21 {

/// Gives the rows without a `pid` their citizen number as one.
void take_citizen_numbers_as_pids(Database& workspace, const Strings& tables);
/// In each table with two or more rows without a citizen number, every row takes that of its person.
void fill_missing_citizen_numbers(Database& workspace);
/// The same in every table but PERSON, when most visits are those of unit 61594.
void fill_citizen_numbers_of_61594(Database& workspace);

/// Nationality and residence status.
void repair_persons(Database& workspace);
/// Clinic, kind of service, prices and standard drug code of SERVICE, DIAG and DRUG.
void repair_visits(Database& workspace);

}  // namespace velmar::check21
