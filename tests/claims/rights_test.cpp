/*
 * Tests the screens that deal with patients' rights. RightsCheck queues answers on a fake rights
 * service and reads the labels, printouts and DBF files that result, for one person as well as for
 * a batch. MemberFiles merges the member files of three funds, OFC, LGO and SSS, into the table
 * ins_pt and checks which row wins. Service answers are used up in the order they were queued, so
 * that order has to match the requests.
 */
#include "claims/texts.h"
#include "core/remote_texts.h"
#include "platform/thai_code_page.h"
#include "samples/claims.h"
#include "support/program/rights_server.h"
#include "support/screens/screen_test.h"
#include "support/table_files.h"

namespace velmar::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class RightsCheck : public ScreenTest {
protected:
    // Types the user and token each time, so a test varies only the citizen number.
    void check(std::string_view citizen) {
        type("user", "3100000000001");
        type("token", "secret");
        type("citizen", citizen);
        click("check");
    }

    RightsServer server{context};
};

TEST_F(RightsCheck, ShowsPrintsAndRemembersTheAnswer) {
    // The start date has 00 for month and day, which the screen shows as 01/01/2567. The death
    // date is given in the common era, and 2019 becomes 2562.
    server.answer("searchCurrentByPID",
                  {"<person_id>1234567890121</person_id><fname>สมชาย</fname><lname>ใจดี</lname><cardid>R89001</cardid>"
                   "<maininscl>UCS</maininscl><maininscl_name>สิทธิหลักประกันสุขภาพ</maininscl_name>"
                   "<hmain>99001</hmain><hmain_name>รพ.ตัวอย่าง</hmain_name>"
                   "<startdate>25670000</startdate><deathDate>2019-12-31T00:00:00</deathDate>"});
    open("00_Lumant_pid");
    // One digit short of 13. The first request checked below is already that of the full number,
    // so this one was stopped before sending.
    check("123456789012");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(claims::texts::short_citizen_number.text));
    check("1234567890121");
    EXPECT_THAT(server.requests().at(0).body,
                HasSubstr(R"("urn:token"><soapenv:Header/><soapenv:Body><rig:searchCurrentByPID><user_person_id>)"
                          "3100000000001</user_person_id><smctoken>secret</smctoken><person_id>1234567890121<"));
    EXPECT_EQ(server.requests().at(0).target, "/Tessktokenp1/TesskTokenP1?WSDL");
    look("rights-check");
    click("exit");

    // Opened anew without a check: the token and the whole last answer must come back from what
    // was stored.
    open("00_Lumant_pid");
    EXPECT_EQ(text("token"), "secret");
    // The answer has no hsub, so that label holds just its separator " : " between the two other
    // texts.
    EXPECT_EQ(text("la_maininscl") + text("la_hsub") + text("la_startdate"), "UCS : สิทธิหลักประกันสุขภาพ : 01/01/2567");
    EXPECT_EQ(text("la_status"), "สถานะตาย จำหน่ายโดย สนบท. ( ณ 2562-12-31)");
    click("print");
    EXPECT_THAT(printed_text(), HasSubstr("2562-12-31"));
}

TEST_F(RightsCheck, ALongValueGetsTheLinesThatItNeeds) {
    std::string name;
    // Repeats the phrase until it has at least 150 characters, too long for one line of a label.
    while (length(name) < 150) {
        name += "สิทธิประกันสังคม ";
    }
    std::string answer = "<maininscl>SSS</maininscl><deathDate>2019-12-31T00:00:00</deathDate>";
    for (const char* field : {"maininscl_name", "subinscl_name", "hmain_name", "hsub_name", "fname"}) {
        answer += fmt::format("<{0}>{1}</{0}>", field, name);
    }
    server.answer("searchCurrentByPID", {answer});
    open("00_Lumant_pid");
    check("1234567890121");
    look("rights-check-long");

    for (const char* value : {"la_maininscl", "la_subinscl", "la_hmain", "la_hsub", "la_flname", "la_status"}) {
        const QWidget& label = control(value);
        // A label lower than the height its width requires would cut off the last lines.
        EXPECT_GE(label.height(), label.heightForWidth(label.width())) << value;
    }
    EXPECT_GT(control("la_hmain").height(), 2 * control("la_cardid").height());
    // Grown for them, the screen stays on the display with its buttons.
    const QRect display = screen().screen()->availableGeometry();
    EXPECT_TRUE(display.contains(screen().frameGeometry()));
    for (const char* button : {"print", "exit"}) {
        const QWidget& shown = control(button);
        // A control's position is relative to its parent and must be turned into screen
        // coordinates before it is compared with the display.
        EXPECT_TRUE(display.contains(QRect(shown.mapToGlobal(QPoint()), shown.size()))) << button;
    }
}

// The same screen is used for three answers in turn, so remains of one would show up in the next.
TEST_F(RightsCheck, OnlyAnAnswerAboutALivingPersonReadsNormal) {
    open("00_Lumant_pid");
    server.answer("searchCurrentByPID", {"<fname>สมศรี</fname>"});
    check("1234567890121");
    EXPECT_EQ(text("la_status"), "ปกติ");
    server.reply("down", 503);
    check("1234567890122");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(remote_texts::rights_error_status(503)));
    // After the failed request the earlier person's name must not stand beside the new number.
    EXPECT_EQ(text("la_flname") + text("la_status"), "");
    server.answer("searchCurrentByPID", {"<person_id>1234567890122</person_id><ws_status>refused</ws_status>"});
    check("1234567890122");
    EXPECT_EQ(text("la_status"), claims::texts::no_rights_data);
}

TEST_F(RightsCheck, TheBatchStopsWhereTheServiceStopsAnswering) {
    // One row for each queued answer, all with the same old values, so that a change can be traced
    // to its answer.
    make_dbf(folder / "pop.dbf", "pid C(13), hmain_op C(5), hospsub C(5), inscl C(2), expdate C(10), status_reg C(1)",
             {"1|99001|old|71|x|1", "2||old|71|x|1", "3|99001|old|71|x|1"});
    server.answer("seacrhByPidsAndDate", {"<wsStatus>WS001</wsStatus><hmainOp>99001</hmainOp><hsub>99002</hsub>"
                                          "<subinscl>89</subinscl><expdate>25701231</expdate>"});
    server.answer("seacrhByPidsAndDate", {"<wsStatus>WS002</wsStatus>"});
    server.answer("seacrhByPidsAndDate", {"<wsStatus>WS007</wsStatus>"});
    dialogs.paths = {folder / "pop.dbf", folder / "new.dbf"};
    shell.open("rights_recheck");
    EXPECT_THAT(server.requests().at(0).body,
                HasSubstr("<date>2014-11-05</date><pid>1</pid></pids>\r<userName>batch</userName>"
                          "<password>batch-password</password>"));
    // WS001 brings new values into row 1, WS002 only sets status_reg of row 2 to 0, and WS007 ends
    // the run with row 3 as it was. The first entry is the header.
    EXPECT_THAT(read_dbf(folder / "new.dbf"),
                ElementsAre(testing::_, "1|99001|99002|89|25701231|1", "2||old|71|x|0", "3|99001|old|71|x|1"));
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("2 รายการแรก")));

    // The password written in the clear is kept protected from the first run on.
    const std::string settings = read_file(context.dfPath.file("services.ini"));
    EXPECT_THAT(settings, AllOf(HasSubstr("RIGHTS_PASSWORD={protected}"), Not(HasSubstr("batch-password"))));
    // The second run must turn the protected entry back into the password for the request, and
    // must leave the settings file byte for byte the same.
    server.answer("seacrhByPidsAndDate", {"<wsStatus>WS007</wsStatus>"});
    dialogs.paths = {folder / "pop.dbf", folder / "new.dbf"};
    shell.open("rights_recheck");
    EXPECT_THAT(server.requests().back().body, HasSubstr("<password>batch-password</password>"));
    EXPECT_EQ(read_file(context.dfPath.file("services.ini")), settings);
}

class MemberFiles : public ScreenTest {
protected:
    MemberFiles() { open("q29_importins"); }

    /// Gives the number of rows added.
    std::string merge(const std::string& fund) {
        dialogs.paths = {file};
        click("choose_" + fund);
        click("merge_" + fund);
        return text("added");
    }

    /// A row is pid|name|dateexp|lastupd.
    void make_members(const Strings& rows) const {
        Strings whole;
        std::ranges::transform(rows, std::back_inserter(whole), [](const std::string& row) {
            return row + "|H1|นางสาวยศยาวมาก|19800101|2|20200102030405|||";
        });
        make_dbf(file,
                 "pid C(13), name C(60), dateexp D, lastupd T, hn C(9), kumnum C(20), dob D, sex C(1), regdatetim T, "
                 "dateeff D, cspid C(13), csname C(9)",
                 whole);
    }

    const Path file = folder / "members.dat";
};

TEST_F(MemberFiles, OnlyANewerRowReplacesTheStoredOne) {
    // OFC goes by dateexp: the third row is later and replaces the first, the fourth is equal and
    // does not. LGO goes by lastupd: 11:00 is older than 12:00, so the first row stays.
    make_members({"2|เก่า  สกุล ยาว|20240101|20240101120000", "1|คำเดียว||20240101120000",
                  "2|ใหม่ ก|20250101|20240101110000", "2|เท่ากัน ก|20250101|20240101110000"});
    // Two people are added for each fund; a replacement is not counted.
    EXPECT_EQ(merge("OFC"), "2");
    EXPECT_EQ(merge("LGO"), "2");
    EXPECT_THAT(lines("SELECT cid, maininscl, fname, lname, lastupd FROM ins_pt"),
                ElementsAre("2|OFC|ใหม่|ก|", "1|OFC|คำเดียว||", "2|LGO|เก่า|สกุล ยาว|20240101120000",
                            "1|LGO|คำเดียว||20240101120000"));
    // The title is cut to 10 characters, and the registration date loses its time.
    EXPECT_THAT(lines("SELECT DISTINCT title, regdate, d_update FROM ins_pt"),
                ElementsAre("นางสาวยศยา|20200102|20241115103000"));

    // For OFC, row 2 has an equal dateexp and stays, while row 1 had none and is replaced. For
    // LGO, one second more is enough for row 2, and the equal time of row 1 is not.
    make_members({"2|ทีหลัง ก|20250101|20240101120001", "1|ทีหลัง ข|20200101|20240101120000"});
    EXPECT_EQ(merge("OFC") + merge("LGO"), "00");
    EXPECT_THAT(lines("SELECT fname FROM ins_pt"), ElementsAre("ใหม่", "ทีหลัง", "ทีหลัง", "คำเดียว"));
}

TEST_F(MemberFiles, TheSamplesOfAllThreeFundsAreRead) {
    samples::write_ofc_members(file, {.rows = 20});
    merge("OFC");
    samples::write_lgo_members(file, {.rows = 10});
    merge("LGO");
    samples::write_sss_members(file, {.rows = 5});
    // Adds a line with only a number and the old end-of-file mark. The line counts as a member,
    // the mark does not: 5 + 1 = 6.
    write_file(file, read_file(file) + "1234567890121\r\n\x1A");
    EXPECT_EQ(merge("SSS"), "6");
    EXPECT_EQ(text("total"), "36");
    // The 36 rows come down to 21 different people, the 20 of OFC and the bare number, which
    // requires that all three readers give the same person the same values.
    EXPECT_EQ(workspace.value(
                  "SELECT count(*) FROM (SELECT DISTINCT cid, title, fname, lname, birthdate, expdate FROM ins_pt)"),
              Value(21));
    // Row 30 is the first one of SSS, after 20 from OFC and 10 from LGO.
    EXPECT_THAT(shown("rights").at(30), testing::EndsWith("|SSS||30/09/2567"));
    look("member-files");
    press(Qt::Key_Escape);
    // Once the screen is closed, the comparison setting must be exact.
    EXPECT_EQ(context.comparison, Comparison::exact);
}

TEST_F(MemberFiles, AWrongFileIsNamedAndChoosesNothing) {
    samples::write_ofc_members(file, {.rows = 2});
    merge("LGO");
    // Each wrong file gives two texts: one for the choice, here naming a field it lacks, and one
    // because the merge then has no file.
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("lastupd"), "ให้เลือกแฟ้มก่อน"));
    write_file(file, "not a member file\r\n");
    merge("SSS");
    merge("OFC");
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(claims::texts::no_member_lines, "ให้เลือกแฟ้มก่อน", HasSubstr("members.dat"), "ให้เลือกแฟ้มก่อน"));
    EXPECT_EQ(text("total"), "0");
}

}  // namespace
}  // namespace velmar::test
