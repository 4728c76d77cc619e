/*
 * Turns the rows of a rule table into rules for one working table, tells kinds of rules apart by
 * how their codes begin or end, and prepares what conditions read. A rule set supplies the query,
 * and each row with a condition becomes a rule that is flagged when its text names a control
 * column. The lookup lists and the unit code are put in the shared context, so they belong before
 * the run of the rules.
 */
#include "checking/rules.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/working_tables.h"
#include "core/zetudf/tables.h"

namespace velmar {
namespace {

// Everything but letters, digits and underscores becomes a blank, so only whole words count:
// `errcode=''` names the column, `old_errcode` does not. A word inside a quoted text counts too.
bool names_control_column(std::string_view condition) {
    std::string letters = lower(condition);
    std::ranges::replace_if(
        letters,
        [](char c) {
            return c != '_' && !is_alphanumeric({&c, 1});
        },
        ' ');
    const Fields control = control_columns();
    return std::ranges::any_of(split(letters, ' '),
                               [&](const std::string& word) { return find_field(control, word) != nullptr; });
}

}  // namespace

Selection RuleSet::of(std::string_view checked_table) const {
    // The brackets keep an OR in the set's condition from letting in rules of other tables.
    return {table, fmt::format("({}) AND lower(trim(ntable)) = ?", condition), {lower(trim(checked_table))}, {order}};
}

Rules rules_of(Database& workspace, const RuleSet& set, std::string_view table) {
    const Selection rows = set.of(table);
    Rules rules;
    for (const Row& row : workspace.rows(rows.query("errcode, caption, cscript"), rows.parameters)) {
        const std::string condition = trim(row.text("cscript"));
        if (!condition.empty()) {
            rules.push_back({.code = trim(row.text("errcode")),
                             .caption = trim(row.text("caption")),
                             .condition = condition,
                             .reads_marks = names_control_column(condition)});
        }
    }
    return rules;
}

bool is_key_rule(std::string_view code) {
    return code.ends_with("9299");
}

bool is_duplicate_rule(std::string_view code) {
    return is_key_rule(code) || code.starts_with("PE9202") || code.starts_with("PE9203");
}

bool is_death_rule(std::string_view code) {
    return code.ends_with("9999");
}

Strings fields_of_key(std::string_view list) {
    // `key_fields` is given its list with plus signs: "hospcode,pid" goes in as "hospcode+pid".
    return key_fields(replace_all(list, ",", "+"));
}

void open_rule_lookups(Context& context) {
    for (const char* list :
         {"vcctype", "l_druglist", "l_labtest", "l_icd9", "l_nation", "l_icd10", "l_pcucode", "instype", "l_educat",
          "l_religi", "l_survei", "l_chronic", "l_occupa", "l_dental", "l_clinic", "l_lookcode"}) {
        open_once(context, list, folders::lookup);
    }
    if (context.workspace.has_table("l_lookcode")) {
        context.workspace.copy_table("l_lookcode", "l_lookcode_tmp");
        context.workspace.create_index("l_lookcode_tmp", {"tabname", "fieldname", "code"});
    }
}

void take_unit_of_data(Context& context, std::string_view codes) {
    // MATERIALIZED has the query of codes worked out by itself before `chk_pcucode` filters it.
    // With no known code `min` gives null, which is taken as empty text below.
    const std::string unit =
        context.workspace
            .value(fmt::format(
                "WITH units(code) AS MATERIALIZED ({}) SELECT min(code) FROM units WHERE chk_pcucode(code)", codes))
            .text();
    if (!unit.empty()) {
        context.cf_pcucode = unit;
    }
}

}  // namespace velmar
