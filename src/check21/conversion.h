#pragma once

#include "core/context.h"
#include "core/progress.h"
#include "core/zetudf/dates.h"

namespace velmar::check21 {

struct ConversionOptions {
    /// The 12-file set, as typed or chosen.
    std::string zip;
    /// A 21-file set whose DRUG.txt is added; may be empty.
    std::string drug_zip;
    /// Nothing for all rows.
    std::optional<Period> period;
};

/// Loads a hospital's 12-file set and turns its patients and out-patient visits into the working set of the 21 files.
/// False, after a message, when that was not done. A zip that cannot be opened is an Error, and changes nothing.
bool convert12(Context& context, const ConversionOptions& options, Progress& progress);

/// The rows of the result list that are shown after a conversion.
Selection converted_tables();

}  // namespace velmar::check21
