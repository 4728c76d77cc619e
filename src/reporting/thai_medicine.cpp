/*
 * Counts Thai traditional medicine by day in two stages. First gather_thai_medicine joins the
 * period's rows into two working tables, tmp_ttm_proced for services and tmp_drug_per for herbal
 * drugs. The daily summaries and the person lists then start from these, so gathering has to come
 * first, and again for a new period. Each list repeats the filter of its summary, so a condition
 * changed in one must be changed in the other.
 */
#include "reporting/thai_medicine.h"

#include "reporting/visits.h"

namespace velmar::reporting {
namespace {

/// The group reaches a query as its ?1.
constexpr std::string_view outside_in_group = "servplace = '2' AND ?1 IN ('', snap)";

std::string same_visit(std::string_view a, std::string_view b) {
    return equal_in({"hospcode", "pid", "seq", "date_serv"}, a, b);
}

// Leaves one row for each distinct mix of visit, kind of service and group. A visit whose
// diagnoses fall into two groups therefore has two rows, which the summaries fold again with their
// own DISTINCT.
void gather_services(const Records& records, const Bounds& period) {
    // CROSS JOIN makes SQLite keep the written order, from the procedures outwards. The LEFT JOIN
    // keeps a visit whose diagnosis has no group, with an empty snap. Age is the difference of the
    // years alone: born 19641231 and served 20240101 gives 60, hence OLD, which takes precedence
    // over the group of the diagnosis.
    constexpr std::string_view query = R"(
        SELECT DISTINCT v.hospcode, v.date_serv, v.seq, v.who, v.instype, v.servplace, kind.tmtype,
               iif(substr(v.date_serv, 1, 4) - substr(p.birth, 1, 4) >= 60, 'OLD', coalesce(g.snap, '')) AS snap
        FROM proced r
        CROSS JOIN l_icd9ttm kind ON kind.code = r.procedcode
        CROSS JOIN service v ON {}
        CROSS JOIN person p ON p.hospcode = r.hospcode AND p.pid = r.pid
        CROSS JOIN diag d ON {}
        LEFT JOIN l_icd10_snap g ON g.code = d.diagcode
        WHERE {} AND r.date_serv BETWEEN ? AND ?)";
    records.select_into("tmp_ttm_proced",
                        fmt::format(query, same_visit("v", "r"), same_visit("d", "r"), thai_procedure),
                        {period.first, period.last});
}

// Leaves one row per visit and drug code. The join to diag adds no column; it drops visits without
// a diagnosis, and DISTINCT removes the repeats that several diagnoses cause.
void gather_drugs(const Records& records, const Bounds& period) {
    constexpr std::string_view query = R"(
        SELECT DISTINCT v.date_serv, v.seq, r.didstd, v.who, v.instype
        FROM drug r
        CROSS JOIN service v ON {}
        CROSS JOIN diag d ON {}
        WHERE {} AND r.date_serv BETWEEN ? AND ? AND v.servplace = '1')";
    records.select_into("tmp_drug_per", fmt::format(query, same_visit("v", "r"), same_visit("d", "r"), herbal_drug),
                        {period.first, period.last});
}

// `rows` is a table name with its WHERE clause, spliced into the subquery as text; the values it
// refers to come in `parameters`.
Selection visits_among(const Records& records, std::string_view rows, const Values& parameters) {
    return person_list(records, {fmt::format("v.seq IN (SELECT seq FROM {})", rows), parameters, Rights::shown});
}

}  // namespace

Frame thai_medicine_frame(Generation generation) {
    return {.generation = generation,
            .lookups = {"l_icd9", "l_icd9ttm", "l_icd10", "l_icd10_snap"},
            .tables = {"service", "diag", "person", "proced", "drug"}};
}

void gather_thai_medicine(const Records& records, const Bounds& period) {
    // Checked before any work, because without l_icd9ttm the join would drop every service, and
    // without l_icd10_snap everyone not counted as OLD would have an empty group.
    records.require("l_icd9ttm");
    records.require("l_icd10_snap");
    gather_services(records, period);
    gather_drugs(records, period);
}

// The inner DISTINCT leaves out seq, so it counts persons: two visits for massage on one day under
// the same right add 1 to all_num1, while a massage and a steam bath add 1 to each column. A
// comparison is 0 or 1 in SQLite, so its sum is a count.
Selection services_inside(const Records& records) {
    constexpr std::string_view query = R"(
        SELECT date_serv, {} AS date_serv_c,
               sum(tmtype = 1) AS all_num1, sum(tmtype = 2) AS all_num2, sum(tmtype = 3) AS all_num3,
               sum(tmtype = 1 AND uc) AS uc_num1, sum(tmtype = 2 AND uc) AS uc_num2, sum(tmtype = 3 AND uc) AS uc_num3
        FROM (SELECT DISTINCT hospcode, date_serv, who, tmtype, instype, {} AS uc
              FROM tmp_ttm_proced WHERE servplace = '1')
        GROUP BY date_serv ORDER BY date_serv)";
    return records.select_into("tmp_re_diag", fmt::format(query, thai_date("date_serv"), uc_right));
}

// Here seq stays in the DISTINCT, so two visits of one person on a day count as 2. Leaving out
// snap makes a visit with diagnoses in two groups count once when the group is empty.
Selection services_outside(const Records& records, const std::string& group) {
    constexpr std::string_view query = R"(
        SELECT date_serv, sum(tmtype = 1) AS ttm1, sum(tmtype = 3) AS ttm3,
               sum(tmtype = 1 AND uc) AS uc_ttm1, sum(tmtype = 3 AND uc) AS uc_ttm3
        FROM (SELECT DISTINCT date_serv, seq, who, tmtype, instype, {} AS uc FROM tmp_ttm_proced WHERE {})
        GROUP BY date_serv ORDER BY date_serv)";
    return records.select_into("re_ttm_out2", fmt::format(query, uc_right, outside_in_group), {group});
}

// A visit with three herbal codes adds 1 to all_visit and 3 to all_drug, since the table has a row
// for each code.
Selection herbal_drugs(const Records& records) {
    constexpr std::string_view query = R"(
        SELECT date_serv, {0} AS date_serv_c, count(DISTINCT seq) AS all_visit, count(*) AS all_drug,
               count(DISTINCT seq) FILTER (WHERE {1}) AS uc_visit, sum({1}) AS uc_drug
        FROM tmp_drug_per GROUP BY date_serv ORDER BY date_serv)";
    return records.select_into("re_ttm_drug", fmt::format(query, thai_date("date_serv"), uc_right));
}

Selection visits_inside(const Records& records, const std::string& date) {
    return visits_among(records, "tmp_ttm_proced WHERE servplace = '1' AND date_serv = ?", {date});
}

Selection visits_outside(const Records& records, const std::string& date, const std::string& group) {
    // The date is ?2 because outside_in_group already uses ?1, so the values must stay in the
    // order group, date.
    return visits_among(records, fmt::format("tmp_ttm_proced WHERE {} AND date_serv = ?2", outside_in_group),
                        {group, date});
}

Selection visits_with_herbal_drugs(const Records& records, const std::string& date) {
    return visits_among(records, "tmp_drug_per WHERE date_serv = ?", {date});
}

}  // namespace velmar::reporting
