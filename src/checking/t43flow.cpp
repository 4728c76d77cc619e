/*
 * Checks one working table of the 43 files against a rule set. The rules are read in the order of
 * their codes and fitted to the flow: some are dropped, and some get another condition, a detail
 * expression or a shorter caption. `check_table43` then runs them in stretches between the key
 * rules and settles the marks at the end. `index_for_lookups` prepares the tables that conditions
 * search, so it is of use only before the checks.
 */
#include "checking/t43flow.h"

#include <algorithm>

#include <fmt/format.h>

#include "checking/new_rows.h"
#include "checking/texts.h"
#include "core/working_tables.h"

namespace velmar {
namespace {

// A key rule stays only where the flow looks for duplicates. The other duplicate rules and the
// death rule are dropped in every flow, since they cannot run as conditions.
bool is_left_out(const Rule& rule, const Flow43& flow) {
    if (is_duplicate_rule(rule.code)) {
        return !(flow.finds_duplicates && is_key_rule(rule.code));
    }
    return is_death_rule(rule.code) || (!flow.mod11 && rule.code.starts_with("PER9201"));
}

// Gives an SQL expression, or empty text for a rule without a detail. For DXI9202 the first eight
// characters of the admission time stand as the date.
std::string drg_detail(std::string_view code, DrgRule drg) {
    if (drg == DrgRule::by_Drg58) {
        return code.starts_with("DX9232") ? "Drg58(hospcode, pid, date_serv, diagcode)" : "";
    }
    if (code.starts_with("DXI9202")) {
        return "'DXI' || dxdrg(hospcode, pid, substr(datetime_admit, 1, 8), diagcode)";
    }
    return code.starts_with("DXO9202") ? "'DXO' || dxdrg(hospcode, pid, date_serv, diagcode)" : "";
}

/// An accident belongs to a visit of its own unit or, where admissions are loaded, to an admission.
std::string accident_without_visit(Database& workspace) {
    // The bars keep neighbouring fields apart: "1" and "23" would otherwise join to the same text
    // as "12" and "3".
    constexpr std::string_view visit = "hospcode || '|' || pid || '|' || seq";
    return fmt::format(
        "{0} NOT IN (SELECT {0} FROM service{1})", visit,
        workspace.has_table("admission") ? fmt::format(" UNION ALL SELECT {} FROM admission", visit) : "");
}

Rules rules_to_run(Database& workspace, std::string_view table, const Flow43& flow) {
    Rules rules = rules_of(workspace, flow.rules, table);
    std::erase_if(rules, [&](const Rule& rule) { return is_left_out(rule, flow); });
    for (Rule& rule : rules) {
        rule.detail = drg_detail(rule.code, flow.drg);
        // The condition in the rule table is replaced here, before the rewriting below, so that
        // the new one is rewritten as well.
        if (rule.code.starts_with("ACC9101")) {
            rule.condition = accident_without_visit(workspace);
        }
        // The condition of a key rule is a list of fields and not SQL, so it must not be
        // rewritten.
        if (!is_key_rule(rule.code)) {
            rule.condition = reading_whole_tables(workspace, table, rule.condition);
        }
        if (!flow.pardons_cidchk && rule.code == "CIDCHK") {
            rule.caption = replace_all(rule.caption, checking_texts::cidchk_pardon_in_caption, "");
        }
    }
    return rules;
}

bool is_looked_up(Database& workspace, const RuleSet& rules, const std::string& table) {
    // The pattern wants a character after the name that is neither a letter nor an underscore. For
    // `person`, "from person)" matches and "from person_x" does not. The four tables named here
    // are indexed whatever the conditions say.
    return table == "person" || table == "service" || table == "admission" || table == "diagnosis_opd" ||
           workspace.count(rules.table, fmt::format("({}) AND lower(cscript) GLOB ?", rules.condition),
                           {fmt::format("*from {}[^a-z_]*", table)}) > 0;
}

}  // namespace

RuleSet organisation_rules() {
    return {"t43flow", "`check` = 1", "errcode"};
}

RuleSet stricter_rules() {
    return {"t43flow", "checkme = 1", "errcode"};
}

void index_for_lookups(Database& workspace, const RuleSet& rules, const TableName& table_list) {
    for (const Row& row : workspace.rows(Selection{table_list}.query("tabname, ln_per"))) {
        const std::string table = lower(trim(row.text("tabname")));
        // The working table and its whole table are each indexed if open. A key of "pid+seq" gives
        // an index on hospcode, pid and seq.
        for (const std::string& open : {table, whole_table(table)}) {
            if (workspace.has_table(open) && is_looked_up(workspace, rules, table)) {
                workspace.create_index(open, key_fields("hospcode+" + row.text("ln_per")));
            }
        }
    }
}

void check_table43(Workspace& workspace, RuleRun& run, std::string_view table, const Flow43& flow) {
    const Rules rules = rules_to_run(workspace, table, flow);
    const auto by_key = [](const Rule& rule) { return is_key_rule(rule.code); };
    run.start_table(
        table, std::ranges::any_of(rules, by_key) ? RuleRun::SourceFile::record_number : RuleRun::SourceFile::kept);
    // With rules A, B, K, C, where K is a key rule, this applies A and B together, then K, then C.
    // A key rule at the front, or right after another, makes the stretch before it empty.
    for (auto first = rules.begin(); first != rules.end();) {
        const auto key_rule = std::find_if(first, rules.end(), by_key);
        run.apply(table, {first, key_rule});
        first = key_rule;
        if (first != rules.end()) {
            run.apply_key_rule(table, *first++);
        }
    }
    // Key rules let rows with codes count as passing, so settling has to follow the last rule. The
    // pardon comes after it, because settling would fail the pardoned rows again.
    run.settle(table);
    if (flow.pardons_cidchk) {
        run.pardon_cidchk(table);
    }
}

}  // namespace velmar
