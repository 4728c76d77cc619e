#include "legacy/error_list.h"

namespace velmar::legacy {
namespace {

/// A join of the first row of `table` that agrees with the failing row in `key`, or of nothing where there is no such
/// table.
std::string first_row_of(Workspace& workspace, const char* table, const char* key, const char* columns_without_it) {
    if (!workspace.has_table(table)) {
        return fmt::format("LEFT JOIN (SELECT {}) {} ON 0", columns_without_it, table);
    }
    workspace.create_index(table, {key});
    return fmt::format("LEFT JOIN {0} ON {0}.rowid = (SELECT min(rowid) FROM {0} x WHERE x.{1} = failing.{1})", table,
                       key);
}

}  // namespace

void create_error_list(Workspace& workspace) {
    workspace.create_table("ERROR", parse_fields("PcuCode C(5), TbName C(15), CID C(13), PID C(13), SEQ C(16), "
                                                 "DateServ C(8), Name_Pt C(50), ErrorNo C(200)"));
}

void list_dataerr(Workspace& workspace, Generation generation, std::string_view table, std::string_view unit) {
    if (!workspace.has_table(table)) {
        return;
    }
    const bool is_dated =
        workspace.count(table_list(generation), "lower(trim(tabname)) = ? AND trim(date_n) = 'date_serv'",
                        {lower(table)}) > 0;
    const std::string persons = first_row_of(workspace, "person", "pid", "'' AS cid, '' AS name, '' AS lname");
    const std::string visits = first_row_of(workspace, "service", "seq", "'' AS seq, '' AS date_serv");
    // Every failing row, as the report counts them: one without a person number, or of a table that has none, such as
    // HOME, is listed without the person. A code list may begin with a detail code in place of the comma; that keeps
    // its first letter.
    workspace.execute(
        fmt::format(R"(
        INSERT INTO ERROR (PcuCode, TbName, CID, PID, SEQ, DateServ, Name_Pt, ErrorNo)
        SELECT ?, ?, substr(ifnull(person.cid, ''), 1, 13), substr(failing.pid, 1, 13),
               substr(ifnull(service.seq, ''), 1, 16), substr(ifnull(service.date_serv, ''), 1, 8),
               rtrim(substr(ifnull(trim(person.name) || ' ' || trim(person.lname), ''), 1, 50)),
               trim(substr(ltrim(failing.errcode, ','), 1, 200))
        FROM (SELECT rowid AS position, {5} AS pid, errcode, {1} AS seq, {2} AS day
              FROM {0}
              WHERE result = 0 AND errcode <> '') failing
        {3}
        {4}
        ORDER BY failing.day, failing.position)",
                    TableName(table), is_dated && workspace.has_field(table, "seq") ? "seq" : "NULL",
                    is_dated ? "date_serv" : "''", persons, visits, workspace.has_field(table, "pid") ? "pid" : "''"),
        {left(unit, 5), left(table, 15)});
}

}  // namespace velmar::legacy
