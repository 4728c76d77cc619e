/*
 * Finds rows that repeat an earlier one by running the predicates of a fixed list over a working
 * table. scan_for_duplicates picks the scans by table name; run_scan looks one up by its own name
 * and hands its predicate to RuleRun::fail_rows, which marks the rows found. A table with a scan
 * has `checked` set to 1 by fail_rows, while one without gets 0 here.
 */
#include "checking/duplicate_scans.h"

#include <algorithm>

#include "core/zetudf/duplicate_checks.h"

namespace velmar {
namespace {

struct Scan {
    std::string_view name;
    std::string_view table;
    std::string_view predicate;
    /// Written in place of the code of the table's first duplicate rule.
    std::string_view own_code;
};

// PERSON is listed twice, so it is scanned twice, in this order: pe9202 fails rows with the
// caller's code, pe9203 with PE9203 whatever the caller passes.
constexpr Scan scans[] = {
    {"pe9202", "person", "PE9202"},    {"pe9203", "person", "PE9203", "PE9203"},
    {"drug9299", "drug", "RX9299"},    {"epi9299", "epi", "EP9299"},
    {"nu9299", "nutri", "NU9299"},     {"fp9299", "fp", "FP9299"},
    {"mc9299", "mch", "MC9299"},       {"pp9299", "pp", "PP9299"},
    {"px9299", "proced", "PX9299"},    {"op9299", "service", "OP9299"},
    {"an9299", "anc", "AN9299"},       {"dx9299", "diag", "DX9299d"},
    {"nc9299", "ncdscreen", "NC9299"}, {"cf9299", "chronicfu", "CF9299"},
    {"lf9299", "labfu", "LF9299"},     {"su9299", "surveil", "SU9299"},
};

}  // namespace

void scan_for_duplicates(Workspace& workspace, RuleRun& run, std::string_view table, std::string_view code) {
    if (std::ranges::count(scans, table, &Scan::table) == 0) {
        workspace.execute(fmt::format("UPDATE {} SET checked = 0", TableName(table)));
    }
    for (const Scan& scan : scans) {
        if (scan.table == table) {
            run_scan(workspace, run, scan.name, code);
        }
    }
}

void run_scan(Workspace& workspace, RuleRun& run, std::string_view name, std::string_view code) {
    const Scan* scan = std::ranges::find(scans, name, &Scan::name);
    if (scan == std::end(scans)) {
        throw std::invalid_argument(std::string(name));
    }
    // The predicate runs inside fail_rows, so an Error from it is recorded against the code and
    // the run goes on.
    run.fail_rows(scan->table, scan->own_code.empty() ? code : scan->own_code,
                  [&] { return repeated_rows(workspace, scan->predicate); });
}

}  // namespace velmar
