/*
 * Draws the bars of illness visits by month and by diagnosis, and lists the visits behind a bar.
 * count_outpatients first fills `c_diagz` with pairs of visit and illness code; the bars and both
 * lists read that table, so it has to run before them.
 */
#include "reporting/outpatients.h"

namespace velmar::reporting {
namespace {

// The test is made for each diagnosis, not for the visit: one with Z00 and J00 stays in through
// J00.
constexpr std::string_view is_illness = R"(
    substr(diagcode, 1, 2) NOT IN ('Z1', 'Z2', 'Z6', 'Z7', 'Z8') AND
    substr(diagcode, 1, 3) NOT IN ('Z00', 'Z01', 'Z02', 'Z30', 'Z32', 'Z33', 'Z34', 'Z36', 'Z37', 'Z38', 'Z39',
                                   'Z53', 'Z55', 'Z56', 'Z57', 'Z58', 'Z59', 'Z90', 'Z91', 'Z92', 'Z98', 'Z99'))";

Bars count_months(const Records& records) {
    // A date_serv of 20240315 gives (2024 + 543) % 100 = 67 and so the label 6703. IN counts a
    // visit once, however many illness codes it has.
    constexpr std::string_view query = R"(
        SELECT printf('%02d', (substr(date_serv, 1, 4) + {}) % 100) || substr(date_serv, 5, 2) AS sermonth,
               count(*), sum({})
        FROM service WHERE seq IN (SELECT seq FROM c_diagz)
        GROUP BY sermonth ORDER BY sermonth)";
    return bars_of(records.rows(fmt::format(query, buddhist_era_offset, uc_right)));
}

Bars count_diseases(const Records& records) {
    // A visit counts here once for each of its codes. rank() gives ties the same place: if the
    // tenth and eleventh codes both have 12 visits, both have place 10 and are shown.
    constexpr std::string_view query = R"(
        SELECT diagcode, num1, num2, (SELECT trim(desc_r) FROM l_icd10 WHERE code = diagcode)
        FROM (SELECT diagcode, count(*) AS num1, sum({}) AS num2, rank() OVER (ORDER BY count(*) DESC) AS place
              FROM service v CROSS JOIN c_diagz d ON d.seq = v.seq GROUP BY diagcode)
        WHERE place <= 10 ORDER BY place, diagcode)";
    return bars_of(records.rows(fmt::format(query, uc_right)));
}

}  // namespace

Frame outpatients_frame() {
    return {.generation = Generation::f21,
            .lookups = {"l_icd10"},
            .tables = {"service", "diag", "drug", "proced"},
            .period_date = ""};
}

Outpatients count_outpatients(const Records& records) {
    // DISTINCT keeps a code that is recorded twice in one visit from counting twice in the disease
    // bars.
    records.select_indexed("c_diagz", {"seq", "diagcode"},
                           fmt::format("SELECT DISTINCT seq, diagcode FROM diag WHERE {}", is_illness));
    return {count_months(records), count_diseases(records)};
}

Selection outpatients_of_month(const Records& records, const std::string& month, Series series) {
    // Reverses the label of count_months: 6703 gives 2500 + 67 - 543 = 2024, then 202403. The
    // century is taken to be the 2500s.
    const int year = 2500 + static_cast<int>(leading_number(left(month, 2))) - buddhist_era_offset;
    constexpr std::string_view query = R"(
        SELECT *, seq FROM {}
        WHERE substr(date_serv, 1, 6) = ? AND {} AND seq IN (SELECT seq FROM c_diagz) ORDER BY rowid)";
    return records.select_into("person_row",
                               fmt::format(query, records.table("service"), series == Series::second ? uc_right : "1"),
                               {std::to_string(year) + middle(month, 2, 2)});
}

Selection outpatients_with_disease(const Records& records, const std::string& diagcode) {
    // The numbered ?1 lets a single parameter serve both as a column and as the condition.
    constexpr std::string_view query = R"(
        SELECT *, seq, ?1 AS diagcode FROM {}
        WHERE seq IN (SELECT seq FROM c_diagz WHERE diagcode = ?1) ORDER BY rowid)";
    return records.select_into("person_row", fmt::format(query, records.table("service")), {diagcode});
}

}  // namespace velmar::reporting
