/*
 * Checks an open claim set with a list of SQL rules. Each rule that can run writes its code into
 * errcode of the rows that fail and adds a line with their number to pre_audit. Such a line is
 * what failing_rows takes to copy the marked rows into tmp_error. Export and print start from
 * tmp_error and do nothing without it, and the list by person, tmp_print, is built from it afresh
 * each time.
 */
#include "claims/pre_audit.h"

#include "claims/texts.h"
#include "core/printing.h"
#include "core/table_export.h"
#include "core/zetudf/tables.h"

namespace velmar::claims {
namespace {

// A replacing rule wipes what errcode held, an appending one adds a comma and its code. A row
// failing OP01 and OP02 ends as "OP01,OP02", and one failing only OP02 with an empty errcode as
// ",OP02".
enum class Mark { replaces, appended };

// fails_when becomes the WHERE of an UPDATE on table, so it can use the columns of that table
// directly.
struct Rule {
    std::string_view code;
    std::string_view description;
    std::string_view table;
    Mark mark;
    std::string_view fails_when;
    /// Opens what the condition reads besides the claim set; false when that is missing.
    bool (*prepare)(Context&) = nullptr;
};

bool open_catalogue(Context& context) {
    return opf(context, "drug_catalog", folders::data);
}

bool open_rights_by_hn(Context& context) {
    if (!opf(context, "ins_pt", folders::program)) {
        return false;
    }
    context.workspace.create_index("ins_pt", {"hn"});
    return true;
}

// map_ins is only looked for here, not opened. Without it the user is told and the rule is left
// out.
bool open_saved_rights(Context& context) {
    if (!context.workspace.has_table("map_ins")) {
        context.dialogs.tell(texts::no_saved_right_map);
        return false;
    }
    return open_rights_by_hn(context);
}

constexpr Rule OP01{"OP01", "ผู้ป่วยนอกไม่พบข้อมูลค่าใช้จ่ายรวม", "opd", Mark::replaces, "seq NOT IN (SELECT seq FROM cht)"};
constexpr Rule OP02{"OP02", "ข้อมูลผู้ป่วยนอกไม่พบรหัสการวินิจฉัยโรค", "opd", Mark::appended, "seq NOT IN (SELECT seq FROM odx)"};
constexpr Rule IP01{"IP01", "ผู้ป่วยในไม่พบข้อมูลค่าใช้จ่ายรวม", "ipd", Mark::replaces, "an NOT IN (SELECT an FROM cht)"};
constexpr Rule IP02{"IP02", "ข้อมูลผู้ป่วยในไม่พบรหัสการวินิจฉัยโรค", "ipd", Mark::appended, "an NOT IN (SELECT an FROM idx)"};
// Items of 100 and 50 agree with a total of 150, but not with 160. Rounding to 4 decimals hides
// the tiny remainders of binary fractions, as in 0.1 + 0.2 - 0.3. A total without any items finds
// no partner in the join and is not marked.
constexpr Rule CH01{"CH01", "ข้อมูลค่าใช้จ่ายแยกรายการไม่สัมพันกับค่าใช้จ่ายรวม", "cht", Mark::replaces, R"(
    rowid IN (SELECT cht.rowid
              FROM cht JOIN (SELECT hn, date, seq, sum(amount) AS items FROM cha GROUP BY hn, date, seq)
              USING (hn, date, seq)
              WHERE round(items - total, 4) <> 0))"};
constexpr Rule CH02{"CH02", "รหัสหมวดค่าใช้จ่าย (chrgitem) ไม่ตรงกับมาตรฐาน", "cha", Mark::replaces,
                    "chrgitem NOT IN (SELECT Brevon FROM l_charge)"};
constexpr Rule DR01{"DR01", "รหัสยา 24 หลักไม่ครบถ้วน (โปรแกรมจะปรับให้เป็น 99999...)", "dru", Mark::replaces,
                    "length(trim(didstd)) < 24"};
// The catalogue entry must already be in effect on the day of service: one dated 20240201 does not
// cover a line of 20240131. The first eight characters are compared as text, so both sides must be
// written the same way.
constexpr Rule DR02{"DR02", "ยาที่ใช้ไม่พบรหัส TMT ", "dru", Mark::appended, R"(
    NOT EXISTS (SELECT 1 FROM drug_catalog WHERE hospdrugco = dru.did AND substr(dateeffect, 1, 8) <= dru.date_serv))", open_catalogue};
// IS NOT treats null as a value, so a right that map_ins does not know counts as a mismatch, where
// <> would let it pass. One mismatch marks every ins row of that hn. A patient without a row in
// ins_pt is not marked.
constexpr Rule IN01{"IN01", "สิทธิผู้ป่วยไม่ถูกต้อง", "ins", Mark::replaces, R"(
    hn IN (SELECT hn
           FROM ins JOIN ins_pt USING (hn) LEFT JOIN map_ins ON map_ins.pttype = trim(ins.inscl)
           WHERE hn <> '' AND substr(map_ins.name, 1, 3) IS NOT ins_pt.maininscl))", open_saved_rights};

// For each table the replacing rule must stand before the appending one. If OP02 ran before OP01,
// its code would be lost on rows that fail both.
std::vector<Rule> rules_of(ClaimSetKind kind) {
    if (kind == ClaimSetKind::common) {
        return {OP01, OP02, IP01, IP02, CH01, CH02, DR01, DR02};
    }
    return {IP01, IP02, IN01, OP01, OP02, CH01, CH02, DR01};
}

void run(Database& workspace, const Rule& rule) {
    // The number of updated rows is the rule's result, so a rule that nobody fails still gets its
    // line, with 0.
    const std::int64_t failed =
        workspace.execute(fmt::format("UPDATE {} SET errcode = {} WHERE {}", TableName(rule.table),
                                      rule.mark == Mark::replaces ? "?" : "errcode || ',' || ?", rule.fails_when),
                          {rule.code});
    workspace.insert("pre_audit", {"errcode", "descript", "numerror", "chktable"},
                     {rule.code, rtrim_view(rule.description), failed, rule.table});
}

/// `tmp_print`; false when the rights table is missing.
bool build_error_list(Context& context) {
    if (!open_rights_by_hn(context)) {
        return false;
    }
    // Admissions lend dateadm and an to the columns dateopd and seq. The list shows all visits of
    // each patient in tmp_error, not just the failing one, and repeats them for each different
    // right. The test for an empty hn stops a patient without a number from matching every
    // numberless row of ins_pt.
    context.workspace.select_into("tmp_print", R"(
        SELECT DISTINCT care.hn, pat.person_id, pat.namepat, dateopd, seq, ifnull(held.inscl, '') AS inscl,
               ifnull(ins_pt.maininscl, '') AS maininscl, typept
        FROM (SELECT hn, dateopd, seq, 'OPD' AS typept FROM opd UNION ALL SELECT hn, dateadm, an, 'IPD' FROM ipd) AS care
        JOIN pat ON pat.hn = care.hn
        LEFT JOIN (SELECT hn, inscl FROM ins GROUP BY hn, inscl) AS held ON held.hn = care.hn
        LEFT JOIN ins_pt ON ins_pt.hn = care.hn AND care.hn <> ''
        WHERE care.hn IN (SELECT hn FROM tmp_error)
        ORDER BY care.hn, dateopd, seq)",
                                  {}, parse_fields("dateopd D, seq C(15), inscl C(3), maininscl C(3), typept C(3)"));
    return true;
}

}  // namespace

void offer_pre_audit(Context& context, ClaimSetKind kind, Progress& progress) {
    if (!context.dialogs.ask(texts::pre_audit_question, Answer::yes)) {
        return;
    }
    context.workspace.create_table("pre_audit",
                                   parse_fields("errcode C(6), descript C(200), numerror N(10), chktable C(20)"));
    const std::vector<Rule> rules = rules_of(kind);
    for (std::int64_t done = 0; const Rule& rule : rules) {
        progress.step(texts::auditing(rule.code));
        progress.advance(done++, std::ssize(rules));
        // A rule whose tables cannot be opened is passed over and gets no line in pre_audit, which
        // tells it from one that found nothing. The remaining rules still run.
        if (rule.prepare == nullptr || rule.prepare(context)) {
            run(context.workspace, rule);
        }
    }
}

Selection failing_rows(Database& workspace, const Row& rule) {
    // instr finds the code anywhere in a joined errcode such as "OP01,OP02". This works because
    // all codes have four characters, so none is part of another.
    workspace.select_into("tmp_error", Selection{rule.text("chktable"), "instr(errcode, ?) > 0"}.query(),
                          {rule["errcode"]});
    return {"tmp_error"};
}

void export_failing_rows(Context& context, ClaimSetKind kind, const Row& rule) {
    if (!context.workspace.has_table("tmp_error")) {
        return;
    }
    const std::optional<Path> folder = context.dialogs.choose_folder();
    const bool by_person = kind == ClaimSetKind::unit_90358;
    // The folder is tested first, so a cancelled dialog does not open the rights table or build
    // the list.
    if (!folder || (by_person && !build_error_list(context))) {
        return;
    }
    const std::string name = fmt::format("{}_{}", rule.text("errcode"), d2c(context.clock.today()));
    write_xls(context.workspace, {by_person ? "tmp_print" : "tmp_error"}, *folder / to_path(name + ".xls"));
    context.dialogs.tell(texts::sheet_written(*folder, name));
}

void print_error_list(Context& context, const Row& rule) {
    if (context.workspace.has_table("tmp_error") && build_error_list(context)) {
        print_layout(context, "q29_reerr", {"tmp_print"},
                     {{"errcode", rule.text("errcode")}, {"descript", rule.text("descript")}});
    }
}

}  // namespace velmar::claims
