/*
 * Writes the episodes in which a person comes to the clinic, or is seen at home, and leaves the
 * same day. Each one enrols a new person, opens one or more visits, records diagnoses, treatments
 * and the rows special to its subject, and closes each visit with end_visit. What must stay the
 * same for a person over several visits, such as the chronic disease or the place of care, is
 * settled before the loop or derived from the person's number.
 */
#include <array>

#include "samples/f43_hospital.h"

namespace velmar::samples::f43 {
namespace {

constexpr const char* general_clinic = "01600";

struct Illness {
    const char* code;
    const char* complaint;
    int youngest;
    const Drug* first;
    const Drug* second;
    /// Given in one visit of four.
    const Drug* antibiotic;
};

// The commoner ones stand more than once.
constexpr Illness cold{"J00", "ไอ มีน้ำมูก 2 วัน", 0, &drugs::paracetamol, &drugs::chlorpheniramine, &drugs::amoxicillin};
// The cold fills two of the eleven places, and common_illness also falls back on it, so it turns
// up more often than 2 in 11.
constexpr std::array illnesses{
    cold,
    cold,
    Illness{"J029", "เจ็บคอ มีไข้", 0, &drugs::paracetamol, &drugs::andrographis, &drugs::amoxicillin},
    Illness{"J069", "ไข้ ไอ เจ็บคอ 3 วัน", 0, &drugs::paracetamol, &drugs::dextromethorphan, &drugs::amoxicillin},
    Illness{"A099", "ถ่ายเหลว 4 ครั้ง", 0, &drugs::domperidone, nullptr, &drugs::norfloxacin},
    Illness{"K30", "จุกแน่นลิ้นปี่", 12, &drugs::antacid, &drugs::turmeric, nullptr},
    Illness{"M545", "ปวดหลังหลังยกของ", 20, &drugs::ibuprofen, &drugs::paracetamol, nullptr},
    Illness{"M791", "ปวดเมื่อยกล้ามเนื้อ", 15, &drugs::paracetamol, &drugs::plai_cream, nullptr},
    Illness{"R42", "เวียนศีรษะ บ้านหมุน", 30, &drugs::dimenhydrinate, nullptr, nullptr},
    Illness{"L309", "ผื่นคันที่แขน", 0, &drugs::loratadine, nullptr, nullptr},
    Illness{"N390", "ปัสสาวะแสบขัด", 15, &drugs::norfloxacin, &drugs::paracetamol, nullptr},
};

Person enrolled(Hospital& hospital, const Group& group) {
    Person person = hospital.make_up(group);
    hospital.enrol(person);
    return person;
}

void follow_up(Hospital& hospital, const Person& person, Date day, bool diabetic) {
    Dice& dice = hospital.dice;
    Visit visit = hospital.begin_visit(person, day, general_clinic, "มาตามนัด รับยาโรคเรื้อรัง");
    visit.service.push_back({"typein", "2"});
    const char* disease = diabetic ? "E119" : "I10";
    hospital.diagnose(visit, disease);
    hospital.prescribe(visit, diabetic ? drugs::glibenclamide : drugs::amlodipine);
    // Taken from the person's number and not from the dice, so that someone with this second
    // diagnosis has it, and its drug, at each follow-up.
    if (person.number % 2 == 0) {
        hospital.diagnose(visit, "E785", "2");
        hospital.prescribe(visit, drugs::simvastatin);
    }
    hospital.record("chronicfu", visit,
                    hospital.measured(person, {{"waist_cm", dice.number(70, 102)},
                                               {"sbp", dice.number(115, 165)},
                                               {"dbp", dice.number(65, 98)},
                                               {"foot", "1"},
                                               {"retina", "2"},
                                               {"chronicfuplace", sample_unit}}));
    if (diabetic) {
        hospital.record(
            "labfu", visit,
            {{"labtest", "0531002"}, {"labresult", dice.number(85, 220) + ".00"}, {"labplace", sample_unit}});
    }
    // 84 days are twelve weeks. The date is not passed through later, as an appointment may lie
    // beyond the period's end.
    hospital.record("appointment", visit, {{"apdate", d2c(day.plus_days(84))}, {"aptype", "181"}, {"apdiag", disease}});
    hospital.end_visit(visit);
}

// The first test that holds decides: 5 gives "2", 12 gives "3", 13 to 59 give "5", and 60 or more
// give "4".
const char* dental_group(int age) {
    if (age <= 5)
        return "2";
    if (age <= 12)
        return "3";
    return age >= 60 ? "4" : "5";
}

}  // namespace

void common_illness(Hospital& hospital) {
    Dice& dice = hospital.dice;
    const Person person = enrolled(hospital, {});
    for (int visits = dice.between(1, 5); visits > 0; --visits) {
        const Illness& drawn = dice.among(illnesses);
        // An illness that needs a higher age is replaced by the cold, not drawn again. A child of
        // 6 who draws M545, which starts at 20, is treated for J00.
        const Illness& illness = drawn.youngest <= person.age ? drawn : cold;
        Visit visit = hospital.begin_visit(person, hospital.any_day(), general_clinic, illness.complaint);
        hospital.diagnose(visit, illness.code);
        // A null pointer means there is no such drug and is skipped. The 25 percent are drawn even
        // when the illness has no antibiotic, so each pass takes the same number of draws here.
        for (const Drug* drug : {illness.first, illness.second, dice.percent(25) ? illness.antibiotic : nullptr}) {
            if (drug != nullptr)
                hospital.prescribe(visit, *drug);
        }
        hospital.end_visit(visit);
    }
}

void chronic_care(Hospital& hospital) {
    const Person person = enrolled(hospital, {Sex::any, 40, 90});
    const bool diabetic = hospital.dice.percent(45);
    // date_diag is the birthday on which the person turned three years younger than now: someone
    // of 60 was diagnosed at 57. The age is that on the period's first day, so the diagnosis comes
    // before any follow-up.
    hospital.note("chronic", person,
                  {{"date_diag", d2c(person.birth.plus_months(12 * (person.age - 3)))},
                   {"chronic", diabetic ? "E119" : "I10"},
                   {"hosp_dx", sample_unit},
                   {"hosp_rx", sample_unit},
                   {"typedisch", "03"}});
    // Each day is drawn on its own, so seq follows the order of these calls and not that of the
    // dates.
    for (int visits = hospital.dice.between(2, 5); visits > 0; --visits) {
        follow_up(hospital, person, hospital.any_day(), diabetic);
    }
}

void thai_medicine(Hospital& hospital) {
    Dice& dice = hospital.dice;
    const Person person = enrolled(hospital, {Sex::any, 25, 85});
    // Drawn once, so that a person is treated either always at home or always at the hospital.
    const bool at_home = dice.percent(25);
    for (int visits = dice.between(1, 3); visits > 0; --visits) {
        Visit visit = hospital.begin_visit(person, hospital.any_day(), "01400", "ปวดตึงบ่าและหลัง");
        if (at_home)
            visit.cells.push_back({"servplace", "2"});
        hospital.diagnose(visit, dice.one_of({"U5733", "U5753", "U7501", "U7505"}));
        // The remainder is 0, 1 or 2 and so stays within the three codes. Person 7 gets "E119" at
        // each visit, since the number does not change.
        if (at_home)
            hospital.diagnose(visit, std::array{"I64", "E119", "G819"}[person.number % 3], "2");
        hospital.treat(visit, "9007811", 200);
        if (dice.percent(70))
            hospital.treat(visit, "9007820", 150);
        // Visits at home never get this procedure. The dearest visit at the hospital has 200 + 150
        // + 120 = 470 of procedures.
        if (!at_home && dice.percent(30))
            hospital.treat(visit, "9007800", 120);
        if (dice.percent(60))
            hospital.prescribe(visit, drugs::plai_cream);
        hospital.end_visit(visit);
    }
}

void dental_care(Hospital& hospital) {
    Dice& dice = hospital.dice;
    const bool pupil = dice.percent(45);
    // The two age ranges leave out 12 to 14, so pupils fall into dental group "3" and the others
    // into "5" or "4".
    const Person person = enrolled(hospital, pupil ? Group{Sex::any, 6, 11} : Group{Sex::any, 15, 80});
    Visit visit = hospital.begin_visit(person, hospital.any_day(), "01100", pupil ? "ตรวจฟันนักเรียน" : "ปวดฟัน");
    hospital.diagnose(visit, pupil ? "Z012" : "K021");
    hospital.treat(visit, "2330011", 50);
    hospital.treat(visit, pupil ? dice.one_of({"2387030", "2377021"}) : dice.one_of({"2382770", "2287310", "232"}),
                   250);
    // The ranges keep the counts possible: caries and fillings come to 5 at most, while the fewest
    // permanent teeth are 6. Only pupils have milk teeth, 8 of them, with no more than 3 decayed.
    hospital.record("dental", visit,
                    {{"denttype", dental_group(person.age)},
                     {"pteeth", pupil ? dice.number(6, 20) : dice.number(20, 32)},
                     {"pcaries", dice.number(0, 3)},
                     {"pfilling", dice.number(0, 2)},
                     {"pextract", "0"},
                     {"dteeth", pupil ? "8" : "0"},
                     {"dcaries", pupil ? dice.number(0, 3) : "0"},
                     {"need_fluoride", pupil ? "1" : "2"},
                     {"need_scaling", dice.number(1, 2)},
                     {"gum", "010010"}});
    hospital.end_visit(visit);
}

void notifiable_disease(Hospital& hospital) {
    // One draw picks the diagnosis, the complaint and code506, so that the three always name the
    // same disease.
    const bool dengue = hospital.dice.percent(40);
    const char* disease = dengue ? "A970" : "A090";
    const Person person = enrolled(hospital, {Sex::any, 3, 60});
    Visit visit = hospital.begin_visit(person, hospital.any_day(), general_clinic, dengue ? "ไข้สูง 3 วัน" : "ถ่ายเป็นน้ำ");
    hospital.diagnose(visit, disease);
    hospital.prescribe(visit, drugs::paracetamol);
    // The onset is two days before the visit and may therefore lie before the period. illvillage
    // goes up to 8 to match the villages the hospital writes; that count is not visible here, so a
    // change there has to be repeated by hand.
    hospital.record("surveillance", visit,
                    {{"diagcode", disease},
                     {"code506", dengue ? "66" : "02"},
                     {"illdate", d2c(visit.day.plus_days(-2))},
                     {"illhouse", hospital.dice.number(1, 250)},
                     {"illvillage", "0" + hospital.dice.number(1, 8)},
                     {"illtambon", "02"},
                     {"illampur", "01"},
                     {"illchangwat", "60"},
                     {"ptstatus", "3"}});
    hospital.end_visit(visit);
}

void injury(Hospital& hospital) {
    const Person person = enrolled(hospital, {Sex::any, 8, 85});
    Visit visit = hospital.begin_visit(person, hospital.any_day(), "01200", "หกล้ม มีแผลที่เข่า");
    hospital.diagnose(visit, "S810");
    // The wound stands first with the default type "1"; the fall that caused it follows as type
    // "5".
    hospital.diagnose(visit, "W1909", "5");
    hospital.treat(visit, hospital.dice.one_of({"8659", "9357"}), 180);
    hospital.prescribe(visit, drugs::paracetamol);
    // The accident is put at 07:30, before the earliest visit at 08:00, so it always comes ahead
    // of the treatment. The coma cells 4, 5 and 6 add up to 15, the full score of a patient who is
    // awake.
    hospital.record("accident", visit,
                    {{"datetime_serv", visit.moment()},
                     {"datetime_ae", d2c(visit.day) + "073000"},
                     {"aetype", "02"},
                     {"aeplace", "01"},
                     {"typein_ae", "1"},
                     {"alcohol", "2"},
                     {"nacrotic_drug", "2"},
                     {"airway", "3"},
                     {"stopbleed", "1"},
                     {"splint", "3"},
                     {"fluid", "3"},
                     {"urgency", "4"},
                     {"coma_eye", "4"},
                     {"coma_speak", "5"},
                     {"coma_movement", "6"}});
    // The allergy is to amoxicillin, and this visit prescribes only paracetamol, so the two rows
    // do not contradict each other.
    hospital.record("drugallergy", visit,
                    {{"daterecord", d2c(visit.day)},
                     {"drugallergy", drugs::amoxicillin.code},
                     {"dname", drugs::amoxicillin.name},
                     {"typedx", "2"},
                     {"alevel", "1"},
                     {"informant", "1"},
                     {"informhosp", sample_unit}});
    hospital.end_visit(visit);
}

void rehabilitation(Hospital& hospital) {
    const Person person = enrolled(hospital, {Sex::any, 55, 90});
    Visit visit = hospital.begin_visit(person, hospital.any_day(), general_clinic, "เยี่ยมบ้าน แขนขาอ่อนแรงซีกซ้าย");
    // Added before the first row is recorded, so that no row of the visit goes out with only the
    // "1" from begin_visit.
    visit.cells.push_back({"servplace", "2"});
    const std::string day = d2c(visit.day);
    hospital.diagnose(visit, "G819");
    hospital.treat(visit, "9339", 150);
    // disabid is the person's cid here and in the icf row below, which ties the two together. The
    // diagcode repeats the visit's diagnosis.
    hospital.record(
        "disability", visit,
        {{"disabid", person.cid}, {"disabtype", "3"}, {"disabcause", "3"}, {"diagcode", "G819"}, {"date_detect", day}});
    hospital.record("functional", visit,
                    {{"functional_test", "01"}, {"testresult", hospital.dice.number(5, 18)}, {"dependent", "2"}});
    hospital.record("icf", visit, {{"disabid", person.cid}, {"icf", "d450.2"}, {"qualifier", "1"}});
    hospital.record("rehabilitation", visit,
                    {{"date_start", day}, {"rehabcode", "5501421"}, {"rehabplace", sample_unit}});
    hospital.record("community_service", visit, {{"comservice", "1A005"}});
    hospital.end_visit(visit);
}

void referral(Hospital& hospital) {
    const Person person = enrolled(hospital, {Sex::any, 10, 60});
    const char* complaint = "ปวดท้องน้อยด้านขวา 1 วัน";
    Visit visit = hospital.begin_visit(person, hospital.any_day(), "01200", complaint);
    visit.service = with(visit.service, {{"typeout", "3"}, {"referouthosp", provincial_hospital}, {"causeout", "1"}});
    // Placed in the shared cells, so that the refer rows below all carry the same referid. It has
    // to be added before the first of them is recorded.
    visit.cells.push_back({"referid", hospital.next_number()});
    const std::string now = visit.moment();
    hospital.diagnose(visit, "K358");
    // 161500 is later than any time begin_visit can draw, so the patient leaves after being seen.
    // Destination and causeout repeat what the SERVICE row gets.
    hospital.record("refer_history", visit,
                    {{"datetime_serv", now},
                     {"datetime_refer", d2c(visit.day) + "161500"},
                     {"clinic_refer", "01200"},
                     {"hosp_destination", provincial_hospital},
                     {"chiefcomp", complaint},
                     {"diaglast", "Acute appendicitis"},
                     {"pstatus", "รู้สึกตัวดี"},
                     {"ptype", "1"},
                     {"emergency", "3"},
                     {"causeout", "1"}});
    hospital.record("care_refer", visit, {{"caretype", "1"}});
    hospital.record("clinical_refer", visit,
                    {{"datetime_assess", now},
                     {"clinicalcode", "000001"},
                     {"clinicalname", "ระดับความปวด"},
                     {"clinicalvalue", "7"}});
    hospital.record(
        "drug_refer", visit,
        {{"datetime_dstart", now}, {"didstd", drugs::paracetamol.code}, {"dname", drugs::paracetamol.name}});
    hospital.record(
        "investigation_refer", visit,
        {{"datetime_invest", now}, {"investcode", "000001"}, {"investname", "Hematocrit"}, {"investvalue", "39"}});
    hospital.record("procedure_refer", visit, {{"timestart", now}, {"procedurename", "ทำแผล"}, {"procedcode", "9357"}});
    // The answer to a referral that came the other way.
    hospital.record("refer_result", visit,
                    {{"referid_source", hospital.next_number()},
                     {"hosp_source", provincial_hospital},
                     {"refer_result", "1"},
                     {"datetime_in", now}});
    // Nothing was prescribed or treated at a price, so the fee of 50 is the only charge.
    hospital.end_visit(visit);
}

}  // namespace velmar::samples::f43
