#pragma once

#include "store_export/unit_store.h"

namespace velmar::store_export {

/// Builds `cur2send2` from the check's summary `t_strucOP`, with the tables that have rows ticked in `send`.
Selection list_tables_to_store(Context& context);

struct StoreOptions {
    Generation generation = Generation::f43;
    /// Rows whose only fault is the citizen number count as passed.
    bool include_CIDCHK = false;
};

/// The time of a table's store, as the stored rows' `d_process` holds it, by which an export gathers them.
std::string processing_time(Context& context);

/// Asks, writes the ticked tables into the unit's store, all or none, and tells the user.
/// Gives the number of working rows that took part.
std::int64_t store_ticked_tables(Context& context, const StoreOptions& options);

}  // namespace velmar::store_export
