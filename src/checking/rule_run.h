#pragma once

#include <span>

#include "checking/rules.h"
#include "core/progress.h"

namespace velmar {

struct UnevaluatedRule {
    std::string table;
    std::string code;
    std::string reason;
};

/// One run of a check: the steps that write the control columns, from which each check composes its own order.
/// A failing row has `result` and `pro_result` 0 and the rule's code, after a comma, at the end of `errcode`.
/// A rule that cannot be evaluated marks nothing and is remembered; the run goes on.
class RuleRun {
public:
    RuleRun(Workspace& workspace, Progress& progress) : workspace_(workspace), progress_(progress) {}

    enum class SourceFile { kept, record_number };
    /// Names the table in the progress panel and lets all its rows pass.
    void start_table(std::string_view table, SourceFile sourcefile = SourceFile::kept);

    /// Applies conditions in their order. One scan serves all rules up to the next that reads marks.
    void apply(std::string_view table, std::span<const Rule> rules);
    /// Of rows that agree in the rule's key fields, every one but the first fails. Until `settle`, all other rows
    /// count as passing, whatever codes they carry.
    void apply_key_rule(std::string_view table, const Rule& rule);
    /// The rows whose record numbers `find` gives fail with the code. When it throws, the rule was not evaluated.
    void fail_rows(std::string_view table, std::string_view code,
                   const std::function<std::vector<std::int64_t>()>& find);
    /// Rows without a passing SERVICE row that agrees in `key` fail with the code, which no row gets twice.
    void require_passing_visit(std::string_view table, const Strings& key, std::string_view code);

    /// Lets every row with a code fail.
    void settle(std::string_view table);
    /// A row whose only code is CIDCHK counts as passed, and stays among the listed errors.
    void pardon_cidchk(std::string_view table);

    const std::vector<UnevaluatedRule>& unevaluated() const { return unevaluated_; }
    /// Names the rules that could not be evaluated, if there were any.
    void tell_unevaluated(Dialogs& dialogs) const;

private:
    /// False, and the rule is remembered, when the action throws.
    bool attempt(std::string_view table, std::string_view code, const std::function<void()>& action);
    void apply_together(std::string_view table, std::span<const Rule> rules);

    Workspace& workspace_;
    Progress& progress_;
    std::vector<UnevaluatedRule> unevaluated_;
};

}  // namespace velmar
