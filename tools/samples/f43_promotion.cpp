/*
 * Adds preventive-care visits to a sample hospital: screening, a child's vaccination,
 * contraception and a pregnancy followed over several visits. The single-visit cases go through
 * first_visit, which makes up a person and hands back an open visit; the caller records its rows
 * against that visit and then closes it. The pregnancy enrols the mother first and then walks a
 * fixed list of weeks, opening and closing a visit for each week that falls in the period. Values
 * come from the hospital's dice, so adding or moving a draw shifts those drawn after it.
 */
#include "samples/f43_hospital.h"

namespace velmar::samples::f43 {
namespace {

constexpr const char* promotion_clinic = "01500";

// Returns the visit still open, so that the caller can add rows to it; the caller must pass it to
// end_visit after the last one. The person is enrolled before the visit that refers to them.
Visit first_visit(Hospital& hospital, const Group& group, const char* complaint, const char* diagnosis) {
    const Person person = hospital.make_up(group);
    hospital.enrol(person);
    Visit visit = hospital.begin_visit(person, hospital.any_day(), promotion_clinic, complaint);
    hospital.diagnose(visit, diagnosis);
    return visit;
}

}  // namespace

void screening(Hospital& hospital) {
    Dice& dice = hospital.dice;
    const Visit visit = first_visit(hospital, {Sex::any, 35, 80}, "คัดกรองเบาหวานและความดัน", "Z131");
    // The braced list is evaluated from left to right, which keeps the order of the draws fixed.
    // Listing "1" twice for smoke gives it two of the three places.
    hospital.record("ncdscreen", visit,
                    hospital.measured(visit.person, {{"smoke", dice.one_of({"1", "1", "2"})},
                                                     {"alcohol", dice.one_of({"1", "2"})},
                                                     {"dmfamily", dice.number(1, 2)},
                                                     {"htfamily", dice.number(1, 2)},
                                                     {"waist_cm", dice.number(68, 100)},
                                                     {"sbp_1", dice.number(105, 150)},
                                                     {"dbp_1", dice.number(62, 95)},
                                                     {"bslevel", dice.number(75, 135)},
                                                     {"bstest", "3"},
                                                     {"screenplace", sample_unit}}));
    if (visit.person.female)
        hospital.record("specialpp", visit, {{"ppspecial", "1B0030"}, {"ppsplace", sample_unit}});
    hospital.end_visit(visit);
}

void well_child(Hospital& hospital) {
    const Visit visit = first_visit(hospital, {Sex::any, 0, 4}, "รับวัคซีนตามนัด", "Z001");
    // The age is in whole years, so 0 means a child before the first birthday.
    hospital.record("epi", visit,
                    {{"vaccinetype", visit.person.age == 0 ? "061" : "034"}, {"vaccineplace", sample_unit}});
    hospital.record("nutrition", visit,
                    hospital.measured(visit.person, {{"nutritionplace", sample_unit},
                                                     {"headcircum", hospital.dice.number(43, 51)},
                                                     {"childdevelop", "1"},
                                                     {"bottle", "2"}}));
    hospital.record("specialpp", visit, {{"ppspecial", "1B260"}, {"ppsplace", sample_unit}});
    hospital.end_visit(visit);
}

void family_planning(Hospital& hospital) {
    const Visit visit = first_visit(hospital, {Sex::female, 18, 44}, "รับยาคุมกำเนิด", "Z304");
    // Drawn once and kept, because the fp and women rows must name the same method.
    const std::string method = hospital.dice.number(1, 2);
    // One draw fills both totalson and numberson, so the two counts agree.
    const std::string children = hospital.dice.number(0, 3);
    hospital.record("fp", visit, {{"fptype", method}, {"fpplace", sample_unit}});
    hospital.record(
        "women", visit,
        {{"fptype", method}, {"totalson", children}, {"numberson", children}, {"abortion", "0"}, {"stillbirth", "0"}});
    hospital.end_visit(visit);
}

// The prenatal row is written even when no visit falls in the period. Its edc is 280 days, or 40
// weeks, after the last period.
void visit_in_pregnancy(Hospital& hospital, const Person& mother, Date last_period, const std::string& gravida) {
    hospital.note("prenatal", mother,
                  {{"gravida", gravida},
                   {"lmp", d2c(last_period)},
                   {"edc", d2c(last_period.plus_days(280))},
                   {"vdrl_result", "1"},
                   {"hb_result", "1"},
                   {"hiv_result", "1"},
                   {"hct_result", hospital.dice.number(31, 40)},
                   {"thalassemia", "1"}});
    int number = 0;
    for (const int week : {10, 18, 26, 32, 36}) {
        // Counted before the period check, so a visit outside the period still uses up its number:
        // if weeks 10 and 18 fall before the period, the first anc row written has ancno 3.
        ++number;
        const Date day = last_period.plus_days(7 * week);
        if (!hospital.in_period(day))
            continue;
        Visit visit = hospital.begin_visit(mother, day, "00300", "ฝากครรภ์");
        hospital.diagnose(visit, gravida == "1" ? "Z340" : "Z348");
        // Of the scheduled weeks only 10 is below 14, so folic acid goes to the first visit alone.
        hospital.prescribe(visit, week < 14 ? drugs::folic_acid : drugs::ferrous_sulfate);
        hospital.record("anc", visit,
                        {{"gravida", gravida},
                         {"ancno", std::to_string(number)},
                         {"ga", std::to_string(week)},
                         {"ancresult", "1"},
                         {"ancplace", sample_unit}});
        hospital.end_visit(visit);
    }
}

void antenatal_care(Hospital& hospital) {
    const Person mother = hospital.make_up({Sex::female, 17, 40});
    hospital.enrol(mother);
    // Seventy days are ten weeks, so the first scheduled visit falls exactly on the drawn day, and
    // the later ones are kept only as far as the period reaches.
    const Date last_period = hospital.any_day().plus_days(-70);
    visit_in_pregnancy(hospital, mother, last_period, hospital.dice.number(1, 3));
}

}  // namespace velmar::samples::f43
