#pragma once

#include "checking/rule_run.h"

// The rules of the 43 files, which the unit's two check screens and the data centre's check apply.
namespace velmar {

/// The organisation's rule set: what makes a row unusable.
RuleSet organisation_rules();
/// The stricter rule set, which holds the organisation's.
RuleSet stricter_rules();

/// The rule that tests a diagnosis against sex and age and writes a detail code before its own.
enum class DrgRule {
    /// DX9232, detailed by Drg58.
    by_Drg58,
    /// DXO9202 and DXI9202, detailed by dxdrg.
    by_dxdrg
};

struct Flow43 {
    RuleSet rules;
    DrgRule drg = DrgRule::by_Drg58;
    /// Whether PER9201, the check digit of the citizen number, applies.
    bool mod11 = true;
    bool finds_duplicates = true;
    bool pardons_cidchk = true;
};

/// Indexes the open tables in which conditions and error lists look rows up, on the key that `table_list` gives them.
void index_for_lookups(Database& workspace, const RuleSet& rules, const TableName& table_list);

/// Checks one working table afresh.
void check_table43(Workspace& workspace, RuleRun& run, std::string_view table, const Flow43& flow);

}  // namespace velmar
