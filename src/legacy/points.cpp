/*
 * Scores visits in stages, each leaving its result in working tables for the next. The rules of
 * `flow_op` set `pro_result` and `errcode` on the visits, optionally followed by a death check
 * against the rights service. `add_on` then flags visits by the rules that `build_flow_addon`
 * selected and counts the accepted visits by `pro_result`, so it has to run after both. `point_pp`
 * works out the promotion points from the summary `t_strucOP` and carries the outpatient total
 * along.
 */
#include "legacy/points.h"

#include "core/working_tables.h"
#include "legacy/texts.h"

namespace velmar::legacy {
namespace {

/// The flag that the add-on rules of each step set, from step 1.
constexpr std::string_view add_on_flags[] = {"add_proc", "add_refer", "add_drug"};

// A rule with its statement kept prepared, so that it is bound anew for each visit instead of
// being compiled again.
struct VisitRule {
    std::int64_t rowid;
    std::string code;
    Statement xnum;
    std::int64_t failures = 0;

    bool fails(const Value& visit) {
        // Only a numeric 0 fails the visit; NULL, a text or no row at all lets it pass.
        const bool is_zero = xnum.bind({visit}).next() && xnum.value(0).is_number() && xnum.value(0).number() == 0;
        // The statement must be reset before it can be bound for the next visit.
        xnum.reset();
        failures += is_zero ? 1 : 0;
        return is_zero;
    }
};

std::vector<VisitRule> visit_rules(Workspace& workspace) {
    std::vector<VisitRule> rules;
    for (const Row& rule : workspace.rows(Selection{"flow_op"}.query("rowid, errcode, cscript"))) {
        // The line break before the bracket keeps a `--` comment at the end of the expression from
        // swallowing it.
        rules.push_back(
            {rule.integer("rowid"), trim(rule.text("errcode")),
             workspace.prepare(fmt::format("SELECT ({}\n) FROM service WHERE rowid = ?", rule.text("cscript")))});
    }
    return rules;
}

/// Gives the code that the row fails with, if any; nothing when the service would not say.
std::optional<std::string> ask_about(Context& context, const DeathCheck& check, const std::string& cid,
                                     const std::string& day) {
    const std::string status = Lumant_date(context, check.login, cid,
                                           fmt::format("{}-{}-{}", left(day, 4), middle(day, 4, 2), middle(day, 6, 2)));
    if (status.starts_with(rights_not_found)) {
        return "CIDCHK";
    }
    if (!status.starts_with(rights_found)) {
        context.dialogs.tell(texts::death_check_stopped(cid, status));
        return std::nullopt;
    }
    const std::string death = replace_all(left(rights_value(context, "deathDate"), 10), "-", "");
    // Both dates are written yyyymmdd, so comparing them as text orders them by time. A death on
    // 20240130 fails a service on 20240131; one on the same day does not.
    return !death.empty() && death < day ? check.code : "";
}

}  // namespace

void tem_code(Workspace& workspace, Progress& progress) {
    std::vector<VisitRule> rules = visit_rules(workspace);
    const std::int64_t all = workspace.count("service");
    Transaction transaction(workspace);
    // An empty code list passes the visit and anything else fails it: codes A1 and B2 are stored
    // as `A1,B2,` with `pro_result` 0.
    Statement verdict = workspace.prepare("UPDATE service SET pro_result = (?1 = ''), errcode = ?1 WHERE rowid = ?2");
    for (std::int64_t done = 0; const Row& visit : workspace.rows(Selection{"service", "result <> 0"}.query("rowid"))) {
        progress.advance(++done, all);
        std::string codes;
        for (VisitRule& rule : rules) {
            codes += rule.fails(visit["rowid"]) ? rule.code + "," : "";
        }
        verdict.run({left(codes, errcode_width), visit["rowid"]});
    }
    for (const VisitRule& rule : rules) {
        // The failures are added to what `rec_err` already holds, not put in its place.
        workspace.execute("UPDATE flow_op SET rec_err = rec_err + ? WHERE rowid = ?", {rule.failures, rule.rowid});
    }
    transaction.commit();
}

void tem_code(Context& context, const DeathCheck& death_check, Progress& progress) {
    Workspace& workspace = context.workspace;
    // The rules come first because they overwrite `pro_result` and `errcode`; run later, they
    // would wipe out the marks of the death check where the table is `service`.
    tem_code(workspace, progress);

    const TableName table = death_check.sTabname;
    const char* columns =
        death_check.code == "NC9999" ? "rowid, cid, date_exam AS day" : "rowid, cid, date_serv AS day";
    for (const Row& row : workspace.rows(Selection{table, "trim(cid) <> ''"}.query(columns))) {
        const std::optional<std::string> code = ask_about(context, death_check, row.text("cid"), row.text("day"));
        // The service gave no usable answer: the remaining rows are not asked about, and the marks
        // made so far stay.
        if (!code) {
            return;
        }
        if (!code->empty()) {
            workspace.execute(
                fmt::format(
                    "UPDATE {} SET pro_result = 0, errcode = substr(trim(errcode) || ',' || ?, 1, {}) WHERE rowid = ?",
                    table, errcode_width),
                {*code, row["rowid"]});
        }
    }
}

void build_flow_addon(Workspace& workspace, const TableName& rules, std::string_view flag) {
    const Selection add_on_rules{
        rules,
        fmt::format("{} = 1 AND upper(trim(ntable)) = 'OP' AND ftype = 2 AND addon = 2", quote_name(flag)),
        {},
        {"step"}};
    workspace.select_into(
        "flow_addon",
        add_on_rules.query("step, caption, 0 AS numrec, 0 AS sumPoint, ntable, point, cscript, errcode, tab_link"), {},
        parse_fields("numrec N(10), sumPoint N(11,2)"));
}

OutpatientPoints add_on(Workspace& workspace, Progress& progress) {
    Transaction transaction(workspace);
    workspace.execute("UPDATE flow_addon SET numrec = 0, sumPoint = 0");
    for (const Row& rule :
         workspace.rows(Selection{"flow_addon", "step IN (1, 2, 3)"}.query("rowid, step, caption, cscript"))) {
        progress.step(rule.text("caption"));
        // The filter on steps 1 to 3 keeps this index inside the array: step 3 takes `add_drug`.
        const std::string_view flag = add_on_flags[rule.integer("step") - 1];
        workspace.execute(fmt::format("UPDATE service SET {} = 1 WHERE ({}\n) = 1", flag, rule.text("cscript")));
        // 40 flagged visits at 2.5 points give `numrec` 40 and `sumPoint` 100.
        workspace.execute("UPDATE flow_addon SET numrec = ?1, sumPoint = round(?1 * point, 2) WHERE rowid = ?2",
                          {workspace.count("service", fmt::format("{} = 1", flag)), rule["rowid"]});
    }
    transaction.commit();
    return {workspace.count("service"), workspace.count("service", "pro_result = 1"),
            workspace.value("SELECT total(sumPoint) FROM flow_addon").number()};
}

PromotionPoints point_pp(Workspace& workspace, Generation generation, const OutpatientPoints& outpatient) {
    // 120 rows with 5 errors at 0.5 points give 115 passed and 57.5 points.
    workspace.select_into("p_pp",
                          fmt::format(R"(
        SELECT s.tabname, s.descript, s.rec_all, s.rec_all - s.rec_err AS rec_pass, l.point,
               round(l.point * (s.rec_all - s.rec_err), 2) AS sPoint, s.rec_err, l.pro_type
        FROM t_strucOP s JOIN {} l ON lower(trim(l.tabname)) = lower(trim(s.tabname))
        WHERE l.ftype = 'PP'
        ORDER BY s.rowid)",
                                      table_list(generation)),
                          {}, parse_fields("rec_pass N(10), sPoint N(10,2)"));
    const auto sum = [&](const char* condition) {
        return workspace.value(fmt::format("SELECT total(sPoint) FROM p_pp WHERE {}", condition)).number();
    };
    // IS NOT also takes a NULL `pro_type`, so that each row lands in exactly one of the two sums.
    return {sum("pro_type IS 1"), sum("pro_type IS NOT 1"), outpatient.total()};
}

}  // namespace velmar::legacy
