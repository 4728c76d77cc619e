#pragma once

#include "core/context.h"
#include "core/progress.h"
#include "core/zetudf/dates.h"

namespace velmar::check21 {

struct ImportOptions {
    /// As typed or chosen.
    std::string zip;
    /// Most files of 2555 have no citizen number; it is then taken from PERSON.
    bool is_of_2555 = false;
    /// Nothing for all rows.
    std::optional<Period> period;
    /// The unit whose drugs are offered to the catalogue; empty for every unit.
    std::string df_pcucode;
};

/// Closes all tables, loads a 21-file zip into the working set, repairs its common faults, marks the rows already
/// stored and offers its new drugs to the catalogue. A zip that cannot be opened is an Error.
void import21(Context& context, const ImportOptions& options, Progress& progress);

}  // namespace velmar::check21
