#pragma once

#include "store_export/gather.h"

// The already-received check asks the organisation which gathered rows it holds, so that they are not sent again.
namespace velmar::store_export {

/// Checks one table. Gives the number of its rows that are left to send; nothing when the table has no key for the
/// service, has not been gathered, or the reply held a warning. A request that fails is an Error and changes nothing.
std::optional<std::int64_t> Tulkcheck(Context& context, const ListedTable& table, Sender sender, Progress& progress);

/// Asks, checks the tables of `cur2send2` that have rows, and tells the user. `checked` hears each table's count.
void check_all_tables(Context& context, Sender sender, Progress& progress,
                      const std::function<void(std::int64_t)>& checked);

}  // namespace velmar::store_export
