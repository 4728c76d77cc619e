/*
 * Writes the episodes that end in a bed on the ward. They share admit, which runs a complete
 * out-patient visit, closes it, and then writes the ward rows under a new admission number. The
 * visit it returns still carries that number, so an episode can record more rows for the same
 * stay, as delivery and death_on_ward do. Delivery also enrols a second person, the baby, and ends
 * with a check-up visit for both.
 */
#include "samples/f43_hospital.h"

namespace velmar::samples::f43 {
namespace {

struct Stay {
    const char* ward;
    const char* complaint;
    const char* diagnosis;
    const char* procedure;
    // Must not be null, since admit reads it without a test.
    const Drug* drug;
    int days;
    const char* dischstatus;
    const char* dischtype;
};

/// The visit that leads to the admission, and the stay itself. The result's cells name both.
Visit admit(Hospital& hospital, const Person& person, Date day, const Stay& stay) {
    Visit visit = hospital.begin_visit(person, day, "01200", stay.complaint);
    visit.service.push_back({"typeout", "2"});
    hospital.diagnose(visit, stay.diagnosis);
    // The out-patient visit is closed before the admission cells are added. In the other order its
    // SERVICE and charge rows would be built from cells that already hold the admission number and
    // the price of the stay.
    hospital.end_visit(visit);

    // A stay that starts on the period's last day is also discharged on that day. The discharge at
    // 160000 still follows the admission, because begin_visit draws no time after 15:59.
    const std::string last_day = d2c(hospital.later(day, stay.days));
    const double price = 1400.0 * stay.days;
    // These cells go into each row recorded from here on, also by the caller. A stay of 3 days has
    // a price of 4200.00 and a cost of 3360.00.
    visit.cells = with(visit.cells, {{"an", hospital.next_number()},
                                     {"datetime_admit", visit.moment()},
                                     {"wardadmit", stay.ward},
                                     {"warddisch", stay.ward},
                                     {"warddiag", stay.ward},
                                     {"wardstay", stay.ward},
                                     {"cost", fixed(price * 0.8, 2)},
                                     {"price", fixed(price, 2)},
                                     {"payprice", "0.00"},
                                     {"d_update", last_day + "163000"}});
    hospital.record("admission", visit,
                    {{"typein", "1"},
                     {"admitweight", hospital.dice.number(48, 80) + ".0"},
                     {"admitheight", hospital.dice.number(150, 175)},
                     {"datetime_disch", last_day + "160000"},
                     {"dischstatus", stay.dischstatus},
                     {"dischtype", stay.dischtype},
                     {"actualpay", "0.00"}});
    hospital.record("diagnosis_ipd", visit, {{"diagtype", "1"}, {"diagcode", stay.diagnosis}});
    hospital.record("procedure_ipd", visit,
                    {{"procedcode", stay.procedure}, {"timestart", visit.moment()}, {"serviceprice", "300.00"}});
    hospital.record("drug_ipd", visit,
                    {{"typedrug", "1"},
                     {"didstd", stay.drug->code},
                     {"dname", stay.drug->name},
                     {"datestart", d2c(day)},
                     {"datefinish", last_day},
                     {"amount", std::to_string(stay.drug->amount)},
                     {"unit", "027"},
                     {"drugprice", fixed(stay.drug->price, 2)},
                     {"drugcost", fixed(stay.drug->price * 0.8, 2)}});
    hospital.record("charge_ipd", visit,
                    {{"chargeitem", "01"}, {"chargelist", "021101"}, {"quantity", std::to_string(stay.days)}});
    return visit;
}

Person baby_of(Hospital& hospital, const Person& mother, Date born) {
    Person baby = hospital.make_up({Sex::any, 0, 0});
    // make_up gives the baby a number of its own, but a birth date and family name that do not fit
    // the delivery. Both are replaced before enrol, which writes them into the PERSON row.
    baby.birth = born;
    baby.lname = mother.lname;
    hospital.enrol(baby, {{"mother", mother.cid}});
    return baby;
}

void visit_after_birth(Hospital& hospital, const Person& mother, const Person& baby, const std::string& gravida) {
    // A baby born in the last days of the period is seen on its final day instead of a week after
    // birth.
    const Date day = hospital.later(baby.birth, 7);
    const Visit of_mother = hospital.begin_visit(mother, day, "00300", "ตรวจหลังคลอด");
    hospital.diagnose(of_mother, "Z392");
    hospital.record("postnatal", of_mother,
                    {{"gravida", gravida},
                     {"bdate", d2c(baby.birth)},
                     {"ppcare", d2c(day)},
                     {"ppplace", sample_unit},
                     {"ppresult", "1"}});
    hospital.end_visit(of_mother);

    const Visit of_baby = hospital.begin_visit(baby, day, "00500", "ตรวจทารกหลังคลอด");
    hospital.diagnose(of_baby, "Z001");
    hospital.record("newborncare", of_baby,
                    {{"bdate", d2c(baby.birth)},
                     {"bcare", d2c(day)},
                     {"bcplace", sample_unit},
                     {"bcareresult", "1"},
                     {"food", "1"}});
    hospital.end_visit(of_baby);
}

}  // namespace

void pneumonia(Hospital& hospital) {
    const Person person = hospital.make_up({Sex::any, 20, 90});
    hospital.enrol(person);
    const Date day = hospital.any_day();
    const int days = hospital.dice.between(2, 6);
    admit(hospital, person, day, {"10100", "ไข้ ไอ หอบเหนื่อย", "J189", "9394", &drugs::amoxicillin, days, "2", "1"});
}

void delivery(Hospital& hospital) {
    Dice& dice = hospital.dice;
    const Person mother = hospital.make_up({Sex::female, 16, 41});
    hospital.enrol(mother);
    const Date day = hospital.any_day();
    const int weeks = dice.between(37, 41);
    // Counted back from the birth, so that lmp, ga and bdate agree. At 39 weeks the last period
    // lies 273 days back, and edc, at 280 days, falls a week after the birth; at 41 weeks it falls
    // a week before.
    const Date last_period = day.plus_days(-7 * weeks);
    const std::string gravida = dice.number(1, 3);
    visit_in_pregnancy(hospital, mother, last_period, gravida);

    const Visit stay =
        admit(hospital, mother, day, {"10300", "เจ็บครรภ์คลอด", "O800", "7359", &drugs::ferrous_sulfate, 2, "4", "1"});
    hospital.record("diagnosis_ipd", stay, {{"diagtype", "4"}, {"diagcode", "Z370"}});
    // Shared by the labor and newborn rows, so that both name the same birth, including the
    // bdoctor value, which is drawn only once.
    const Cells birth{{"gravida", gravida},   {"bdate", d2c(day)}, {"bplace", "1"},
                      {"bhosp", sample_unit}, {"btype", "1"},      {"bdoctor", dice.number(1, 2)}};
    hospital.note("labor", mother,
                  with(birth, {{"lmp", d2c(last_period)},
                               {"edc", d2c(last_period.plus_days(280))},
                               {"bresult", "O800"},
                               {"lborn", "1"},
                               {"sborn", "0"}}));

    const Person baby = baby_of(hospital, mother, day);
    // About 12 babies in 100 weigh from 1900 to 2490 g, the others from 2500 to 3900 g, in steps
    // of ten.
    const int grams = dice.percent(12) ? dice.between(190, 249) * 10 : dice.between(250, 390) * 10;
    hospital.note("newborn", baby,
                  with(birth, {{"mpid", mother.pid},
                               {"ga", std::to_string(weeks)},
                               {"btime", "160000"},
                               {"birthno", "1"},
                               {"bweight", std::to_string(grams)},
                               {"asphyxia", "2"},
                               {"vitk", "1"},
                               {"tsh", "1"},
                               {"tshresult", "4.2"}}));
    visit_after_birth(hospital, mother, baby, gravida);
}

void death_on_ward(Hospital& hospital) {
    constexpr int days = 3;
    const Person person = hospital.make_up({Sex::any, 65, 95});
    const Date day = hospital.any_day();
    const std::string last_day = d2c(hospital.later(day, days));
    // The day is drawn before enrolment because the PERSON row already states the death. admit
    // works out the discharge from the same day and the same number of days, so ddischarge,
    // datetime_disch and ddeath all give one date. Change days in one place only.
    hospital.enrol(person, {{"discharge", "1"}, {"ddischarge", last_day}});
    const Visit stay =
        admit(hospital, person, day, {"10100", "ซึมลง แขนขาอ่อนแรง", "I64", "9394", &drugs::simvastatin, days, "9", "9"});
    hospital.record(
        "death", stay,
        {{"hospdeath", sample_unit}, {"ddeath", last_day}, {"cdeath_a", "I64"}, {"cdeath", "I64"}, {"pdeath", "1"}});
}

}  // namespace velmar::samples::f43
