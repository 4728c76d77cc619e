#pragma once

#include <functional>

#include "install/rule_book.h"

// From a table's structure and its rule file to its finished rules. Nothing here knows a particular file set.
namespace velmar::install {

/// One row of a structure table.
struct StructureField {
    /// In lower case.
    std::string name;
    int width = 0;
    bool key = false;
    /// "Y": required in both rule sets; "S": in the stricter one; empty: optional.
    std::string required;
    /// The names of templates, separated by blanks; each may be followed by arguments: "number between:4:45".
    std::string form;
    std::string caption;
};

struct CodedValue {
    std::string code;
    std::string name;
};
/// Gives the coded values of a field.
using CodeSource = std::function<std::vector<CodedValue>(const std::string& table, const std::string& field)>;

struct Rule {
    std::string code;
    std::string caption;
    std::string condition;
    std::string fix;
    std::string related;
    bool in_organisation_set = true;
    bool in_strict_set = true;
};

/// The derived and the written rules of one table, in the order of their codes. A name that cannot be resolved is
/// an Error. So is a code that is contained in another, since the screens find a row's codes as text.
std::vector<Rule> rules_of_table(const RuleBook& book, const std::string& table,
                                 const std::vector<StructureField>& fields, const CodeSource& codes);

}  // namespace velmar::install
