/*
 * Tests the send screens of the 43-file set from the gather, through the check against a web
 * service, to the package. A gather fills the p_ tables in the workspace and lists them in
 * cur2send2, a check marks the rows that the service already holds, and an export writes what is
 * left and marks the period's rows in the store. The service is a local HTTPS server whose replies
 * the tests set beforehand. Most expectations rest on the few rows that the fixture stores, so a
 * change to one of them touches many tests.
 */
#include "core/settings.h"
#include "platform/system.h"
#include "store_export/texts.h"
#include "store_fixture.h"
#include "support/archives.h"
#include "support/command.h"
#include "support/full_disk.h"
#include "support/http_server.h"

namespace velmar::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
namespace texts = store_export::texts;
constexpr Generation f43 = Generation::f43;

class Export43 : public StoreFixture {
protected:
    // Person 1 lives in the area and has visits; 2 has a failed visit; 3 lives in the area; 4 has only a card.
    Export43() {
        // Person 2 was processed in January, outside the period that the screen offers, so only
        // the visit can bring that person in. The second row of person 1 repeats a key and must
        // not be gathered twice.
        put_in_store(f43, "person", "hospcode|pid|name|typearea|d_process",
                     {"99001|1| สมชาย|1|20241110080000", "99001|2|สอง|4|20240101080000", "99001|3|สาม|3|20241110080000",
                      "99001|4|สี่|4|20241110080000", "99001|1|ซ้ำ|1|20241110080000"});
        put_in_store(f43, "card", "hospcode|pid|instype_new", {"99001|1|0100", "99001|4|0100"});
        // The visits differ in their stored result: 1 is still to be sent, 9 has been sent and 0
        // failed. Visit 4 is dated one day before October.
        put_in_store(
            f43, "service", "hospcode|pid|seq|date_serv|result|errcode",
            {"99001|1|1|20241001|1|", "99001|1|12|20241031|1|", "99001|2|3|20241015|0|,X", "99001|1|4|20240930|9|"});
        // The last diagnosis is dated 30 October, but its visit 12 is dated the 31st. It belongs
        // to no visit and is trimmed from the gather.
        put_in_store(f43, "diagnosis_opd", "hospcode|pid|seq|date_serv|diagcode",
                     {"99001|1|1|20241001|J00", "99001|1|12|20241031|I10", "99001|1|12|20241030|E119"});
        write_settings(context.dfPath.file("services.ini"),
                       {"ZONE_HOST=" + server.url(), "HASH_TEXT1=0123456789", "HASH_TEXT2=abcd"});
        // Without this certificate the connection to the test server fails, as the end of
        // OnlyASoundReplyChangesWhatIsSent shows.
        context.trusted_certificate = server.certificate();
    }

    // Dates are typed with Buddhist years: 01102567 is 1 October 2024, since 2567 - 543 = 2024.
    // The messages of the gather are dropped, so that a test sees only what comes after it.
    void gather_october(std::string_view screen_name = "58_send") {
        open(screen_name);
        pick("basis", "วันที่รับบริการ");
        type("first", "01102567");
        type("last", "31102567");
        click("gather");
        dialogs.take_texts();
    }
    Strings listed() { return lines("SELECT tabname, rec_all, Tulk, nots FROM cur2send2 WHERE send = 1"); }
    // The reply has to be set before the click that sends the request. Rows count from 0, so in
    // these tests row 1 is SERVICE. Gives the messages that the check showed.
    Strings check(int row, const std::string& reply, int status = 200) {
        server.reply(reply, status);
        click_cell("tables", row);
        click("check_one");
        return dialogs.take_texts();
    }
    // Rows that a check found at the service no longer have pro_result 0.
    Strings visits_to_send() { return lines("SELECT seq FROM p_service WHERE pro_result = 0"); }

    const Path archive = outbox / "F43_99001_20241115103000.zip";
    HttpServer server{Scheme::https};
};

TEST_F(Export43, GathersByPeriodRowsOptionAndPersonTicks) {
    open("58_send");
    EXPECT_EQ(text("first") + text("last"), "01/11/256715/11/2567");
    const auto gathered_persons = [this] {
        click("gather");
        return join(lines("SELECT pid FROM p_person"), "");
    };

    // The period goes by the processing date at first. Person 2 comes in through a visit processed
    // on 10 November, while 3 and 4 have no visit and stay out.
    EXPECT_EQ(gathered_persons(), "12");
    // The count of DIAGNOSIS_OPD is taken before the trimming: it says 3, but the next line finds
    // two rows.
    EXPECT_THAT(listed(), ElementsAre("PERSON|2|0|0", "CARD|1|0|0", "SERVICE|4|0|0", "DIAGNOSIS_OPD|3|0|0"));
    EXPECT_THAT(lines("SELECT diagcode FROM p_diagnosis_opd"), ElementsAre("J00", "I10"));
    EXPECT_EQ(headings("rows"), "hospcode|pid|name|typearea");

    pick("which_rows", "เฉพาะที่ยังไม่ส่งออก");
    // Person 2 goes, because the only visit failed and does not count as waiting to be sent.
    EXPECT_EQ(gathered_persons(), "1");
    click("residents");
    EXPECT_EQ(gathered_persons(), "13");
    click("residents");
    click("with_services");
    // This tick brings in all four persons, even 4, who has only a card. The visits are still
    // limited to the two with result 1.
    EXPECT_EQ(gathered_persons(), "1234");
    EXPECT_THAT(visits_to_send(), ElementsAre("1", "12"));
    EXPECT_EQ(text("left"), "4");

    // Nothing was stored in that month.
    click("with_services");
    type("first", "01012560");
    type("last", "31012560");
    click("gather");
    EXPECT_THAT(shown("tables"), ElementsAre());
    EXPECT_EQ(text("left"), "0");
    look("58_send_nothing_gathered");
}

TEST_F(Export43, WritesThePackageAndMarksThePeriodOfTheGather) {
    gather_october();
    // The fields are changed after the gather and must have no effect: package and marks still
    // follow the visit dates of October.
    type("first", "01012560");
    pick("basis", "วันที่ประมวลผลข้อมูล");
    press_export();

    EXPECT_EQ(dialogs.take_texts().back(),
              "ส่งออกข้อมูลในรูปแบบ 43 แฟ้ม เก็บไว้ที่ " + to_text(outbox) + "/F43_99001_20241115103000.zip");
    EXPECT_THAT(unzip_names(archive), ElementsAre("PERSON.txt", "SERVICE.txt", "DIAGNOSIS_OPD.txt"));
    // The heading has the columns of the full structure. Those that the stored table lacks come
    // out empty.
    EXPECT_EQ(unzip(archive, "DIAGNOSIS_OPD.txt"),
              "HOSPCODE|PID|SEQ|DATE_SERV|DIAGTYPE|DIAGCODE|CLINIC|PROVIDER|D_UPDATE|CID\r\n"
              "99001|1|1|20241001||J00||||\r\n99001|1|12|20241031||I10||||\r\n");
    EXPECT_THAT(unzip(archive, "PERSON.txt"), HasSubstr("| สมชาย|"));
    // All three diagnoses are marked, also E119, which was trimmed and is not in the package.
    // Persons keep their 1.
    EXPECT_THAT(in_store(f43, "SELECT result FROM s_diagnosis_opd"), ElementsAre("9", "9", "9"));
    EXPECT_THAT(in_store(f43, "SELECT DISTINCT result FROM s_person"), ElementsAre("1"));

    // The first package still has its name, so the second takes the next second, 103001, and does
    // not overwrite it.
    press_export();
    EXPECT_THAT(outbox_names(), ElementsAre("F43_99001_20241115103000.zip", "F43_99001_20241115103001.zip"));
}

TEST_F(Export43, AGatherWithNothingLeftToSendSaysSoAndNoPackageIsWritten) {
    gather_october();
    press_export();
    pick("which_rows", "เฉพาะที่ยังไม่ส่งออก");
    click("gather");
    EXPECT_EQ(dialogs.take_texts().back(), texts::nothing_gathered.text);
    EXPECT_THAT(shown("tables"), ElementsAre());
    // The tables ticked for the first export keep their ticks. Nothing is asked, and no folder picked.
    press_export();
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(texts::nothing_left_to_send.text));
    // The folder that press_export laid ready is still there, so the export stopped before asking
    // for one.
    EXPECT_EQ(dialogs.paths.size(), 1U);
    EXPECT_THAT(outbox_names(), ElementsAre("F43_99001_20241115103000.zip"));

    // In the 21-file set too.
    put_in_store(Generation::f21, "person", "pcucode|cid|name", {"99001|1|หนึ่ง"});
    press(Qt::Key_Escape);
    open("56_send");
    click("gather");
    click("all");
    press_export();
    pick("which_rows", "เฉพาะที่ยังไม่ส่งออก");
    click("gather");
    press_export();
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(texts::nothing_left_to_send.text));
    EXPECT_EQ(outbox_names().size(), 2U);
}

TEST_F(Export43, AFailedExportLeavesNoArchiveAndNoMarks) {
    gather_october();
    // The message is compared only up to the point where the cause begins, as the cause differs
    // between the three failures.
    const auto expect_failure = [this] {
        press_export();
        EXPECT_THAT(dialogs.take_texts().back(), StartsWith(texts::export_failed("")));
        EXPECT_THAT(outbox_names(), ElementsAre());
    };
    {
        const FullDisk disk(200);
        expect_failure();
    }
    {
        Database other_copy(store_file(context, f43, "99001"), Access::write);
        // This takes SQLite's write lock and holds it until the block ends, so the export cannot
        // set its marks.
        other_copy.execute("BEGIN IMMEDIATE");
        expect_failure();
    }
    // std::filesystem::remove throws for a folder that is not empty, so this line also shows that
    // the two failures before it left nothing behind.
    std::filesystem::remove(outbox);
    expect_failure();
    EXPECT_THAT(in_store(f43, "SELECT result FROM s_service"), ElementsAre("1", "1", "0", "9"));
}

TEST_F(Export43, ButtonsPressedTooEarlySaySo) {
    open("58_send");
    dialogs.answers = {Answer::yes};
    click("export");
    click("check_all");
    click("check_one");
    // This ticks the first table. The next export therefore gets past "nothing ticked" and stops
    // because nothing was gathered.
    click_cell("tables", 0, 3);
    click("export");
    context.cf_pcucode = "";
    click("gather");
    clear_mem(context);
    click("gather");
    // Seven messages come from six buttons, since check_all first asks its question and then finds
    // nothing gathered.
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(texts::nothing_ticked.text, texts::confirm_check.text, texts::not_gathered,
                            texts::not_gathered, texts::not_gathered, texts::no_store.text, texts::list_closed));
}

TEST_F(Export43, RowsThatTheServiceHoldsAreLeftOut) {
    gather_october();
    dialogs.answers = {Answer::yes};
    // The replies are used up in the order of the listed tables: PERSON, SERVICE, DIAGNOSIS_OPD.
    // An empty reply is sound and means that the service holds none of the rows.
    server.reply("");
    server.reply("1|1|,Warn\r\n1|12|20241031\r\nwarn\r\n");
    server.reply("1|1|J00|");
    click("check_all");
    look("58_send");

    // The hash covers the first text, the unit, the second text, the table and the day, in this
    // order. Python works it out independently of the code under test.
    const std::string hash = run_python(
        "import hashlib; print(hashlib.sha1(b'012345678999001abcdSERVICE20241115').hexdigest().upper(), end='')");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 3U);
    EXPECT_EQ(
        requests[1].target,
        "/mis_wsx/Velmar_ws_03.php?hcode=99001&daten=date_serv&keychk=PID%7C%7CSEQ&tabname=SERVICE&dstart=20241001&dend=20241031&hhhcode=" +
            hash);
    // Persons have no visit date, so the date field and both ends of the period are sent empty.
    EXPECT_THAT(requests[0].target, HasSubstr("daten=&keychk=PID&tabname=PERSON&dstart=&dend=&"));
    EXPECT_EQ(requests[1].headers.at("content-type"), "text/xml; charset=utf-8");
    // The texts of the hash, written in the clear, are kept protected from their first use on.
    EXPECT_THAT(
        read_file(context.dfPath.file("services.ini")),
        AllOf(HasSubstr("HASH_TEXT1={protected}"), HasSubstr("HASH_TEXT2={protected}"), Not(HasSubstr("0123456789"))));
    // The file holds only the last of the three replies.
    EXPECT_EQ(read_file(system_drive() / "temp/ip_hos.txt"), "1|1|J00|");
    // The last number is what the service lacks: both persons, visit 3, and diagnosis I10.
    EXPECT_THAT(listed(), ElementsAre("PERSON|2|1|2", "SERVICE|3|1|1", "DIAGNOSIS_OPD|3|1|1"));
    // Visit 12 was listed, but one of its diagnoses was not.
    EXPECT_THAT(visits_to_send(), ElementsAre("12", "3"));

    press_export();
    EXPECT_THAT(unzip(archive, "DIAGNOSIS_OPD.txt"), testing::EndsWith("CID\r\n99001|1|12|20241031||I10||||\r\n"));
}

TEST_F(Export43, OnlyASoundReplyChangesWhatIsSent) {
    // These rows take the place of the fixture's visits: one with a full key, one without pid and
    // seq, and one of another unit under the same pid and seq.
    put_in_store(f43, "service", "hospcode|pid|seq|date_serv",
                 {"99001|1|1|20241001", "99001|||20241001", "99002|1|1|20241001"});
    gather_october();

    EXPECT_THAT(check(1, "1|1|\n||", 500), ElementsAre(texts::check_failed("SERVICE", texts::service_refused(500))));
    EXPECT_THAT(check(1, "1|1|", HttpServer::broken_off), ElementsAre(StartsWith(texts::check_failed("SERVICE", ""))));
    // Neither failure may count as a check, so both numbers stay 0.
    EXPECT_EQ(listed()[1], "SERVICE|3|0|0");

    // Neither the row without a key nor the other unit's row is the one that was listed.
    EXPECT_THAT(check(1, "1|1|\n||"), ElementsAre("1|1|\n||"));
    EXPECT_EQ(text("left"), "2");
    EXPECT_THAT(shown("rows"), ElementsAre("99001|||20241001", "99002|1|1|20241001"));

    // A line of this kind spoils the whole reply. The row found by the check before is not kept as
    // found either, and all three go back to be sent.
    check(1, "1|1|\nWarning: no database");
    EXPECT_EQ(visits_to_send().size(), 3U);
    EXPECT_EQ(shown("rows").size(), 3U);

    context.trusted_certificate = "";
    EXPECT_THAT(check(1, "1|1|"), ElementsAre(StartsWith(texts::check_failed("SERVICE", ""))));
}

TEST_F(Export43, TheSingleUnitsScreenSendsNoErrorsAndPassesOverOnlyWhatHasNothingLeft) {
    // The drug's visit is not gathered, so the trimming leaves its table without rows.
    put_in_store(f43, "drug_opd", "hospcode|pid|seq|date_serv|didstd", {"99001|1|99|20241001|X"});
    gather_october("58_send_rw");
    EXPECT_THAT(check(0, "1|\n2|"), ElementsAre());
    // Visit 3 is not in the reply, yet nothing is left in SERVICE below: this screen does not send
    // rows that failed.
    check(1, "1|1|\n1|12|");
    check(2, "1|1|J00|");
    // The drug table has no rows left, so it counts as checked without a request, and the server
    // has still seen only three.
    click_cell("tables", 3);
    click("check_one");
    EXPECT_EQ(server.requests().size(), 3U);
    EXPECT_THAT(listed(), ElementsAre("PERSON|2|1|0", "SERVICE|3|1|0", "DIAGNOSIS_OPD|3|1|1", "DRUG_OPD|1|1|0"));

    press_export();
    // PERSON and DRUG_OPD have nothing left and are passed over. SERVICE would be too, but visit
    // 12 goes along with its diagnosis I10, which the service lacks.
    EXPECT_THAT(unzip_names(archive), ElementsAre("SERVICE.txt", "DIAGNOSIS_OPD.txt"));
    EXPECT_THAT(lines_of(unzip(archive, "SERVICE.txt")),
                ElementsAre(StartsWith("HOSPCODE|"), StartsWith("99001|1||12|")));
    EXPECT_THAT(in_store(f43, "SELECT result FROM s_drug_opd"), ElementsAre("1"));

    // A new gather forgets the checks. With the old package removed its name is free again, and
    // the new one holds the four listed tables and both sound visits.
    click("gather");
    remove_file(archive);
    press_export();
    EXPECT_EQ(unzip_names(archive).size(), 4U);
    EXPECT_EQ(lines_of(unzip(archive, "SERVICE.txt")).size(), 3U);
}

}  // namespace
}  // namespace velmar::test
