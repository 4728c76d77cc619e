/*
 * Counts and lists the births at the unit from either generation of files. `form_of` picks the
 * births query, and as both queries yield the same columns, the count and the list can wrap either
 * one. births_of_month fills list_name, births_to_export names the columns of it to export, and a
 * row of that list leads antenatal_visits to the mother's visits.
 */
#include "reporting/deliveries.h"

namespace velmar::reporting {
namespace {

struct Form {
    /// The births at the unit ?1: hospcode, who (is counted), mother, bdate, bweight, lmp.
    std::string_view births;
    /// What the export calls `who`.
    std::string_view who;
};

// A newborn that is plainly of another pregnancy is no part of the delivery.
constexpr Form of_mothers{R"(
    SELECT m.hospcode, m.cid AS who, m.cid AS mother, m.bdate, mval(n.bweight) AS bweight, m.lmp
    FROM pregnancy m JOIN newborn n ON n.hospcode = m.hospcode AND n.mpid = m.pid
    WHERE m.bhosp = ?1
      AND (n.bdate = m.bdate OR '' IN (n.gravida, m.gravida) OR mval(n.gravida) = mval(m.gravida)))",
                          "cid"};

// The LEFT JOIN keeps a newborn without a stored pregnancy, with no `lmp`. A mother with two
// different `lmp` gives the newborn two rows, which the count folds by `who`.
constexpr Form of_newborns{R"(
    SELECT n.hospcode, n.pid AS who, n.mpid AS mother, n.bdate, mval(n.bweight) AS bweight, m.lmp
    FROM newborn n LEFT JOIN (SELECT DISTINCT pid, lmp FROM pregnancy) m ON m.pid = n.mpid
    WHERE n.bhosp = ?1)",
                           "pid"};

// Set into the query as text; a birth of exactly 2500 counts as heavy.
constexpr std::string_view heavy = "bweight >= 2500";

const Form& form_of(Generation generation) {
    return generation == Generation::f21 ? of_mothers : of_newborns;
}

}  // namespace

Frame deliveries_frame(Generation generation) {
    const bool of_21_files = generation == Generation::f21;
    return {.generation = generation,
            .tables = of_21_files ? Strings{"pregnancy", "newborn", "anc", "person"} : Strings{"newborn"},
            .period_date = of_21_files ? "" : "bdate",
            .nothing_to_report = texts::no_deliveries};
}

// Where mothers are counted, twins of 2600 and 2400 born in one month add 1 to the first bar and 1
// to the second, as one heavy child is enough.
Bars count_deliveries(const Records& records, const Bounds& period) {
    constexpr std::string_view pattern = R"(
        SELECT substr(bdate, 1, 6) AS month, count(DISTINCT who), count(DISTINCT who) FILTER (WHERE {})
        FROM ({}) WHERE bdate BETWEEN ?2 AND ?3
        GROUP BY month ORDER BY month)";
    const std::string query = fmt::format(pattern, heavy, form_of(records.generation()).births);
    return bars_of(records.rows(query, {records.unit(), period.first, period.last}));
}

// `agepreg` is in weeks: 275 days give 39.29. For the first series the weight condition is just
// "1", which lets every birth pass. Grouping by `flname` folds persons of the same name and keeps
// different names apart.
Selection births_of_month(const Records& records, const std::string& month, Series series) {
    // One citizen number may be stored under two `pid`s, and an empty one is nobody's.
    constexpr std::string_view pattern = R"(
        SELECT b.who, coalesce({}, '') AS flname, datethai(b.bdate) AS bdate,
               round(days_since(b.bdate, b.lmp) / 7.0, 2) AS agepreg, b.bweight, coalesce(a.num, 0) AS num, b.mother
        FROM (SELECT DISTINCT * FROM ({}) WHERE substr(bdate, 1, 6) = ?2 AND {}) b
        LEFT JOIN person p ON p.hospcode = b.hospcode AND p.who = b.who AND b.who <> ''
        LEFT JOIN (SELECT who, count(*) AS num FROM anc WHERE who <> '' GROUP BY who) a ON a.who = b.mother
        GROUP BY b.who, b.bdate, b.lmp, b.bweight, b.mother, flname
        ORDER BY b.who, b.bdate, b.lmp, b.bweight)";
    const std::string query =
        fmt::format(pattern, plain_name, form_of(records.generation()).births, series == Series::second ? heavy : "1");
    return records.select_into("list_name", query, {records.unit(), month});
}

// `mother` is left out, as it is in the list for antenatal_visits to search by.
Selection births_to_export(Generation generation) {
    return {.table = "list_name",
            .columns = fmt::format("who AS {}, flname, bdate, agepreg, bweight, num", form_of(generation).who)};
}

// A birth with an empty `mother` finds nothing, instead of all visits that lack a number. A place
// that l_pcucode lacks keeps its visit, without a name.
Selection antenatal_visits(const Records& records, const Row& birth) {
    return records.select_into("c_anc", R"(
        SELECT ancno, date_serv, (SELECT name FROM l_pcucode WHERE pcucode = ancplace) AS name, ga, ancresult
        FROM anc WHERE who = ? AND who <> '' ORDER BY record)",
                               {birth["mother"]});
}

}  // namespace velmar::reporting
