#pragma once

#include "core/context.h"
#include "core/progress.h"

namespace velmar::claims {

/// Asks, and writes a claim for each ticked visit of `tmp_dent` whose person has none on that day yet. Each claim is
/// written whole or not at all; a failure ends the send and says which claims were written.
void send_dental_claims(Context& context, std::string_view claims_folder, Progress& progress);

}  // namespace velmar::claims
