/*
 * Counts the diagnoses and drugs of the store and lists the persons and visit dates behind them.
 * Each count writes a result table through Records and returns a Selection of it. A person list
 * takes two steps: an indexed intermediate table is filled first (`person_spans`, or
 * `subject_rows` and from it `subject_days`), then a join with `person` reads it. The table names
 * are fixed, so calls with other filters or subjects write to the same tables, and the order of
 * the steps must stay.
 */
#include "reporting/disease_groups.h"

namespace velmar::reporting {
namespace {

/// Under the filter, gives a row once for each Thai traditional procedure that agrees with it in the key.
std::string thai_procedures_of(std::string_view alias, const Strings& key, ServiceFilter filter) {
    // The result is pasted in right after a table of the FROM clause, so an empty string leaves
    // that query unfiltered. The filter diabetes_hypertension also ends here: count_diseases
    // narrows by it with a condition of its own.
    if (filter != ServiceFilter::thai_medicine) {
        return "";
    }
    // SQLite keeps the written order of a CROSS JOIN, so the counted table drives the loop and
    // `proced` is searched for each of its rows.
    return fmt::format("CROSS JOIN proced t ON {} AND {}", equal_in(key, "t", alias), thai_procedure);
}

/// The rows `r` of the subject :code.
struct SubjectRows {
    std::string_view view;
    std::string_view code;
    std::string_view condition;
    /// What ties them to a visit in the person list, and in the list of dates.
    Strings person_key;
    Strings date_key;
};

// A drug is matched by its exact standard code, a disease by prefix in both directions. The
// `condition` expects the rows under the alias `r`, and the code as the first bound parameter.
SubjectRows rows_of(const Subject& subject) {
    if (subject.kind == Subject::Kind::drug) {
        return {"drug", "didstd", "r.didstd = :code", {"seq", "pid"}, {"seq"}};
    }
    const Strings key{"seq", "pid", "date_serv"};
    // For the subject E11, a row E119 agrees (E11 = E11) and so does a row E1 (E1 = E1), while E10
    // does not (E10 against E11). A blank diagcode would compare '' with '' and agree with any
    // subject, hence the first test.
    return {"diag", "diagcode",
            "r.diagcode <> '' AND substr(r.diagcode, 1, length(:code)) = substr(:code, 1, length(r.diagcode))", key,
            key};
}

/// A row for each person and span of time.
Selection count_visits(const Records& records, Within within, ServiceFilter filter, std::string_view order) {
    // A month is the first six digits of the date: 20240315 falls in 202403. Under the Thai filter
    // `num` counts pairs of visit and procedure, not visits.
    const std::string spans = fmt::format("SELECT v.pid, {} AS span, count(*) AS num FROM service v {} GROUP BY 1, 2",
                                          within == Within::day ? "v.date_serv" : "substr(v.date_serv, 1, 6)",
                                          thai_procedures_of("v", {"seq", "who", "date_serv"}, filter));
    records.select_indexed("person_spans", {"pid"}, spans);
    constexpr std::string_view query = R"(
        SELECT p.cid, {} AS name, v.num
        FROM person p CROSS JOIN person_spans v ON v.pid = p.pid
        ORDER BY {})";
    // The order decides the numbers: the rows are stored in it, and numbered() shows their rowid
    // as `no`.
    return numbered(records.select_into("re_pernum", fmt::format(query, full_name, order)));
}

/// `subject_days`: pid, code, date_serv, num.
void count_days_with(const Records& records, const Subject& subject, ServiceFilter filter) {
    // Grouping is by the code of the row, not that of the subject. A person with E110 and E119 on
    // one day therefore gets two rows for the subject E11, and two rows of E119 in one visit make
    // `num` 2.
    const SubjectRows rows = rows_of(subject);
    const std::string matching =
        fmt::format("SELECT seq, pid, date_serv, {} AS code FROM {} r WHERE {}", rows.code, rows.view, rows.condition);
    records.select_indexed("subject_rows", {"seq"}, matching, {subject.code});
    constexpr std::string_view query = R"(
        SELECT v.pid, r.code, v.date_serv, count(*) AS num
        FROM service v CROSS JOIN subject_rows r ON {} {}
        GROUP BY 1, 2, 3)";
    records.select_indexed(
        "subject_days", {"pid"},
        fmt::format(query, equal_in(rows.person_key, "r", "v"), thai_procedures_of("v", {"seq", "who"}, filter)));
}

constexpr std::string_view visit_of_citizen = "v.pid IN (SELECT pid FROM person WHERE cid = ?)";

}  // namespace

Frame disease_groups_frame() {
    return {.generation = Generation::f21,
            .lookups = {"l_icd9", "l_icd10"},
            .tables = {"service", "diag", "person", "proced", "drug"},
            .start = Start::after_check};
}

Selection count_diseases(const Records& records, ServiceFilter filter) {
    const bool chronic = filter == ServiceFilter::diabetes_hypertension;
    records.require("l_icd10");
    // The query below names l_icd10_snap under any filter. When that table is missing, with_views
    // supplies an empty view, which does no harm while `NOT ?` holds; for the chronic list it
    // would empty the result, so there the table is required.
    if (chronic) {
        records.require("l_icd10_snap");
    }
    // `num` counts rows of diag, but the share is taken of the rows of service: 30 rows against
    // 400 visits give 7.5. The factor 100.0 forces a division of reals, and coalesce turns the
    // null of a division by zero visits into 0.
    constexpr std::string_view pattern = R"(
        SELECT diagcode AS icd10, desc_r AS name, num,
               coalesce(round(num * 100.0 / (SELECT count(*) FROM service), 2), 0) AS per_cent
        FROM (SELECT diagcode, count(*) AS num FROM diag d {} GROUP BY diagcode)
        JOIN l_icd10 ON code = diagcode
        WHERE NOT ? OR diagcode IN (SELECT code FROM l_icd10_snap WHERE snap = 'DMHT')
        ORDER BY num DESC, diagcode)";
    const std::string query = fmt::format(pattern, thai_procedures_of("d", {"seq", "who", "date_serv"}, filter));
    return numbered(records.select_into("re_diag", query, {chronic}));
}

Selection count_drugs(const Records& records, ServiceFilter filter) {
    constexpr std::string_view query = R"(
        SELECT did, dname, didstd, sum(mval(amount)) AS num FROM drug WHERE {}
        GROUP BY did, dname, didstd ORDER BY num DESC, did)";
    // The condition "1" is true for each row, so without the Thai filter no drug is left out.
    return records.select_into("re_sumdrug",
                               fmt::format(query, filter == ServiceFilter::thai_medicine ? herbal_drug : "1"));
}

Selection count_person_days(const Records& records, ServiceFilter filter) {
    return count_visits(records, Within::day, filter, "v.pid, p.cid, v.span");
}

// `re_pernum` receives the spans below the threshold too; the Selection merely hides them. As the
// rows are stored with the largest `num` first, the visible numbers still run from 1 without gaps.
// With counts of 5, 3, 2 and 1 and a threshold of 2, two rows are listed, more_than_one is 3 and
// more_than_two is 2, whatever the threshold.
RepeatVisits count_repeat_visits(const Records& records, Within within, int threshold) {
    Selection listed = count_visits(records, within, ServiceFilter::all, "v.num DESC, v.pid, p.cid, v.span");
    listed.condition = "num > ?";
    listed.parameters = {threshold};
    const auto more_than = [&](int visits) {
        return records.workspace().count(listed.table, listed.condition, {visits});
    };
    return {listed, more_than(1), more_than(2)};
}

Selection persons_with(const Records& records, const Subject& subject, ServiceFilter filter) {
    count_days_with(records, subject, filter);
    constexpr std::string_view query = R"(
        SELECT p.cid, {} AS name, age_at(v.date_serv, p.birth) AS age, v.num
        FROM person p CROSS JOIN subject_days v ON v.pid = p.pid
        ORDER BY v.num DESC, v.pid, v.code, v.date_serv)";
    return numbered(records.select_into("re_pernum_dx", fmt::format(query, full_name)));
}

Selection dates_with(const Records& records, const Subject& subject, const std::string& cid) {
    const SubjectRows rows = rows_of(subject);
    constexpr std::string_view query = R"(
        SELECT v.date_serv, v.seq FROM service v CROSS JOIN {} r ON {}
        WHERE {} AND {} ORDER BY v.date_serv, v.seq)";
    // The subject's condition must come before visit_of_citizen: `:code` then takes parameter
    // number 1, however often it is repeated, and the plain `?` takes the next, the cid.
    return records.select_into(
        "tmp_visit", fmt::format(query, rows.view, equal_in(rows.date_key, "r", "v"), rows.condition, visit_of_citizen),
        {subject.code, cid});
}

Selection all_dates(const Records& records, const std::string& cid) {
    // DISTINCT is needed because a visit joins once with each of its diagnoses.
    constexpr std::string_view query = R"(
        SELECT DISTINCT v.date_serv, v.seq
        FROM service v CROSS JOIN diag d ON d.seq = v.seq AND d.pid = v.pid AND d.date_serv = v.date_serv
        WHERE {} ORDER BY v.date_serv, v.seq)";
    return records.select_into("tmp_visit_all", fmt::format(query, visit_of_citizen), {cid});
}

}  // namespace velmar::reporting
