/*
 * Opens, runs and styles the check of an imported set under one of two rule sets. open_check has
 * to come first: it opens the rules and lookups and builds the summary, which run_check then walks
 * table by table, scores and returns as totals. The two must be given the same strictness, since
 * the summary is built for one rule set and the flow is chosen again in run_check.
 */
#include "check43/check.h"

#include <fmt/format.h>

#include "checking/t43flow.h"
#include "checking/texts.h"
#include "core/zetudf/tables.h"

namespace velmar {
namespace {

RuleSet rules_for(Strictness strictness) {
    return strictness == Strictness::stricter ? stricter_rules() : organisation_rules();
}

// The check digit option is passed on only under the stricter rules; under the organisation's
// rules it is ignored and the flow keeps its defaults.
Flow43 flow_for(const CheckOptions& options) {
    if (options.strictness == Strictness::organisation) {
        return {.rules = organisation_rules()};
    }
    return {.rules = stricter_rules(), .drg = DrgRule::by_dxdrg, .mod11 = options.mod11};
}

/// The unit codes of the first table with more than two rows; nothing when there is no such table.
std::optional<std::string> units_of_data(Database& workspace) {
    for (const std::string& table : workspace.texts(Selection{"cur43"}.query("trim(tabname)"))) {
        // A table of two rows is passed over and one of three is taken. The test for the table
        // comes first, as the list also names files that were not imported.
        if (workspace.has_table(table) && workspace.count(table) > 2) {
            return fmt::format("SELECT DISTINCT hospcode FROM {}", TableName(table));
        }
    }
    return std::nullopt;
}

void fail_rows_of_failed_visits(RuleRun& run) {
    const Strings visit{"hospcode", "pid", "seq", "date_serv"};
    run.require_passing_visit("drug_opd", visit, "RX92001");
    run.require_passing_visit("diagnosis_opd", visit, "DX92001");
    run.require_passing_visit("procedure_opd", visit, "PX92001");
}

}  // namespace

bool open_check(Context& context, Strictness strictness) {
    // The table list takes the name `cur43` from the import's result list, so whatever needs nrec
    // or ln_per has to be read before this.
    if (!opf(context, "t43flow", folders::flowdata_2558) || !opf_as(context, "t43file", folders::struc43, "cur43")) {
        return false;
    }
    Workspace& workspace = context.workspace;
    open_rule_lookups(context);
    if (const std::optional<std::string> units = units_of_data(workspace)) {
        take_unit_of_data(context, *units);
    }
    build_summary(workspace, rules_for(strictness), "cur43");
    index_for_lookups(workspace, rules_for(strictness), "cur43");
    return true;
}

Totals run_check(Context& context, const CheckOptions& options, Progress& progress) {
    Workspace& workspace = context.workspace;
    const DateTime start = context.clock.now();
    const Flow43 flow = flow_for(options);
    // Counted before the loop, as the fixed whole against which progress is measured.
    const std::int64_t all_rows = summary_totals(workspace).all;

    RuleRun run(workspace, progress);
    // `done` grows inside the call, after the table is checked: with tables of 40 and 60 rows,
    // progress reads 40 and then 100 of 100.
    for (std::int64_t done = 0; const std::string& table : summary_tables(workspace, "rec_all > 0")) {
        check_table43(workspace, run, table, flow);
        progress.advance(done += workspace.count(table), all_rows);
    }
    // A row here is judged by the result of its visit, so this waits until the loop has been
    // through all tables, and comes before the scoring so that its failures count.
    if (options.strictness == Strictness::stricter) {
        fail_rows_of_failed_visits(run);
    }
    score_summary(workspace, context.clock.today());

    context.dialogs.tell(checking_texts::check_finished(context.clock.now().seconds_since(start)));
    run.tell_unevaluated(context.dialogs);
    return summary_totals(workspace);
}

ErrorStyle error_style(Strictness strictness) {
    // Besides the rules, strictness changes only whether the noted export and the print name
    // providers and homes.
    const bool stricter = strictness == Strictness::stricter;
    // Each unit numbers its own visits, so a set of several units repeats their numbers.
    const Strings visit{"hospcode", "seq"};
    return {.rules = rules_for(strictness),
            .table_list = "cur43",
            .grid = {.visit_key = visit},
            .plain_export = {.visit_key = visit, .dated = Dated::by_date_serv_outside_pp},
            .noted_export = {.visit_key = visit, .errCodeN = true, .names_providers_and_homes = stricter},
            .print = {.visit_key = visit,
                      .dated = Dated::by_any_service_date,
                      .errCodeN = true,
                      .date_service = true,
                      .names_providers_and_homes = stricter}};
}

}  // namespace velmar
