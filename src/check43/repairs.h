#pragma once

#include "core/context.h"
#include "core/members43.h"

// What the import offers to mend in the loaded tables. Each asks only when it finds its fault.
namespace velmar {

/// Sums up the CHARGE_IPD rows of one charge into one row.
void offer_charge_merge(Context& context);
/// Replaces the short LABFU test codes of earlier years by the standard ones.
void offer_lab_codes(Context& context);
/// Lifts files from before version 2.3, which had no citizen number outside PERSON and the telephone numbers in
/// ADDRESS, which go to PERSON, as `faults` will tell. False when the user wants that and it cannot be done.
bool offer_layout_upgrade(Context& context, const Members43& members, LoadFaults& faults);

/// Makes all rows, and the services that the unit gave itself, those of another unit.
void relabel(Context& context, const std::string& unit);

}  // namespace velmar
