/*
 * Fills gaps in freshly loaded tables by updates in place, with PERSON as the source of citizen
 * numbers and fixed defaults for other empty fields. Tables without a `cid` field are passed over
 * by the functions that deal with citizen numbers. The functions keep no state of their own, so
 * their effect depends on what the working tables hold when they are called.
 */
#include "check21/repairs.h"

#include "check21/two_decimals.h"
#include "check21/working_set.h"

namespace velmar::check21 {
namespace {

Strings with_citizen_numbers(Database& workspace, Strings tables) {
    std::erase_if(tables, [&](const std::string& table) { return !workspace.has_field(table, "cid"); });
    return tables;
}

void copy_citizen_numbers(Database& workspace, const TableName& table) {
    // `min(rowid)` is there for its side effect: SQLite then takes `cid` from that same row, so a
    // pid that occurs twice in PERSON gives its first row's number. Rows that already agree are
    // not written.
    workspace.execute(fmt::format(R"(
        UPDATE {} AS linked SET cid = first.cid
        FROM (SELECT pid, cid, min(rowid) FROM person GROUP BY pid) AS first
        WHERE first.pid = linked.pid AND first.cid <> linked.cid)",
                                  table));
}

// Most means more visits than any other unit, not more than half: 40 of 100 are enough against 35
// and 25. A tie goes to the lower code.
bool is_mostly_of(Database& workspace, std::string_view unit) {
    // The count spares every other unit the sort.
    return workspace.count("service", "pcucode = ?", {unit}) > 0 &&
           workspace.value("SELECT pcucode FROM service GROUP BY 1 ORDER BY count(*) DESC, 1").text() == unit;
}

}  // namespace

void take_citizen_numbers_as_pids(Database& workspace, const Strings& tables) {
    for (const std::string& table : with_citizen_numbers(workspace, tables)) {
        workspace.execute(fmt::format("UPDATE {} SET pid = cid WHERE pid = ''", TableName(table)));
    }
}

void fill_missing_citizen_numbers(Database& workspace) {
    for (const std::string& table : with_citizen_numbers(workspace, working_tables(workspace))) {
        // One empty number leaves the table as it is. From two on, filled numbers that differ from
        // PERSON's are replaced too.
        if (workspace.count(table, "cid = ''") >= 2) {
            copy_citizen_numbers(workspace, table);
        }
    }
}

void fill_citizen_numbers_of_61594(Database& workspace) {
    if (!is_mostly_of(workspace, "61594")) {
        return;
    }
    for (const std::string& table : with_citizen_numbers(workspace, working_tables(workspace))) {
        // PERSON is the source of the copy and keeps its own numbers.
        if (!table.starts_with("person")) {
            copy_citizen_numbers(workspace, table);
        }
    }
}

void repair_persons(Database& workspace) {
    // A nationality of '99' becomes '099'.
    workspace.execute_script(R"(
        UPDATE person SET nation = '0' || trim(nation) WHERE length(trim(nation)) < 3;
        UPDATE person SET typearea = '1' WHERE typearea = '')");
}

void repair_visits(Database& workspace) {
    rewrite_with_two_decimals(workspace, "service", {"price", "pay"});
    rewrite_with_two_decimals(workspace, "drug", {"drugpric", "drugcost"});
    workspace.execute_script(R"(
        UPDATE service SET clinic = '00901' WHERE clinic = '';
        UPDATE service SET service_type = '1' WHERE service_type = '';
        UPDATE diag SET clinic = '00901' WHERE clinic = '';
        UPDATE drug SET clinic = '00901' WHERE clinic = '';
        UPDATE drug SET didstd = rtrim(substr(did, 1, 24)) WHERE didstd = '')");
}

}  // namespace velmar::check21
