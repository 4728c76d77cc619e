/*
 * Runs check rules over working tables and records the outcome in each row's result, pro_result,
 * checked and errcode. start_table resets these marks, so it comes before the rules of a table.
 * The rule methods first collect the failing rows and then write them through mark, except
 * require_passing_visit, which does both in one UPDATE. errcode grows as a list with a comma
 * before each code, and settle turns any code left there into a failed result. Rules run through
 * attempt, which notes an Error and lets the rest go on; tell_unevaluated reports those notes.
 */
#include "checking/rule_run.h"

#include <memory_resource>
#include <unordered_set>

#include <fmt/format.h>

#include "checking/new_rows.h"
#include "checking/texts.h"
#include "core/working_tables.h"

namespace velmar {
namespace {

struct FailingRow {
    std::int64_t rowid = 0;
    std::string errcode;
};

/// The rows that fail any of the rules: rowid, errcode, and for each rule null or, where it fails, its detail.
/// A condition is followed by a line break, since it may end in a comment.
std::string failures_query(std::string_view table, std::span<const Rule> rules) {
    Strings outcomes;
    Strings conditions;
    for (const Rule& rule : rules) {
        conditions.push_back(fmt::format("({}\n)", rule.condition));
        outcomes.push_back(fmt::format("CASE WHEN {} THEN ifnull({}, '') END", conditions.back(),
                                       rule.detail.empty() ? "''" : rule.detail));
    }
    // Left to itself, SQLite may answer the ORs one by one through indexes, which is slower than a single scan.
    return fmt::format("SELECT rowid, errcode, {} FROM {} WHERE CASE WHEN {} THEN 1 END", join(outcomes, ", "),
                       TableName(table), join(conditions, " OR "));
}

// Column 0 is the rowid and column 1 the stored errcode, so outcomes start at 2, in the order of
// the rules. A null outcome means the rule did not fail. From ',A1', a failing B2 without a detail
// gives ',A1,B2'; with the detail X it gives 'X,B2', because the detail takes the place of the
// codes so far.
std::string errcode_after(const Statement& row, std::span<const Rule> rules) {
    std::string errcode(trim_view(row.text_view(1)));
    int column = 2;
    for (const Rule& rule : rules) {
        if (const Value outcome = row.value(column++); !outcome.is_null()) {
            errcode = (rule.detail.empty() ? errcode : outcome.text()) + "," + rule.code;
        }
    }
    return errcode;
}

// The rows are gathered before any is marked, so the scan never runs over a table that is being
// updated, and an Error halfway leaves the marks as they were.
std::vector<FailingRow> find_failures(Database& workspace, std::string_view table, std::span<const Rule> rules) {
    std::vector<FailingRow> failures;
    for (Statement row = workspace.prepare(failures_query(table, rules)); row.next();) {
        failures.push_back({row.value(0).integer(), errcode_after(row, rules)});
    }
    return failures;
}

// The first row read with a key passes, and each later one with the same key is a repeat.
std::vector<FailingRow> find_repeats(Database& workspace, std::string_view table, const Rule& rule) {
    const Strings key = fields_of_key(rule.condition);
    Statement row = workspace.prepare(Selection{table}.query(fmt::format("rowid, errcode, {}", quote_names(key))));
    // Declared before the set so that it outlives it: the set's nodes and strings live in this
    // buffer and are released together.
    std::pmr::monotonic_buffer_resource memory;
    std::pmr::unordered_set<std::pmr::string> seen(static_cast<std::size_t>(workspace.count(table)), &memory);
    std::vector<FailingRow> repeats;
    for (std::pmr::string values; row.next(); values.clear()) {
        for (std::size_t field = 0; field < key.size(); ++field) {
            // The line break after each field keeps different keys apart: without it, the values 1
            // and 23 would look the same as 12 and 3.
            values.append(row.text_view(static_cast<int>(field) + 2)) += '\n';
        }
        if (!seen.insert(values).second) {
            repeats.push_back({row.value(0).integer(), trim(row.text_view(1)) + "," + rule.code});
        }
    }
    return repeats;
}

/// For a row named `child`. A visit that was left out as already stored passed an earlier check.
std::string has_passing_visit(Database& workspace, const Strings& key) {
    const auto visit_in = [&](const TableName& visits, std::string_view flag) {
        // The unary plus keeps SQLite from choosing an index on the flag, leaving the search to
        // the key.
        return fmt::format("EXISTS (SELECT 1 FROM {} AS visit WHERE {} AND +visit.{} = 1)", visits,
                           equal_in(key, "visit", "child"), flag);
    };
    const std::string whole = whole_table("service");
    return visit_in("service", "pro_result") + (workspace.has_table(whole) ? " OR " + visit_in(whole, "checked") : "");
}

// The code list is cut to errcode_width from the left, so once it is full the newest codes are the
// ones lost. One transaction spares a commit for each row.
void mark(Database& workspace, std::string_view table, const std::vector<FailingRow>& failures) {
    Transaction transaction(workspace);
    Statement update = workspace.prepare(
        fmt::format("UPDATE {} SET result = 0, pro_result = 0, errcode = ? WHERE rowid = ?", TableName(table)));
    for (const FailingRow& row : failures) {
        update.run({left_view(row.errcode, errcode_width), row.rowid});
    }
    transaction.commit();
}

}  // namespace

// Every row starts as passed and with no codes. Unless it is kept, sourcefile becomes the rowid
// padded to ten places: rowid 42 gives eight spaces and 42.
void RuleRun::start_table(std::string_view table, SourceFile sourcefile) {
    progress_.step(checking_texts::checking_table(table));
    set_marks(workspace_, table,
              fmt::format("result = 1, pro_result = 1, checked = 1, errcode = ''{}",
                          sourcefile == SourceFile::kept ? "" : ", sourcefile = printf('%10d', rowid)"));
}

// Rules are gathered so that one scan of the table can test many. Each is first prepared alone,
// without being run, so that one that does not compile is noted and left out instead of spoiling
// the joint query. A rule that reads marks needs those of the rules before it written: with C such
// a rule, A, B, C, D run as A, B and then C, D.
void RuleRun::apply(std::string_view table, std::span<const Rule> rules) {
    Rules together;
    for (const Rule& rule : rules) {
        if (!attempt(table, rule.code, [&] { workspace_.prepare(failures_query(table, {&rule, 1})); })) {
            continue;
        }
        if (rule.reads_marks) {
            apply_together(table, together);
            together.clear();
        }
        together.push_back(rule);
    }
    apply_together(table, together);
}

// A single rule goes through attempt, which ends the recursion and names the rule that failed. If
// the third of four rules throws, the first two run again as a pair, the third is noted and the
// fourth still runs. The halves go in order, so codes are appended in the same order as in a joint
// run.
void RuleRun::apply_together(std::string_view table, std::span<const Rule> rules) {
    if (rules.empty()) {
        return;
    }
    progress_.detail(rules.front().caption);
    const auto find_and_mark = [&] { mark(workspace_, table, find_failures(workspace_, table, rules)); };
    if (rules.size() == 1) {
        attempt(table, rules.front().code, find_and_mark);
        return;
    }
    try {
        find_and_mark();
    } catch (const Error&) {
        // A rule function failed on some row, and nothing is marked yet. Halving finds the rule that called it.
        apply_together(table, rules.first(rules.size() / 2));
        apply_together(table, rules.subspan(rules.size() / 2));
    }
}

// The repeats are found before the marks are cleared, so a failing key query changes nothing.
// Clearing sets result and pro_result back to 1 but leaves errcode; the rows with earlier codes
// therefore count as passed, apart from the repeats, until settle fails them again.
void RuleRun::apply_key_rule(std::string_view table, const Rule& rule) {
    attempt(table, rule.code, [&] {
        const std::vector<FailingRow> repeats = find_repeats(workspace_, table, rule);
        workspace_.execute(
            fmt::format("UPDATE {} SET result = 1, pro_result = 1 WHERE pro_result = 0", TableName(table)));
        mark(workspace_, table, repeats);
    });
}

// `find` is called inside attempt, so its errors are noted like those of a rule. The current
// errcode is read for each rowid, and the new code is added at its end.
void RuleRun::fail_rows(std::string_view table, std::string_view code,
                        const std::function<std::vector<std::int64_t>()>& find) {
    attempt(table, code, [&] {
        Statement errcode = workspace_.prepare(Selection{table, "rowid = ?"}.query("errcode"));
        std::vector<FailingRow> failures;
        for (const std::int64_t rowid : find()) {
            errcode.bind({rowid}).next();
            failures.push_back({rowid, fmt::format("{},{}", trim_view(errcode.text_view(0)), code)});
        }
        // Ends the last read of the table before mark writes to it.
        errcode.reset();
        mark(workspace_, table, failures);
        // The duplicate tests know an earlier row by this mark.
        workspace_.execute(fmt::format("UPDATE {} SET checked = 1 WHERE checked <> 1", TableName(table)));
    });
}

// A missing or empty table has no row to fail and returns early, so no rule is noted as
// unevaluated. For a visit in SERVICE pro_result decides, so a visit pardoned before this call
// counts as passing. The code is added only where the list does not hold it yet: ',A1' with the
// code V9 becomes ',A1,V9', and a second call leaves it so.
void RuleRun::require_passing_visit(std::string_view table, const Strings& key, std::string_view code) {
    if (!workspace_.has_table(table) || workspace_.count(table) == 0) {
        return;
    }
    attempt(table, code, [&] {
        workspace_.execute(fmt::format(R"(
            UPDATE {} AS child
            SET result = 0, pro_result = 0,
                errcode = iif(instr(errcode, ?1), errcode, substr(trim(errcode) || ?1, 1, {}))
            WHERE NOT ({}))",
                                       TableName(table), errcode_width, has_passing_visit(workspace_, key)),
                           {fmt::format(",{}", code)});
    });
}

// Works from errcode alone, so it also sets pro_result back to 0 on pardoned rows; a pardon has to
// come after it to last.
void RuleRun::settle(std::string_view table) {
    workspace_.execute(fmt::format("UPDATE {} SET result = 0, pro_result = 0 WHERE errcode <> ''", TableName(table)));
}

// Only a row whose whole list is ',CIDCHK' is pardoned; ',CIDCHK,A1' is not. result stays 0, so
// the row is still listed among the failing ones.
void RuleRun::pardon_cidchk(std::string_view table) {
    workspace_.execute(fmt::format("UPDATE {} SET pro_result = 1 WHERE errcode = ',CIDCHK'", TableName(table)));
}

// Only Error is caught; any other exception passes to the caller. False tells apply to leave the
// rule out.
bool RuleRun::attempt(std::string_view table, std::string_view code, const std::function<void()>& action) {
    try {
        action();
        return true;
    } catch (const Error& failure) {
        unevaluated_.push_back({std::string(table), std::string(code), failure.what()});
        return false;
    }
}

// Says nothing when each rule could be evaluated. Reasons come out in the order of their text, and
// the codes under each in the order they were noted.
void RuleRun::tell_unevaluated(Dialogs& dialogs) const {
    // One missing file stops many rules, so they are named under their common reason.
    std::map<std::string, Strings> codes_by_reason;
    for (const UnevaluatedRule& rule : unevaluated_) {
        codes_by_reason[rule.reason].push_back(rule.code);
    }
    if (!codes_by_reason.empty()) {
        dialogs.tell(checking_texts::rules_not_evaluated(codes_by_reason));
    }
}

}  // namespace velmar
