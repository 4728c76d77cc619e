/*
 * Builds the village table and the age pyramid from a reduced copy of the persons. place_persons
 * writes `tmp_per`, count_villages and count_bands read it, and the totals are summed from the
 * `re_person` that count_villages leaves, so count_population must keep this order. The lists
 * behind a village or a bar go back to the stored person table, with the same conditions for
 * status and age band.
 */
#include "reporting/population.h"

namespace velmar::reporting {
namespace {

constexpr std::string_view age = "(substr(today(), 1, 4) - CAST(substr(birth, 1, 4) AS INTEGER))";

/// The person's place among the bands; null for a year of birth that is still to come.
std::string band_of_person() {
    // The result is an index into model_pyramid, oldest first: age 34 gives 15 - 6 = 9, the band
    // 30-34, and age 80 is capped to 0, the band 75+. Without the null, age -1 would count as 0-4,
    // because integer division yields 0, and age -5 would give 16, past the last bar.
    return fmt::format("iif({0} < 0, NULL, 15 - min({0} / 5, 15))", age);
}

/// The statuses reach a query as its ?1.
constexpr std::string_view has_status = "(?1 = '' OR instr(',' || ?1 || ',', ',' || typearea || ','))";

void place_persons(const Records& records) {
    constexpr std::string_view by_own_row = "SELECT vhid, who, sex, birth, typearea FROM person";
    // Each code keeps its place in the key: a village number must not be read as the sub-district that a home lacks.
    constexpr std::string_view by_home = R"(
        SELECT rtrim(printf('%-2s%-2s%-2s%-2s', h.changwat, h.ampur, h.tambon, h.village)) AS vhid,
               p.who, p.sex, p.birth, p.typearea
        FROM person p JOIN home h ON h.hid = p.hid)";
    // With a blank tambon, 50, 01 and village 03 become "5001", two blanks and "03", so characters
    // 7 and 8 are still the village. rtrim drops just the blanks at the end.
    records.select_into("tmp_per", records.generation() == Generation::f21 ? by_own_row : by_home);
}

Selection count_villages(const Records& records, const Strings& statuses) {
    // A comparison yields 1 or 0, so its sum counts the matches. A person whose sex is neither 1
    // nor 2 is in `num` alone, which may therefore exceed males plus females.
    constexpr std::string_view query = R"(
        SELECT row_number() OVER (ORDER BY vhid) AS nummoo,
               coalesce((SELECT name FROM l_tumbon WHERE code = substr(vhid, 1, 6)), '') AS name,
               substr(vhid, 7, 2) AS moo, sum(sex = '1') AS males, sum(sex = '2') AS females, count(*) AS num, vhid
        FROM tmp_per WHERE {}
        GROUP BY vhid ORDER BY vhid)";
    return records.select_into("re_person", fmt::format(query, has_status), {join(statuses, ",")});
}

Bars count_bands(const Records& records, const Strings& statuses) {
    Bars pyramid;
    // Each band gets its bar beforehand, because the query returns no row for a band without
    // persons. Only the labels are taken, not the model's figures.
    for (const Bar& band : model_pyramid()) {
        pyramid.push_back({band.label});
    }
    constexpr std::string_view pattern = R"(
        SELECT {} AS band, sum(sex = '1') AS males, sum(sex = '2') AS females
        FROM tmp_per WHERE band IS NOT NULL AND {} GROUP BY band)";
    const std::string query = fmt::format(pattern, band_of_person(), has_status);
    for (const Row& row : records.rows(query, {join(statuses, ",")})) {
        Bar& band = pyramid.at(row.integer("band"));
        band.first = row.number("males");
        band.second = row.number("females");
    }
    return pyramid;
}

// `condition` may use ?2 and up; `parameters` must begin with the joined statuses.
Selection list_persons(const Records& records, std::string_view condition, const Values& parameters) {
    return records.select_into(
        "person_row",
        fmt::format("SELECT * FROM {} WHERE {} AND {} ORDER BY rowid", records.table("person"), has_status, condition),
        parameters);
}

}  // namespace

Frame population_frame(Generation generation) {
    return {.generation = generation, .lookups = {"l_tumbon"}, .tables = {"person"}, .period_date = ""};
}

std::string homeless_status(Generation generation) {
    return generation == Generation::f21 ? "0" : "5";
}

// The order must agree with band_of_person, whose result is used as the position in this list.
Bars model_pyramid() {
    return {{" 75+ ", 0.6, 0.9}, {"70-74", 0.5, 0.7}, {"65-69", 0.7, 0.9}, {"60-64", 0.9, 1.2},
            {"55-59", 1.2, 1.7}, {"50-54", 1.5, 2.2}, {"45-49", 2.2, 2.6}, {"40-44", 2.6, 2.9},
            {"35-39", 3.0, 3.3}, {"30-34", 2.5, 2.7}, {"25-29", 4.5, 4.7}, {"20-24", 5.0, 5.2},
            {"15-19", 6.2, 5.9}, {"10-14", 6.4, 6.1}, {" 5-9 ", 5.6, 5.4}, {" 0-4 ", 5.2, 5.0}};
}

Population count_population(const Records& records, const Strings& statuses) {
    place_persons(records);
    const Selection villages = count_villages(records, statuses);
    const Values sums = records.rows("SELECT sum(males), sum(females), sum(num) FROM re_person").front().values();
    return {villages, sums[0].number(), sums[1].number(), sums[2].number(), count_bands(records, statuses)};
}

Selection persons_of_village(const Records& records, const std::string& vhid, const Strings& statuses) {
    // In the 43 files a person's village is known through the home, so the list depends on the
    // `tmp_per` of the last count; `who` there is the pid.
    const char* lives_there =
        records.generation() == Generation::f21 ? "vhid = ?2" : "pid IN (SELECT who FROM tmp_per WHERE vhid = ?2)";
    return list_persons(records, lives_there, {join(statuses, ","), vhid});
}

// `band` is the position of the bar in the pyramid, 0 for the oldest.
Selection persons_of_band(const Records& records, std::size_t band, Series sex, const Strings& statuses) {
    return list_persons(records, fmt::format("sex = ?2 AND {} = ?3", band_of_person()),
                        {join(statuses, ","), sex == Series::first ? "1" : "2", band});
}

}  // namespace velmar::reporting
