/*
 * Builds and maintains the tables that hold imported files while they are processed. ctmpfile
 * creates a table from a structure, with the control columns behind the file's own fields;
 * create_index is meant for after loading, since its defaults are updates of rows already there.
 * The column "checked" marks the border between the two groups, and file_fields relies on that
 * order.
 */
#include "core/working_tables.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>

#include "core/zetudf/tables.h"

namespace velmar {
namespace {

// `fields` is separated by spaces, and each name gets an index of its own: "cid pid" makes two
// indexes, not a combined one.
struct Indexes {
    std::string_view table;
    std::string_view fields;
};

// Only fields that single out a few rows: given an index on a flag or the unit code, SQLite may prefer that one.
constexpr std::array<Indexes, 13> indexes_of_21_files{{
    {"drug", "seq"},
    {"person", "cid pid"},
    {"proced", "seq"},
    {"diag", "seq"},
    {"service", "seq"},
    {"epi", "cid pid"},
    {"fp", "cid pid"},
    {"mch", "cid pid"},
    {"nutri", "cid pid"},
    {"pp", "cid pid mpid"},
    {"ncdscreen", "cid pid"},
    {"chronicfu", "cid pid"},
    {"labfu", "cid pid"},
}};

// Where `field` equals `found`, it is set to `written`.
struct Default {
    std::string_view table;
    std::string_view field;
    std::string_view found;
    std::string_view written;
};

// Applied from top to bottom. No value written here is looked for by a later entry of the same
// field, so an empty dmfamily becomes 9 and stays 9.
constexpr std::array<Default, 5> defaults_of_21_files{{
    {"ncdscreen", "dmfamily", "", "9"},
    {"ncdscreen", "dmfamily", "0", "2"},
    {"ncdscreen", "htfamily", "", "9"},
    {"chronicfu", "retina", "", "2"},
    {"chronicfu", "foot", "", "2"},
}};

}  // namespace

Fields control_columns() {
    return parse_fields(fmt::format(
        "checked N(1), result N(1), pro_result N(1), errcode C({}), d_process T, sourcefile C(30)", errcode_width));
}

Fields file_fields(Database& workspace, const TableName& table) {
    Fields fields = workspace.fields(table);
    // Cuts from "checked" to the end, which also removes the add-on columns of a service table.
    // Without a "checked" column nothing is cut.
    fields.erase(std::ranges::find(fields, "checked", &Field::name), fields.end());
    return fields;
}

void ctmpfile(Database& workspace, std::string_view structure, std::string_view name, Decimals decimals) {
    Fields fields = fields_of_structure(workspace, structure);
    for (Field& field : fields) {
        field.decimals = decimals == Decimals::kept ? field.decimals : 0;
    }
    std::ranges::copy(control_columns(), std::back_inserter(fields));
    // Runs after the control columns are in place, because it looks for "errcode" and inserts the
    // add-ons just before it, behind pro_result.
    if (structure == "st_service") {
        const Fields add_ons = parse_fields("add_proc N(1), add_refer N(1), add_drug N(1)");
        fields.insert(std::ranges::find(fields, "errcode", &Field::name), add_ons.begin(), add_ons.end());
    }
    workspace.create_table(name, fields);
}

void create_index(Database& workspace, std::string_view table) {
    const auto* indexes = std::ranges::find(indexes_of_21_files, table, &Indexes::table);
    if (indexes == indexes_of_21_files.end()) {
        return;
    }
    for (const std::string& field : split(indexes->fields, ' ')) {
        workspace.create_index(table, {field});
    }
    // Reached only by tables that have an entry in the index list; a default for another table
    // would need one there as well.
    for (const Default& value : defaults_of_21_files) {
        if (value.table == table) {
            workspace.execute(
                fmt::format("UPDATE {0} SET {1} = ? WHERE {1} = ?", TableName(table), quote_name(value.field)),
                {value.written, value.found});
        }
    }
}

void keep_rows(Database& workspace, const TableName& table, std::string_view condition) {
    workspace.select_into(table, Selection{table, std::string(condition)}.query());
}

void set_marks(Database& workspace, const TableName& table, std::string_view assignments) {
    // A single statement would hold a second copy of the table in its journal.
    constexpr std::int64_t rows_at_a_time = 2000;
    Statement update =
        workspace.prepare(fmt::format("UPDATE {} SET {} WHERE rowid BETWEEN ? AND ?", table, assignments));
    const std::int64_t last = workspace.value(fmt::format("SELECT max(rowid) FROM {}", table)).integer();
    // Goes by rowid, not by row count, so gaps do no harm. With a last rowid of 4500 the ranges
    // are 1 to 2000, 2001 to 4000 and 4001 to 6000.
    for (std::int64_t first = 1; first <= last; first += rows_at_a_time) {
        update.run({first, first + rows_at_a_time - 1});
    }
}

// "PID + Seq" gives "pid" and "seq". Empty parts are dropped, so an empty entry gives no fields.
Strings key_fields(std::string_view ln_per) {
    Strings fields = split(replace_all(lower(ln_per), " ", ""), '+');
    std::erase(fields, "");
    return fields;
}

}  // namespace velmar
