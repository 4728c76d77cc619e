/*
 * Checks single behaviours of the report screens on a few rows written by hand, so that every
 * expected figure can be worked out from the rows above it. Most tests fill a store, open a
 * screen, pick a unit, process, and then compare grids, boxes, messages or an exported table.
 * TwoUnits gives two units the same numbers to show which unit a list belongs to. VisitBrowsers
 * runs its tests once for each generation, with the same visits reached through different tables
 * and screens. Rows must be stored before the screen is opened, and messages are taken in the
 * order they were raised.
 */
#include <QSpinBox>

#include "reporting/report_screens.h"
#include "reporting/texts.h"

namespace velmar::test {
namespace {

using namespace reporting;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Sets out things that resemble a unit's store or a leftover beside the real ones. SSJ_99001 is a
// folder without a plain unit code and 55555 is a file, so neither is offered; 12345 is a folder
// and is offered although nothing is stored in it.
TEST_F(ReportScreens, OpeningClearsUpAndOffersOnlyUnitStores) {
    store("person", "pid", {"1"});
    make_folder(context.dfPath.file("12345", folders::data43));
    make_folder(context.dfPath.file("SSJ_99001", folders::data43));
    write_file(context.dfPath.file("55555", folders::data43), "");
    make_folder(context.dfPath.path(folders::temp));
    write_file(context.dfPath.file("PERSON.TXT", folders::temp), "");
    write_file(context.dfPath.file("other.TXT", folders::temp), "");
    make_table("service", "seq C", {"1"});

    open("58_report_per");

    // Opening a report drops working tables and the PERSON.TXT left in the temporary folder, but
    // keeps a file whose name it does not know.
    EXPECT_FALSE(workspace.has_table("service"));
    EXPECT_THAT(files_in(context.dfPath.path(folders::temp)),
                ElementsAre(context.dfPath.file("other.TXT", folders::temp)));
    EXPECT_EQ(control<QComboBox>("unit").count(), 2);
    EXPECT_EQ(text("unit"), "");
    click("process");
    // A refused run puts the focus where the user has to act.
    EXPECT_TRUE(control("unit").hasFocus());
    pick("unit", sample_unit_entry);
    click("process");
    click("excel");
    pick("unit", "12345 ");
    click("process");
    // One message for each refused step in turn: no unit, no status, no result to export. The last
    // two come from the unit without a store.
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(texts::choose_unit.text, texts::choose_status.text, texts::process_first.text,
                            texts::no_store.text, texts::choose_unit.text));
}

// Nothing is stored here, so each screen must cope with having no units at all. The mch screens
// report missing deliveries instead of an unchosen unit.
TEST_F(ReportScreens, NothingHappensButAMessageBeforeAUnitIsChosen) {
    for (const char* name : {"58_report_per", "report_per", "dru_asu_43", "report_asu_dbf", "58_report_ttm",
                             "56_report_ttm", "58_report_dent", "56_report_dent", "58_report_mch", "report_mch_dbf",
                             "report_op", "54_report_all", "56_report_all", "58_opcheck"}) {
        open(name);
        click("process");
        EXPECT_THAT(dialogs.take_texts(),
                    ElementsAre(contains(name, "mch") ? texts::no_deliveries.text : texts::choose_unit.text))
            << name;
        look(std::string(name) + "_empty");
        press(Qt::Key_Escape);
        EXPECT_THAT(open_screens(), IsEmpty()) << name;
    }
}

// The sample unit has visits and diagnoses but no drugs or procedures; unit 99000 has only visits.
TEST_F(ReportScreens, A21FileUnitTellsItsMissingTablesAndReadsNoneOfAnotherUnit) {
    generation = Generation::f21;
    store("service", "seq|date_serv", {"1|20240105"});
    store("diagnosis_opd", "seq|diagcode", {"1|J00"});
    store("service", "seq|date_serv", {"1|20240105"}, "99000");
    open_with_unit("report_op");
    // Missing tables are told as soon as the unit is picked, before any run, and the run still
    // draws what is there.
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("s_drug"), HasSubstr("s_proced")));
    click("process");
    EXPECT_EQ(control<BarChart>("months").bars().size(), 1);

    pick("unit", "99000 สำนักงานสาธารณสุขจังหวัดตัวอย่าง");
    click("process");

    EXPECT_THAT(dialogs.take_texts(), testing::Contains("ไม่พบแฟ้มข้อมูล  s_diag กรุณาตรวจสอบ"));
    // The chart must be emptied: a bar left here would be that of the unit processed before.
    EXPECT_THAT(control<BarChart>("months").bars(), IsEmpty());
}

/// Two units in which the same person and visit numbers are different patients'.
class TwoUnits : public ReportScreens {
protected:
    // Person 1 and visit 1 exist in both units. Only the person's name and the drug's name,
    // of99001 or of99000, tell them apart, so a lookup that forgets the unit shows the wrong one.
    void store_both() {
        for (const std::string unit : {"99001", "99000"}) {
            store("person", "pid|name|birth", {"1|of" + unit + "|19900101"}, unit);
            store("service", "pid|seq|date_serv|servplace", {"1|1|20240105|1"}, unit);
            store("diagnosis_opd", "pid|seq|date_serv|diagcode", {"1|1|20240105|J00"}, unit);
            store("procedure_opd", "pid|seq|date_serv|procedcode", {"1|1|20240105|2330011"}, unit);
            store("drug_opd", "pid|seq|date_serv|didstd|dname", {"1|1|20240105|41|of" + unit}, unit);
        }
    }

    void pick_other_unit() { pick("unit", "99000 สำนักงานสาธารณสุขจังหวัดตัวอย่าง"); }

    // Clicks the first row of the given list and expects exactly one drug; two rows would mean
    // that both units were read.
    void expect_drugs_of(const std::string& unit, std::string_view visits) {
        click_cell(visits, 0);
        EXPECT_THAT(shown("drugs"), ElementsAre(HasSubstr("of" + unit)));
    }
};

// The list is filled from the first unit's bar and left standing while the second unit is
// processed. It must go on leading to the first unit's drugs until a bar is clicked again.
TEST_F(TwoUnits, AListedVisitKeepsItsUnitThroughAnotherUnitsRun) {
    store_both();
    open_with_unit("dru_asu_43");
    click("process");
    click_bar("uri", 0, Series::first);
    pick_other_unit();
    click("process");

    expect_drugs_of("99001", "visits");
    // The export follows the list on the screen, not the unit last processed.
    EXPECT_THAT(exported().back(), HasSubstr("of99001["));
    click_bar("uri", 0, Series::first);
    expect_drugs_of("99000", "visits");
}

// Here the other unit is only picked, not processed. What is shown still comes from the first run,
// so clicks and filters must stay with its unit.
TEST_F(TwoUnits, AnOldResultLeadsToItsOwnPatients) {
    store_both();
    open_with_unit("58_report_ttm");
    click("process");
    pick_other_unit();
    click_cell("herbal", 0);
    expect_drugs_of("99001", "persons");
    screen().leave();

    open_with_unit("58_opcheck");
    click("process");
    pick_other_unit();
    // The filter rebuilds the list after the unit box has changed, which is where the wrong unit
    // could slip in.
    pick("status", "ผ่านการตรวจสอบ");
    expect_drugs_of("99001", "visits");
    click("process");
    expect_drugs_of("99000", "visits");
}

// No row is clicked: a run follows its own first row down to the drugs. The second run must do so
// with its own unit and not with that of the run before.
TEST_F(TwoUnits, TheFirstRowOfARunLeadsIntoItsOwnUnit) {
    store_both();
    for (const char* name : {"58_report_ttm", "58_report_dent"}) {
        open_with_unit(name);
        click("process");
        pick_other_unit();
        click("process");
        EXPECT_THAT(shown("drugs"), ElementsAre(HasSubstr("of99000"))) << name;
        screen().leave();
    }
}

TEST_F(TwoUnits, ADateOfADiseaseGroupKeepsItsUnit) {
    generation = Generation::f21;
    store_both();
    open("54_report_all");
    pick("unit", "99001");
    click("process");
    click_cell("diseases", 0);
    // The unit changes between two clicks on the way down, so the dates are listed while the box
    // already names another unit.
    pick("unit", "99000");
    click_cell("persons", 0);

    expect_drugs_of("99001", "same_dates");
    expect_drugs_of("99001", "all_dates");
}

// Persons 7 and 8 are born in 1940 and person 9 in 2024. Person 9 has typearea 5, so both status
// boxes are ticked to count all three.
TEST_F(ReportScreens, ThePyramidListsThePersonsOfTheClickedBar) {
    store("person", "pid|hid|sex|birth|typearea", {"7|1|1|19400101|1", "8|1|2|19400101|1", "9|1|2|20240101|5"});
    store("home", "hid|changwat|ampur|tambon|village", {"1|60|01|01|02"});
    open_with_unit("58_report_per");
    click("status1");
    click("status5");
    click("process");

    // The three boxes read as one string: 1 male, 2 females, 3 in all.
    EXPECT_EQ(text("males") + text("females") + text("all"), "123");
    // Bands run from the oldest to the youngest, so the births of 1940 are in band 0 and that of
    // 2024 in band 15.
    for (const auto& [band, sex, pid] :
         {std::tuple{0, Series::first, "7"}, {0, Series::second, "8"}, {15, Series::second, "9"}}) {
        click_bar("pyramid", band, sex);
        EXPECT_THAT(shown("persons"), ElementsAre(testing::StartsWith(fmt::format("99001|C{0}|{0}|", pid))));
    }
    // This corner lies outside the bars. The click must leave the list as the last bar made it,
    // with one person.
    QTest::mouseClick(control<BarChart>("pyramid").viewport(), Qt::LeftButton, {}, {3, 3});
    EXPECT_EQ(shown("persons").size(), 1);
    // A village lists its persons whatever their band, so all three are back.
    click_cell("villages", 0);
    EXPECT_EQ(shown("persons").size(), 3);
    // The vhid is joined from the home's four codes: 60, 01, 01 and 02 give 60010102.
    EXPECT_THAT(exported(), ElementsAre("nummoo|name|moo|males|females|num|vhid", "1|ปากน้ำโพ|02|1|2|3|60010102"));
}

// Three visits over two months, of which only the first was given a drug. The expected figures
// below all follow from these rows.
TEST_F(ReportScreens, AntibioticsFromThePeriodToAVisit) {
    store("person", "pid|hn|name|lname|birth", {"1|H1|ก|ข|19900101"});
    store("service", "pid|seq|date_serv", {"1|1|20240105", "1|2|20240106", "1|3|20240207"});
    store("diagnosis_opd", "pid|seq|date_serv|diagcode|pro_result",
          {"1|1|20240105|J00|0", "1|2|20240106|J00|1", "1|3|20240207|J00|1"});
    store("drug_opd", "pid|seq|didstd|dname|amount|drugprice|drugcost", {"1|1|100176000004493120181506|AMOX|20|2|1"});
    open_with_unit("dru_asu_43");
    // The period is offered from the first to the last stored visit, in Buddhist years: 2024 is
    // shown as 2567.
    EXPECT_EQ(text("first") + " " + text("last"), "05/01/2567 07/02/2567");
    click("excel");
    // The 31st of February does not exist, so the run is refused with a message that repeats the
    // date.
    type("last", "31022567");
    click("process");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(texts::click_bar_first.text, HasSubstr("31/02/2567")));

    // An empty last date is accepted and leaves all three visits counted.
    control<ui::DateBox>("last").set("");
    click("process");
    Strings figures;
    for (const char* box :
         {"uri_visits", "uri_treated", "uri_per_cent", "uri_cost", "diarrhea_per_cent", "both_per_cent"}) {
        figures.push_back(text(box));
    }
    // One visit of three treated gives 33.33. The cost is 20 pieces at the drugprice of 2, not the
    // drugcost of 1. Diarrhea has no visits at all and must give 0.00 instead of dividing by zero.
    EXPECT_THAT(figures, ElementsAre("3", "1", "33.33", "40", "0.00", "33.33"));

    // Bar 0 is January with its two visits; the second series holds only the treated one.
    click_bar("uri", 0, Series::first);
    EXPECT_EQ(shown("visits").size(), 2);
    click_bar("uri", 0, Series::second);
    EXPECT_EQ(text("title"), "URI  รับยาปฏิชีวนะ");
    click_cell("visits", 0);
    // Only the first 19 of the 24 digits of the didstd are shown.
    EXPECT_THAT(shown("drugs"), ElementsAre("1001760000044931201|AMOX|20|2.00|1.00"));
    // The row is coloured as failed because its stored pro_result is 0.
    EXPECT_EQ(colour("diagnoses", 0), ui::colours::failed);
    EXPECT_THAT(exported(), ElementsAre("date_serv|hn|name|age|seq|diag|drug", testing::EndsWith("|AMOX[20]")));
    look("dru_asu_43_two_months");

    // The setting takes effect with the next run, which then counts no visit.
    control<QSpinBox>("Spinner2").setValue(5);
    click("process");
    EXPECT_EQ(text("uri_visits"), "0");
}

TEST_F(ReportScreens, DeliveriesStayLegibleAndClickableOverThreeYears) {
    Strings births;
    // Month m gets m % 7 + 1 births: five rounds of 28 and one more in month 35 make 141. The
    // second birth of a month weighs 2000 and there are 30 of those, which leaves 111 heavy ones,
    // or 78.72 per cent.
    for (int month = 0; month < 36; ++month) {
        for (int birth = 0; birth <= month % 7; ++birth) {
            births.push_back(fmt::format("{0}-{1}|{0}|{2}|99001|{3}", month, birth,
                                         d2c(Date(2021, 1, 1).plus_months(month)), birth == 1 ? 2000 : 3000));
        }
    }
    store("newborn", "pid|mpid|bdate|bhosp|bweight", births);
    // The visit belongs to mother 29, the mpid of the births in month 29.
    store("anc", "pid|ancno|date_serv", {"29|1|20230101"});
    open_with_unit("58_report_mch");
    click("process");

    EXPECT_EQ(text("all") + " " + text("heavy") + " " + text("per_cent"), "141 111 78.72");
    // Month 29 is June 2023. It has births 29-0 and 29-1, and only 29-0 with its 3000 is in the
    // heavier series. A click that misses by one bar would list another month's births.
    click_bar("months", 29, Series::second);
    EXPECT_EQ(text("title"), "น้ำหนัก >= 2500");
    EXPECT_THAT(exported(), ElementsAre("pid|flname|bdate|agepreg|bweight|num", "29-0||01/06/2566|0|3000|1"));
    click_cell("births", 0);
    EXPECT_THAT(shown("antenatal"), ElementsAre("1|20230101|||"));
    look("58_report_mch_36_months");
}

// J00 has a name in the list and I10 has none. J00 occurs in both visits, so its bar is the
// longest and stands first.
TEST_F(ReportScreens, TheDiseaseChartNamesTheBarUnderThePointer) {
    generation = Generation::f21;
    list("l_icd10", "code|desc_r", {"J00|Cold"});
    store("service", "seq|date_serv|instype", {"1|20240105|0100", "2|20240105|1100"});
    store("diagnosis_opd", "seq|diagcode", {"1|J00", "2|J00", "2|I10"});
    open_with_unit("report_op");
    // Drops the messages about the tables that this unit does not have.
    dialogs.take_texts();
    click("process");

    const BarChart& diseases = control<BarChart>("diseases");
    EXPECT_EQ(tooltip_at(diseases, place_of(diseases, 0, Series::second)), "Cold\n2");
    // Asked away from the bars, the tooltip must not keep the text of the bar before.
    EXPECT_EQ(tooltip_at(diseases, {3, 3}), "No shape selected");
    click_bar("diseases", 0, Series::second);
    EXPECT_EQ(shown("visits").size(), 2);
    // Both visits fall in January, so there is one month; its second series holds just one of
    // them.
    click_bar("months", 0, Series::second);
    EXPECT_EQ(shown("visits").size(), 1);
    look("report_op_one_month");
}

// One set of visits seen through two screens: 58_opcheck reads the store of a unit, 55_checkrec
// the working tables. Where the two differ, the tests ask is_21().
class VisitBrowsers : public ReportScreens, public testing::WithParamInterface<Generation> {
protected:
    /// The stored visits for the 43 files, the checked ones for the 21.
    void open_browser() {
        generation = GetParam();
        // Person 12 is entered twice; the visit must still be listed once, with the first name.
        // Persons 2 and 13 are missing and leave the name blank.
        fill("person", "pid|prename|name|lname", {"12|นาย|ก|ข", "12|นาย|ซ้ำ|ซ้ำ"});
        // Written in the order 30, 2, 1 to show that the list sorts them. The errcode of visit 30
        // holds a repeated code, an unknown one and a shortened one.
        fill("service", "pid|seq|date_serv|pro_result|errcode",
             {"2|30|20240107|0|,AB9201,XX1,AB9201,AB92", "12|2|20240105|1|", "13|1|20240105|1|"});
        fill("diagnosis_opd", "seq|diagcode|pro_result|errcode", {"1|J00|0|,AB92", "30|J00|1|"});
        fill("drug_opd", "seq|didstd|pro_result|errcode", {"2|1|0|,CD92011", "30|1|0|"});
        if (is_21()) {
            make_stored_error_codes();
            open("55_checkrec");
            return;
        }
        store("charge_opd", "seq|chargeitem|price|pro_result|errcode", {"2|99|5|0|,AB9201", "2|01|10|1|"});
        // A text counts only if its switch is on: check goes with errcode and checkme with
        // errcodeme. The first AB9201 is switched off and must not appear, EF9201 has only a blank
        // code switched on, and CD9201 is found through errcodeme.
        make_table(
            "t43flow", "errcode C, errcodeme C, caption C, howedit C, check N, checkme N",
            {"AB9201||off|off|0|0", "EF9201||none|none|0|1", "AB9201||one|fix one|1|1", "ZZ1|CD9201|two|fix two|0|1"});
        open_with_unit("58_opcheck");
        click("process");
    }

private:
    // Sends the same rows to wherever the screen of this generation reads them.
    void fill(const std::string& file, std::string_view columns, const Strings& rows) {
        if (is_21()) {
            make_working_table(file, columns, rows);
        } else {
            store(file, columns, rows);
        }
    }

    void make_stored_error_codes() {
        // The database object ends with this function, before the screen that reads the codes is
        // opened.
        Database lookups(context.dfPath.tables(folders::lookup), Access::write);
        lookups.create_table("l_error_code", parse_fields("code_id C, explain C, remark C"));
        add_rows(lookups, "l_error_code", "code_id|explain|remark", {"AB9201|one|fix one", "CD9201|two|fix two"});
    }
};
INSTANTIATE_TEST_SUITE_P(Of, VisitBrowsers, both_generations, generation_name);

TEST_P(VisitBrowsers, EachFilterReplacesTheOther) {
    open_browser();
    // A row is its number, the seq, the date, the name and the pid; the number is what the filter
    // checks below go by.
    EXPECT_THAT(shown("visits"), ElementsAre("1|1|05/01/2024||13", "2|2|05/01/2024|นายก  ข|12", "3|30|07/01/2024||2"));
    EXPECT_THAT((std::vector{colour("visits", 0), colour("visits", 1), colour("visits", 2)}),
                ElementsAre(ui::colours::white, ui::colours::stored, ui::colours::failed));

    for (const auto& [status, number] :
         {std::pair{"ผ่านการตรวจสอบ", "1|"}, {"ไม่ผ่านบางรายการ", "2|"}, {"ไม่ผ่านการตรวจสอบ", "3|"}}) {
        // Searching for 1 finds persons 13 and 12 but not 2. Two rows in each round show that the
        // status picked in the round before is gone, and visit 30 of person 2 can appear at the
        // end only if the search is dropped in turn.
        type("search", "1");
        EXPECT_EQ(shown("visits").size(), 2);
        pick("status", status);
        EXPECT_THAT(shown("visits"), ElementsAre(testing::StartsWith(number)));
    }
}

// Nothing is clicked in the visits grid. Each change of the list must show the rows of its new
// first visit and empty the grids for which that visit has none.
TEST_P(VisitBrowsers, TheVisitThatStandsFirstShowsItsRowsAndErrors) {
    open_browser();
    EXPECT_THAT(shown("diagnoses"), ElementsAre(testing::StartsWith("J00|")));
    EXPECT_EQ(text("file"), "[ SERVICE ]");

    pick("status", "ไม่ผ่านการตรวจสอบ");
    EXPECT_THAT(shown("drugs"), ElementsAre(testing::_));
    EXPECT_THAT(shown("errors"), testing::Contains("AB9201|one|fix one"));
    // This leaves visit 2, which has a drug but no diagnosis and no error of its own.
    type("search", "12");
    EXPECT_THAT(shown("diagnoses"), IsEmpty());
    EXPECT_THAT(shown("drugs"), ElementsAre(testing::_));
    EXPECT_THAT(shown("errors"), IsEmpty());
}

TEST_P(VisitBrowsers, ErrorsAreToldInWords) {
    open_browser();

    click_cell("visits", 2);
    // A stored visit's codes must match whole; all others by their beginning.
    EXPECT_EQ(shown("errors"), Strings(is_21() ? 3 : 2, "AB9201|one|fix one"));
    // This drug has no errcode, so the errors of the visit stay in view.
    click_cell("drugs", 0);
    EXPECT_EQ(text("file"), "[ SERVICE ]");

    click_cell("visits", 1);
    EXPECT_THAT(shown("errors"), IsEmpty());
    // This one carries CD92011, which is longer than the listed CD9201 and still finds it; the
    // errors grid now speaks of the drug.
    click_cell("drugs", 0);
    EXPECT_EQ(text("file"), "[ DRUG ]");
    EXPECT_THAT(shown("errors"), ElementsAre("CD9201|two|fix two"));
    if (!is_21()) {
        // Sorted by item, although 99 was stored first. Item 99 stays without a name, and the
        // price is shown with two decimals.
        EXPECT_THAT(shown("charges"), ElementsAre("01||ค่าห้องและค่าอาหาร|10.00|", "99|||5.00|"));
    }
    look(is_21() ? "55_checkrec_small" : "58_opcheck_small");
}

// Opening a report clears the tables that the browser under it reads. When the user comes back,
// the list must be empty and say why, instead of showing rows that no longer lead anywhere.
TEST_P(VisitBrowsers, SayWhenAReportHasClosedTheirList) {
    open_browser();
    EXPECT_FALSE(control("closed").isVisibleTo(&screen()));
    open("58_report_per");
    press(Qt::Key_Escape);

    EXPECT_THAT(shown("visits"), IsEmpty());
    EXPECT_TRUE(control("closed").isVisibleTo(&screen()));
    EXPECT_EQ(text("closed"), is_21() ? texts::checked_visits_closed : texts::stored_visits_closed);
    look(is_21() ? "55_checkrec_closed" : "58_opcheck_closed");
    // Stored visits can be fetched again from the same screen, and the notice goes away with them.
    if (!is_21()) {
        click("process");
        EXPECT_THAT(shown("visits"), testing::SizeIs(3));
        EXPECT_FALSE(control("closed").isVisibleTo(&screen()));
    }
}

// A second browser of the same kind is opened over the first, filled and left. When the first then
// picks a status it must stay empty, since any visits still to be read would be those of the other
// browser.
TEST_P(VisitBrowsers, NeverTakeOverTheVisitsOfAnotherBrowser) {
    open_browser();
    open(is_21() ? "55_checkrec" : "58_opcheck");
    if (!is_21()) {
        pick("unit", sample_unit_entry);
        click("process");
    }
    screen().leave();

    pick("status", "ทั้งหมด");

    EXPECT_THAT(shown("visits"), IsEmpty());
}

}  // namespace
}  // namespace velmar::test
