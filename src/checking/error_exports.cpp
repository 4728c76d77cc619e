/*
 * Writes the results of a check to files and sends them to print layouts. The summary functions
 * read the summary table, and export_all_errors walks the tables that the summary counts errors
 * for. The two functions for failing rows first build `rec_errall`, a copy of the rows with
 * display columns in front, then write or print that copy. print_failing_rules instead uses the
 * rules left in `tmp_flow`, so it prints nothing until failing_rules has built that table.
 */
#include "checking/error_exports.h"

#include <fmt/format.h>

#include "checking/summary.h"
#include "checking/texts.h"
#include "core/printing.h"
#include "core/table_export.h"

namespace velmar {
namespace {

std::string title_of(const CheckedTable& table) {
    return fmt::format("{} ({})", table.name, table.description);
}

// Export and print share the one table `rec_errall`, so a Selection returned here is good only
// until the next call builds it anew. A row needs both a result of 0 and a code to get in.
// display_fields gives the display columns their types, since most of them are expressions.
Selection build_rec_errall(Workspace& workspace, const ErrorStyle& style, const std::string& table,
                           const RowListForm& form) {
    const Selection failing{table, "result = 0 AND errcode <> ''"};
    workspace.select_into("rec_errall", failing.query(display_columns(workspace, table, style.table_list, form) + "*"),
                          {}, display_fields());
    return {"rec_errall"};
}

// The order of the tests matters: a visit table takes its own layout before its date is looked at,
// and a diag table takes re_dataerr4 whether dated or not. With has_visit_layout off, service
// falls through to the last line and gets re_dataerr2 if it is dated, else re_dataerr.
std::string_view layout_for(Workspace& workspace, const ErrorStyle& style, const std::string& table) {
    if (style.has_visit_layout && (table.starts_with("dental") || table.starts_with("service"))) {
        return "re_dataerr5";
    }
    if (table.starts_with("diag")) {
        return "re_dataerr4";
    }
    return date_field_of(workspace, table, style.table_list, style.print.dated).empty() ? "re_dataerr" : "re_dataerr2";
}

}  // namespace

void export_summary(Context& context) {
    const std::optional<Path> folder = context.dialogs.choose_folder();
    if (!folder) {
        return;
    }
    const std::string name = "ReportVelmar.xls";
    constexpr auto columns = R"(
        tabname AS tablename, descript AS name, rec_all AS record, rec_err AS error, rec_all - rec_err AS pass, point)";
    write_xls(context.workspace, {.table = summary_table, .columns = columns}, *folder / name);
    context.dialogs.tell(checking_texts::summary_exported(folder_text(*folder) + name));
}

void print_summary(Context& context, std::string_view layout) {
    Workspace& workspace = context.workspace;
    if (!workspace.has_table(summary_table)) {
        return;
    }
    // The file name comes from the last row of SERVICE by rowid. Without that table the heading
    // gets the text of an empty Value.
    const Value source = workspace.has_table("service")
                             ? workspace.value("SELECT sourcefile FROM service ORDER BY rowid DESC LIMIT 1")
                             : Value();
    print_layout(context, layout, {summary_table}, {{"re_filename", trim(source.text())}});
}

void export_all_errors(Context& context) {
    const std::optional<Path> folder = context.dialogs.choose_folder();
    if (!folder) {
        return;
    }
    // All of them new, or after a failure all as they were: a mix of two runs would mislead.
    SafeFileSet files;
    for (const std::string& table : summary_tables(context.workspace, "rec_err > 0")) {
        write_xls(context.workspace, {table, "result = 0"},
                  files.add(*folder / to_path(fmt::format("err_{}.xls", table))));
    }
    // Reached only after each table has been written; an exception in the loop leaves before it.
    files.commit();
    context.dialogs.tell(checking_texts::errors_exported(folder_text(*folder)));
}

void print_failing_rules(Context& context, const CheckedTable& table) {
    if (const std::optional<Selection> rules = listed_rules(context.workspace)) {
        print_layout(context, "re_error", *rules, {{"re_desc", title_of(table)}});
    }
}

void export_failing_rows(Context& context, const ErrorStyle& style, const CheckedTable& table, ErrorFile kind) {
    Workspace& workspace = context.workspace;
    if (!workspace.has_table(table.name)) {
        return;
    }
    FileChoice choice = kind == ErrorFile::dbf ? checking_texts::dbf_file : checking_texts::excel_file;
    choice.suggested_name = "err_" + table.name;
    const std::optional<Path> file = context.dialogs.choose_new_file(choice);
    if (!file) {
        return;
    }
    // The plain Excel file and the DBF share one form; only the noted Excel file has its own.
    const RowListForm& form = kind == ErrorFile::noted_xls ? style.noted_export : style.plain_export;
    const Selection rows = build_rec_errall(workspace, style, table.name, form);
    if (kind == ErrorFile::dbf) {
        write_dbf(workspace, rows, *file);
    } else {
        write_xls(workspace, rows, *file);
    }
}

void print_failing_rows(Context& context, const ErrorStyle& style, const CheckedTable& table) {
    Workspace& workspace = context.workspace;
    if (!workspace.has_table(table.name)) {
        return;
    }
    const Selection rows = build_rec_errall(workspace, style, table.name, style.print);
    // The heading names the own unit only, and each unit numbers its own persons and visits.
    const bool other_units = workspace.has_field(rows.table, "hospcode") &&
                             workspace.count(rows.table, "hospcode NOT IN ('', ?)", {context.cf_pcucode}) > 0;
    print_layout(context, layout_for(workspace, style, table.name), rows,
                 {{"pb_tabname", title_of(table)}, {"other_units", other_units ? "1" : ""}});
}

}  // namespace velmar
