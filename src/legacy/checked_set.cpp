/*
 * Gives the older procedures the names that depend on the file generation, and uses them to read
 * the table list and to find the unit of the visits.
 */
#include "legacy/checked_set.h"

#include "core/zetudf/tables.h"
#include "store_export/unit_store.h"

namespace velmar::legacy {

TableName table_list(Generation generation) {
    return generation == Generation::f21 ? "cur18" : "cur43";
}

std::string unit_field(Generation generation) {
    return generation == Generation::f21 ? "pcucode" : "hospcode";
}

Rows listed_files(Workspace& workspace, Generation generation) {
    return workspace.rows(Selection{table_list(generation)}.query("trim(tabname) AS tabname, date_n, step"));
}

std::string unit_of_visits(Workspace& workspace, Generation generation, std::string_view condition) {
    // Without a `service` table the answer is empty, which the callers treat as having no unit.
    return workspace.has_table("service") ? commonest_unit(workspace, "service", unit_field(generation), condition)
                                          : "";
}

}  // namespace velmar::legacy
