#pragma once

#include "core/progress.h"
#include "datacentre/scope.h"

// The collection for a package. Each table's rows are held once, in x_<table>; p_<table> lists the record numbers of
// those that are new, and is left out where all are.
namespace velmar::datacentre {

/// Collects every listed table with the persons that it refers to, and counts the rows and the new ones.
/// After a failure on the way, nothing counts as collected.
void collect(Context& context, const ConnectionHandle& centre, const Criteria& criteria, Progress& progress);

/// What the last collection was made for.
struct Collection {
    /// The own unit's code as the data centre holds it.
    std::string unit;
    Period period;
};
/// An Error when nothing has been collected.
void require_collection(Database& workspace);
Collection last_collection(Database& workspace);

Selection collected_rows(const ListedTable& table);
/// The rows that were not yet recorded as sent; of PERSON, the persons of the other tables' new rows.
Selection new_rows(Database& workspace, const ListedTable& table);

}  // namespace velmar::datacentre
