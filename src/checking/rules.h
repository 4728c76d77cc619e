#pragma once

#include "core/context.h"

// A rule table has one row per rule. docs/checking.md tells how the rules are run.
namespace velmar {

/// The rules of one check: the rows of an open rule table that meet a condition.
struct RuleSet {
    std::string table;
    std::string condition;
    /// The field by which the rules of a table run and are listed.
    std::string order;

    /// The rules of one working table.
    Selection of(std::string_view checked_table) const;
};

struct Rule {
    std::string code;
    std::string caption;
    /// True for a failing row. Of a duplicate rule of the 43 files: the key fields, separated by commas.
    std::string condition;
    /// When given, an expression whose text takes the place of the codes that a failing row had so far.
    std::string detail;
    /// The condition must see the marks that the rules before it made.
    bool reads_marks = false;
};
using Rules = std::vector<Rule>;

/// The rules of a working table that have a condition, in their order. `reads_marks` is set where the condition
/// names a control column; a caller sets it as well for a rule function that reads the marks of the checked table.
Rules rules_of(Database& workspace, const RuleSet& set, std::string_view table);

/// Its condition is a list of key fields.
bool is_key_rule(std::string_view code);
/// A key rule, or one of the two duplicate rules of persons. Never run as a condition.
bool is_duplicate_rule(std::string_view code);
/// Names the on-line check for a service after death. Never run as a condition.
bool is_death_rule(std::string_view code);
/// The fields of a key rule's condition.
Strings fields_of_key(std::string_view list);

/// Opens the code lists that conditions read, and `l_lookcode_tmp`. A missing one is told and passed over.
void open_rule_lookups(Context& context);

/// Puts in `cf_pcucode` the lowest of the unit codes that `codes`, a query of one column, gives and `chk_pcucode`
/// knows. When it knows none of them, the configured unit stays.
void take_unit_of_data(Context& context, std::string_view codes);

}  // namespace velmar
