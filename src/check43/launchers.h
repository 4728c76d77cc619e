#pragma once

#include "check43/check.h"

// The steps between the import and the screens that it leads to. Each tells the user why when it gives false.
namespace velmar {

/// Reduces the imported tables to what is to be checked: for the stricter rules, if the user wishes, to the new
/// rows; and PERSON to those who have rows in other files.
bool launch_check(Context& context, Strictness strictness);

/// The claim-status screens are open only to the units of two zones; the unit of most persons decides.
bool passes_zone_gate(Context& context);

}  // namespace velmar
