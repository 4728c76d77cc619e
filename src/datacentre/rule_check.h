#pragma once

#include "checking/error_lists.h"
#include "core/progress.h"
#include "datacentre/scope.h"

// The organisation's rules over rows of the data centre, which stream straight into the working tables.
namespace velmar::datacentre {

/// Collects the ticked tables anew, with the persons and visits that they refer to, and checks them together with the
/// tables of earlier runs. In the table list, `rec_new` then counts the failing rows.
/// After a failure on the way, no table counts as checked.
void collect_and_check(Context& context, const ConnectionHandle& centre, const Criteria& criteria, Progress& progress);

/// The listed tables that have a working table.
ListedTables held_tables(Database& workspace);

ErrorStyle error_style();

}  // namespace velmar::datacentre
