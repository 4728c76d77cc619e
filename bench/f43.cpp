/*
 * Times an archive's way through import, check, storing and export. The largest imported table
 * steers the middle part: it gives the unit that is saved before the check and the table whose
 * errors are then chosen. Storing runs twice, first with the imported rows, then with each table
 * cut to a few, to show what a small addition to a filled store costs. The export comes last, into
 * the program folder.
 */
#include "bench/commands.h"
#include "check43/import.h"
#include "check43/imported_files.h"
#include "check43/launchers.h"
#include "core/unit_config.h"
#include "store_export/export.h"
#include "store_export/store_run.h"

namespace velmar::bench {
namespace {

/// The clicks that take longest: the largest table's errors, its commonest error's rows and its passed rows.
void time_choices(Workspace& workspace, const ErrorStyle& style, const std::string& table) {
    // Fetches the row numbers and counts them, so a phase covers reading the result as well as
    // building the selection.
    const auto count = [&](const Selection& rows) {
        return std::ssize(workspace.texts(rows.query("rowid"), rows.parameters));
    };
    phase("choose_table", [&] { return count(failing_rules(workspace, style, table)); });
    // Read between the phases, so it isn't timed. The descending order puts the error with the
    // highest num first.
    const std::string code = workspace.value("SELECT errcode FROM tmp_flow ORDER BY num DESC").text();
    phase("choose_rule", [&] { return count(failing_rows(workspace, style, table, code)); });
    phase("choose_passed", [&] { return count(passed_rows(workspace, style, table)); });
}

// The highest rowid that a table keeps before the second storing.
constexpr int few_rows = 100;

/// With the options that the export screen starts with.
std::int64_t gather_and_export(Program& program) {
    using namespace store_export;
    Context& context = program.context;
    const Date today = context.clock.today();
    program.dialogs.path = context.dfPath.path();
    // The steps depend on one another from left to right, and the first that fails skips the rest.
    // An export that gives an empty result counts as a failure too.
    if (!open_send_list(context, Generation::f43) ||
        !gather43(context, {.period = {month_so_far(today)}}, Sender::any_unit, program.progress) ||
        export43(context, Sender::any_unit, program.progress).empty()) {
        throw Error("Nothing was exported");
    }
    return context.workspace.value("SELECT sum(rec_all) FROM cur2send2").integer();
}

}  // namespace

void f43(const CommandLine& line) {
    const Strictness strictness = line.has("--strict") ? Strictness::stricter : Strictness::organisation;
    Program program(line.path(1), line);
    Context& context = program.context;
    Workspace& workspace = context.workspace;

    yardstick(line.path(0));
    phase("import", [&] {
        import43(context, {.zip = to_text(line.path(0))}, program.progress);
        return workspace.value("SELECT sum(nrec) FROM cur43").integer();
    });
    // Must follow the import. It is empty when nothing was imported, and the later steps can't do
    // without a table.
    const std::optional<ImportedFile> largest = largest_of(imported_files(workspace));
    if (!largest) {
        throw Error("The archive holds no rows");
    }
    save_unit_config(context, {.code = commonest_unit(workspace, largest->table), .name = "bench"});

    phase("check", [&] {
        if (!launch_check(context, strictness) || !open_check(context, strictness)) {
            throw Error("The check did not open");
        }
        return run_check(context, {.strictness = strictness, .mod11 = true}, program.progress).all;
    });
    // The style follows the same strictness as the check, so that the choices look at the errors
    // that this check found.
    time_choices(workspace, error_style(strictness), lower(largest->table));

    // Stays Yes to the end, for both storings and the export.
    program.dialogs.answer = Answer::yes;
    // Lists the tables anew at each call, so the second storing works from the tables as cut down,
    // not from the first list.
    const auto store_all = [&] {
        store_export::list_tables_to_store(context);
        return store_export::store_ticked_tables(context, {.generation = Generation::f43});
    };
    phase("store", store_all);
    // A few rows into the large store cost by their own number. The summary also lists files that were not imported.
    for (const std::string& table : workspace.texts("SELECT tabname FROM t_strucOP WHERE rec_all > 0")) {
        // Of a table with rowids 1 to 250 this leaves 1 to 100; one with 60 rows stays whole.
        workspace.execute(fmt::format("DELETE FROM {} WHERE rowid > {}", TableName(table), few_rows));
    }
    phase("store_few", store_all);
    phase("export", [&] { return gather_and_export(program); });
}

}  // namespace velmar::bench
