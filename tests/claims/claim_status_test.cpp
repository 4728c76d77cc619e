/*
 * Checks hospital stays and visits against a claims service, played by a local HTTPS server that
 * returns prepared lines. The fixture writes the service's address and hash texts into the
 * settings; a test then fills a working table, opens a screen, queues a reply and clicks check.
 * The answers are written into the working table's extra columns, and the summary, days and rows
 * grids are read from there. A reply has to be queued before the click that sends the request.
 */
#include "claims/texts.h"
#include "core/settings.h"
#include "platform/digest.h"
#include "samples/members.h"
#include "support/http_server.h"
#include "support/screens/screen_test.h"
#include "support/table_files.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::StartsWith;

class ClaimStatus : public ScreenTest {
protected:
    ClaimStatus() {
        // Keeps files under the state directory inside the test's own folder.
        setenv("XDG_STATE_HOME", folder.path().c_str(), 1);
        write_settings(context.dfPath.file("services.ini"),
                       {"CLAIM_HOST=" + server.url(), "HASH_TEXT1=first-text", "HASH_TEXT2=last"});
        context.trusted_certificate = server.certificate();
    }
    // The environment belongs to the whole process, so a later test would otherwise still see this
    // test's folder.
    ~ClaimStatus() override { unsetenv("XDG_STATE_HOME"); }

    // Adds the columns that a check fills in to the fields given. The rows supply only their own
    // fields, in the order of `fields`, so no claim has been recorded at the start.
    void make_working_table(const char* name, const std::string& fields, const Strings& rows) {
        make_table(name, fields + ", checked N(1), result N(1), errcode C(250), d_process T, sourcefile C(30)", {});
        add_rows(workspace, name, join(names_of(parse_fields(fields)), "|"), rows);
    }

    // As a member it is built before the constructor's body runs, which needs its address and
    // certificate.
    HttpServer server{Scheme::https};
};

TEST_F(ClaimStatus, AdmissionsTakeTheirNewestClaimAndFallIntoBands) {
    make_working_table(
        "admission", "hospcode C(5), an C(9), instype C(4), datetime_disch C(14)",
        {"99004|1|0100|20240101120000", "99004|2|0100|20240101", "99004|3|0100|20240101", "99004|4|0100|20240101",
         "99004||0100|20240301", "99005|6|1100|20230101", "99004|7|none|20240101"});
    // Stays 1 to 4 end on 20240101 and are claimed 30, 31, 90 and 91 days later, one in each band.
    // Stay 1 comes twice, the newer line with a space before its number, and the last line is no
    // claim at all.
    server.reply(
        "99004|1|1|old|20240101|UCS\r\n99004| 1|2||20240131|OFC\r\n99004|2|x|562|20240201|UCS|more\r\n"
        "99004|3|1||20240331|UCS\r\n99004|4|1||20240401|UCS\r\n99004|7|1\r\n<html>no claim</html>");
    open("60_Brevonsend");
    EXPECT_EQ(text("first_day"), "01/01/2023");
    EXPECT_THAT(shown("summary"), ElementsAre(EndsWith("|5|0|0|0"), EndsWith("|1|0|0|0")));
    click("check");
    // The months come from this unit's own rows: 2024 + 543 gives 256701, while the 2023 stay
    // belongs to 99005. The hash covers both secret texts, the unit, the month and the day
    // 20241115.
    EXPECT_EQ(server.requests().at(0).target,
              "/mis_ora/ip_claim_hos_dhash.php?hcode=99004&month=256701&month2=20240301&hhhcode=" +
                  upper(sha1_hex("first-text99004last25670120241115")));
    // Stay 1 takes the date and right of its newer line, and the error "old" is gone with the
    // older one.
    EXPECT_THAT(
        lines("SELECT checked, result, errcode, d_process, sourcefile FROM admission WHERE an IN ('1', '2', '7', '')"),
        ElementsAre("1|2||20240131000000|OFC", "1|0|562|20240201000000|UCS", "0|0|||", "1|1|||"));
    const Strings summary = shown("summary");
    EXPECT_THAT(summary, ElementsAre(EndsWith("|5|4|1|1"), EndsWith("|1|0|0|1")));
    EXPECT_THAT(shown("days"), ElementsAre(EndsWith("|1|1|1|1"), EndsWith("|0|0|0|0")));
    // Column 4 is the third band, which holds the stay claimed after 90 days.
    click_cell("days", 0, 4);
    EXPECT_THAT(shown("rows"), ElementsAre(StartsWith("99004|3|")));
    click_cell("summary", 0, 3);
    look("claim-status");
    dialogs.paths = {folder / "summary.xls"};
    click("summary_excel");
    EXPECT_EQ(read_xls(folder / "summary.xls").front(), "instype|name1|cnt|sended|err|nonsend|name2");

    // A failed request must not wipe out the earlier result: the summary stays the same and five
    // rows are still marked as checked.
    server.reply("busy", 500);
    click("check");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("500")));
    EXPECT_EQ(shown("summary"), summary);
    EXPECT_EQ(workspace.count("admission", "checked = 1"), 5);
}

TEST_F(ClaimStatus, VisitsMatchByPersonAndDay) {
    make_working_table("service", "hospcode C(5), cid C(13), date_serv C(8), instype C(4), typeout C(1)",
                       {"99001|A|20120701|0100|1", "99001|A|20120802|0100|1", "99001|B|20120701|0100|2"});
    // The service day comes in the Buddhist era: 25550701 is 20120701. It fits A's first visit but
    // not that of 20120802.
    server.reply("99001|h|1||20120702|A|25550701|UCS\n99001|h|1||20120702|B|25550701|UCS\n");
    open("60_Brevonsend_op");
    click("check");
    EXPECT_THAT(server.requests().at(0).target,
                StartsWith("/mis_ora/ip_claim_hos_d3.php?per_type=op&hcode=99001&month=255507&month2=255508&hhhcode="));
    // B, with typeout 2, is left out of the summary but counted in the days grid below.
    EXPECT_THAT(shown("summary"), ElementsAre(EndsWith("|2|1|0|1")));
    EXPECT_THAT(shown("days"), ElementsAre(EndsWith("|2|0|0|0")));

    workspace.execute("UPDATE service SET hospcode = '99005'");
    click("check");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(claims::texts::zone_not_served("99005")));
    // Still one request, so the zone is checked before anything is sent.
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST_F(ClaimStatus, TheImportScreenHandsItsTablesOnForAUnitOfAServedZone) {
    samples::Members members{"Struc43_23", "st23_"};
    // One set of values serves all three tables, which ties the person, the visit and the stay
    // together.
    const samples::Cells stay{{"hospcode", "99001"},
                              {"pid", "1"},
                              {"seq", "1"},
                              {"an", "A1"},
                              {"cid", "C1"},
                              {"instype", "0100"},
                              {"date_serv", "20241001"},
                              {"datetime_disch", "20241003120000"}};
    for (const char* table : {"person", "service", "admission"}) {
        members.add(table, stay);
    }
    members.write(folder / "f43.zip");
    open("58_1_import_all");
    dialogs.paths = {folder / "f43.zip"};
    click("choose_zip");
    click("import");

    for (const auto& [button, claim] :
         {std::pair{"claims_ipd", "99001|A1|1||20241201|UCS"}, {"claims_opd", "99001|h|1||20241201|C1|25671001|UCS"}}) {
        click(button);
        server.reply(claim);
        click("check");
        EXPECT_THAT(shown("summary"), ElementsAre(EndsWith("|1|1|0|0"))) << button;
        // Returns to the import screen, where the next button is.
        press(Qt::Key_Escape);
    }
    // UNION ALL keeps both rows; a plain UNION would fold the two equal values into one.
    EXPECT_THAT(lines("SELECT sourcefile FROM admission UNION ALL SELECT sourcefile FROM service"),
                ElementsAre("UCS", "UCS"));
}

}  // namespace
}  // namespace velmar::test
