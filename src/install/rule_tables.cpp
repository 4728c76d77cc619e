/*
 * Builds the rule table of each file set from its rule files and from tables already laid in the
 * program folder. For each table in the set's list, the structure is read, the rules are derived
 * from it and written as rows, with the coded values fetched on demand. Afterwards the texts of
 * one of these rule tables are copied to the lookup folder as explanations of its codes, so that
 * step has to come last.
 */
#include "install/rule_tables.h"

#include "core/workspace.h"
#include "install/rule_derivation.h"
#include "install/texts.h"

namespace velmar::install {
namespace {

/// Where the parts of one file set's rule table lie. Its rule files are in the folder of the rule table.
struct RuleTable {
    std::string_view name;
    Folder folder;
    // Lists the set's tables in its column `tabname`; the order of its rows is the order in which
    // their rules are written.
    std::string_view table_list;
    Folder table_list_folder;
    // Goes before the table's name in lower case: "st_" and "person" give "st_person".
    std::string_view structure_prefix;
    Folder structure_folder;
    /// There is no stricter set: every rule is active, and `step` is its place among the rules of its table.
    bool has_one_set = false;
};
constexpr RuleTable rule_tables[] = {
    {"t43flow", folders::flowdata_2558, "t43file", folders::struc43, "st23_", folders::struc43_23},
    {"flowopd", folders::flowdata_2556, "cur18", folders::flowdata, "st_", folders::struc18_2556, true},
};

// The insert in lay_rule_table gives its 14 values in this order, so a column added or moved here
// has to be changed there too.
constexpr std::string_view rule_columns =
    "ntable C(30), errcode C(10), caption C, cscript C, howedit C, tab_link C, check N(1), checkme N(1), "
    "errcodeme C(10), tab_lnper C(200), step N(3), point N(6,2), ftype N(1), addon N(1)";

// Rows are read in stored order because a field's place in the result becomes the last two digits
// of its derived codes.
std::vector<StructureField> structure_of(Workspace& workspace, const TableName& structure) {
    std::vector<StructureField> fields;
    for (const Row& row : workspace.rows(fmt::format("SELECT * FROM {} ORDER BY rowid", structure))) {
        fields.push_back({.name = lower(row.text("name")),
                          .width = static_cast<int>(row.integer("width")),
                          .key = row.text("PK") == "Y",
                          .required = row.text("required"),
                          .form = row.text("form"),
                          .caption = row.text("caption")});
    }
    return fields;
}

// The function returned owns its query but refers to the workspace, so it must not be called once
// the workspace is gone.
CodeSource codes_in(Workspace& workspace, const TableName& list) {
    const std::string query =
        fmt::format("SELECT code, name1 FROM {} WHERE tabname = ? AND fieldname = ? ORDER BY code", list);
    return [&workspace, query](const std::string& table, const std::string& field) {
        std::vector<CodedValue> values;
        for (const Row& row : workspace.rows(query, {table, field})) {
            values.push_back({row.text("code"), row.text("name1")});
        }
        return values;
    };
}

void lay_rule_table(const Path& installed, const ProgramFolder& program, const RuleTable& set) {
    const RuleBook book =
        read_rule_book({installed / to_path(folders::flowdata.path), installed / to_path(set.folder.path)});
    // Without rules for any table the set is skipped, and a rule table laid earlier stays as it
    // is.
    if (book.tables.empty()) {
        return;
    }
    Workspace workspace;
    const StoredTables lists(workspace, program.tables(set.table_list_folder), Access::read);
    const StoredTables structures(workspace, program.tables(set.structure_folder), Access::read);
    const StoredTables lookup(workspace, program.tables(folders::lookup), Access::read);
    const StoredTables target(workspace, program.tables(set.folder), Access::write);
    const CodeSource codes = codes_in(workspace, lookup.table("l_lookcode"));
    const TableName list = lists.table(set.table_list);
    for (const auto& [table, rules] : book.tables) {
        // Rules for a table that is not listed would otherwise be passed over in silence. The
        // reverse, a listed table without a section in the book, throws in rules_of_table.
        if (workspace.count(list, "lower(tabname) = ?", {table}) == 0) {
            throw Error(texts::in_rules_of(table, texts::unknown_name(table)));
        }
    }

    // The new table and all its rows form one transaction, so an Error in the rules of a later
    // table does not leave a table half filled.
    Transaction transaction(workspace);
    const Fields columns = parse_fields(rule_columns);
    workspace.create_table(target.table(set.name), columns);
    Statement insert = workspace.prepare_insert(target.table(set.name), names_of(columns));
    for (const Row& listed : workspace.rows(fmt::format("SELECT * FROM {} ORDER BY rowid", list))) {
        const std::string table = lower(listed.text("tabname"));
        const auto fields = structure_of(workspace, structures.table(std::string(set.structure_prefix) + table));
        for (int place = 0; const Rule& rule : rules_of_table(book, table, fields, codes)) {
            const bool one_set = set.has_one_set;
            // With one set, three rules of a table get the steps 1, 2 and 3. Otherwise `ln_per`
            // and `step` come from the table list, so all rules of a table share them. The 1 near
            // the end is the `ftype` by which lay_error_codes picks its rows.
            insert.run({table, rule.code, rule.caption, rule.condition, rule.fix, rule.related,
                        one_set || rule.in_organisation_set, rule.in_strict_set, rule.code,
                        one_set ? Value("") : listed["ln_per"], one_set ? Value(++place) : listed["step"], 0, 1, 0});
        }
    }
    if (target.has("addon_rules")) {
        // These rows are taken over as they stand, without passing through the derivation.
        workspace.append(target.table(set.name), target.table("addon_rules"));
    }
    transaction.commit();
}

/// The texts by which the visit browser explains the codes of the 21-file check.
void lay_error_codes(const ProgramFolder& program) {
    if (!file_exists(program.tables(folders::flowdata_2556))) {
        return;
    }
    Workspace workspace;
    const StoredTables rules(workspace, program.tables(folders::flowdata_2556), Access::read);
    const StoredTables lookup(workspace, program.tables(folders::lookup), Access::write);
    const Selection checked{rules.table("flowopd"), "ftype = 1"};
    // `explain` is quoted because EXPLAIN is a keyword of SQL.
    workspace.select_into(lookup.table("l_error_code"),
                          checked.query("errcode AS code_id, caption AS `explain`, howedit AS remark"));
}

}  // namespace

void lay_rule_tables(const Path& installed, const ProgramFolder& program) {
    for (const RuleTable& set : rule_tables) {
        lay_rule_table(installed, program, set);
    }
    lay_error_codes(program);
}

}  // namespace velmar::install
