#pragma once

#include "claims/claim_set.h"

namespace velmar::claims {

enum class ExportForm { dbf, text };

/// Saves the code maps, asks its questions and writes the 16 files into a folder VUG<today> inside the one that the
/// user picks. No file appears before all are written.
void export_claim_set(Context& context, ClaimSetKind kind, ExportForm form, Progress& progress);

}  // namespace velmar::claims
