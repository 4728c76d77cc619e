/*
 * Runs the 21-file check over a few hand-made rows and compares the codes that it leaves in their
 * errcode. A test fills the working tables, opens the check, cuts the rule table flowopd down to
 * the rules in question, adds its own where needed, runs, and reads the codes back row by row.
 * Some tests first fill the store, whose persons count for new visits too. The death check asks a
 * rights server whose answers are queued before the run.
 */
#include "check21/check.h"

#include "check21/set_fixture.h"
#include "check21/working_set.h"
#include "support/program/rights_server.h"

namespace velmar::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

/// An empty working set under the shipped rules, of which a test keeps those that it is about.
class Check21 : public SetTest {
protected:
    Check21() {
        import({{ "PERSON.TXT", "PCUCODE\n" }});
    }

    // The rows are given without their unit: 99001 is put in front of each, so `columns` must not
    // name pcucode.
    void add(const char* table, const std::string& columns, Strings rows) {
        for (std::string& row : rows) {
            row.insert(0, "99001|");
        }
        add_rows(workspace, table, "pcucode|" + columns, rows);
    }

    // `kept` is an SQL condition on flowopd; "0" removes all rules. Codes that the check gives
    // without a rule there, such as DX9200, still come.
    void open_with_rules(std::string_view kept) {
        ASSERT_TRUE(check21::open_check(context));
        workspace.execute(fmt::format("DELETE FROM flowopd WHERE NOT ({})", kept));
    }

    void add_rule(const char* table, const char* code, const char* condition) {
        add_rows(workspace, "flowopd", "ntable|errcode|cscript|check|ftype|step",
                 {fmt::format("{}|{}|{}|1|1|0", table, code, condition)});
    }

    Totals run(const check21::CheckOptions& options = {}) {
        return check21::run_check(context, options, progress).value_or(Totals());
    }

    Strings codes(const TableName& table) { return lines(fmt::format("SELECT errcode FROM {}", table)); }
};

// In service the first row fails OP1, so the second is the one that stays, and the third and
// fourth are its copies. In person the first row stays although it fails; the second shares cid
// and pid with it, the third only cid, hence PE9202 alone. For epi the two rows of March clash,
// while that of 1 April does not.
TEST_F(Check21, TheFirstPassingRowOfAGroupStaysButOfPersonsTheFirst) {
    add("service", "pid|seq|instype", {"p|s|bad", "p|s|", "p|s|bad", "p|s|"});
    add("person", "cid|pid|name", {"c|p|bad", "c|p|", "c|q|"});
    add("epi", "pid|vcctype|date_serv", {"p|010|20130303", "p|010|20130328", "p|010|20130401"});
    // Repetition is a fault for some values only: the second 99001 in fp and the second 9357 in
    // proced are marked, 10675 and 2277310 are not.
    add("fp", "cid|fpplace", {"c|10675", "c|10675", "c|99001", "c|99001"});
    add("proced", "seq|proced", {"s|2277310", "s|2277310", "s|9357", "s|9357"});
    add("women", "cid", {"c", "c"});
    open_with_rules("errcode GLOB '*9299' OR errcode GLOB 'PE920[23]'");
    add_rule("service", "OP1", "instype = 'bad'");
    add_rule("person", "PE1", "name = 'bad'");
    add_rule("women", "WM9299", "cid");
    run();
    // The second run must begin afresh: codes added to those of the first would show twice.
    run();
    EXPECT_THAT(codes("service"), ElementsAre(",OP1", "", ",OP1,OP9299", ",OP9299"));
    EXPECT_THAT(codes("person"), ElementsAre(",PE1", ",PE9202,PE9203", ",PE9202"));
    EXPECT_THAT(codes("epi"), ElementsAre("", ",EP9299", ""));
    EXPECT_THAT(codes("fp"), ElementsAre("", "", "", ",FP9299"));
    EXPECT_THAT(codes("proced"), ElementsAre("", "", "", ",PX9299"));
    EXPECT_THAT(lines("SELECT checked, pro_result FROM women"), ElementsAre("0|1", "0|1"));
}

TEST_F(Check21, CodesWithARoleAndRulesThatCannotBeEvaluated) {
    add("person", "cid|pid|nation|sex|birth", {"1234567890123|p|099|2|19800101"});
    add("service", "pid|seq", {"p|s"});
    add("diag", "pid|seq|date_serv|diagcode", {"p|s|20130101|N40", "p|none|20130101|J00"});
    add_rows(workspace, "drug", "pcucode|seq", {"99002|s"});
    add("pp", "pid", {"p"});
    open_with_rules("errcode IN ('CIDCHK', 'PEMOD11', 'PE9200', 'DX9232', 'PP9244')");
    add_rule("diag", "DX1", "1");
    // OP1 names a field that service lacks, so a second message names the rule and the run goes
    // on. OP2 can be evaluated, as rules may query all_service, and is not named.
    add_rule("service", "OP1", "no_such_field = 1");
    add_rule("service", "OP2", "(pcucode, pid) NOT IN (SELECT * FROM all_service)");

    // The person, the visit and the pp row pass. CIDCHK on the person is only a remark until mod11
    // is asked for; then PEMOD11 joins it and pro_result falls to 0.
    EXPECT_EQ(run().passed, 3);
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(StartsWith("ตรวจสอบข้อมูลเสร็จ"), AllOf(HasSubstr("OP1"), Not(HasSubstr("OP2")))));
    EXPECT_THAT(lines("SELECT result, pro_result, errcode FROM person"), ElementsAre("0|1|,CIDCHK"));
    // DX9232 stands without DX1, though the condition "1" holds for both rows. The drug row has
    // the visit's seq but another unit, so it counts as having no visit.
    EXPECT_THAT(codes("diag"), ElementsAre("DX92322,DX9232", ",DX1,DX9200"));
    EXPECT_THAT(codes("drug"), ElementsAre(",RX9200"));

    run({.mod11 = true, .second_postnatal_visit = true});
    EXPECT_THAT(lines("SELECT pro_result, errcode FROM person"), ElementsAre("0|,CIDCHK,PEMOD11"));
    EXPECT_THAT(codes("pp"), ElementsAre(",PP9244"));
}

// Neither 12345 nor the empty code is taken, so the first round keeps 77777; in the second, 99001
// is there and replaces it.
TEST_F(Check21, TheCheckTakesTheListedUnitOfTheDataAndElseKeepsTheConfiguredOne) {
    add_rows(workspace, "service", "pcucode|pid", {"12345|p"});
    for (const auto& [other_unit, unit] : {std::pair{"", "77777"}, {"99001", "99001"}}) {
        add_rows(workspace, "anc", "pcucode", {other_unit});
        context.cf_pcucode = "77777";
        ASSERT_TRUE(check21::open_check(context));
        EXPECT_EQ(context.cf_pcucode, unit);
    }
}

TEST_F(Check21, AVisitMayBelongToAStoredPerson) {
    {
        const StoredTables store(workspace, context.dfPath.store21("99001"), Access::write);
        make_table(store.table("s_person"), "pcucode C, pid C, older_field C, pro_result N(1)", {"99001|stored||1"});
    }
    add("service", "pid", {"stored", "unknown"});
    open_with_rules("errcode = 'OP9201'");
    run();
    EXPECT_THAT(codes("service"), ElementsAre("", ",OP9201"));
}

// Both stored persons are born in 2020 and discharged in 2010, and a visit of 2013 contradicts
// both dates. The working row corrects only one of them, and it counts before the stored row.
TEST_F(Check21, ACorrectedPersonCountsAlthoughTheStoreHoldsTheMistake) {
    {
        const StoredTables store(workspace, context.dfPath.store21("99001"), Access::write);
        make_table(store.table("s_person"), "pcucode C, pid C, birth C, dischar C, ddisch C",
                   {"99001|corrected|20200101|1|20100101", "99001|stored|20200101|1|20100101"});
    }
    add("person", "pid|birth|dischar", {"corrected|20000101|9"});
    add("service", "pid|date_serv", {"corrected|20130101", "stored|20130101"});
    open_with_rules("ntable = 'service' AND (errcode = 'OP9205' OR instr(cscript, 'p.birth'))");
    run();
    EXPECT_THAT(codes("service"), ElementsAre("", AllOf(HasSubstr("OP9205"), HasSubstr("OP97"))));
}

// After the yes, rows with checked 1 are out of the tables, so 6 are counted: two visits, three
// diagnoses and one chronicfu row. The new rows still find them: visit new has its diagnosis and
// the diagnosis of old its visit. But bare has no diagnosis, and q is not the person of old.
TEST_F(Check21, NewRowsMayBelongToStoredOnesThatWereSetAside) {
    add("person", "pid|cid|checked", {"p|c|1"});
    add("chronic", "pid|cid|checked", {"p|c|1"});
    add("service", "pid|cid|seq|checked", {"p|c|old|1", "p|c|new|0", "p|c|bare|0"});
    add("diag", "pid|cid|seq|diagtype|checked", {"p|c|new|1|1", "p|c|old|2|0", "q|c|old|2|0", "p|c|none|2|0"});
    add("chronicfu", "pid|cid", {"p|c"});
    dialogs.answers = {Answer::yes};
    ASSERT_TRUE(check21::launch_check(context));
    open_with_rules("errcode IN ('OP9201', 'OP92301', 'CF9240') OR errcode GLOB '??96*'");
    EXPECT_EQ(run().all, 6);
    EXPECT_THAT(codes("service"), ElementsAre("", ",OP92301"));
    EXPECT_THAT(codes("diag"), ElementsAre("", StartsWith(",DX96"), ",DX9200"));
    EXPECT_THAT(codes("chronicfu"), ElementsAre(""));
}

// Race 99 and instype 06 pass, while th and UC do not. The conversion itself gives 06 to a visit
// whose patient has no INS row.
TEST_F(Check21, WhatImportAndConversionLeaveIsNoFault) {
    add("person", "race", {"99", "th"});
    add("service", "instype", {"06", "UC"});
    open_with_rules("errcode GLOB '??94*'");
    run();
    EXPECT_THAT(codes("person"), ElementsAre("", StartsWith(",PE94")));
    EXPECT_THAT(codes("service"), ElementsAre("", StartsWith(",OP94")));
}

TEST_F(Check21, Points) {
    add("service", "pid|seq|date_serv|referin|referout",
        {"p|1|20130101|1|1", "p|2|20130101||", "q|3|20130101||", "r|bad||1|"});
    add("drug", "seq", {"1", "1", "1", "1", "1", "2", "2", "2", "2", "bad"});
    add("proced", "seq", {"3", "3"});
    add("person", "pid", {"p", "q"});
    add("surveil", "date_serv", {"20241108", "20241107"});
    add("mch", "ppcare2", {"20130101", ""});
    open_with_rules("0");
    add_rule("service", "OP1", "seq = 'bad'");
    // The visit bad fails by OP1, and its drug row fails with it: 3 of 4 visits make 75 percent, 9
    // of 10 drugs make 90. The total of 7 is the sum of point_per, 2 + 0.5 + 4.5.
    const Totals totals = run();
    EXPECT_THAT(lines("SELECT tabname, rec_err, pok, point, point_per FROM t_strucOP WHERE rec_all > 0"),
                ElementsAre("person|0|100|0|2", "service|1|75|2|0.5", "drug|1|90|0.1|4.5", "proced|0|100|0.01|0",
                            "surveil|0|100|1.5|0", "mch|0|100|3|0"));
    EXPECT_DOUBLE_EQ(totals.point_per, 7);
}

class DeathCheck21 : public Check21 {
protected:
    DeathCheck21() {
        // 111 comes on the day of death and on the day after. One row has no cid, and the signs in
        // <2> must be escaped in the request.
        add("service", "cid|date_serv", {"111|20130110", "111|20130111", "|20130111", "<2>|20130111"});
        add("ncdscreen", "cid|date_exam", {"111|20130201"});
        open_with_rules("errcode GLOB '*9999'");
    }

    const std::string dead =
        "<wsStatus>WS001</wsStatus><personId>111</personId><deathDate>2013-01-10T00:00:00</deathDate>";
    const check21::CheckOptions options{.death_check = RightsLogin{" clerk ", "secret"}};
    RightsServer server{context};
};

TEST_F(DeathCheck21, ServicesAfterTheDayOfDeathFail) {
    run();
    EXPECT_TRUE(server.requests().empty());
    // One request goes out per table, service before ncdscreen. The first asks about three visits,
    // as the row without a cid is left out.
    server.answer("seacrhByPidsAndDate", {dead, dead, "<wsStatus>WS002</wsStatus>"});
    server.answer("seacrhByPidsAndDate", {dead});
    dialogs.take_texts();
    run(options);
    EXPECT_EQ(dialogs.take_texts().size(), 1);
    EXPECT_THAT(codes("service"), ElementsAre("", ",OP9999", "", ""));
    EXPECT_THAT(lines("SELECT result, pro_result, errcode FROM ncdscreen"), ElementsAre("0|0|,NC9999"));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_THAT(server.requests()[0].body,
                HasSubstr("<pid>111</pid></pids>\r<pids><date>2013-01-11</date><pid>&lt;2&gt;</pid></pids>\r"
                          "<userName>clerk</userName>"));
}

TEST_F(DeathCheck21, APersonWithAnotherStatusStaysUncheckedAndTheOthersAreMarked) {
    // The same person, unchecked in two tables, is one.
    add("ncdscreen", "cid|date_exam", {"<2>|20130201"});
    const std::string spent = "<wsStatus>WS007</wsStatus><personId>&lt;2&gt;</personId>";
    server.answer("seacrhByPidsAndDate", {dead, dead, spent, "<wsStatus>WS002</wsStatus>"});
    // The 3 in the message are the person of WS006, <2> with WS007 in both replies, and the one
    // with an empty status, who is told of without a code.
    server.answer("seacrhByPidsAndDate", {"<wsStatus>WS006</wsStatus>", spent, "<wsStatus></wsStatus>"});
    run(options);
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(StartsWith("ตรวจสอบข้อมูลเสร็จ"),
                            AllOf(HasSubstr(" 3 "), HasSubstr("WS006-"), HasSubstr("WS007-"), Not(HasSubstr("WS002")),
                                  HasSubstr("\nไม่ทราบสถานะ"), Not(HasSubstr("-ไม่ทราบสถานะ")))));
    EXPECT_THAT(codes("service"), ElementsAre("", ",OP9999", "", ""));
    // 111 stays unmarked here despite the death reported for service: a table is marked by the
    // reply to its own request.
    EXPECT_THAT(codes("ncdscreen"), ElementsAre("", ""));
    EXPECT_EQ(server.requests().size(), 2);
}

TEST_F(DeathCheck21, ARefusedLoginIsNotSentAgain) {
    for (const Strings& refused :
         {Strings{"<wsStatus>WS004</wsStatus>", "<wsStatus>WS004</wsStatus>", "<wsStatus>WS003</wsStatus>"},
          Strings{"<wsStatus>WS005</wsStatus><personId>111</personId>"}}) {
        server.answer("seacrhByPidsAndDate", refused);
        const std::size_t sent = server.requests().size();
        run(options);
        EXPECT_THAT(dialogs.take_texts().back(),
                    AllOf(HasSubstr("ไม่ยอมรับชื่อผู้ใช้"), HasSubstr(rights_status_text(refused.front().substr(10, 5))),
                          HasSubstr("OP9999, NC9999")));
        // One request more, not two: after the refusal ncdscreen is not asked about.
        EXPECT_EQ(server.requests().size(), sent + 1);
        EXPECT_THAT(codes("service"), ElementsAre("", "", "", ""));
    }
}

// A reply without answers, and then status 500, each end the death check after one request, so the
// number of requests grows by one per run.
TEST_F(DeathCheck21, WhatWasNotCheckedMarksNothingAndIsTold) {
    server.answer("seacrhByPidsAndDate", {});
    server.reply("", 500);
    for (std::size_t requests = 1; requests <= 2; ++requests) {
        run(options);
        EXPECT_THAT(dialogs.take_texts().back(), AllOf(HasSubstr("ตรวจสอบผู้รับบริการเสียชีวิตไม่ได้"),
                                                       HasSubstr("OP9999, NC9999"), Not(HasSubstr("secret"))));
        EXPECT_THAT(codes("service"), ElementsAre("", "", "", ""));
        EXPECT_EQ(server.requests().size(), requests);
    }
}

}  // namespace
}  // namespace velmar::test
