/*
 * Builds what a check screen shows after a run. failing_rules copies a table's rules to `tmp_flow`
 * and counts the rows that fail each; a rule picked there then leads to its rows through
 * failing_rows, or to related records, which are put in `x_error`. Both work tables are shared by
 * name, so a new call takes the place of the last result, and listed_rules depends on
 * failing_rules having run.
 */
#include "checking/error_lists.h"

#include <fmt/format.h>

#include "checking/texts.h"

namespace velmar {
namespace {

// HOME rows keep the default columns of the Selection; other tables get the display columns
// followed by their own.
Selection rows_with_display_columns(Workspace& workspace, const ErrorStyle& style, Selection rows) {
    if (rows.table.name != "home") {
        rows.columns = display_columns(workspace, rows.table.name, style.table_list, style.grid) + "*";
    }
    return rows;
}

// The values come in the order of `fields`, because they are bound to the query's parameters by
// position.
Values values_of(const Row& row, const Strings& fields) {
    Values values;
    for (const std::string& field : fields) {
        values.push_back(row[field]);
    }
    return values;
}

}  // namespace

CheckedTable checked_table_of(const Row& row) {
    return {lower(trim(row.text("tabname"))), trim(row.text("descript"))};
}

// num starts at 0 and is then summed over the distinct code lists. If three rows hold ',A1,B2' and
// two hold ',B2', the table is reduced to two groups, and B2 gets 3 + 2 = 5 while A1 gets 3. Rules
// left at 0 stay in `tmp_flow` and are hidden by the condition of the Selection.
Selection failing_rules(Workspace& workspace, const ErrorStyle& style, const std::string& table) {
    const Selection rules = style.rules.of(table);
    workspace.select_into("tmp_flow", rules.query("errcode, caption, 0 AS num, howedit, tab_link, tab_lnper, cscript"),
                          rules.parameters, parse_fields("num N(10)"));
    if (!style.pardons_cidchk) {
        workspace.execute(R"(
            UPDATE tmp_flow SET caption = replace(caption, ?, ''), howedit = replace(howedit, ?, '')
            WHERE trim(errcode) = 'CIDCHK')",
                          {checking_texts::cidchk_pardon_in_caption, checking_texts::cidchk_pardon_in_fix});
    }
    // However many rows fail, they carry few different lists of codes, so the table is read only once.
    workspace.execute(fmt::format(R"(
        WITH found AS MATERIALIZED (SELECT errcode AS codes, count(*) AS times FROM {} WHERE result = 0 GROUP BY 1)
        UPDATE tmp_flow SET num = (SELECT ifnull(sum(times), 0) FROM found WHERE instr(codes, trim(errcode))))",
                                  TableName(table)));
    return {"tmp_flow", "num > 0"};
}

std::optional<Selection> listed_rules(Workspace& workspace) {
    return workspace.has_table("tmp_flow") ? std::optional<Selection>({"tmp_flow", "num > 0"}) : std::nullopt;
}

Selection failing_rows(Workspace& workspace, const ErrorStyle& style, const std::string& table, std::string_view code) {
    return rows_with_display_columns(workspace, style, {table, "result = 0 AND instr(errcode, ?)", {trim(code)}});
}

Selection passed_rows(Workspace& workspace, const ErrorStyle& style, const std::string& table) {
    return rows_with_display_columns(workspace, style, {table, "result = 1"});
}

bool build_linked_records(Workspace& workspace, const Row& rule, const std::optional<Row>& row) {
    const std::string query = trim(rule.text("tab_link"));
    if (query.empty()) {
        return false;
    }
    // The query text comes from the rule's own row, so it is prepared first and refused unless it
    // only reads. Its parameter names then tell which fields of the selected row it needs; a query
    // without parameters runs even when no row is selected.
    const Statement statement = workspace.prepare(query);
    if (!statement.only_reads()) {
        throw Error(checking_texts::link_is_no_query(rule.text("errcode")));
    }
    const Strings fields = statement.parameter_names();
    if (!row && !fields.empty()) {
        return false;
    }
    workspace.select_into("x_error", query, row ? values_of(*row, fields) : Values());
    return true;
}

bool build_related_records(Workspace& workspace, const ErrorStyle& style, const std::string& table, const Row& rule,
                           const std::optional<Row>& row) {
    if (!style.relates_duplicates || !is_key_rule(trim(rule.text("errcode")))) {
        return build_linked_records(workspace, rule, row);
    }
    if (!row) {
        return false;
    }
    const Strings key = fields_of_key(rule.text("cscript"));
    // A key of two fields gives two placeholders, filled from the selected row. That row is itself
    // part of the group, unless one of its key values is null, which equals nothing in SQL.
    const Selection group{table, fmt::format("({}) = ({})", quote_names(key), placeholders(key.size()))};
    workspace.select_into("x_error", group.query(), values_of(*row, key));
    return true;
}

}  // namespace velmar
