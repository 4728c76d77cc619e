#include "legacy/checked_set.h"

#include "core/zetudf/tables.h"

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
    if (!workspace.has_table("service")) {
        return "";
    }
    return workspace
        .value(fmt::format(R"(
            SELECT code FROM (SELECT trim({}) AS code FROM service WHERE {})
            WHERE code <> ''
            GROUP BY code
            ORDER BY count(*) DESC, code
            LIMIT 1)",
                           unit_field(generation), condition))
        .text();
}

}  // namespace velmar::legacy
