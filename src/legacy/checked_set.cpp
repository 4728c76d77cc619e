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

std::string lowest_listed_unit(Context& context, Generation generation, std::string_view condition) {
    if (!context.workspace.has_table("service") || !open_once(context, "l_pcucode", folders::lookup)) {
        return "";
    }
    return context.workspace
        .value(fmt::format(
            "SELECT min(code) FROM (SELECT DISTINCT {} AS code FROM service WHERE {}) WHERE chk_pcucode(code)",
            unit_field(generation), condition))
        .text();
}

}  // namespace velmar::legacy
