/*
 * Gathers visits with the outcome of their check into a workspace table, narrows that list, and
 * turns error codes into explanations. The filters merely change the condition on the gathered
 * table, so nothing is gathered again. The explanations are read once into memory, and each
 * request then writes the matching ones to a small table for a grid to show.
 */
#include "reporting/visit_browser.h"

#include <algorithm>

#include "core/zetudf/tables.h"

namespace velmar::reporting {
namespace {

// With `beginning` either code may be the longer one: "AB12" matches "AB1" and the reverse. Empty
// codes are refused first, since every text starts with an empty one.
bool codes_match(std::string_view a, std::string_view b, CodeMatch match) {
    if (a.empty() || b.empty()) {
        return false;
    }
    return match == CodeMatch::exact ? a == b : a.starts_with(b) || b.starts_with(a);
}

}  // namespace

Frame stored_visits_frame() {
    return {.generation = Generation::f43,
            .lookups = {"l_lookcode", "l_icd10", "l_icd9"},
            .tables = {"service"},
            .start = Start::beside_others};
}

Selection gather_visits(const Records& records, const Bounds& period) {
    // With min(), the other columns of a group are those of its first row.
    constexpr std::string_view pattern = R"(
        SELECT v.seq, date_Brevon(text2date(v.date_serv)) AS dateserv, coalesce(p.flname, '') AS flname, v.pid,
               iif(v.pro_result <> 0 AND v.seq IN (SELECT seq FROM drug WHERE pro_result = 0 UNION ALL
                                                   SELECT seq FROM proced WHERE pro_result = 0),
                   ?3, v.pro_result) AS p_result,
               substr(v.errcode, 1, 200) AS errcode
        FROM service v
        LEFT JOIN (SELECT pid, min(record), {} AS flname FROM person p GROUP BY pid) p ON p.pid = v.pid
        WHERE v.date_serv BETWEEN ?1 AND ?2
        ORDER BY v.date_serv, v.seq)";
    // The pattern marks a visit as 9 when its own result is not 0 but a drug or procedure of the
    // same `seq` has 0; a visit that failed itself keeps its 0. Persons are grouped by `pid`
    // before the join, so a person stored twice does not double the visits, and the left join
    // keeps visits without a person.
    const std::string query = fmt::format(pattern, full_name);
    return numbered(records.select_into("tmp_visit", query,
                                        {period.first, period.last, static_cast<int>(VisitResult::partly_failed)}));
}

// Works on its own copy and replaces condition and parameters together, as the one placeholder
// needs exactly one value.
Selection with_result(Selection visits, VisitResult result) {
    visits.condition = "p_result = ?";
    visits.parameters = {static_cast<int>(result)};
    return visits;
}

Selection with_pid_beginning(Selection visits, std::string_view beginning) {
    visits.condition = "starts_with(pid, ?)";
    visits.parameters = {trim(beginning)};
    return visits;
}

ErrorTexts::ErrorTexts(Context& context, Generation generation) {
    if (generation == Generation::f21) {
        if (opf(context, "l_error_code", folders::lookup)) {
            // Rows are kept in table order, because `explain` takes the first one that matches.
            texts_ = context.workspace.rows(
                "SELECT trim(code_id) AS code_id, `explain`, remark FROM l_error_code ORDER BY rowid");
        }
    } else if (open_once(context, "t43flow", folders::flowdata_2558)) {
        // A rule counts if either flag is 1. With `check` at 1 its code is `errcode`, even if
        // `checkme` is set too; otherwise it is `errcodeme`.
        texts_ = context.workspace.rows(R"(
            SELECT trim(iif(`check` = 1, errcode, errcodeme)) AS code_id, caption AS `explain`, howedit AS remark
            FROM t43flow WHERE 1 IN (`check`, checkme) ORDER BY rowid)");
    }
}

Selection ErrorTexts::explain(Workspace& workspace, std::string_view errcode, CodeMatch match) const {
    workspace.create_table("c_error", parse_fields("errcode C(10), descr C, desedit C"));
    Statement insert = workspace.prepare_insert("c_error", {"errcode", "descr", "desedit"});
    for (const std::string& code : split(errcode, ',')) {
        const auto found = std::ranges::find_if(
            texts_, [&](const Row& row) { return codes_match(trim_view(code), row.text("code_id"), match); });
        // A code without a text is skipped. The listed code is the one from the texts, cut to the
        // field's 10 characters, so a longer code in the row can appear as its shorter rule.
        if (found != texts_.end()) {
            insert.run({left(found->text("code_id"), 10), (*found)["explain"], (*found)["remark"]});
        }
    }
    return {"c_error"};
}

}  // namespace velmar::reporting
