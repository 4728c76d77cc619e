/*
 * Drives the collecting screen against a test database server and checks what reaches its grids,
 * the exported zip packages and the SQLite store of sent rows. A test puts rows into the server,
 * connects, collects and then exports; a later collection is compared with what earlier exports
 * have stored. Answers and folders for the dialogs are queued before the click that asks for them.
 * Dates on the screen are in the Buddhist era, 543 years ahead, so 2567 is 2024, while the server
 * and the store hold Gregorian dates. The expected values take the present to be 2024-11-15
 * 10:30:00.
 */
#include "datacentre/centre_fixture.h"
#include "platform/texts.h"
#include "store_export/texts.h"
#include "support/archives.h"
#include "support/command.h"

namespace velmar::test {
namespace {

using namespace testing;

class Collecting : public CentreTest {
protected:
    /// Gives the package.
    Path export_rows(Answer only_new) {
        // Yes limits the package to rows not sent before, no sends everything collected. The new
        // package is taken as the last file of the folder, so its name must come after those of
        // earlier packages, as 20241115103001 does after 20241115103000.
        dialogs.answers = {only_new};
        dialogs.paths = {packages.path()};
        click_through("export");
        return files_in(packages.path()).back();
    }

    Strings stored(std::string_view query) {
        return stored_lines(context.dfPath.path() / "DATA43_61/SSJ_99000/data_99000.sqlite", query);
    }

    // Line ends become plain newlines first, so that no carriage return stays on the last field of
    // a compared line.
    static Strings member(const Path& package, const std::string& name) {
        return lines_of(replace_all(unzip(package, name), "\r\n", "\n"));
    }

    /// Of 99001, today: a visit each of the persons 1 and 2, and a card of person 3. No person was updated today.
    void add_todays_visits() {
        // Person 1 of 99002 shares a pid with a visitor of 99001 and must not be collected with
        // that visit, so a lookup by pid alone would show up as a wrong PERSON count.
        list_two_hospitals();
        server.run(R"(
            INSERT INTO person (hospcode, pid, name, d_update) VALUES ('99001', '1', 'หนึ่ง', '2020-01-01'),
                ('99001', '2', 'สอง', '2020-01-01'), ('99001', '3', 'สาม', '2020-01-01'), ('99002', '1', 'อื่น', '2020-01-01');
            INSERT INTO service (hospcode, pid, seq, date_serv) VALUES
                ('99001', '1', '10', '2024-11-15'), ('99001', '2', '20', '2024-11-15');
            INSERT INTO card (hospcode, pid, instype_new, d_update) VALUES ('99001', '3', '0100', '2024-11-15 23:59:59'))");
    }

    TemporaryFolder packages;
};

TEST_F(Collecting, ExportsWhatTheUnitSentAndThenFindsNothingNew) {
    add_hospital("99001");
    open_and_connect("58_import_hdc");
    click("by_update");
    // The wide period takes in all that the hospital's data holds, so the package can be compared
    // with the whole of sample.zip.
    set_period("01/01/2500", "31/12/2567");
    click("collect");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("รวบรวมข้อมูลเสร็จเรียบร้อย\nใช้เวลาประมวลผล : 0 นาที 0 วินาที"));
    const Path package = export_rows(Answer::no);
    EXPECT_EQ(package.filename(), "F43_99000_20241115103000.zip");
    EXPECT_THAT(unzip_names(package), SizeIs(Gt(40)));
    for (const char* name : {"PERSON.txt", "DIAGNOSIS_OPD.txt", "ANC.txt", "DIAGNOSIS_IPD.txt"}) {
        // The order of rows within a member is not part of the expectation, only their content.
        EXPECT_THAT(member(package, name), UnorderedElementsAreArray(member(folder / "sample.zip", name)));
    }

    click_through("collect");
    // The period is unchanged, so the same rows are found again, but all of them are in the store
    // of the first export: rec_all stays above 400 and rec_new adds up to 0.
    EXPECT_THAT(lines("SELECT sum(rec_all) > 400, sum(rec_new) FROM cur18b"), ElementsAre("1|0"));
    // Headers alone send nothing: no package, and the user is told.
    dialogs.answers = {Answer::yes};
    dialogs.paths = {packages.path()};
    click("export");
    EXPECT_EQ(dialogs.take_texts().back(), store_export::texts::nothing_left_to_send.text);
    EXPECT_THAT(files_in(packages.path()), ElementsAre(package));

    add_hospital("99002");
    click("exit");
    open_and_connect("58_import_hdc");
    set_period("01/10/2566", "30/09/2567");
    click_through("collect");
    click_cell("tables", line_of("SERVICE"));
    // The rows listed are those of 99002, whose data came after the package was written.
    EXPECT_THAT(shown("rows"), AllOf(Not(IsEmpty()), Each(StartsWith("99002|"))));
    look("58_import_hdc");
}

TEST_F(Collecting, TakesThePeriodByItsBasisWithTheWholeLastDay) {
    list_two_hospitals();
    // By service date, 23:59:59 today is in and 00:00:00 tomorrow is out, so the end of the period
    // covers its whole day. By update, "late today" drops out because it was updated on the 16th,
    // and "corrected" comes in. "too old" was updated on the same day as "corrected", but its
    // service lies an hour before 2015-10-01.
    server.run(R"(INSERT INTO accident (hospcode, pid, seq, datetime_serv, d_update) VALUES
        ('99001', '1', 'late today', '2024-11-15 23:59:59', '2024-11-16 00:00:00'),
        ('99001', '1', 'tomorrow', '2024-11-16 00:00:00', '2024-11-16 00:00:00'),
        ('99002', '1', 'corrected', '2015-10-01 00:00:00', '2024-11-15 18:00:00'),
        ('99002', '1', 'too old', '2015-09-30 23:00:00', '2024-11-15 18:00:00'),
        ('98001', '1', 'not chosen', '2024-11-15 08:00:00', '2024-11-15 08:00:00'))");
    open_and_connect("58_import_hdc");
    click_through("collect");
    EXPECT_THAT(lines("SELECT seq FROM x_accident"), ElementsAre("late today"));
    // PERSON is marked for sending along with the table that has rows, even when no person was
    // found.
    EXPECT_THAT(lines("SELECT tabname FROM cur18b WHERE send = 1"), ElementsAre("PERSON", "ACCIDENT"));
    click("by_update");
    // The second click shows that the choice stays on when it is clicked again, as the result is
    // still the one by update.
    click("by_update");
    click_through("collect");
    EXPECT_THAT(lines("SELECT seq FROM x_accident"), ElementsAre("corrected"));
}

TEST_F(Collecting, SendsThePersonsOfNewRowsAndLogsTheCollectionsOwnFigures) {
    add_todays_visits();
    open_and_connect("58_import_hdc");
    click_through("collect");
    // The two visits bring in persons 1 and 2 although neither was updated today; the card does
    // not bring in person 3. With one card and two visits this makes the 5 records in 3 files that
    // the history shows below.
    EXPECT_EQ(listed("PERSON", "rec_all, rec_new"), "2|2");
    export_rows(Answer::yes);

    // The new visit belongs to person 2, who was already sent, so that person has to go out again
    // with it. Its complaint holds a field separator, a line break, quotes and a backslash, and is
    // longer than the exported field.
    server.run(R"(INSERT INTO service (hospcode, pid, seq, date_serv, chiefcomp, price, d_update) VALUES
        ('99001', '2', '21', '2024-11-15', CONCAT('ไข้|ไอ\r\n"หวัด"\\', REPEAT('ก', 300)), 120.5, '2024-11-15 09:08:07'))");
    click("exit");
    open_and_connect("58_import_hdc");
    EXPECT_THAT(shown("history"), ElementsAre("15/11/2567 10:30|15/11/2567 - 15/11/2567|3|5|F43_99000_20241115103000"));
    click_through("collect");
    EXPECT_EQ(listed("SERVICE", "rec_all, rec_new"), "3|1");
    // Choosing an earlier export puts its logged figures in the grid, here 2 visits instead of 3.
    // Neither this nor the period typed next may reach the log of the coming export, which must
    // describe the collection itself.
    click_cell("history", 0);
    EXPECT_EQ(listed("SERVICE", "rec_all"), "2");
    set_period("01/01/2560", "02/01/2560");

    const Path package = export_rows(Answer::yes);
    EXPECT_THAT(member(package, "PERSON.txt"), ElementsAre(StartsWith("HOSPCODE|CID|"), StartsWith("99001||2|||สอง|")));
    const Strings visit = split(member(package, "SERVICE.txt").at(1), '|');
    // The indexes below go up to 28, so a short row has to stop the test here.
    ASSERT_EQ(visit.size(), 31U);
    EXPECT_THAT(visit[14], StartsWith("ไข้ ไอ \"หวัด\"\\ก"));
    // The separator and the line break each became one space. The length 199 fits a cut at 200
    // characters made while the line break still counted as two.
    EXPECT_EQ(length(visit[14]), 199U);
    EXPECT_THAT((Strings{visit[4], visit[24], visit[25], visit[28]}),
                ElementsAre("20241115", "", "120.50", "20241115090807"));
    // The record total is 2 persons, 1 card and 3 visits, so 6, although the package holds new
    // rows only. The file name is one second later than the sending time, because the first
    // package already has the name for 10:30:00.
    EXPECT_THAT(stored("SELECT * FROM send_log0 WHERE recid = 2"),
                ElementsAre("2|20241115103000|20241115|20241115|3|6|F43_99000_20241115103001"));
    EXPECT_THAT(stored("SELECT tabname, rec_all FROM send_log WHERE recid = 2"),
                ElementsAre("PERSON|2", "CARD|1", "SERVICE|3"));
    // Visits 10 and 20 are kept once from the first export, and 21 is added to them.
    EXPECT_THAT(stored("SELECT seq FROM r_SERVICE"), ElementsAre("10", "20", "21"));
}

TEST_F(Collecting, NeedsNoMoreStatementsForThousandsOfMissingPersons) {
    add_todays_visits();
    open_and_connect("58_import_hdc");
    const auto statements_of_collecting = [&] {
        const auto so_far = [&] {
            // The server's counter covers all connections, so only the difference around one
            // collection is of use.
            return std::stoi(split(server.run("SHOW GLOBAL STATUS LIKE 'Com_stmt_execute'").at(0), '|')[1]);
        };
        const int before = so_far();
        click_through("collect");
        return so_far() - before;
    };
    const int for_two = statements_of_collecting();
    // The sequences give 3,000 new persons, 100 to 3099, and 3,101 vaccinations, 100 to 3200, of
    // which the last 101 have no person. PERSON thus comes to 2 + 3,000 = 3,002, and an equal
    // statement count shows that persons are not looked up one by one.
    server.run(R"(
        INSERT INTO person (hospcode, pid) SELECT '99001', seq FROM seq_100_to_3099;
        INSERT INTO epi (hospcode, pid, date_serv) SELECT '99001', seq, '2024-11-15' FROM seq_100_to_3200)");
    EXPECT_EQ(statements_of_collecting(), for_two);
    EXPECT_EQ(listed("PERSON", "rec_all"), "3002");
}

TEST_F(Collecting, LogsNothingUnlessThePackageAndAllItsRecordsAreWritten) {
    add_todays_visits();
    open_and_connect("58_import_hdc");
    // Two refusals are expected in turn: first that tables must be chosen, then that nothing has
    // been collected.
    click("export");
    click("all_tables");
    EXPECT_EQ(listed("ADMISSION", "send"), "0");
    click("export");
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(StartsWith("กรุณาเลือกแฟ้มที่ต้องการส่งก่อน"), StartsWith("ยังไม่มีข้อมูลที่รวบรวมไว้")));

    click_through("collect");
    // One answer for each of the four exports below. The first is cancelled at the question, the
    // second gets no folder, the third a folder that does not exist, and the fourth a usable one.
    dialogs.answers = {Answer::cancel, Answer::yes, Answer::yes, Answer::yes};
    click("export");
    click("export");
    dialogs.paths = {folder / "no such/folder", packages.path()};
    click("export");
    EXPECT_THAT(dialogs.take_texts().back(), StartsWith("ส่งออกข้อมูลไม่สำเร็จ"));
    EXPECT_THAT(stored("SELECT name FROM sqlite_schema"), IsEmpty());

    // A table with the wrong columns makes storing the visits fail after the package could be
    // written. That no other table remains afterwards shows that the whole log entry is undone,
    // not just the part for SERVICE.
    Database(context.dfPath.cut_store("99000"), Access::write).execute("CREATE TABLE r_SERVICE (unusable)");
    click("export");
    EXPECT_THAT(dialogs.take_texts().back(), AllOf(HasSubstr("บันทึกประวัติการส่งออกไม่สำเร็จ"), HasSubstr("SERVICE")));
    EXPECT_THAT(stored("SELECT name FROM sqlite_schema"), ElementsAre("r_SERVICE"));
    EXPECT_THAT(shown("tables"), SizeIs(workspace.count("cur18b")));
}

TEST_F(Collecting, AFailureNamesItsTableAndLeavesNothingToExport) {
    add_todays_visits();
    open_and_connect("58_import_hdc");
    click_through("collect");
    // The period ends before it starts, so collecting is refused before it touches the earlier
    // result, which keeps its 2 visits.
    set_period("16/11/2567", "15/11/2567");
    click("collect");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("วัน")));
    EXPECT_EQ(listed("SERVICE", "rec_all"), "2");

    set_period("15/11/2567", "15/11/2567");
    // Unlike a refused period, a failure in the middle of collecting drops the earlier result too:
    // SERVICE goes back to 0 and there is nothing to export.
    server.run("ALTER TABLE epi DROP date_serv");
    click("collect");
    click("export");
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(StartsWith("ทำงานกับแฟ้ม EPI ไม่สำเร็จ"), StartsWith("ยังไม่มีข้อมูลที่รวบรวมไว้")));
    EXPECT_EQ(listed("SERVICE", "rec_all"), "0");
    server.stop();
    click("collect");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(platform_texts::mysql_connection_lost));
}

TEST_F(Collecting, NamesTheTablesThatTheCentreLacksAndExportsWhatItHas) {
    add_todays_visits();
    server.run("RENAME TABLE person TO person_old; DROP TABLE epi");
    open_and_connect("58_import_hdc");
    click("collect");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("รวบรวมข้อมูลเสร็จเรียบร้อย\nใช้เวลาประมวลผล : 0 นาที 0 วินาที\n"
                                                  "ไม่พบแฟ้ม PERSON, EPI ในฐานข้อมูล จึงไม่ได้รวบรวมข้อมูลของแฟ้มเหล่านี้"));
    // Missing tables do not stop the others. PERSON stays marked with no rows, while EPI has to be
    // marked by hand below to get into the package, where it holds just its header line.
    EXPECT_EQ(listed("SERVICE", "rec_all, rec_new, send"), "2|2|1");
    EXPECT_EQ(listed("CARD", "rec_all, rec_new, send"), "1|1|1");
    EXPECT_EQ(listed("PERSON", "rec_all, rec_new, send"), "0|0|1");
    EXPECT_EQ(listed("EPI", "rec_all, rec_new, send"), "0|0|0");

    click_cell("tables", line_of("EPI"), 4);
    const Path package = export_rows(Answer::yes);
    EXPECT_THAT(unzip_names(package), ElementsAre("PERSON.txt", "CARD.txt", "SERVICE.txt", "EPI.txt"));
    EXPECT_THAT(member(package, "SERVICE.txt"), SizeIs(3));
    EXPECT_THAT(member(package, "EPI.txt"), ElementsAre(StartsWith("HOSPCODE|PID|SEQ|DATE_SERV|")));
    EXPECT_THAT(member(package, "PERSON.txt"), ElementsAre(StartsWith("HOSPCODE|CID|PID|")));
}

TEST_F(Collecting, ShowsALogOfEarlierYearsWhichHasNoFileNames) {
    // This log has no filename column. Opening the screen has to add it, or the last query would
    // fail; the file name is then empty.
    store_table(context.dfPath.cut_store("99000"), "send_log0",
                "recid N(10), datesend T, date_start D, date_end D, num_file N(3), num_rec N(11)",
                {"7|20180102030405|20171201|20171231|2|1500"});
    open("58_import_hdc");
    EXPECT_THAT(shown("history"), ElementsAre("02/01/2561 03:04|01/12/2560 - 31/12/2560|2|1,500|"));
    EXPECT_THAT(stored("SELECT recid, filename FROM send_log0"), ElementsAre("7|"));
}

}  // namespace
}  // namespace velmar::test
