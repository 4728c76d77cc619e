/*
 * Builds and reads the workspace tables that carry the state of an export screen from one step to
 * the next. open_send_list makes cur2send2 with its counts and ticks at 0, a gather fills in
 * rec_all, and the one-row table gathering records what the p_ tables were gathered for. Steps
 * that need that record call last_gathering, which throws when it is absent.
 */
#include "store_export/send_list.h"

#include "core/zetudf/tables.h"
#include "store_export/texts.h"

namespace velmar::store_export {

bool open_send_list(Context& context, Generation generation) {
    Workspace& workspace = context.workspace;
    workspace.close_all();
    const bool is_43 = generation == Generation::f43;
    const TableName list = is_43 ? "tfile23" : "cur18";
    if (!opf(context, list.name, is_43 ? folders::struc43_23 : folders::flowdata)) {
        return false;
    }
    workspace.select_into(
        "cur2send2",
        fmt::format("SELECT tabname, descript, 0 AS rec_all, 0 AS send, date_n{} FROM {} ORDER BY rowid",
                    is_43 ? ", 0 AS Tulk, 0 AS nots, ln_per, keyTulk" : "", list),
        {}, parse_fields("rec_all N(8), send N(1), Tulk N(1), nots N(8)"));
    return true;
}

void require_send_list(Workspace& workspace, Generation generation) {
    const bool is_open = workspace.has_table("cur2send2") && workspace.has_field("cur2send2", "date_n");
    // The store screen builds a cur2send2 of its own without date_n, so the name alone proves
    // nothing. keyTulk is there only in the 43-file list and tells the two sets apart.
    if (!is_open || workspace.has_field("cur2send2", "keyTulk") != (generation == Generation::f43)) {
        throw Error(texts::list_closed);
    }
}

ListedTable listed_table(const Row& row) {
    ListedTable table{row.integer("rowid"), trim(row.text("tabname")), trim(row.text("date_n"))};
    if (row.has("keyTulk")) {
        table.ln_per = trim(row.text("ln_per"));
        table.keyTulk = trim(row.text("keyTulk"));
        table.checked_on_line = row.integer("Tulk") == 1;
    }
    return table;
}

std::vector<ListedTable> listed_tables(Workspace& workspace, std::string_view condition) {
    std::vector<ListedTable> tables;
    // rowid is named as well because * leaves it out, and listed_table needs it to address the row
    // in later updates.
    for (const Row& row : workspace.rows(Selection{"cur2send2", std::string(condition)}.query("rowid, *"))) {
        tables.push_back(listed_table(row));
    }
    return tables;
}

void tick_all(Workspace& workspace, bool ticked) {
    workspace.execute(ticked ? "UPDATE cur2send2 SET send = 1 WHERE rec_all > 0" : "UPDATE cur2send2 SET send = 0");
}

std::int64_t rows_to_send(Workspace& workspace, const ListedTable& table) {
    return workspace.count(table.gathered(), "pro_result = 0");
}

void forget_gathering(Workspace& workspace) {
    // The record goes first, so that a failure further on cannot leave it standing for tables
    // already dropped.
    workspace.drop_table("gathering");
    for (const ListedTable& table : listed_tables(workspace)) {
        workspace.drop_table(table.gathered());
    }
    workspace.execute("UPDATE cur2send2 SET rec_all = 0");
}

void remember_gathering(Workspace& workspace, const Gathering& gathering) {
    const auto& [period, basis] = gathering.period;
    // The days are kept as text and the basis as its number; last_gathering turns them back, so
    // the two functions must change together.
    workspace.select_into("gathering", "SELECT ? AS unit, ? AS first_day, ? AS last_day, ? AS basis",
                          {gathering.unit, d2c(period.first), d2c(period.last), static_cast<int>(basis)});
}

Gathering last_gathering(Workspace& workspace) {
    if (!workspace.has_table("gathering")) {
        throw Error(texts::not_gathered);
    }
    const Row row = workspace.rows("SELECT * FROM gathering").at(0);
    return {row.text("unit"),
            {{text2date(row.text("first_day")), text2date(row.text("last_day"))},
             static_cast<DateBasis>(row.integer("basis"))}};
}

}  // namespace velmar::store_export
