#pragma once

#include <map>
#include <vector>

#include "platform/files.h"
#include "platform/text.h"

// The rule files of one file set, as they are written. docs/rules.md tells their form.
namespace velmar::install {

template <typename Entry>
using ByName = std::map<std::string, Entry, std::less<>>;

/// Which of the two rule sets hold a rule.
enum class RuleSet {
    both,
    strict,
    /// Only for a rule that the stricter set holds under another code.
    organisation,
    /// For a template: in both sets on a field that a row cannot do without, else in the stricter one.
    strict_if_optional
};

/// A rule, or a template from which rules are derived. Its texts may hold names in braces.
struct RuleText {
    /// Of a rule.
    std::string code;
    /// Of a template: the two digits between the table's letters and the field's position.
    int number = 0;
    RuleSet set = RuleSet::both;
    std::string caption;
    std::string condition;
    std::string fix;
    std::string related;
};

struct TableRules {
    /// With which the codes of the table's derived rules begin.
    std::string letters;
    /// By field: templates beyond those that the structure names.
    ByName<std::string> apply;
    std::vector<RuleText> rules;
};

struct RuleBook {
    ByName<std::string> definitions;
    ByName<RuleText> templates;
    ByName<TableRules> tables;
};

/// Reads the .toml files of the folders. A key that means nothing is an Error, so a slip of the pen loses no rule.
RuleBook read_rule_book(const std::vector<Path>& folders);

}  // namespace velmar::install
