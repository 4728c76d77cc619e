/*
 * Sends the outcome of the last check to the data centre. save_results first creates the result
 * tables that are missing, then opens one transaction and goes through the listed tables twice:
 * mark_passing_rows updates keys that are already stored, and merge_failing_rows adds or updates
 * the failing ones. Both load workspace rows into a helper table on the server, so that a single
 * statement per table can do the write. The order of these steps matters, as the second pass must
 * have the last word on a key.
 */
#include "datacentre/write_back.h"

#include <set>

#include "core/working_tables.h"
#include "core/zetudf/dates.h"
#include "datacentre/loaded_table.h"
#include "datacentre/rule_check.h"
#include "datacentre/texts.h"

namespace velmar::datacentre {
namespace {

constexpr std::string_view table_list_copy = "z_err_t43file";
constexpr std::string_view table_list_definition = R"((
    TABNAME varchar(30), DESCRIPT varchar(150), FTYPE varchar(3), `POINT` double, PRO_TYPE int(11), CHK_DATE int(11),
    DATE_N varchar(15), STEP int(11), LN_PER varchar(250), FILE_GROUP varchar(10),
    KEY tabname (TABNAME), KEY file_group (FILE_GROUP)) ENGINE = InnoDB DEFAULT CHARSET = utf8)";

/// No checked value is longer, and older servers refuse a key on a column that is much wider.
constexpr int widest_key_part = 250;
/// For the fields that have no width of their own.
constexpr int date_time_width = 14;

std::string result_table(const ListedTable& table) {
    return "z_err_" + table.name();
}

// One query for all names saves asking the server about each listed table in turn.
std::set<std::string> tables_on(MysqlConnection& centre) {
    std::set<std::string> names;
    for (const Row& row :
         centre.rows("SELECT table_name FROM information_schema.tables WHERE table_schema = DATABASE()")) {
        names.insert(row[0].text());
    }
    return names;
}

/// Made and filled by one statement: a copy that exists is never written again, so it must not exist half made.
void copy_table_list(Database& workspace, MysqlConnection& centre) {
    LoadedTable list(centre, "z_tmp_err_t43file", table_list_definition);
    list.load(workspace, {"t43file"},
              split("tabname descript ftype point pro_type chk_date date_n step ln_per file_group", ' '),
              "c_t43file.txt");
    centre.execute(fmt::format("CREATE TABLE IF NOT EXISTS {} {} SELECT * FROM {}", table_list_copy,
                               table_list_definition, list.name()));
}

// Only wide columns are cut: a key field of width 300 becomes name(250), while one of width 250
// goes in whole. A name not found among the fields also goes in whole.
std::string primary_key(const ListedTable& table, const Fields& fields) {
    Strings parts;
    for (const std::string& name : table.key) {
        const Field* field = find_field(fields, name);
        const bool is_wide = field != nullptr && field->width > widest_key_part;
        parts.push_back(mysql_name(name) + (is_wide ? fmt::format("({})", widest_key_part) : ""));
    }
    return join(parts, ", ");
}

// Each checked value is stored as text, whatever its field type, so a value that failed because of
// its form can still be kept. A field of width 0 becomes varchar(14). The fields must include
// hospcode, on which an index is made.
void create_result_table(MysqlConnection& centre, const ListedTable& table, const Fields& fields) {
    std::string columns;
    for (const Field& field : fields) {
        columns +=
            fmt::format("{} varchar({}), ", mysql_name(field.name), field.width > 0 ? field.width : date_time_width);
    }
    centre.execute(fmt::format(R"(
        CREATE TABLE IF NOT EXISTS {} (
            {}checked int(1), result int(1), pro_result int(1), errcode varchar(250), d_process datetime,
            sourcefile varchar(50), PRIMARY KEY ({}), KEY hospcode (hospcode)))",
                               mysql_name(result_table(table)), columns, primary_key(table, fields)));
}

void create_missing_tables(Context& context, MysqlConnection& centre) {
    std::set<std::string> existing;
    naming_table(table_list_copy, [&] {
        // Read once, before anything is created; the loop below tests against this same set.
        existing = tables_on(centre);
        if (!existing.contains(std::string(table_list_copy))) {
            copy_table_list(context.workspace, centre);
        }
    });
    // Every table of the list has its results, but one that the centre lacks has nothing to check.
    for (const ListedTable& table : listed_tables(context.workspace)) {
        if (existing.contains(table.name()) && !existing.contains(result_table(table))) {
            naming_table(table.tabname, [&] { create_result_table(centre, table, standard_fields(context, table)); });
        }
    }
}

void mark_passing_rows(Context& context, MysqlConnection& centre, const ListedTable& table) {
    const std::string results = mysql_name(result_table(table));
    // Only rows already stored can be marked as passing. With an empty result table the passing
    // keys need not be sent at all.
    if (!centre.first_row(fmt::format("SELECT 1 FROM {} LIMIT 1", results))) {
        return;
    }
    const std::string key = mysql_names(table.key);
    // LIMIT 0 copies the key columns with the types they have in the result table, but no rows.
    LoadedTable passing(centre, "z_errok_" + table.name(), fmt::format("SELECT {} FROM {} LIMIT 0", key, results));
    passing.load(context.workspace, {table.name(), "pro_result = 1"}, table.key, fmt::format("o_{}.txt", table.name()));
    // The join touches only keys that failed at some earlier time; passing keys without a stored
    // row are not added. pro_result needs no table name, as the helper table holds just the key.
    centre.execute(fmt::format("UPDATE {} JOIN {} USING ({}) SET pro_result = 1, d_process = NOW()", passing.name(),
                               results, key));
}

void merge_failing_rows(Context& context, MysqlConnection& centre, const ListedTable& table) {
    Workspace& workspace = context.workspace;
    // The time is written into the workspace rows first, so that it travels with them and all rows
    // of this table carry the same one.
    set_marks(workspace, table.name(), fmt::format("d_process = '{}'", ttot(context.clock.now())));
    const std::string results = mysql_name(result_table(table));
    // LIKE gives the helper table the same columns in the same order, which the SELECT * below
    // relies on.
    LoadedTable failing(centre, "z_tmp_err_" + table.name(), "LIKE " + results);
    failing.load(workspace, {table.name(), "pro_result = 0"}, names_of(workspace.fields(table.name())),
                 fmt::format("c_{}.txt", table.name()));
    // A new key is inserted whole. For a known key only the codes, the results and the time
    // change, so the field values stay as they were at the first failure.
    centre.execute(fmt::format(R"(
        INSERT INTO {} SELECT * FROM {}
        ON DUPLICATE KEY UPDATE errcode = VALUES(errcode), result = VALUES(result), pro_result = VALUES(pro_result),
                                d_process = VALUES(d_process))",
                               results, failing.name()));
}

}  // namespace

void save_results(Context& context, const ConnectionHandle& centre, Progress& progress) {
    if (!require_connection(context, centre)) {
        return;
    }
    // Without held tables there is no check to save, and this must be known before anything is
    // created on the server.
    if (held_tables(context.workspace).empty()) {
        throw Error(texts::not_checked);
    }
    MysqlConnection& server = centre.connection();
    // Runs one write step over the tables that meet the condition, with its own progress count
    // from 0, so the bar runs through once for each pass.
    const auto for_tables = [&](std::string_view condition, const auto& write) {
        const ListedTables tables = listed_tables(context.workspace, condition);
        for (std::int64_t done = 0; const ListedTable& table : tables) {
            progress.step(texts::saving(table.tabname));
            progress.advance(done++, std::ssize(tables));
            naming_table(table.tabname, [&] { write(context, server, table); });
        }
    };
    // Before the transaction, which a CREATE TABLE would end.
    create_missing_tables(context, server);
    MysqlTransaction transaction(server);
    // In this order, a key fails when any of its rows does.
    for_tables("send = 1 AND rec_all > 0", mark_passing_rows);
    for_tables("rec_new > 0", merge_failing_rows);
    // Reached only when both passes end without an exception, so the message below never follows a
    // partial save.
    transaction.commit();
    context.dialogs.tell(texts::saved);
}

}  // namespace velmar::datacentre
