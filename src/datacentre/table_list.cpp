/*
 * Builds the table list `cur18b` in the workspace from the shipped list and the rules, and reads
 * and updates it for the screens. `open_table_list` must come first, as the other queries on the
 * list need the table. Its rows become `ListedTable` values, whose `tabname` leads the counts back
 * to their row.
 */
#include "datacentre/table_list.h"

#include <algorithm>

#include "core/texts.h"
#include "core/working_tables.h"
#include "core/zetudf/tables.h"

namespace velmar::datacentre {
namespace {

constexpr std::string_view is_inpatient_table =
    "tabname IN ('ADMISSION', 'DIAGNOSIS_IPD', 'PROCEDURE_IPD', 'DRUG_IPD', 'CHARGE_IPD')";

}  // namespace

bool open_table_list(Context& context, Purpose purpose) {
    clear_mem(context);
    const bool for_check = purpose == Purpose::check;
    const std::string_view shipped = for_check ? "t43file" : "tfile23";
    if (!opf(context, "t43flow", folders::flowdata_2558) ||
        !opf(context, shipped, for_check ? folders::struc43 : folders::struc43_23)) {
        return false;
    }
    // Trimming and capitals on both sides let 'person ' in one file match 'PERSON' in the other.
    const Selection with_rules{shipped,
                               "upper(trim(tabname)) IN (SELECT upper(trim(ntable)) FROM t43flow WHERE `check` = 1)"};
    context.workspace.select_into(table_list, with_rules.query(R"(
        0 AS send, upper(trim(tabname)) AS tabname, descript, 0 AS rec_all, 0 AS rec_new, 0 AS pcent, date_n, ln_per)"),
                                  {},
                                  parse_fields("send N(1), tabname C(30), rec_all N(8), rec_new N(8), pcent N(6,2)"));
    if (for_check) {
        // The list for a package keeps these tables, though `tick_all_tables` passes them over.
        keep_rows(context.workspace, table_list, fmt::format("NOT {}", is_inpatient_table));
    }
    return true;
}

bool ListedTable::refers_to_persons() const {
    return !is_person() && std::ranges::find(key, "pid") != key.end();
}

ListedTable listed_table(const Row& row) {
    // An `ln_per` of 'pid+seq' makes the key text 'hospcode+pid+seq', as a `pid` or `seq` is told
    // apart only within its unit.
    return {row.text("tabname"), lower(trim(row.text("date_n"))), key_fields("hospcode+" + row.text("ln_per"))};
}

ListedTables listed_tables(Database& workspace, std::string_view condition) {
    ListedTables tables;
    for (const Row& row : workspace.rows(Selection{table_list, std::string(condition)}.query())) {
        tables.push_back(listed_table(row));
    }
    return tables;
}

void tick_all_tables(Database& workspace, bool ticked) {
    workspace.execute(ticked ? fmt::format("UPDATE cur18b SET send = 1 WHERE NOT {}", is_inpatient_table)
                             : "UPDATE cur18b SET send = 0");
}

void set_counts(Database& workspace, const ListedTable& table, std::int64_t rec_all, std::int64_t rec_new) {
    // The tick is only ever added: 5 rows tick an unticked table, while 0 rows leave the tick as
    // it was.
    workspace.execute("UPDATE cur18b SET rec_all = ?1, rec_new = ?2, send = send OR ?1 > 0 WHERE tabname = ?3",
                      {rec_all, rec_new, table.tabname});
}

void clear_counts(Database& workspace) {
    workspace.execute("UPDATE cur18b SET rec_all = 0, rec_new = 0, pcent = 0");
}

Fields standard_fields(Context& context, const ListedTable& table) {
    // PERSON, for example, needs the structure `st23_person`; the error names the one that is
    // absent.
    const std::string structure = "st23_" + table.name();
    const StoredTables structures(context.workspace, context.dfPath.tables(folders::struc43_23), Access::read);
    if (!structures.has(structure)) {
        throw Error(core_texts::table_missing(structure).text);
    }
    return fields_of_structure(context.workspace, structures.table(structure));
}

}  // namespace velmar::datacentre
