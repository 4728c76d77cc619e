/*
 * Fills small stores with rows, counts them, and checks the figures along with the lists that open
 * from them. A test gives store() or list() a line of field names and rows joined by |, hands
 * records() to a counting function, and reads the outcome as text through texts_of() or rows_of().
 * Tests of Counting run for both generations of store. Order matters in places:
 * gather_thai_medicine comes before the lists of Thai medicine, and visits_written_out and
 * births_to_export write out the list made last.
 */
#include "reporting/antibiotics.h"
#include "reporting/deliveries.h"
#include "reporting/dental.h"
#include "reporting/disease_groups.h"
#include "reporting/outpatients.h"
#include "reporting/population.h"
#include "reporting/stores.h"
#include "reporting/thai_medicine.h"
#include "reporting/visits.h"

namespace velmar::test {
namespace {

using namespace reporting;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// The bars that are not both 0.
Strings texts_of(const Bars& bars) {
    Strings texts;
    for (const Bar& bar : bars) {
        if (bar.first + bar.second > 0) {
            texts.push_back(fmt::format("{}|{}|{}", trim(bar.label), bar.first, bar.second));
        }
    }
    return texts;
}

using Counting = BothStores;
INSTANTIATE_TEST_SUITE_P(Of, Counting, both_generations, generation_name);

TEST_P(Counting, PopulationByVillageAndAge) {
    const std::string homeless = homeless_status(generation);
    // Persons 2 and 3 are born one day apart, at the turn of 1950, and land in 75+ and 70-74.
    // Person 6 has no sex, and person 7 has a typearea that the count does not ask for.
    const Strings persons{"1|60010101|1|20241101|1", "2|60010101|2|19491231|1",          "3|60010101|2|19500101|3",
                          "4|60010201|1||1",         "5|60010201|1|25670101|1",          "6|60010201||20000101|1",
                          "7|60010201|2|20000101|4", "8|77010103|1|20190101|" + homeless};
    if (is_21()) {
        // This generation holds the village in the person's own row; the other reaches it through
        // hid and the home table.
        store("person", "pid|vhid|sex|birth|typearea", persons);
    } else {
        store("person", "pid|hid|sex|birth|typearea", persons);
        store("home", "hid|changwat|ampur|tambon|village",
              {"60010101|60|01|01|01", "60010201|60|01|02|01", "77010103|77|01|01|03"});
    }

    const Population counted = count_population(records(), {"1", "3", homeless});

    // Person 6 counts in the total but under neither sex, so the second village has 2 males, 0
    // females and 3 persons, and 4 and 2 do not add up to 7.
    EXPECT_THAT(rows_of(counted.villages),
                ElementsAre("1|ปากน้ำโพ|01|1|2|3|60010101", "2|กลางแดด|01|2|0|3|60010201", "3||03|1|0|1|77010103"));
    EXPECT_THAT((std::vector{counted.males, counted.females, counted.all}), ElementsAre(4, 2, 7));
    EXPECT_THAT(texts_of(counted.pyramid), ElementsAre("75+|1|1", "70-74|0|1", "5-9|1|0", "0-4|1|0"));
    EXPECT_THAT(rows_of(persons_of_village(records(), "60010201", {"4"}), "pid"), ElementsAre("7"));
    // An empty list of typeareas sets no limit, so person 7 appears here as well.
    EXPECT_THAT(rows_of(persons_of_village(records(), "60010201", {}), "pid"), ElementsAre("4", "5", "6", "7"));
    EXPECT_THAT(rows_of(persons_of_band(records(), 0, Series::second, {"1"}), "pid"), ElementsAre("2"));
}

TEST_F(StoreTest, APersonWithoutAHomeIsListedButNotCountedAndCountsPassAThousand) {
    Strings persons{"0|none|1|20000101|1"};
    Strings homes;
    for (int number = 1; number <= 1200; ++number) {
        persons.push_back(fmt::format("{0}|{0}|1|20000101|1", number));
        // Home 1200 gets tambon 12 and village 00. The village code has two places each for
        // province, district, tambon and village, and four spaces keep the missing ones open: "
        // 1200".
        homes.push_back(fmt::format("{}|{:02}|{:02}", number, number / 100, number % 100));
    }
    store("person", "pid|hid|sex|birth|typearea", persons);
    store("home", "hid|tambon|village", homes);

    const Population counted = count_population(records(), {"1"});

    EXPECT_THAT(texts_of(counted.pyramid), ElementsAre("20-24|1200|0"));
    // These homes lack their province and district, which must not shift the village number.
    EXPECT_EQ(rows_of(counted.villages, "nummoo, moo").back(), "1200|00");
    EXPECT_EQ(rows_of(persons_of_village(records(), "    1200", {}), "pid"), Strings{"1200"});
    // Bands count down from 75+, which is 0, so 11 is 20-24. Person 0 has no home row and makes
    // the list one longer than the bar: 1201 against 1200.
    EXPECT_EQ(rows_of(persons_of_band(records(), 11, Series::first, {"1"})).size(), 1201);
}

class Antibiotics : public StoreTest {
protected:
    Antibiotics() {
        // The first code is listed twice, which must not double a count or a cost. These codes
        // have 19 digits and those of drug_opd 24; the first 19 decide.
        list("l_drugasu", "std_code", {"1001760000044931201", "1001760000044931201", "1001790000044102203"});
        store("person", "pid|cid|hn|name|lname|birth", {"1|C1|H1|ก|ข|20190310", "2||H2|ค|ง|19800101", "3||H3|จ|ฉ|"});
        store("service", "pid|cid|seq|date_serv",
              {"1|C1|11|20240310", "1|C1|12|20240410", "2||21|20240301", "2||22|20231220", "9|C9|91|20240320"});
        // Visit 11 has two codes of the URI group, J00 and J029, and must count once. Visit 23 has
        // no service row, and the patient of visit 91 has no person row.
        store("diagnosis_opd", "pid|seq|date_serv|diagcode|pro_result",
              {"1|11|20240310|J00|1", "1|11|20240310|J029|0", "1|11|20240310|X999|1", "1|12|20240410|J00|1",
               "2|21|20240301|J00|1", "2|21|20240301|A099|1", "2|22|20231220|J069|0", "9|91|20240320|J00|1",
               "2|23|20240302|J001|1"});
        store("drug_opd", "pid|seq|didstd|dname|amount|drugprice",
              {"1|11|100176000004493120199999|AMOX|20|2", "1|11|100752000004493120381506|PARA|10|1",
               "2|21|100176000004493120181506|AMOX|10|1.5", "2|21|100179000004410220381506|NORF|x|3"});
    }

    AntibioticUse use_of(const Indication& indication, const Bounds& period = {}) {
        return count_antibiotic_use(records(), indication, period);
    }
};

TEST_F(Antibiotics, VisitsAndDrugRowsCountOncePerGroup) {
    EXPECT_THAT(texts_of(use_of({"URI"}).months), ElementsAre("202312|1|0", "202403|2|2", "202404|1|0"));
    // 20 × 2 for visit 11 and 10 × 1.5 for visit 21 make 55. PARA is not on the list of
    // antibiotics, and the amount "x" of NORF adds nothing.
    EXPECT_EQ(use_of({"URI"}).cost, 55);
    EXPECT_THAT(texts_of(use_of({"DIARRHEA"}).months), ElementsAre("202403|1|1"));
    EXPECT_EQ(use_of({"DIARRHEA"}).cost, 15);
    EXPECT_THAT(texts_of(use_of({"URI"}, {"20240310", "20240410"}).months), ElementsAre("202403|1|1", "202404|1|0"));
    // The earlier form also counts visit 91, whose patient has no person row: 3 in March where the
    // current form has 2.
    EXPECT_THAT(texts_of(use_of({"URI", AntibioticsForm::earlier}).months),
                ElementsAre("202312|1|0", "202403|3|2", "202404|1|0"));
}

TEST_F(Antibiotics, AnAgeBandEndsWithTheBirthdayMonth) {
    // Patient 1, born 20190310, is exactly 5 at visit 11 and still within the band; at visit 12, a
    // month later, no longer.
    EXPECT_THAT(texts_of(use_of({.group = "URI", .ages = {0, 5}}).months), ElementsAre("202403|1|1"));
    EXPECT_THAT(use_of({.group = "URI", .ages = {10, 5}}).months, IsEmpty());
    // An upper age of 0 switches the band off, its lower end included: the two visits of the
    // five-year-old are among the 4.
    EXPECT_EQ(total_of(use_of({.group = "URI", .ages = {10, 0}}).months).whole, 4);
    EXPECT_THAT(rows_of(visits_of_month(records(), {.group = "URI", .ages = {0, 5}}, "202403", Series::first), "seq"),
                ElementsAre("11"));
}

TEST_F(Antibiotics, ABarListsItsVisitsInBothForms) {
    for (const AntibioticsForm form : {AntibioticsForm::current, AntibioticsForm::earlier}) {
        // Ages read as years and months: 19800101 to 20240301 is 44.02. Visit 91 keeps its line in
        // both forms, with the patient's fields empty, although the current form leaves it out of
        // the bar.
        EXPECT_THAT(rows_of(visits_of_month(records(), {"URI", form}, "202403", Series::first)),
                    ElementsAre("01/03/2567|H2|ค  ง|44.02|21", "10/03/2567|H1|ก  ข|5.00|11", "20/03/2567||||91"));
        EXPECT_THAT(rows_of(visits_of_month(records(), {"URI", form}, "202403", Series::second), "seq"),
                    ElementsAre("21", "11"));
    }
    list("l_icd10", "code|desc_r", {"J00|Cold"});
    // Writes out the visits listed last, 21 and 11. A code that l_icd10 lacks keeps its dash with
    // nothing behind it, and an amount that is no number is shown as it stands.
    EXPECT_THAT(rows_of(visits_written_out(records()), "diag, drug"),
                ElementsAre("J00-Cold; A099-|AMOX[10]; NORF[x]", "J00-Cold; J029-; X999-|AMOX[20]; PARA[10]"));
}

TEST_F(Antibiotics, WithoutTheListOfAntibioticsThereIsNoFigure) {
    // Without the list no drug can be told to be an antibiotic, and a count of 0 would look like a
    // real figure.
    Database(context.dfPath.tables(folders::lookup), Access::write).drop_table("l_drugasu");

    EXPECT_THAT(error_of([&] { use_of({"URI"}); }), HasSubstr("l_drugasu"));
}

TEST_P(Counting, ThaiMedicine) {
    store("person", "pid|prename|name|lname|birth", {"1|นาย|ก|ข|19800615", "2|นาง|ค|ง|19641231", "3|นาย|จ|ฉ|19650101"});
    // Day 00 is on no calendar, yet such dates must be selected, grouped and shown like others, as
    // 00/01/2567. The last field parts the visits: 1 is inside, 2 outside.
    store("service", "pid|seq|date_serv|instype|servplace",
          {"1|11|20240100|0100|1", "1|12|20240100|0100|1", "2|21|20240100|1100|1", "3|30|20240100|0100|1",
           "2|22|20240105|0100|2", "3|31|20240105|0100|2", "3|32|20240105||2", "1|13|20240201|0100|1"});
    store(
        "diagnosis_opd", "pid|seq|date_serv|diagcode",
        {"1|11|20240100|U5733", "1|11|20240100|I10", "1|12|20240100|U5733", "2|21|20240100|U5733", "2|22|20240105|I64",
         "3|31|20240105|I64", "3|31|20240105|I10", "3|32|20240105|U5733", "1|13|20240201|U5733"});
    // Visit 30 has no diagnosis, 9997899 is not listed, and visit 13 lies after the period.
    store("procedure_opd", "pid|seq|date_serv|procedcode",
          {"1|11|20240100|9007811", "1|11|20240100|9007800", "1|12|20240100|9007810", "2|21|20240100|9007811",
           "2|21|20240100|9007820", "2|21|20240100|9997899", "3|30|20240100|9007811", "2|22|20240105|9007811",
           "3|31|20240105|9007811", "3|31|20240105|9007810", "3|31|20240105|9007800", "3|32|20240105|9007811",
           "3|32|20240105|9007820", "1|13|20240201|9007811"});
    store("drug_opd", "pid|seq|date_serv|didstd",
          {"1|11|20240100|41", "1|11|20240100|41", "1|11|20240100|42", "1|12|20240100|14", "2|21|20240100|41",
           "3|30|20240100|41", "3|31|20240105|41", "1|13|20240201|41"});

    // The lists below take no period, so the one given here has to keep visit 13 of February out
    // of them.
    gather_thai_medicine(records(), {"20240100", "20240131"});

    EXPECT_THAT(rows_of(services_inside(records())), ElementsAre("20240100|00/01/2567|2|1|1|1|1|0"));
    EXPECT_THAT(rows_of(herbal_drugs(records())), ElementsAre("20240100|00/01/2567|2|3|1|2"));
    const std::map<std::string, Strings> outside{{"", {"20240105|3|1|2|0"}},
                                                 {"OLD", {"20240105|1|0|1|0"}},
                                                 {"STOKE", {"20240105|1|0|1|0"}},
                                                 {"DMHT", {"20240105|1|0|1|0"}},
                                                 {"PARA", {}}};
    // The empty name stands for no choice of group and so covers visits 22, 31 and 32 together.
    for (const auto& [group, expected] : outside) {
        EXPECT_EQ(rows_of(services_outside(records(), group)), expected) << group;
    }
    EXPECT_THAT(rows_of(visits_inside(records(), "20240100")),
                ElementsAre("1|00/01/2567|นายก  ข|43.06|C1|11|0100", "2|00/01/2567|นายก  ข|43.06|C1|12|0100",
                            "3|00/01/2567|นางค  ง|59|C2|21|1100"));
    EXPECT_THAT(rows_of(visits_outside(records(), "20240105", "STOKE"), "seq"), ElementsAre("31"));
    // The drug code of visit 12 begins with 14, and visit 30 has no diagnosis, so neither is
    // listed, although visit 30 has a drug 41.
    EXPECT_THAT(rows_of(visits_with_herbal_drugs(records(), "20240100"), "seq"), ElementsAre("11", "21"));
}

TEST_P(Counting, DentalLines) {
    // A code in the list matches from the front: 233 takes in 2330010 as well as 2330011.
    list("rp_dental36", "rp_name|rp_icd|agemin|agemax",
         {"เด็ก (คน)|233,2377021|0|5", "เด็ก (ครั้ง)|233,2377021|0|5", "blank|2382770, 2330011,|0|99"});
    store("person", "pid|birth", {"1|20190310", "2|20200101"});
    store("service", "pid|seq|date_serv|instype",
          {"1|10|20231201|0100", "1|11|20240301|1100", "1|12|20240310|0100", "1|13|20240410|0100", "2|21|20240501|1100",
           "9|91|20240301|0100"});
    store("procedure_opd", "pid|seq|date_serv|procedcode",
          {"1|10|20231201|2330011", "1|11|20240301|2330011", "1|11|20240301|2377021", "1|12|20240310|2330010",
           "1|13|20240410|2330011", "2|21|20240501|2377021", "2|22|20240502|2377021", "9|91|20240301|2330011"});

    const Selection counted = count_dental_services(records(), {.first = "20240101"});

    EXPECT_THAT(rows_of(counted, "numall, numuc"), ElementsAre("2|1", "4|1", "0|0"));
    const Row line = *workspace.first_row(counted.query());
    // The list follows the codes and ages of the line, not the period of the count: visit 10 of
    // December 2023 is in it, though counting began on 20240101. At visit 13 patient 1 is a month
    // past 5 and is missing.
    EXPECT_THAT(rows_of(visits_of_line(records(), line), "rowid, seq"), ElementsAre("1|21", "3|12", "4|11", "5|10"));
    EXPECT_THAT(rows_of(codes_of_line(records(), line), "code"), ElementsAre("2330011", "2377021"));
}

TEST_P(Counting, DeliveriesCountNewbornsOrMothers) {
    store("person", "pid|name|lname", {"1|แม่|หนึ่ง", "11|ลูก|หนึ่ง"});
    // Children 11 and 12 share a mother and a day, so they are two newborns but one delivery.
    // Child 31 has another bhosp and is not counted. A bweight of 2500 just reaches the second
    // series; 800 does not.
    store("newborn", "pid|mpid|gravida|bdate|bhosp|bweight",
          {"11|1|1|20240108|99001|2500", "12|1|1|20240108|99001|2500", "21|2|2|20240131|99001|800",
           "22|2|1|20221201|99001|3000", "31|3|1|20240110|10669|3000"});
    store("anc", "pid|ancno|date_serv|ancplace|ga|ancresult", {"1|1|20230701|99001|12|1", "1|2|20230801|00001|16|2"});
    if (is_21()) {
        store("mch", "pid|gravida|lmp|bdate|bhosp",
              {"1|1|20230410|20240108|99001", "2|2||20240131|99001", "2|1||20221201|99001", "3|1||20240110|10669",
               "4|1||20240111|99001"});
    } else {
        store("prenatal", "pid|gravida|lmp", {"1|1|20230410"});
    }

    // January has mothers 1 and 2 in the 21 generation, but children 11, 12 and 21 in the other.
    // Mother 4 has a delivery but no newborn row and does not count.
    EXPECT_THAT(texts_of(count_deliveries(records(), {})),
                ElementsAre("202212|1|1", is_21() ? "202401|2|1" : "202401|3|2"));
    EXPECT_THAT(texts_of(count_deliveries(records(), {"20240109", "20240131"})), ElementsAre("202401|1|0"));
    EXPECT_EQ(rows_of(births_of_month(records(), "202401", Series::first), "bweight, agepreg, num").back(), "800|0|0");
    const Selection heavy = births_of_month(records(), "202401", Series::second);
    // Exports the list made just above. From 20230410 to 20240108 are 273 days, which is 39 weeks;
    // the last figure is the number of antenatal visits.
    EXPECT_EQ(rows_of(births_to_export(generation)),
              is_21() ? (Strings{"C1|แม่  หนึ่ง|08/01/2567|39|2500|2"})
                      : (Strings{"11|ลูก  หนึ่ง|08/01/2567|39|2500|2", "12||08/01/2567|39|2500|2"}));
    EXPECT_THAT(rows_of(antenatal_visits(records(), *workspace.first_row(heavy.query()))),
                ElementsAre("1|20230701|โรงพยาบาลตัวอย่าง|12|1", "2|20230801||16|2"));
}

class Store21 : public StoreTest {
protected:
    Store21() { generation = Generation::f21; }
};

TEST_F(Store21, AMotherIsListedOnceAndAnEmptyCitizenNumberIsNobodys) {
    // Persons 1 and 9 are one mother under the number C1 and must give one line. Person 3 and
    // mother 2 both lack a number, and matching the two empty values would give mother 2 a
    // stranger's name and antenatal visit.
    store("person", "pid|cid|name|lname", {"1|C1|แม่|หนึ่ง", "9|C1|แม่|หนึ่ง", "3||คน|อื่น"});
    store("mch", "pid|cid|bdate|bhosp", {"1|C1|20240108|99001", "2||20240109|99001"});
    store("newborn", "pid|mpid|bweight", {"11|1|3000", "21|2|3000"});
    store("anc", "pid|cid|ancno", {"1|C1|1", "3||1"});

    const Selection births = births_of_month(records(), "202401", Series::first);

    EXPECT_THAT(rows_of(births, "who, flname, num"), ElementsAre("||0", "C1|แม่  หนึ่ง|1"));
    EXPECT_EQ(rows_of(antenatal_visits(records(), *workspace.first_row(births.query()))), Strings{});
}

TEST_F(Store21, OutpatientsLeaveOutCheckUpsAndKeepTies) {
    store("service", "pid|seq|date_serv|instype",
          {"1|1|20240105|0100", "1|2|20240106|1100", "1|3|20230105|0100", "1|4|20240107|0100"});
    // Z000, Z131 and Z348 are left out while Z031 counts, so nothing remains of visit 4 and it is
    // missing from its month.
    Strings diagnoses{"1|J00", "1|Z000", "2|J00", "2|Z031", "3|J00", "3|Z031", "4|Z131", "4|Z348"};
    for (int code = 0; code < 10; ++code) {
        diagnoses.push_back(fmt::format("3|K0{}", code));
    }
    store("diagnosis_opd", "seq|diagcode", diagnoses);

    const Outpatients counted = count_outpatients(records());

    // Labels are the last two digits of the Buddhist year and the month: January 2024 is 2567,
    // hence 6701. The second series counts the visits with instype 0100, so visit 2 is only in the
    // first.
    EXPECT_THAT(texts_of(counted.months), ElementsAre("6601|1|1", "6701|2|1"));
    // The ten K codes tie at one visit each and none of them is cut: with J00 and Z031 they make
    // 12.
    ASSERT_EQ(counted.diseases.size(), 12);
    EXPECT_THAT(texts_of({counted.diseases[0], counted.diseases[1]}), ElementsAre("J00|3|2", "Z031|2|1"));
    EXPECT_THAT(rows_of(outpatients_of_month(records(), "6701", Series::first), "seq"), ElementsAre("1", "2"));
    EXPECT_THAT(rows_of(outpatients_of_month(records(), "6701", Series::second), "seq"), ElementsAre("1"));
    EXPECT_THAT(rows_of(outpatients_with_disease(records(), "Z031"), "seq, diagcode"), ElementsAre("2|Z031", "3|Z031"));
}

class DiseaseGroups : public Store21 {
protected:
    DiseaseGroups() {
        list("l_icd10", "code|desc_r", {"I10|Hypertension", "M54|Back", "M545|Low back"});
        store("person", "pid|name|lname|birth", {"1|ก|ข|19900101", "2|ค|ง|19800101"});
        store("service", "pid|seq|date_serv",
              {"1|1|20240105", "1|2|20240105", "1|3|20240120", "2|10|20240105", "2|11|20240205", "2|12|20240205"});
        store("diagnosis_opd", "pid|seq|date_serv|diagcode",
              {"1|1|20240105|M545", "1|2|20240105|M545", "1|3|20240120|M54", "2|10|20240105|", "2|11|20240205|I10",
               "2|11|20240205|X999"});
        store("procedure_opd", "pid|seq|date_serv|procedcode",
              {"1|3|20240120|9007811", "1|3|20240120|9007820", "2|10|20240105|9357"});
        store("drug_opd", "pid|seq|did|dname|didstd|amount",
              {"1|1|A|Plai|41|10", "1|2|A|Plai|41|5.5", "1|3|A|Plai|41|x", "2|11|B|Amlo|12|90"});
    }
};

TEST_F(DiseaseGroups, ListsUnderEachFilter) {
    // The shares are of six, not of the four listed: 2 / 6 is 33.33. X999 is not in l_icd10 and
    // the diagnosis of visit 10 is empty, so neither has a line.
    EXPECT_THAT(rows_of(count_diseases(records(), ServiceFilter::all)),
                ElementsAre("1|M545|Low back|2|33.33", "2|I10|Hypertension|1|16.67", "3|M54|Back|1|16.67"));
    // Visit 3 counts once for each of its two procedures here, which gives 2 for M54. The
    // procedure 9357 of visit 10 does not belong to this filter.
    EXPECT_THAT(rows_of(count_diseases(records(), ServiceFilter::thai_medicine)), ElementsAre("1|M54|Back|2|33.33"));
    EXPECT_THAT(rows_of(count_diseases(records(), ServiceFilter::diabetes_hypertension), "icd10"), ElementsAre("I10"));
    EXPECT_THAT(rows_of(count_drugs(records(), ServiceFilter::all)), ElementsAre("B|Amlo|12|90", "A|Plai|41|15.5"));
    EXPECT_THAT(rows_of(count_drugs(records(), ServiceFilter::thai_medicine), "did"), ElementsAre("A"));
    EXPECT_THAT(rows_of(count_person_days(records(), ServiceFilter::all), "cid, num"),
                ElementsAre("C1|2", "C1|1", "C2|1", "C2|2"));
    EXPECT_THAT(rows_of(count_person_days(records(), ServiceFilter::thai_medicine)), ElementsAre("1|C1|ก  ข|2"));
}

TEST_F(DiseaseGroups, RepeatVisitsCountGroupsWhateverTheThreshold) {
    // The threshold decides only what is listed. Nobody has more than two visits on one day, so
    // the list is empty, while C1 on 20240105 and C2 on 20240205 still count as more than one.
    const RepeatVisits days = count_repeat_visits(records(), Within::day, 2);
    EXPECT_THAT(rows_of(days.listed), IsEmpty());
    EXPECT_THAT((std::vector{days.more_than_one, days.more_than_two}), ElementsAre(2, 0));

    // In a month C1 has three visits and C2 two, so both pass one and only C1 passes two.
    const RepeatVisits months = count_repeat_visits(records(), Within::month, 1);
    EXPECT_THAT(rows_of(months.listed), ElementsAre("1|C1|ก  ข|3", "2|C2|ค  ง|2"));
    EXPECT_THAT((std::vector{months.more_than_one, months.more_than_two}), ElementsAre(2, 1));
}

TEST_F(DiseaseGroups, DrillingDownNeverReachesAnotherPatient) {
    const Subject back{Subject::Kind::disease, "M54"};
    const Subject plai{Subject::Kind::drug, "41"};

    EXPECT_THAT(rows_of(persons_with(records(), back)), ElementsAre("1|C1|ก  ข|34|2", "2|C1|ก  ข|34|1"));
    EXPECT_THAT(rows_of(persons_with(records(), back, ServiceFilter::thai_medicine), "num"), ElementsAre("2"));
    EXPECT_THAT(rows_of(persons_with(records(), plai), "cid, num"), ElementsAre("C1|2", "C1|1"));
    // Codes are compared by their group of three characters: asked for M545, the list also holds
    // visit 3 with M54, just as M54 above takes in M545.
    EXPECT_THAT(rows_of(dates_with(records(), {.code = "M545"}, "C1"), "seq"), ElementsAre("1", "2", "3"));
    EXPECT_THAT(rows_of(dates_with(records(), plai, "C2")), IsEmpty());
    // One line stands for a day: visit 12 falls on the same date as visit 11 and adds none.
    EXPECT_THAT(rows_of(all_dates(records(), "C2")), ElementsAre("20240105|10", "20240205|11"));
    EXPECT_THAT(rows_of(rows_of_visit(records(), Detail::diagnoses, "1"), "diagcode"), ElementsAre("M545"));
    // The visit number has to match as a whole: visit 10 has a procedure, and a match on the
    // leading "1" would show it here under another patient.
    EXPECT_THAT(rows_of(rows_of_visit(records(), Detail::procedures, "1")), IsEmpty());
}

}  // namespace
}  // namespace velmar::test
