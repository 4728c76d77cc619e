#pragma once

#include "core/context.h"
#include "core/member_loader.h"
#include "core/progress.h"

namespace velmar {

struct Import43Options {
    /// As typed or chosen.
    std::string zip;
    Encoding encoding = Encoding::utf8;
    /// Nothing for all rows.
    std::optional<Period> period;
    /// The unit code to relabel the data to, when the user asked for that.
    std::optional<std::string> new_unit;
};

/// Closes all tables, loads a 43-file zip into working tables, marks the rows already stored and offers the repairs.
/// Leaves the result list `cur43` and the table list, as `cur43b`, open. A zip that cannot be opened is an Error.
void import43(Context& context, const Import43Options& options, Progress& progress);

}  // namespace velmar
