/*
 * Runs the rule engine on small tables made by hand and reads the marks it leaves in each row:
 * result, pro_result and errcode. A test creates a working table with the control columns, then
 * has the rules written to t43flow and applied to it. Rules can also be applied directly through
 * the RuleRun, which must have started the table first. The same RuleRun serves a whole test and
 * gathers the rules it could not evaluate.
 */
#include "checking/summary.h"
#include "checking/t43flow.h"
#include "core/working_tables.h"
#include "support/program/program_test.h"

namespace velmar::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class RuleRunTest : public ProgramTest {
protected:
    void working_table(const std::string& name, std::string_view own_fields, const Strings& rows) {
        Fields fields = parse_fields(own_fields);
        // The names are taken before the control columns are added, because the rows give values
        // for the table's own fields only.
        const std::string names = join(names_of(fields), "|");
        std::ranges::copy(control_columns(), std::back_inserter(fields));
        workspace.create_table(name, fields);
        add_rows(workspace, name, names, rows);
    }

    /// Each rule is "code|condition".
    void check(const std::string& table, const Strings& rules, const Flow43& flow = {.rules = organisation_rules()}) {
        // The rules are written anew on each call, so a second check in the same test does not see
        // those of the first.
        make_table("t43flow", "errcode C(10), cscript C, caption C, ntable C(30), check N(1)", {});
        add_rows(workspace, "t43flow", "errcode|cscript", rules);
        // The rules name the table in capitals while the check gets the name as the test wrote it,
        // so the two have to match regardless of case.
        workspace.execute("UPDATE t43flow SET ntable = upper(?), `check` = 1", {table});
        check_table43(workspace, run, table, flow);
    }

    Strings marks(const std::string& table) { return lines("SELECT result, pro_result, errcode FROM " + table); }

    RuleRun run{workspace, progress};
};

TEST_F(RuleRunTest, CodesStandInTheOrderOfTheRulesAndASecondRunGivesTheSame) {
    working_table("t", "a C(1)", {"0", "1", "2", "3"});
    // B ends in an SQL comment, which must not swallow whatever follows the condition in the
    // statement. C9999 and PE9202 would match all rows and yet leave no code, so they are passed
    // over. An empty condition and NULL match nothing.
    const Strings rules{
        "B|a IN ('1', '2') -- a comment", "A|t.a = '2'", "CIDCHK|a >= '2'", "C9999|1", "PE9202|1", "D|", "E|NULL"};
    // The second pass shows that the marks are reset and codes are not appended to the old ones.
    for (int pass = 0; pass < 2; ++pass) {
        check("t", rules);
        // The row with 2 gets A before B although B was added first, so the rules run in the order
        // of their codes. The row with 3 has CIDCHK alone: result is 0 but pro_result stays 1.
        // With other codes beside it, as in the row before, both are 0.
        EXPECT_THAT(marks("t"), ElementsAre("1|1|", "0|0|,B", "0|0|,A,B,CIDCHK", "0|1|,CIDCHK"));
    }
    EXPECT_EQ(workspace.count("t", "checked = 1 AND sourcefile = ''"), 4);
    EXPECT_TRUE(run.unevaluated().empty());
}

TEST_F(RuleRunTest, TheFirstOfEqualRowsPassesTheDuplicateRule) {
    // The second row has 11 and 1 where the others have 1 and 11. Joined without a separator both
    // would read 111, so this row proves that the fields are compared one by one.
    working_table("t", "a C(2), b C(2), c C(1)", {"1|11|x", "11|1|", "1|11|x", "1|11|"});
    // Z reads the marks: to it, the first of the group still looks as if it had passed.
    check("t", {"A|c = 'x'", "T9299|a, B", "Z|pro_result = 0"});
    EXPECT_THAT(marks("t"), ElementsAre("0|0|,A", "1|1|", "0|0|,A,T9299,Z", "0|0|,T9299,Z"));
    EXPECT_EQ(workspace.value("SELECT sourcefile FROM t").text(), "         1");

    // With both switches off the duplicates pass, and CIDCHK alone now sets pro_result to 0 as
    // well.
    check("t", {"T9299|a, b", "CIDCHK|rowid = 1"},
          {.rules = organisation_rules(), .finds_duplicates = false, .pardons_cidchk = false});
    EXPECT_THAT(marks("t"), ElementsAre("0|0|,CIDCHK", "1|1|", "1|1|", "1|1|"));
}

TEST_F(RuleRunTest, ARuleSeesTheMarksOfTheRulesBeforeItAndCodesAreCutToTheirColumn) {
    working_table("t", "a C(1)", {"0", "1"});
    Strings rules{"A|a = '1'"};
    // Fifty codes of five letters with a comma each make 300 characters, and ",A" adds two, so 302
    // have to be cut to 250. They match only because A has set result to 0 before them; the first
    // row never fails and stays empty.
    for (int number = 10; number < 60; ++number) {
        rules.push_back(fmt::format("B9{}0|result = 0", number));
    }
    check("t", rules);
    EXPECT_THAT(lines("SELECT length(errcode), substr(errcode, 1, 8) FROM t"), ElementsAre("0|", "250|,A,B9100"));
}

TEST_F(RuleRunTest, RulesThatCannotBeEvaluatedAreNamedAndTheOthersApply) {
    // Throws for the second row only and would match the first. R4 must leave no mark there
    // either, so a rule that breaks off halfway counts as not applied.
    workspace.define_function("fails_on", 1, Purity::pure,
                              [](const Arguments& a) { return a.text(0) == "1" ? throw Error("x") : Value(1); });
    working_table("t", "a C(1)", {"0", "1"});
    // R7 closes a bracket and starts a statement of its own. The marks read below show that the
    // table is still there.
    check("t", {"R1|a = '1'", "R2|no_field = 1", "R3|a IN (SELECT a FROM gone)", "R4|fails_on(a)", "R5|a = '1'",
                "R69299|no_field", "R7|1); DROP TABLE t; --"});
    EXPECT_THAT(marks("t"), ElementsAre("1|1|", "0|0|,R1,R5"));

    // The rules that failed are told in one message, together with the reason, such as the missing
    // table gone.
    run.tell_unevaluated(dialogs);
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(AllOf(HasSubstr("R2"), HasSubstr("R3"), HasSubstr("R4"), HasSubstr("gone"),
                                  HasSubstr("R69299"), HasSubstr("R7"), Not(HasSubstr("R5")))));
}

TEST_F(RuleRunTest, TheDrgRuleOfEachSetReplacesEarlierCodesByItsDetail) {
    // N40 is a disease of the prostate and the person has sex 2, so the first diagnosis clashes
    // with the person while J00 does not.
    working_table("person", "hospcode C(5), pid C(5), sex C(1), birth C(8)", {"99001|1|2|19800101"});
    working_table("dx", "hospcode C(5), pid C(5), date_serv C(8), diagcode C(6)",
                  {"99001|1|20240101|N40", "99001|1|20240101|J00"});
    open_rule_lookups(context);

    // The conditions match both rows. The code of A is gone from both, since the rule puts its
    // detail in place of what stood there, and Z, which comes later, is added behind. The row
    // without a clash has an empty detail.
    check("dx", {"A|1", "DX9232|1", "Z|1"});
    EXPECT_THAT(lines("SELECT errcode FROM dx"),
                ElementsAre(testing::MatchesRegex("DX9232[1-4],DX9232,Z"), ",DX9232,Z"));
    // With by_dxdrg the row without a clash keeps the bare DXO as its detail.
    check("dx", {"A|1", "DXO9202|1"}, {.rules = organisation_rules(), .drg = DrgRule::by_dxdrg});
    EXPECT_THAT(lines("SELECT errcode FROM dx"),
                ElementsAre(testing::MatchesRegex("DXO9202[1-4],DXO9202"), "DXO,DXO9202"));
}

TEST_F(RuleRunTest, AnAccidentBelongsToAVisitOrAnAdmission) {
    working_table("service", "hospcode C(5), pid C(5), seq C(5)", {"A|1|11", "B|3|3"});
    working_table("accident", "hospcode C(5), pid C(5), seq C(5)", {"A|1|11", "A|11|1", "A|2|2", "A|3|3"});
    working_table("admission", "hospcode C(5), pid C(5), seq C(5)", {"A|2|2"});
    // The condition 0 never matches, so the marks come from the search for a visit or admission
    // that belongs to the code ACC9101. The second row fails although its pid and seq joined read
    // the same as those of the first, and the fourth because its visit has another hospcode.
    check("accident", {"ACC9101|0"});
    EXPECT_THAT(marks("accident"), ElementsAre("1|1|", "0|0|,ACC9101", "1|1|", "0|0|,ACC9101"));
}

TEST_F(RuleRunTest, RowsWithoutAPassingVisitGetTheirCodeOnlyOnce) {
    working_table("service", "seq C(5)", {"1", "2"});
    working_table("drug", "seq C(5)", {"1", "2", "3"});
    // The visits are checked first, because the drugs are judged by the marks of their visits:
    // visit 2 has failed and visit 3 does not exist, and both cases give the same code.
    check("service", {"S|seq = '2'"});
    run.start_table("drug");
    run.require_passing_visit("drug", {"seq"}, "RX92001");
    run.require_passing_visit("drug", {"seq"}, "RX92001");
    EXPECT_THAT(marks("drug"), ElementsAre("1|1|", "0|0|,RX92001", "0|0|,RX92001"));
}

TEST_F(RuleRunTest, TheSummaryScoresTheTablesThatHaveRules) {
    make_table("list", "tabname C(30), descript C(30), step N(3)",
               {"EPI|vaccines|2", "surveillance|reports|1", "anc|absent|3", "home|no rules|4"});
    // Two rules for epi must give one line only. The table home has no active rule and other is
    // not in the list, so both stay out.
    make_table("flow", "ntable C(30), active N(1)", {"epi|1", "epi|1", "anc|1", "surveillance|1", "home|0", "other|1"});
    working_table("epi", "a C(1)", {"1", "2", "3"});
    working_table("surveillance", "date_serv C(8)", {"20241108", "20241107", "20241201"});
    build_summary(workspace, {"flow", "active = 1", "ntable"}, "list");
    run.start_table("surveillance");
    run.start_table("epi");
    run.apply("epi", Rules{{.code = "E", .condition = "a = '1'"}});

    score_summary(workspace, context.clock.today());
    // The lines follow step and not the order of the list. One of three rows of epi fails, which
    // gives 66.67 percent. For anc there is no table at all, and it is counted with zeros.
    EXPECT_THAT(lines("SELECT tabname, rec_all, rec_err, pok, point FROM t_strucOP"),
                ElementsAre("surveillance|3|0|100|2.5", "epi|3|1|66.67|0.5", "anc|0|0|0|0"));
    // Three rows of surveillance and two of epi.
    EXPECT_EQ(summary_totals(workspace).passed, 5);
}

}  // namespace
}  // namespace velmar::test
