#include "reporting/disease_groups.h"

namespace velmar::reporting {
namespace {

/// Under the filter, gives a row once for each Thai traditional procedure that agrees with it in the key.
std::string thai_procedures_of(std::string_view alias, const Strings& key, ServiceFilter filter) {
    if (filter != ServiceFilter::thai_medicine) {
        return "";
    }
    return fmt::format("CROSS JOIN proced t ON {} AND {}", equal_in(key, "t", alias), thai_procedure);
}

/// The rows `r` of the subject ?1.
struct SubjectRows {
    std::string_view view;
    std::string_view code;
    std::string_view condition;
    /// What ties them to a visit in the person list, and in the list of dates.
    Strings person_key;
    Strings date_key;
};

SubjectRows rows_of(const Subject& subject) {
    if (subject.kind == Subject::Kind::drug) {
        return {"drug", "didstd", "r.didstd = ?1", {"seq", "pid"}, {"seq"}};
    }
    const Strings key{"seq", "pid", "date_serv"};
    return {"diag", "diagcode",
            "r.diagcode <> '' AND substr(r.diagcode, 1, length(?1)) = substr(?1, 1, length(r.diagcode))", key, key};
}

/// `visits` has a row for each person and span of time, with pid, span and num.
Selection name_persons(const Records& records, std::string_view visits, std::string_view order) {
    return numbered(records.select_into("re_pernum", fmt::format(R"(
        SELECT p.cid, {} AS name, v.num
        FROM ({}) v CROSS JOIN person p ON p.pid = v.pid
        ORDER BY {} v.pid, p.cid, v.span)",
                                                                 full_name, visits, order)));
}

constexpr std::string_view visit_of_citizen = "v.pid IN (SELECT pid FROM person WHERE cid = ?2)";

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
    if (chronic) {
        records.require("l_icd10_snap");
    }
    const std::string query = fmt::format(R"(
        SELECT diagcode AS icd10, desc_r AS name, num,
               coalesce(round(num * 100.0 / (SELECT count(*) FROM service), 2), 0) AS per_cent
        FROM (SELECT diagcode, count(*) AS num FROM diag d {} GROUP BY diagcode)
        JOIN l_icd10 ON code = diagcode
        WHERE NOT ? OR diagcode IN (SELECT code FROM l_icd10_snap WHERE snap = 'DMHT')
        ORDER BY num DESC, diagcode)",
                                          thai_procedures_of("d", {"seq", "who", "date_serv"}, filter));
    return numbered(records.select_into("re_diag", query, {chronic}));
}

Selection count_drugs(const Records& records, ServiceFilter filter) {
    return records.select_into("re_sumdrug", fmt::format(R"(
        SELECT did, dname, didstd, sum(mval(amount)) AS num FROM drug WHERE {}
        GROUP BY did, dname, didstd ORDER BY num DESC, did)",
                                                         filter == ServiceFilter::thai_medicine ? herbal_drug : "1"));
}

Selection count_person_days(const Records& records, ServiceFilter filter) {
    return name_persons(
        records,
        fmt::format("SELECT v.pid, v.date_serv AS span, count(*) AS num FROM service v {} GROUP BY 1, 2",
                    thai_procedures_of("v", {"seq", "who", "date_serv"}, filter)),
        "");
}

RepeatVisits count_repeat_visits(const Records& records, Within within, int threshold) {
    Selection listed = name_persons(records,
                                    fmt::format("SELECT pid, {} AS span, count(*) AS num FROM service GROUP BY 1, 2",
                                                within == Within::day ? "date_serv" : "substr(date_serv, 1, 6)"),
                                    "v.num DESC,");
    listed.condition = "num > ?";
    listed.parameters = {threshold};
    const auto more_than = [&](int visits) {
        return records.workspace().count(listed.table, listed.condition, {visits});
    };
    return {listed, more_than(1), more_than(2)};
}

Selection persons_with(const Records& records, const Subject& subject, ServiceFilter filter) {
    const SubjectRows rows = rows_of(subject);
    // No index leads to a visit by its number, so the subject's rows get one and the visits are read once.
    records.select_into(
        "subject_rows",
        fmt::format("SELECT seq, pid, date_serv, {} AS code FROM {} r WHERE {}", rows.code, rows.view, rows.condition),
        {subject.code});
    records.workspace().create_index("subject_rows", {"seq"});
    return numbered(records.select_into("re_pernum_dx", fmt::format(R"(
        SELECT p.cid, {} AS name, age_at(v.date_serv, p.birth) AS age, v.num
        FROM (SELECT v.pid, r.code, v.date_serv, count(*) AS num
              FROM service v CROSS JOIN subject_rows r ON {} {} GROUP BY 1, 2, 3) v
        JOIN person p ON p.pid = v.pid
        ORDER BY v.num DESC, v.pid, v.code, v.date_serv)",
                                                                    full_name, equal_in(rows.person_key, "r", "v"),
                                                                    thai_procedures_of("v", {"seq", "who"}, filter))));
}

Selection dates_with(const Records& records, const Subject& subject, const std::string& cid) {
    const SubjectRows rows = rows_of(subject);
    return records.select_into(
        "tmp_visit",
        fmt::format(R"(
        SELECT v.date_serv, v.seq FROM service v CROSS JOIN {} r ON {}
        WHERE {} AND {} ORDER BY v.date_serv, v.seq)",
                    rows.view, equal_in(rows.date_key, "r", "v"), rows.condition, visit_of_citizen),
        {subject.code, cid});
}

Selection all_dates(const Records& records, const std::string& cid) {
    return records.select_into("tmp_visit_all",
                               fmt::format(R"(
        SELECT DISTINCT v.date_serv, v.seq
        FROM service v CROSS JOIN diag d ON d.seq = v.seq AND d.pid = v.pid AND d.date_serv = v.date_serv
        WHERE {} ORDER BY v.date_serv, v.seq)",
                                           visit_of_citizen),
                               {Value(), cid});
}

}  // namespace velmar::reporting
