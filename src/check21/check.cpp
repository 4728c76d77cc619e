/*
 * Checks the 21-file working set against the rules in `flowopd`, scores it and prints its summary.
 * `open_check` comes first: it opens rules and lookups, settles the unit, joins persons and
 * chronic diseases with the stored ones and builds the summary that the later steps read.
 * `run_check` then walks the tables of that summary with a `Check`, which applies the conditions,
 * the death rule and the duplicate rule; rules that need the outcome of another table follow, and
 * the points come last. The steps share their results through the workspace.
 */
#include "check21/check.h"

#include <algorithm>

#include "check21/death_check.h"
#include "check21/points.h"
#include "check21/texts.h"
#include "checking/duplicate_scans.h"
#include "checking/new_rows.h"
#include "checking/texts.h"
#include "core/import_texts.h"
#include "core/printing.h"
#include "core/zetudf/tables.h"

namespace velmar::check21 {
namespace {

RuleSet active_rules() {
    return {"flowopd", "`check` = 1 AND ftype = 1", "step"};
}

/// `pbhdata`: the listed unit codes of the data.
void list_units_of_data(Database& workspace) {
    // UNION leaves each code once, and MATERIALIZED keeps SQLite from folding the list into the
    // outer query, so `chk_pcucode` is called once per unit code instead of once per row.
    workspace.select_into("pbhdata", fmt::format(R"(
        WITH units AS MATERIALIZED (SELECT pcucode FROM {} UNION SELECT pcucode FROM {} UNION SELECT pcucode FROM {})
        SELECT pcucode AS code FROM units WHERE chk_pcucode(pcucode))",
                                                 as_imported(workspace, "service"), as_imported(workspace, "person"),
                                                 as_imported(workspace, "anc")));
}

/// `<table>_all`. The working rows come first, so that a look-up finds the newer of two rows of a person.
void unite_with_stored(Workspace& workspace, const std::string& table, const StoredTables* store) {
    const TableName all = table + "_all";
    workspace.select_into(all, Selection{as_imported(workspace, table)}.query());
    if (store != nullptr && store->has("s_" + table)) {
        workspace.append(all, store->table("s_" + table));
        // Drops a stored row only if it equals another in every column. Two rows of one person
        // that differ in a single field both stay.
        workspace.select_into(all, fmt::format("SELECT DISTINCT * FROM {}", all));
    }
    workspace.create_index(all, {"pcucode", "pid"});
    workspace.create_index(all, {"pcucode", "cid"});
}

void build_registers(Context& context) {
    const auto build = [&](const StoredTables* store) {
        unite_with_stored(context.workspace, "person", store);
        unite_with_stored(context.workspace, "chronic", store);
    };
    // The unit code becomes part of a file path, so anything but letters and digits is turned away
    // before the path is built. Without a store the registers hold the working rows alone.
    if (!is_alphanumeric(context.cf_pcucode) || !file_exists(context.dfPath.store21(context.cf_pcucode))) {
        return build(nullptr);
    }
    try {
        build(&context.workspace.open_store(context.dfPath.store21(context.cf_pcucode), Access::read));
    } catch (const Error& failure) {
        // The failure can come after `person` was already joined with stored rows, so both
        // registers are built again from the working set; `select_into` replaces what is there.
        context.workspace.close_store();
        context.dialogs.tell(import_texts::store_not_read(failure.what()));
        build(nullptr);
    }
}

/// `all_service`: everyone who had a service of any kind. Built only when a condition reads it.
void offer_all_service(Database& workspace) {
    // Looks through the conditions of all rules, active or not and in any case of letters, to
    // spare the union of six tables when none mentions it.
    if (workspace.count("flowopd", "instr(lower(cscript), 'all_service')") == 0) {
        return;
    }
    workspace.select_into("all_service", R"(
        SELECT pcucode, pid FROM service UNION SELECT pcucode, pid FROM epi UNION SELECT pcucode, pid FROM anc
        UNION SELECT pcucode, pid FROM fp UNION SELECT pcucode, pid FROM pp UNION SELECT pcucode, pid FROM mch)");
    workspace.create_index("all_service", {"pcucode", "pid"});
}

// Tells whether a rule is evaluated as an SQL condition. Codes are compared by their beginning, so
// a longer code starting with PP9244 follows the same option. Death and duplicate rules are
// refused here because `check_table` runs them by other means.
bool runs_as_condition(std::string_view code, const CheckOptions& options) {
    if (code.starts_with("PEMOD11")) {
        return options.mod11;
    }
    if (code.starts_with("MC9241") || code.starts_with("PP9244")) {
        return options.second_postnatal_visit;
    }
    return !code.starts_with("PE9200") && !is_death_rule(code) && !is_duplicate_rule(code);
}

Rules conditions_among(Database& workspace, std::string_view table, Rules rules, const CheckOptions& options) {
    std::erase_if(rules, [&](const Rule& rule) { return !runs_as_condition(rule.code, options); });
    for (Rule& rule : rules) {
        rule.condition = reading_whole_tables(workspace, table, rule.condition);
        rule.detail = rule.code.starts_with("DX9232") ? "DX9232(pcucode, pid, date_serv, diagcode)" : "";
    }
    return rules;
}

class Check {
public:
    Check(Context& context, const CheckOptions& options, Progress& progress)
        : workspace_(context.workspace), options_(options), progress_(progress), run_(workspace_, progress) {
        if (const auto& login = options.death_check) {
            deaths_.emplace(context, RightsLogin{trim(login->user), trim(login->password)});
        }
    }

    // `conditions_among` works on a copy, so `rules` still holds the death and duplicate rules
    // that are looked up afterwards. Only the first rule of either kind is used for a table.
    void check_table(const std::string& table) {
        const Rules rules = rules_of(workspace_, active_rules(), table);
        run_.start_table(table);
        run_.apply(table, conditions_among(workspace_, table, rules, options_));
        if (const auto rule = std::ranges::find_if(rules, is_death_rule, &Rule::code); deaths_ && rule != rules.end()) {
            progress_.detail(check21_texts::checking_deaths);
            run_.fail_rows(table, rule->code, [&] { return deaths_->rows_after_death(table, rule->code); });
        }
        if (const auto rule = std::ranges::find_if(rules, is_duplicate_rule, &Rule::code); rule != rules.end()) {
            progress_.detail(check21_texts::checking_duplicates);
            scan_for_duplicates(workspace_, run_, table, rule->code);
        }
        run_.pardon_cidchk(table);
    }

    // Has to wait until the loop over the tables is done, because a visit counts as passing only
    // after its own table has been checked.
    void fail_rows_without_visit() {
        for (const auto& [table, code] : {std::pair{"diag", "DX9200"}, {"drug", "RX9200"}, {"proced", "PX9200"}}) {
            run_.require_passing_visit(table, {"pcucode", "seq"}, code);
        }
    }

    void tell_unevaluated(Dialogs& dialogs) const {
        run_.tell_unevaluated(dialogs);
        if (deaths_) {
            deaths_->tell_unchecked(dialogs);
        }
    }

private:
    // `run_` is initialised from `workspace_`, so it must stay declared after it. The references
    // mean that the context, options and progress must outlive the check.
    Workspace& workspace_;
    const CheckOptions& options_;
    Progress& progress_;
    RuleRun run_;
    std::optional<DeathCheck> deaths_;
};

}  // namespace

bool open_check(Context& context) {
    Workspace& workspace = context.workspace;
    if (!workspace.has_table("cur18b") || !workspace.has_table("diag")) {
        context.dialogs.tell(import_texts::nothing_imported);
        return false;
    }
    if (!opf(context, "flowopd", folders::flowdata_2556) || !opf(context, "cur18", folders::flowdata)) {
        return false;
    }
    open_rule_lookups(context);
    if (workspace.has_table("l_pcucode")) {
        list_units_of_data(workspace);
        take_unit_of_data(context, "SELECT code FROM pbhdata");
    }
    // Must follow `take_unit_of_data`, since the `cf_pcucode` set there decides which store file
    // is read.
    build_registers(context);
    build_summary(workspace, {"flowopd", "`check` = 1", "step"}, "cur18");
    return true;
}

std::optional<Totals> run_check(Context& context, const CheckOptions& options, Progress& progress) {
    if (options.death_check && (is_blank(options.death_check->user) || is_blank(options.death_check->password))) {
        context.dialogs.tell(check21_texts::no_login);
        return std::nullopt;
    }
    Workspace& workspace = context.workspace;
    const DateTime start = context.clock.now();
    const std::int64_t all_rows = summary_totals(workspace).all;

    offer_all_service(workspace);
    Check check(context, options, progress);
    // `done` adds up the rows of finished tables. Tables of 30 and 70 rows in a total of 100
    // report 30 of 100, then 100 of 100.
    for (std::int64_t done = 0; const std::string& table : summary_tables(workspace)) {
        check.check_table(table);
        progress.advance(done += workspace.count(table), all_rows);
    }
    check.fail_rows_without_visit();
    score(workspace, context.clock.today());

    context.dialogs.tell(checking_texts::check_finished(context.clock.now().seconds_since(start)));
    check.tell_unevaluated(context.dialogs);
    return summary_totals(workspace);
}

ErrorStyle error_style() {
    const RowListForm listed{.person_key = {"pid"}, .dated = Dated::by_date_serv_outside_pp};
    // Copied before `errCodeN` is set, so the plain export stays without it while the noted export
    // and the print have it.
    RowListForm noted = listed;
    noted.errCodeN = true;
    return {.rules = active_rules(),
            .table_list = "cur18",
            .grid = {.person_key = {"cid"}},
            .plain_export = listed,
            .noted_export = noted,
            .print = noted,
            .has_visit_layout = false,
            .relates_duplicates = false};
}

void print_package_summary(Context& context) {
    Workspace& workspace = context.workspace;
    // A unit with a single visit is passed over. Of two units with equally many visits, the one
    // with the lower code comes first.
    const std::string unit =
        workspace.value("SELECT pcucode FROM service GROUP BY 1 HAVING count(*) > 1 ORDER BY count(*) DESC, 1").text();
    const Value name = open_once(context, "l_pcucode", folders::lookup)
                           ? workspace.value("SELECT name FROM l_pcucode WHERE pcucode = ?", {unit})
                           : Value();
    const Period period = service_period(workspace);
    print_layout(context, "remain", {.table = summary_table, .columns = "'OP Package' AS filetype, *"},
                 {{"mtitle", check21_texts::summary_title},
                  {"mdate1", datethai(period.first)},
                  {"mdate2", datethai(period.last)},
                  {"pcucode", unit},
                  {"namehos", name.text()}});
}

}  // namespace velmar::check21
