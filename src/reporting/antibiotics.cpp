/*
 * Counts the visits with a diagnosis of one group and those of them with an antibiotic, and lists
 * the visits behind a bar. Small functions give pieces of SQL that are set into larger queries, so
 * all pieces share one numbering of parameters. The results stay in named tables on which later
 * queries build: asu_visits must be filled before asu_given, and visits_of_month must have filled
 * list_name before visits_written_out reads it.
 */
#include "reporting/antibiotics.h"

#include <algorithm>

// The queries take the unit as ?1, the group as ?2 and the age band as ?3 and ?4. A "+" before `hospcode` keeps them
// from walking the store's index, in which nearly every row has the same unit.
namespace velmar::reporting {
namespace {

// The first four places are fixed, so `further` starts at ?5: the period and the form for the
// count, the month and the series for the list.
Values parameters_of(const Records& records, const Indication& indication, const Values& further) {
    Values parameters{records.unit(), indication.group, indication.ages.youngest, indication.ages.oldest};
    parameters.insert(parameters.end(), further.begin(), further.end());
    return parameters;
}

/// Codes are compared over the narrower of their fields, so that a list of short codes covers all that begin so.
int compared_width(int stored, int listed) {
    constexpr int longest_code = 24;
    return std::min(stored > 0 ? stored : longest_code, listed > 0 ? listed : longest_code);
}

// Both sides are cut to the same length, as codes of unequal length would never be equal.
std::string diagnoses_of_group(const Records& records) {
    records.require("l_icd10_asu");
    constexpr std::string_view query = R"(
        SELECT hospcode, pid, seq, date_serv FROM diag
        WHERE +hospcode = ?1
          AND substr(diagcode, 1, {0}) IN (SELECT substr(icd10, 1, {0}) FROM l_icd10_asu WHERE icdgroup = ?2))";
    return fmt::format(query, compared_width(records.width("diag", "diagcode"), records.width("l_icd10_asu", "icd10")));
}

// Gives a row for each drug, so a visit with two antibiotics appears twice. For that reason the
// callers test visits with IN instead of joining. Of the parameters it uses only ?1.
std::string antibiotic_rows(const Records& records) {
    records.require("l_drugasu");
    constexpr std::string_view query = R"(
        SELECT seq, drugprice, amount FROM drug
        WHERE +hospcode = ?1 AND substr(didstd, 1, {0}) IN (SELECT substr(std_code, 1, {0}) FROM l_drugasu))";
    return fmt::format(query, compared_width(records.width("drug", "didstd"), records.width("l_drugasu", "std_code")));
}

/// Of the person `p` at the diagnosis `d`.
constexpr std::string_view in_band = "(?4 = 0 OR p.pid IS NOT NULL AND age_at(d.date_serv, p.birth) BETWEEN ?3 AND ?4)";

/// A visit without a citizen number keeps its `pid`: it must not be given to every person who has none.
constexpr std::string_view visits_by_citizen_number = R"(
    (SELECT v.hospcode, iif(v.cid = '', v.pid, c.pid) AS pid, v.seq, v.date_serv
     FROM service v LEFT JOIN (SELECT DISTINCT cid, pid FROM person WHERE +hospcode = ?1) c
                           ON c.cid = v.cid AND v.cid <> ''))";

}  // namespace

Frame antibiotics_frame(AntibioticsForm form) {
    return {.generation = Generation::f43,
            .lookups = {"l_icd10", "l_icd10_asu", "l_drugasu"},
            .tables = {"service", "diag", "drug", "person"},
            .tells_missing_tables = form == AntibioticsForm::earlier};
}

AntibioticUse count_antibiotic_use(const Records& records, const Indication& indication, const Bounds& period) {
    // DISTINCT makes one row of a visit with two diagnoses of the group on one day. When ?7 is
    // false the whole person test is skipped, and the age band with it.
    constexpr std::string_view visits = R"(
        SELECT DISTINCT substr(d.date_serv, 1, 6) AS month, d.seq
        FROM ({}) d
        WHERE d.date_serv BETWEEN ?5 AND ?6
          AND (NOT ?7 OR EXISTS (SELECT 1 FROM person p WHERE p.hospcode = d.hospcode AND p.pid = d.pid AND {})))";
    // Without DISTINCT, as two equal drug rows of a visit must both add to the cost.
    constexpr std::string_view given = R"(
        SELECT seq, mval(drugprice) * mval(amount) AS cost
        FROM ({}) WHERE seq IN (SELECT seq FROM asu_visits))";
    // IN yields 0 or 1, so the sum counts a visit once however many antibiotics it had.
    constexpr std::string_view months = R"(
        SELECT month, count(*), sum(seq IN (SELECT seq FROM asu_given))
        FROM asu_visits GROUP BY month ORDER BY month)";

    const bool needs_person = indication.form == AntibioticsForm::current;
    records.select_into("asu_visits", fmt::format(visits, diagnoses_of_group(records), in_band),
                        parameters_of(records, indication, {period.first, period.last, needs_person}));
    records.select_into("asu_given", fmt::format(given, antibiotic_rows(records)), {records.unit()});
    return {bars_of(records.rows(months)), records.workspace().value("SELECT sum(cost) FROM asu_given").number()};
}

Selection visits_of_month(const Records& records, const Indication& indication, const std::string& month,
                          Series series) {
    // CROSS JOIN makes SQLite keep the written order of the tables, with the visits outermost. The
    // diagnoses are joined by `seq` alone and can repeat a visit; grouping by 2, 3 and 4, which
    // are hn, name and age, folds such repeats. Visits without a stored person stay in the list
    // unless there is an age band, since `in_band` then asks for a person.
    constexpr std::string_view pattern = R"(
        SELECT datethai(v.date_serv) AS date_serv, coalesce(p.hn, '') AS hn, coalesce({name}, '') AS name,
               iif(text2date(p.birth) = '', '', trim(countage(v.date_serv, p.birth))) AS age, v.seq
        FROM {visits} v
        CROSS JOIN (SELECT DISTINCT seq, date_serv FROM ({diagnoses})) d ON d.seq = v.seq
        LEFT JOIN person p ON p.hospcode = v.hospcode AND p.pid = v.pid
        WHERE +v.hospcode = ?1 AND substr(v.date_serv, 1, 6) = ?5 AND {in_band}
          AND (NOT ?6 OR v.seq IN (SELECT seq FROM ({antibiotics})))
        GROUP BY v.date_serv, v.seq, 2, 3, 4
        ORDER BY v.date_serv, v.seq)";
    // For the earlier form the visits are a subquery whose `pid` comes from the citizen number, so
    // the same join to `person` serves both forms.
    const std::string query = fmt::format(
        pattern, fmt::arg("name", plain_name),
        fmt::arg("visits", indication.form == AntibioticsForm::earlier ? visits_by_citizen_number : "service"),
        fmt::arg("diagnoses", diagnoses_of_group(records)), fmt::arg("in_band", in_band),
        fmt::arg("antibiotics", antibiotic_rows(records)));
    // For the second series ?6 is true and keeps only visits with an antibiotic; for the first it
    // lets all pass.
    return records.select_into("list_name", query,
                               parameters_of(records, indication, {month, series == Series::second}));
}

// The inner selects are sorted by `record` so that the words of a visit follow the stored order. A
// diagnosis code J00 that l_icd10 lacks is written "J00-", and a visit without drugs keeps its row
// with an empty `drug`.
Selection visits_written_out(const Records& records) {
    return records.select_into("list_name_export", R"(
        SELECT v.*, substr(coalesce(d.words, ''), 1, 250) AS diag, substr(coalesce(r.words, ''), 1, 250) AS drug
        FROM list_name v
        LEFT JOIN (SELECT seq, group_concat(trim(diagcode) || '-' || trim(coalesce(
                                   (SELECT desc_r FROM l_icd10 WHERE code = diagcode), '')), '; ') AS words
                   FROM (SELECT * FROM diag WHERE seq IN (SELECT seq FROM list_name) ORDER BY seq, record)
                   GROUP BY seq) d ON d.seq = v.seq
        LEFT JOIN (SELECT seq, group_concat(trim(dname) || '[' || trim(amount) || ']', '; ') AS words
                   FROM (SELECT * FROM drug WHERE seq IN (SELECT seq FROM list_name) ORDER BY seq, record)
                   GROUP BY seq) r ON r.seq = v.seq
        ORDER BY v.rowid)");
}

}  // namespace velmar::reporting
