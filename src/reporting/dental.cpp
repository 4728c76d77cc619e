/*
 * Fills in a dental report whose lines stand in rp_dental36, each with a list of codes and an age
 * range, and finds the codes and visits behind a chosen line. One matching rule, is_listed, serves
 * all three tasks as an SQL function, so each registers it before its query runs. The row given to
 * the two later functions must carry rp_icd, agemin and agemax, as those of re_diag do.
 */
#include "reporting/dental.h"

#include <algorithm>

#include "reporting/visits.h"

namespace velmar::reporting {
namespace {

/// A listed code covers all that begin with it; one that ends in a blank only itself.
bool is_listed(std::string_view code, std::string_view list) {
    // In the list "2330 ,231" the first entry covers 2330 but not 23301, and the second covers
    // 2311 too. Blank entries are skipped because every code begins with an empty text.
    return std::ranges::any_of(split(list, ','), [code](const std::string& listed) {
        return !is_blank(listed) && (code.starts_with(listed) || code == rtrim_view(listed));
    });
}

void offer_is_listed(const Records& records) {
    records.workspace().define_function("is_listed", 2, Purity::pure,
                                        [](const Arguments& a) { return Value(is_listed(a.text(0), a.text(1))); });
}

}  // namespace

Frame dental_frame(Generation generation) {
    return {.generation = generation,
            .lookups = {"l_icd9", "l_icd10"},
            .tables = {"service", "diag", "person", "proced", "drug"}};
}

Selection count_dental_services(const Records& records, const Bounds& period) {
    records.workspace().drop_table("re_diag");
    records.require("rp_dental36");
    offer_is_listed(records);
    // The few codes in use are matched with the lines once, not once for each procedure.
    records.select_indexed("dental_codes", {"procedcode"}, R"(
        SELECT procedcode, line.record AS line, instr(rp_name, 'คน') > 0 AS counts_persons, agemin, agemax
        FROM (SELECT DISTINCT procedcode FROM proced) JOIN rp_dental36 line ON is_listed(procedcode, trim(rp_icd)))");

    constexpr std::string_view query = R"(
        SELECT trim(rp_name) AS rp_name, coalesce(numall, 0) AS numall, coalesce(numuc, 0) AS numuc,
               trim(rp_icd) AS rp_icd, agemin, agemax
        FROM rp_dental36 LEFT JOIN (
            SELECT line, count(DISTINCT counted) AS numall,
                   count(DISTINCT counted) FILTER (WHERE seq IN (SELECT seq FROM service WHERE {})) AS numuc
            FROM (SELECT c.line, r.seq, iif(c.counts_persons, r.who, r.seq) AS counted
                  FROM proced r
                  CROSS JOIN dental_codes c ON c.procedcode = r.procedcode
                  CROSS JOIN person p ON p.who = r.who
                  WHERE r.date_serv BETWEEN ? AND ? AND age_at(r.date_serv, p.birth) BETWEEN c.agemin AND c.agemax)
            GROUP BY line) ON line = record
        ORDER BY record)";
    // Lines without a matching procedure stay in the report with 0, and `uc_right` narrows only
    // `numuc`.
    return numbered(records.select_into("re_diag", fmt::format(query, uc_right), {period.first, period.last}));
}

Selection codes_of_line(const Records& records, const Row& line) {
    offer_is_listed(records);
    return records.select_into("s_icddent", "SELECT code, desc_r FROM l_icd9 WHERE is_listed(code, ?) ORDER BY record",
                               {line["rp_icd"]});
}

Selection visits_of_line(const Records& records, const Row& line) {
    offer_is_listed(records);
    Selection visits = person_list(
        records, {"(v.seq, v.who) IN (SELECT seq, who FROM proced WHERE is_listed(procedcode, ?))", {line["rp_icd"]}});
    // The age range is set as a condition on the finished list, whose rows hold the age; the two
    // limits must follow the order of the question marks.
    visits.condition = "age BETWEEN ? AND ?";
    visits.parameters = {line["agemin"], line["agemax"]};
    return visits;
}

}  // namespace velmar::reporting
