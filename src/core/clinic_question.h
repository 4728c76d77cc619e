#pragma once

#include "core/context.h"

namespace velmar {

/// F5 of the import screens: asks, and gives each ODX row of a 12-file set the clinic of the last OPD row with its
/// `seq`. Without those tables the answer changes nothing.
void offer_clinic_copy(Context& context);

}  // namespace velmar
