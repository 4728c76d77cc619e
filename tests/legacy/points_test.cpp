/*
 * Runs the steps that follow a check on the fixture's 21-file set: the rewriting of verdicts, the
 * question to the rights service about deaths, the points and the archive of runs. Points pass
 * from `build_flow_addon` to `add_on` and on to `point_pp`, so that order is fixed. The archive is
 * a database of its own that `save_data` adds to.
 */
#include "legacy/points.h"

#include "legacy/run_archive.h"
#include "legacy_fixture.h"
#include "support/program/rights_server.h"

namespace velmar::test {
namespace {

using namespace legacy;
using testing::ElementsAre;
using testing::HasSubstr;
using Older = CheckedSet21;

TEST_F(Older, TheRunnerRewritesTheVerdictOfRowsThatHaveNotFailedBefore) {
    workspace.execute("UPDATE service SET errcode = ',OLD' WHERE seq = '10'");
    make_table("flow_op", "errcode C, cscript C, rec_err N", {"R1|chk_pcucode(pcucode)|0", "R2|seq < '11'|0"});
    opf(context, "l_pcucode", folders::lookup);

    // The second run must give the same verdicts: the codes of visit 12 stay `R1,R2,` and are not
    // added again.
    tem_code(workspace, progress);
    tem_code(workspace, progress);

    // A rule states what must hold, so visit 10 passes `seq < '11'` and loses its old code. Visit
    // 11 had `result` 0 from the start and keeps its codes. Visit 12 fails in `pro_result` while
    // `result` stays 1, so a later run still takes it up.
    EXPECT_THAT(lines("SELECT result, pro_result, errcode FROM service"),
                ElementsAre("1|1|", "0|0|,OP1,OP2", "1|0|R1,R2,"));
    EXPECT_THAT(lines("SELECT rec_err FROM flow_op"), ElementsAre("2", "2"));
}

TEST_F(Older, TheDeathCheckMarksOnlyWhatTheServiceHasAnswered) {
    make_table("flow_op", "errcode C, cscript C, rec_err N", {});
    // Six rows but four replies: the row without a citizen number uses none, and E has none left
    // after D.
    load("epi", "cid|date_serv|errcode",
         {"A|20241002|", "|20241002|", "B|20241001|", "C|20241001|", "D|20241001|", "E|20241001|"});
    RightsServer server(context);
    for (const char* reply : {"<wsStatus>WS001</wsStatus><deathDate>2024-10-01T00:00</deathDate>",
                              "<wsStatus>WS001</wsStatus><deathDate>2024-10-01</deathDate>",
                              "<wsStatus>WS002</wsStatus>", "<wsStatus>WS007</wsStatus>"}) {
        server.answer("seacrhByPidAndDate", {reply});
    }

    tem_code(context, {"epi", "EP9999", {"user", "secret"}}, progress);

    // A was served on 2 October, a day after the death date, and is marked. B was served on the
    // day itself and is not. WS002 marks C with a code of its own, and WS007 is shown in a dialog
    // and marks nothing.
    EXPECT_THAT(lines("SELECT cid, errcode FROM epi WHERE pro_result = 0"), ElementsAre("A|,EP9999", "C|,CIDCHK"));
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("-> D\nWS007-")));
    EXPECT_THAT(server.requests().front().body, HasSubstr("<date>2024-10-02</date>"));
}

TEST_F(Older, PointsAreThoseWorkedOutByHand) {
    // The rules are given out of order to show that they are worked through by `step`. The one
    // with `check` 0 must not count, or its 9 points would show in the total.
    make_table("rules",
               "check N, ntable C, ftype N, addon N, step N, caption C, point N, cscript C, errcode C, tab_link C",
               {"1|OP|2|2|3|ยา|0.25|seq = '12'||", "1|OP|2|2|1|หัตถการ|0.5|seq <= '11'||",
                "1|OP|2|2|1|อีกข้อ|2|seq >= '11'||", "0|OP|2|2|2|ไม่ใช้|9|1||"});
    make_table("t_strucOP", "tabname C, descript C, rec_all N, rec_err N",
               {"epi||100|4", "chronic||10|0", "service||3|1"});
    workspace.execute_script(R"(
        UPDATE cur18 SET ftype = 'PP', point = 2, pro_type = 0 WHERE tabname IN ('epi', 'chronicfu');
        UPDATE cur18 SET ftype = 'PP', point = 0.05, pro_type = 1 WHERE tabname = 'chronic')");

    build_flow_addon(workspace, "rules", "check");
    const OutpatientPoints outpatient = add_on(workspace, progress);
    const PromotionPoints promotion = point_pp(workspace, Generation::f21, outpatient);

    // The second procedure rule counts the visits of the first again: 2 x 0.5 + 3 x 2 + 1 x 0.25, and two accepted
    // visits.
    EXPECT_THAT(lines("SELECT numrec, sumPoint FROM flow_addon"), ElementsAre("2|1", "3|6", "1|0.25"));
    // The rules give 1 + 6 + 0.25 = 7.25, and the accepted visits, 3 - 1 = 2, add a point each.
    EXPECT_EQ(outpatient.total(), 9.25);
    // `epi` has 100 - 4 = 96 passed rows at 2 points, `chronic` 10 at 0.05. `chronicfu` has points
    // but no checked rows, so it gets no line. The grand total is 9.25 + 192 + 0.5.
    EXPECT_THAT(lines("SELECT tabname, rec_pass, sPoint FROM p_pp"), ElementsAre("epi|96|192", "chronic|10|0.5"));
    EXPECT_EQ(promotion.of_type_1, 0.5);
    EXPECT_EQ(promotion.grand_total(), 201.75);
}

TEST_F(Older, TheArchiveGrowsWithEachRunButHoldsAPassedPersonOnce) {
    context.mFileImport = ",a.zip,b.zip";
    context.mFileType = 18;
    save_data(context, Generation::f21, 9.25, 192.5);
    workspace.execute("UPDATE service SET pcucode = '99001'");
    save_data(context, Generation::f21, 0, 0);

    Database archive(context.dfPath.tables(folders::dataresult), Access::write);
    // The first run has visits of three units and is recorded without a unit. In the second all
    // visits are of 99001. The leading comma of the import list is dropped.
    EXPECT_THAT(test::lines(archive, "SELECT * FROM datatest"),
                ElementsAre("|20241115103000|a.zip,b.zip|18|9.25|192.5|5.0.97",
                            "99001|20241115103000|a.zip,b.zip|18|0|0|5.0.97"));
    EXPECT_THAT(test::lines(archive, "SELECT pid, d_process FROM raw_person"), ElementsAre("1|20241115103000"));
    EXPECT_THAT(test::lines(archive, "SELECT seq FROM err_service"), ElementsAre("11", "11"));

    // The trigger makes the record of the run fail. The failed visit must then not be added a
    // third time, so a run is archived whole or not at all.
    archive.execute("CREATE TRIGGER full BEFORE INSERT ON datatest BEGIN SELECT raise(ABORT, 'full'); END");
    error_of([&] { save_data(context, Generation::f21, 0, 0); });
    EXPECT_EQ(archive.count("err_service"), 2);
}

}  // namespace
}  // namespace velmar::test
