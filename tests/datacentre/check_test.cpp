/*
 * Drives the screen 59_hdc_check from login to saved results. A check collects the centre's rows
 * into the workspace, marks the failing ones with error codes and updates the counts in cur18b,
 * and a save then writes the failures to the z_err_ tables on the server. The tests change rows or
 * tables on the server between these steps, and compare the grids, the workspace and the server
 * afterwards. Save needs the results of a successful check, so the order of clicks matters
 * throughout.
 */
#include "datacentre/centre_fixture.h"
#include "datacentre/texts.h"
#include "platform/system.h"
#include "platform/texts.h"
#include "support/table_files.h"

namespace velmar::test {
namespace {

using namespace testing;

// Adds the steps that several tests share. They start from a screen on which the tables in the
// list are ticked, as they are right after it opens.
class CheckingTheCentre : public CentreTest {
protected:
    void open_for_all_years() {
        open_and_connect("59_hdc_check");
        // The years are of the Buddhist era, 543 ahead, so this spans 1957 to 2024. Tests that
        // leave the period alone work with rows updated on the test's own day, 15 November 2024.
        set_period("01/01/2500", "31/12/2567");
    }

    void tick_only(const Strings& tables) {
        // The button is a toggle: it clears the ticks when the whole list is ticked and otherwise
        // ticks the whole list. Calling this with a partial selection would therefore leave the
        // wrong tables ticked.
        click("all_tables");
        for (const std::string& table : tables) {
            click_cell("tables", line_of(table), 0);
        }
    }

    /// A person and a visit of 99001 with its diagnosis, all sound; only the diagnosis was updated today.
    void add_visit_with_corrected_diagnosis() {
        add_hospital("99001");
        // The order makes LIMIT 1 pick the same diagnosis on each run.
        server.run(R"(
            UPDATE diagnosis_opd SET d_update = '2024-11-15 09:00:00' WHERE diagtype = '1' ORDER BY pid, seq LIMIT 1)");
    }
};

TEST_F(CheckingTheCentre, PassesSoundRowsAndListsExportsAndPrintsTheOthers) {
    add_hospital("99001");
    add_hospital("99002", true);
    // Gives the persons of 99002 a name that can be recognised later among the failing diagnoses,
    // which must fetch it from PERSON.
    server.run("UPDATE person SET name = 'ของหน่วยสอง' WHERE hospcode = '99002'");
    open_for_all_years();
    EXPECT_EQ(text("all_tables"), "ยกเลิกการเลือก");
    EXPECT_THAT(shown("tables"), AllOf(Each(StartsWith("1|")), Not(Contains(HasSubstr("_IPD")))));
    click("excel");
    // The rule's setting is changed in the workspace before the check, and its codes are looked
    // for afterwards. They appear as a numbered code followed by the rule's own, such as
    // DXO92021,DXO9202.
    workspace.execute("UPDATE t43flow SET `check` = 1 WHERE errcode = 'DXO9202'");
    click_through("check");
    for (const std::string& table : workspace.texts("SELECT tabname FROM cur18b")) {
        // Shows that the sound hospital has rows in the table, since otherwise the next
        // expectation would hold for an empty one.
        EXPECT_GT(workspace.count(table, "hospcode = '99001'"), 0) << table;
        EXPECT_THAT(lines(fmt::format("SELECT errcode FROM {} WHERE hospcode = '99001' AND result = 0", table)),
                    IsEmpty());
    }
    EXPECT_THAT(lines("SELECT DISTINCT errcode FROM diagnosis_opd"), Contains(MatchesRegex("DXO9202[1-4],DXO9202")));

    click_cell("tables", line_of("PERSON"), 1);
    click_cell("rules", 0);
    // The table's first failing rule is chosen with it.
    click_cell("tables", line_of("DIAGNOSIS_OPD"), 1);
    EXPECT_THAT(headings("failing_rows"),
                AllOf(StartsWith("hn_pt|name_pt|cid_pt|date_visit|hospcode"), EndsWith("|cid")));
    EXPECT_THAT(shown("failing_rows"), Contains(HasSubstr("|ของหน่วยสอง ")));
    EXPECT_NE(text("howedit"), "");
    look("59_hdc_check");

    dialogs.paths = {folder / "errors.xls"};
    click("excel");
    const Strings sheet = read_xls(folder / "errors.xls");
    // The sheet has a column errcoden that the grid lacks.
    EXPECT_THAT(lower(sheet.at(0)), StartsWith("hn_pt|name_pt|cid_pt|date_visit|errcoden|hospcode"));
    // One line is the heading, and the others must be as many as the failing rows counted in
    // rec_new.
    EXPECT_EQ(std::to_string(sheet.size() - 1), listed("DIAGNOSIS_OPD", "rec_new"));
    // The printed layout depends on the table, so one table is tried for each of the four layouts.
    for (const auto& [table, layout] : {std::pair{"PERSON", "re_dataerr"},
                                        {"DRUG_OPD", "re_dataerr2"},
                                        {"DIAGNOSIS_OPD", "re_dataerr4"},
                                        {"SERVICE", "re_dataerr5"}}) {
        click_cell("tables", line_of(table), 1);
        click("print_rows");
        EXPECT_EQ(dialogs.printed.back().layout, layout);
        EXPECT_THAT(printed_text(), HasSubstr(" 99002 ")) << "the list must tell the rows' units apart";
    }
}

TEST_F(CheckingTheCentre, FetchesThePersonsAndVisitsThatRowsReferTo) {
    add_visit_with_corrected_diagnosis();
    open_and_connect("59_hdc_check");
    const auto counts = [&] {
        return lines("SELECT tabname, send, rec_all, rec_new, pcent FROM cur18b WHERE rec_all > 0");
    };
    // Although DIAGNOSIS_OPD alone is ticked, the diagnosis brings in its visit and the visit its
    // person, one row each. With no failures among them, pcent is 100. Ticking the whole list must
    // give the same counts, without fetching a row twice.
    const Strings expected{"PERSON|1|1|0|100", "SERVICE|1|1|0|100", "DIAGNOSIS_OPD|1|1|0|100"};
    tick_only({"DIAGNOSIS_OPD"});
    click_through("check");
    EXPECT_EQ(counts(), expected);
    click("all_tables");
    click_through("check");
    EXPECT_EQ(counts(), expected);

    // Unticked, the diagnoses keep their rows and their visits, and are checked again.
    server.run("UPDATE diagnosis_opd SET diagcode = 'wrong'");
    tick_only({"SERVICE"});
    click_through("check");
    // The zero failures show that the diagnosis was checked from the rows already in the
    // workspace, as the code "wrong" is by now on the server.
    EXPECT_EQ(counts(), expected);
}

TEST_F(CheckingTheCentre, FindsCounterpartsOutsideThePeriodWithoutCountingThem) {
    add_hospital("99001");
    // Updated today: a visit alone, a visit with a further diagnosis, a visit whose diagnosis is another unit's,
    // a drug and an accident alone, and a drug without a visit.
    server.run(R"(
        CREATE TABLE picked SELECT seq, row_number() OVER (ORDER BY seq) AS n FROM drug_opd
            WHERE seq NOT IN (SELECT seq FROM accident) GROUP BY seq;
        UPDATE service JOIN picked USING (seq) SET d_update = '2024-11-15' WHERE n <= 3;
        INSERT INTO diagnosis_opd SELECT d.* FROM diagnosis_opd d JOIN picked USING (seq) WHERE n = 2 AND diagtype = '1';
        UPDATE diagnosis_opd SET diagtype = '4', d_update = '2024-11-15'
            WHERE diagtype = '1' AND seq = (SELECT seq FROM picked WHERE n = 2) LIMIT 1;
        UPDATE diagnosis_opd JOIN picked USING (seq) SET hospcode = '99002' WHERE n = 3;
        UPDATE drug_opd SET d_update = '2024-11-15' WHERE seq = (SELECT seq FROM picked WHERE n = 4) LIMIT 1;
        UPDATE drug_opd SET d_update = '2024-11-15', seq = '0' WHERE seq = (SELECT seq FROM picked WHERE n = 5) LIMIT 1;
        UPDATE accident SET d_update = '2024-11-15' LIMIT 1)");
    const auto counts = [&] {
        return lines("SELECT tabname, rec_all, rec_new FROM cur18b WHERE rec_all > 0 AND tabname <> 'PERSON'");
    };
    open_and_connect("59_hdc_check");
    tick_only({"DRUG_OPD"});
    click_through("check");
    // Two drugs were updated today, and the one with seq 0 has no visit. The other finds its visit
    // outside the period and passes.
    EXPECT_THAT(counts(), ElementsAre("DRUG_OPD|2|1"));
    // The visit was looked up for the comparison but must not stay behind as a collected table.
    EXPECT_FALSE(workspace.has_table("service"));

    click("all_tables");
    click_through("check");
    // Three visits were updated today. The first two pass because their main diagnosis is found
    // despite its older date, and the third fails because its diagnosis now belongs to 99002. The
    // visits of the drugs and of the accident aren't added to the 3.
    EXPECT_THAT(counts(), ElementsAre("SERVICE|3|1", "DIAGNOSIS_OPD|1|0", "DRUG_OPD|2|1", "ACCIDENT|1|0"));
    click_through("save");
    EXPECT_THAT(server.run("SELECT n, errcode FROM z_err_service LEFT JOIN picked USING (seq)"),
                ElementsAre("3|,SER9201"));
    EXPECT_THAT(server.run("SELECT seq, errcode FROM z_err_drug_opd"), ElementsAre("0|,RXO9603"));
}

TEST_F(CheckingTheCentre, RepeatedSavesKeepTheFirstValuesAndTheLatestResult) {
    add_hospital("99001");
    // Both statements go in one run because the variable belongs to the connection. The three
    // persons get the numbers 1, 2 and 3.
    server.run("SET @n = 0; UPDATE person SET pid = (@n := @n + 1) LIMIT 3");
    // The surname holds a bar, quotes, a backslash and a line break, characters that could upset a
    // transfer as text. The comparison in HEX further down proves that the bytes arrive unchanged.
    server.run("UPDATE person SET sex = 'x', lname = 'ก|\"ข\"\\\\\\r\\nค' WHERE pid IN ('1', '2', '3')");
    // Person 3 now exists twice in the centre but must give one saved result.
    server.run("INSERT INTO person SELECT * FROM person WHERE pid = '3'");
    open_for_all_years();
    tick_only({"PERSON"});
    click("save");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(StartsWith("ยังไม่มีผลการตรวจสอบ")));
    click_through("check");
    click("save");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("บันทึกผลการตรวจสอบ เพื่อจัดทำรายงานเรียบร้อยแล้ว"));

    const auto results = [&] {
        return server.run(
            "SELECT pid, sex, result, pro_result, errcode, d_process = '2024-11-15 10:30:00' FROM z_err_person");
    };
    const std::string codes = workspace.value("SELECT errcode FROM person WHERE pid = '1'").text();
    // The fields after the number are sex, result, pro_result, the codes, and 1 where d_process
    // equals the test's clock.
    const std::string failed = "|x|0|0|" + codes + "|1";
    EXPECT_THAT(results(), ElementsAre("1" + failed, "2" + failed, "3" + failed));
    EXPECT_THAT(server.run("SELECT DISTINCT HEX(z.lname) = HEX(p.lname) FROM z_err_person z JOIN person p USING (pid)"),
                ElementsAre("1"));
    EXPECT_THAT(server.run("SELECT count(*), sum(descript = 'การมารับบริการ') FROM z_err_t43file"), ElementsAre("52|1"));
    // The backslash makes the underscore literal, as LIKE would otherwise take it for any
    // character. One result table is expected for each line of cur18b, plus z_err_t43file.
    EXPECT_THAT(server.run("SHOW TABLES LIKE 'z\\_%'"), SizeIs(workspace.count("cur18b") + 1));
    // The save must leave no working files in the temp folder.
    EXPECT_TRUE(std::filesystem::is_empty(system_drive() / "temp"));

    // One person is corrected, one exchanges the old fault for another, and one disappears from
    // the centre.
    server.run(R"(
        UPDATE person SET sex = '1' WHERE pid = '1';
        UPDATE person SET sex = '1', typearea = 'x' WHERE pid = '2';
        DELETE FROM person WHERE pid = '3')");
    click_through("check");
    click_through("save");
    const std::string later_codes = workspace.value("SELECT errcode FROM person WHERE pid = '2'").text();
    EXPECT_NE(later_codes, codes);
    // The saved sex stays x for the first two, although the centre now has 1. Person 1 keeps
    // result 0 and the old codes but gets pro_result 1. Person 2 takes over the new codes, and
    // person 3, gone from the centre, keeps the row of the first save.
    EXPECT_THAT(results(), ElementsAre("1|x|0|1|" + codes + "|0", "2|x|0|0|" + later_codes + "|1", "3" + failed));
}

TEST_F(CheckingTheCentre, AFailedSaveNamesItsTableAndWritesNoRow) {
    add_hospital("99001", true);
    open_for_all_years();
    click_through("check");
    click_through("save");
    // Two characters are too few for a code such as SER9201, so writing SERVICE must fail.
    server.run(
        "DELETE FROM z_err_person; DELETE FROM z_err_service; ALTER TABLE z_err_service MODIFY errcode varchar(2)");
    click("save");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(StartsWith("ทำงานกับแฟ้ม SERVICE ไม่สำเร็จ")));
    // PERSON comes before SERVICE in the list, yet no row of it may remain: a save goes through as
    // a whole or not at all.
    EXPECT_THAT(server.run("SELECT pid FROM z_err_person"), IsEmpty());

    server.run("ALTER TABLE z_err_service MODIFY errcode varchar(250)");
    MysqlConnection other_save(server.settings());
    // A temporary table belongs to its own connection, so one of this name held by another session
    // must not disturb the save.
    other_save.execute("CREATE TEMPORARY TABLE z_tmp_err_person LIKE z_err_person");
    click_through("save");
    EXPECT_THAT(server.run("SELECT pid FROM z_err_person"), Not(IsEmpty()));

    server.restart();
    click("save");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(platform_texts::mysql_connection_lost));
    // The results outlive the lost connection, and after a new login they can be saved without a
    // second check.
    click_through("connect");
    click_through("save");
}

TEST_F(CheckingTheCentre, ChecksWhatTheCentreHoldsAndNamesTheTablesThatItLacks) {
    add_hospital("99001", true);
    server.run("RENAME TABLE person TO person_old; DROP TABLE service; DROP TABLE epi");
    open_for_all_years();
    const auto lacking = [](std::string_view tables) {
        return fmt::format(
            "รวบรวมข้อมูลเสร็จเรียบร้อย\nใช้เวลาประมวลผล : 0 นาที 0 วินาที\n"
            "ไม่พบแฟ้ม {} ในฐานข้อมูล จึงไม่ได้รวบรวมข้อมูลของแฟ้มเหล่านี้",
            tables);
    };
    click("check");
    // The missing tables are named in the order of the list, and the check still completes for the
    // others.
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(lacking("PERSON, SERVICE, EPI")));
    EXPECT_EQ(listed("PERSON", "rec_all, rec_new, pcent"), "0|0|0");
    EXPECT_EQ(listed("EPI", "rec_all, rec_new, pcent"), "0|0|0");
    EXPECT_THAT(lines("SELECT tabname FROM cur18b WHERE rec_new > 0"), Contains("DIAGNOSIS_OPD"));

    // The visits of the diagnoses, and their persons, are asked for where the centre lacks them.
    tick_only({"DIAGNOSIS_OPD"});
    click("check");
    // Here the order is that of the search: the diagnoses ask for their visits first, and then for
    // the persons.
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(lacking("SERVICE, PERSON")));
    click_through("save");
    EXPECT_THAT(server.run("SELECT DISTINCT result FROM z_err_diagnosis_opd"), ElementsAre("0"));
    // ANC is no longer ticked, but its rows from the first check are still saved. Tables that the
    // centre lacks get no result table.
    EXPECT_THAT(server.run("SHOW TABLES LIKE 'z\\_err\\_%'"),
                AllOf(Contains("z_err_anc"), Not(Contains("z_err_person")), Not(Contains("z_err_service")),
                      Not(Contains("z_err_epi"))));
}

TEST_F(CheckingTheCentre, ADoubtfulCitizenNumberFailsAndIsNotCaptionedAsPassing) {
    add_hospital("99001");
    // The last digit is wrong. Weights 13 down to 2 on the first twelve digits add up to 352, a
    // multiple of 11, and 11 - 0 = 11 gives the check digit 1, so the number would have to end in
    // 1 and not 3.
    server.run("UPDATE person SET cid = '1234567890123' WHERE nation = '099' ORDER BY pid LIMIT 1");
    open_for_all_years();
    click_through("check");
    EXPECT_THAT(lines("SELECT result, pro_result, errcode FROM person WHERE errcode <> ''"),
                ElementsAre("0|0|,CIDCHK"));
    EXPECT_EQ(listed("PERSON", "rec_new"), "1");
    click_cell("tables", line_of("PERSON"), 1);
    // ผ่าน means "pass". Neither the rule's line nor the advice may contain it when the row has
    // failed.
    EXPECT_THAT(shown("rules"),
                ElementsAre(AllOf(HasSubstr("CIDCHK|เลขที่บัตรประชาชน (CID) ว่างหรือไม่ถูกต้อง"), Not(HasSubstr("ผ่าน")))));
    EXPECT_THAT(text("howedit"), AllOf(StartsWith("เทียบเลขประชาชน"), Not(HasSubstr("ผ่าน"))));
}

TEST_F(CheckingTheCentre, AFailedCollectionLeavesNoResultsToSave) {
    add_hospital("99001", true);
    open_for_all_years();
    click_through("check");
    EXPECT_THAT(shown("rules"), Not(IsEmpty()));
    // Without this column the collection breaks off at ANC, after an earlier check has already
    // left results on the screen.
    server.run("ALTER TABLE anc DROP date_serv");
    click("check");
    click("save");
    // The second message shows that save finds nothing to write: the failed check has also
    // discarded the results of the one before.
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(StartsWith("ทำงานกับแฟ้ม ANC ไม่สำเร็จ"), StartsWith("ยังไม่มีผลการตรวจสอบ")));
    EXPECT_EQ(listed("PERSON", "rec_all, rec_new"), "0|0");
    EXPECT_THAT(shown("rules"), IsEmpty());

    server.run("ALTER TABLE anc ADD date_serv date");
    click_through("check");
    // A failed Connect shows its own advice beside no results of the connection before.
    click_cell("tables", line_of("PERSON"), 1);
    // Makes sure that advice is on the screen, so that its absence after the failed connect means
    // something.
    EXPECT_NE(text("howedit"), "");
    // Nothing is expected to answer on port 1, so the connect fails before any login.
    type("port", "1");
    click("connect");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(::velmar::datacentre::texts::cannot_connect.text));
    EXPECT_THAT(shown("tables"), Each(EndsWith("|0|0|0.00")));
    EXPECT_THAT(shown("rules"), IsEmpty());
    EXPECT_EQ(text("howedit"), "");
    look("59_hdc_check-failed-connect");
    // Puts the right port back.
    type_login();
    click_through("connect");
    click_through("check");
    // So also where the server lets it in and its list of units can't be read.
    click_cell("tables", line_of("PERSON"), 1);
    server.run("RENAME TABLE chospital TO chospital_away");
    click("connect");
    // The name is restored before the expectations, so the steps that follow find the server
    // complete.
    server.run("RENAME TABLE chospital_away TO chospital");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(StartsWith("ทำงานกับแฟ้ม CHOSPITAL ไม่สำเร็จ")));
    EXPECT_THAT(shown("tables"), Each(EndsWith("|0|0|0.00")));
    EXPECT_EQ(text("howedit"), "");
    type_login();
    click_through("connect");
    click_through("check");

    // The restart cuts the connection the screen still holds. A check in that state clears the
    // counts and rules, whereas a failed save in the test above keeps its results.
    server.restart();
    click("check");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(platform_texts::mysql_connection_lost));
    EXPECT_THAT(shown("tables"), Each(EndsWith("|0|0|0.00")));
    EXPECT_THAT(shown("rules"), IsEmpty());

    // A connection lost as it is made again leaves none, and the collection that follows fails without one.
    click_through("connect");
    click_through("check");
    server.stop();
    click("connect");
    click("check");
    // The failed connect shows a message of its own as well, so the text is looked for among
    // several.
    EXPECT_THAT(dialogs.take_texts(), Contains(::velmar::datacentre::texts::not_connected.text));
    EXPECT_THAT(shown("tables"), Each(EndsWith("|0|0|0.00")));
    EXPECT_THAT(shown("rules"), IsEmpty());
}

}  // namespace
}  // namespace velmar::test
