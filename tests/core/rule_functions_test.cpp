/*
 * Calls the rule functions through SQL with literal arguments and compares each answer as text, so
 * a flag, a number and a rule code are checked alike. The first tests need no tables, as the
 * answer follows from the arguments; the later ones make small tables of persons, diagnoses,
 * visits or codes for the functions to look up. Several tests share the same persons, whose ages
 * are set for 15 June 2024. What a function answers for an unknown person or an unusable date
 * differs between functions, and the cases pin this down one by one.
 */
#include "core/zetudf/code_checks.h"
#include "core/zetudf/tables.h"
#include "support/program/program_test.h"

namespace velmar {
namespace {

class RuleFunctions : public test::ProgramTest {
protected:
    /// Each case is a call and what it gives.
    void expect(const std::vector<std::pair<std::string, std::string>>& cases) {
        // Text covers the plain 1 and 0, codes such as DX92322, and the empty answer of a
        // diagnosis check that finds nothing to report.
        for (const auto& [call, result] : cases) {
            EXPECT_EQ(workspace.value("SELECT " + call).text(), result) << call;
        }
    }

    /// As of 15 June 2024, with the pid as citizen number. Unit B has a man under a woman's pid.
    void make_persons(const TableName& table, const std::string& unit_field) {
        // Births lie on either side of the limits: w9 turns nine on the day itself and w8.11 a day
        // later; w60 is 60 years and 30 days old, w60.01 60 years and one month. unborn has no
        // birth, odd has a month 13, and be has the Buddhist year 2537, which is 1994. m30 differs
        // from the others of unit A in nation and pro_result too, so a 0 for him need not come
        // from his sex.
        make_table(table, unit_field + " C, pid C, sex C, birth C, nation C, pro_result N(1), cid C",
                   {"B|w30|1|19940101|099|1|", "A|w30|2|19940101|099|1|", "A|m30|1|19940101|048|0|",
                    "A|w9|2|20150615|099|1|", "A|w8.11|2|20150616|099|1|", "A|w60|2|19640516|099|1|",
                    "A|w60.01|2|19640515|099|1|", "A|unborn|2||099|1|", "A|c5.03|1|20190315|099|1|",
                    "A|baby|2|20240605|099|1|", "A|odd|1|19501301|099|1|", "A|be|2|25370101|099|1|"});
        // With cid equal to pid, the same argument finds a person whichever of the two a function
        // looks up.
        workspace.execute(fmt::format("UPDATE {} SET cid = pid", table));
    }
};

// is_date refuses the Buddhist year 2567, which the reading of members would accept in a date.
// is_vague_date takes 00 for month and day, though not month 13. An amount has no sign and no
// thousands comma, but may begin with a space or the point; a number may have a sign, though not a
// sign by itself.
TEST_F(RuleFunctions, FormsOfValues) {
    // The last digit of a citizen number is a check. The first twelve of 1234567890121, multiplied
    // by 13 down to 2, add up to 352; the remainder by 11 is 0, and 11 - 0 ends in 1. The same
    // twelve digits followed by 3 therefore fail.
    expect({{"is_date('20240229')", "1"},
            {"is_date('20230229')", "0"},
            {"is_date('25670101')", "0"},
            {"is_date('20240100')", "0"},
            {"is_date('2024-1-1')", "0"},
            {"is_date('')", "0"},
            {"is_vague_date('19500000')", "1"},
            {"is_vague_date('19501301')", "0"},
            {"is_datetime('20240131235959')", "1"},
            {"is_datetime('20240131240000')", "0"},
            {"is_datetime('20240131')", "0"},
            {"is_time('086000')", "0"},
            {"is_time('080060')", "0"},
            {"is_amount(' .50')", "1"},
            {"is_amount('-1')", "0"},
            {"is_amount('1,200')", "0"},
            {"is_amount('1.2.3')", "0"},
            {"is_amount('.')", "0"},
            {"is_number('-1.5')", "1"},
            {"is_number('-')", "0"},
            {"is_cid('1234567890121')", "1"},
            {"is_cid('1234567890123')", "0"},
            {"is_cid('1-2345-67890-12-1')", "0"},
            {"is_icd10_code('W1909')", "1"},
            {"is_icd10_code('j00')", "0"},
            {"is_icd10_code('J06.9')", "0"},
            {"is_unit_code('9901')", "0"},
            {"is_digits('099', 3)", "1"},
            {"is_digits('99', 3)", "0"}});
}

// Empty values are not treated as wrong ones: MCDATE passes an empty date but not the incomplete
// 202401, and anc5t passes when either of its values is empty. AN9206 reads 45w as 45, which
// passes, while 46 does not.
TEST_F(RuleFunctions, TestsOfTheRowsOwnValues) {
    // MC9206 can answer 2 as well as 1, so its result is not a plain yes or no. MC9242 fails when
    // its first two values are equal, and 1, 3, 2 fails where 1, 2 without a third value passes.
    // NC_BP2 fails at the limit, 140 against 140, passes at 139, and passes even 150 once a third
    // value is given. WM1112 takes the last second of September 2010 and refuses the next.
    expect({{"MCDATE('')", "1"},
            {"MCDATE('20240101')", "1"},
            {"MCDATE('25670101')", "0"},
            {"MCDATE('202401')", "0"},
            {"anc5t('1', '')", "1"},
            {"anc5t('2', '14')", "0"},
            {"anc5t('', '14')", "1"},
            {"anc5t('2', '20')", "1"},
            {"anc5t('5', '41')", "0"},
            {"AN92411('', '', '1', '12')", "1"},
            {"AN92411('', '', '', '13')", "1"},
            {"AN92411('', '', '3', '18')", "0"},
            {"AN92411('', '', '2', '17')", "0"},
            {"AN92411('', '', '5', '38')", "1"},
            {"AN9206('3')", "0"},
            {"AN9206('45w')", "1"},
            {"AN9206('46')", "0"},
            {"MC9206('20110930', '20111001', '')", "1"},
            {"MC9206('20101001', '20110101', '20100930')", "2"},
            {"MC9242('20240101', '20240101', '')", "0"},
            {"MC9242('', '2', '1')", "1"},
            {"MC9242('1', '3', '2')", "0"},
            {"MC9242('1', '2', '')", "1"},
            {"NC_BP2('140', 140, '')", "0"},
            {"NC_BP2('139', 140, '')", "1"},
            {"NC_BP2('150', 140, '20')", "1"},
            {"WM1112('20100701')", "0"},
            {"WM1112('20100930235959')", "1"},
            {"WM1112('20101001000000')", "0"},
            {"OPAD3('0', '1', 1)", "1"},
            {"OPAD3('1', '1', 0)", "0"}});
}

TEST_F(RuleFunctions, PersonsAndDiagnosesOfThe43Files) {
    make_persons("person", "hospcode");
    // Visit 1 has a failed diagnosis of type 1 and a passed one of type 2. diagtype1 still gives 0
    // for it, so a passed row of the other type does not help; visit 2 passes.
    make_table("diagnosis_opd", "hospcode C, pid C, seq C, date_serv C, diagtype C, pro_result N(1)",
               {"A|w30|1|20240615|1|0", "A|w30|1|20240615|2|1", "A|w30|2|20240615|1|1"});
    // cage puts years before the point and months after it in two digits: 15 March 2019 to 15 June
    // 2024 is 5 years and 3 months, 5.03. It gives 0 for a person or birth it cannot use, so 0
    // need not mean a newborn. ancsexage passes those births, and the man too. sex2 has to match
    // the unit along with the pid, or the man in B would be mixed up with the woman in A.
    expect({{"sex2('A', 'w30')", "1"},
            {"sex2('B', 'w30')", "0"},
            {"sex2('A', 'nobody')", "1"},
            {"ancsexage('A', 'm30', '20240615083000')", "1"},
            {"ancsexage('A', 'w8.11', '20240615')", "0"},
            {"ancsexage('A', 'nobody', '')", "1"},
            {"cage('A', 'c5.03', '20240615') = 5.03", "1"},
            {"cage('A', 'nobody', '20240615')", "0"},
            {"cage('A', 'unborn', '20240615')", "0"},
            {"cage('A', 'odd', '20240615')", "0"},
            {"ancsexage('A', 'unborn', '20240615')", "1"},
            {"ancsexage('A', 'odd', '20240615')", "1"},
            {"ancsexage('A', 'be', '20240615')", "1"},
            {"serdiag('A', 'w30', '1')", "1"},
            {"serdiag('B', 'w30', '1')", "0"},
            {"diagtype1('A', 'w30', '20240615', '1')", "0"},
            {"diagtype1('A', 'w30', '20240615', '2')", "1"}});
}

TEST_F(RuleFunctions, SexAndAgeInThe21Files) {
    // Both tables hold the same persons, so the answers do not depend on which one a function
    // reads.
    make_persons("person", "pcucode");
    make_persons("person_all", "pcucode");
    // AN9205 takes ages from 9 up to 60 with less than a month over, so w60 passes and w60.01
    // fails. A missing birth passes there, but the impossible one of odd fails, as does an empty
    // visit date. NC9280 passes both of those births, and passes w9 once the visit date is 31
    // February. FP9242 fails the woman with 6, and FP9243 the man with 1.
    expect({{"AN9204('A', 'w30')", "1"},
            {"AN9204('A', 'm30')", "0"},
            {"AN9204('A', 'nobody')", "1"},
            {"AN9205('A', 'w9', '20240615')", "1"},
            {"AN9205('A', 'w8.11', '20240615')", "0"},
            {"AN9205('A', 'w60', '20240615')", "1"},
            {"AN9205('A', 'w60.01', '20240615')", "0"},
            {"AN9205('A', 'm30', '20240615')", "0"},
            {"AN9205('A', 'unborn', '20240615')", "1"},
            {"AN9205('A', 'odd', '20240615')", "0"},
            {"AN9205('A', 'w30', '')", "0"},
            {"FP9205('A', 'w8.11', '')", "1"},
            {"FP9205('A', 'c5.03', '20240615')", "1"},
            {"FP9205('A', 'unborn', '20240615')", "1"},
            {"AN9205('A', 'be', '20240615')", "1"},
            {"FP9205('A', 'be', '20240615')", "1"},
            {"NC9280('A', 'unborn', '20240615')", "1"},
            {"NC9280('A', 'odd', '20240615')", "1"},
            {"NC9280('A', 'w9', '20240615')", "0"},
            {"NC9280('A', 'm30', '20240615')", "1"},
            {"NC9280('A', 'w9', '20240231')", "1"},
            {"FP9208('A', 'nobody', '6')", "0"},
            {"FP9208('A', 'w30', '1')", "1"},
            {"FP9208('A', 'm30', '6')", "1"},
            {"FP9242('A', 'w30', '6')", "0"},
            {"FP9242('A', 'm30', '1')", "1"},
            {"FP9243('A', 'm30', '1')", "0"},
            {"FP9243('A', 'w30', '6')", "1"},
            {"EP9205('w30')", "1"},
            {"EP9205('m30')", "0"},
            {"EP9205('nobody')", "0"},
            {"OP9201('w30')", "1"},
            {"OP9201('m30')", "0"},
            {"OP9201('')", "0"}});
}

TEST_F(RuleFunctions, VisitsOfThe21FilesSeeTheMarksAsTheyStand) {
    for (const char* table : {"diag", "proced", "drug", "chronic_all"}) {
        make_table(table, "pcucode C, pid C, cid C, seq C, date_serv C, diagtype C, checked N(1), pro_result N(1)",
                   {"A|p|c|1|20240615|1|1|1"});
    }
    // OPAD2 gives 0 when its second argument is 0, even with the row in place. CF9240 runs the
    // other way: the row that lets the others pass makes it fail, and unit B, which has none,
    // passes.
    expect({{"OP9204('A', 'p', '1')", "1"},
            {"OP92301('A', 'c', '20240615', '1')", "1"},
            {"OP92301('A', 'c', '20240616', '1')", "0"},
            {"OPAD2('1', 1)", "1"},
            {"OPAD2('1', 0)", "0"},
            {"OPAD4('1', 1)", "1"},
            {"OPAD4('2', 1)", "0"},
            {"CF9240('A', 'c')", "0"},
            {"CF9240('B', 'c')", "1"}});

    // The same call is repeated after the mark changes, so an answer kept from the first time
    // would show.
    workspace.execute("UPDATE diag SET pro_result = 0");
    expect({{"OP9204('A', 'p', '1')", "0"}});
    // With its table closed the function must fail. Once the table is made again with its columns
    // in another order, the function must find them by name, not by their former places.
    workspace.close_all();
    EXPECT_THROW(workspace.value("SELECT OP9204('A', 'p', '1')"), Error);
    make_table("diag", "seq C, pid C, pcucode C, pro_result N(1)", {"1|p|A|1"});
    expect({{"OP9204('A', 'p', '1')", "1"}});
}

TEST_F(RuleFunctions, DiagnosisAgainstSexAndAge) {
    make_persons("person", "hospcode");
    make_persons("person_all", "pcucode");
    // Z000 has N in chk_icd, and a man of 30 gets no answer for it although it is for women from
    // 50 to 60. O80 stands beside O800 without a sex, so the man refused for O800 shows that the
    // longer code's own row was used. K021 has its lower limit in days, 28.
    make_table("l_icd10", "code C, chk_icd C, sex C, agemin N(3), agemax N(3), ageduse C, agedmin N(5)",
               {"N40|Y|M|40|124|N|0", "O80|N||0|124|N|0", "O800|Y|F|9|60|N|0", "P071|Y||0|5|N|0", "K021|Y||0|124|Y|28",
                "Z000|N|F|50|60|N|0"});
    // Sex is judged before age: w30 is also below the 40 of N40, but the answer is the one for
    // sex. Drg58 refuses 5.03 against a limit of 5, where dxdrg lets the same child pass. The baby
    // of 5 June is 10 days old on 15 June, too young for K021, and 28 days old on 3 July, which is
    // enough. dxdrg also refuses P07 and N401, which are not in the list themselves, though P071
    // and N40 are.
    expect({{"Drg58('A', 'w30', '20240615', 'N40')", "DX92322"},
            {"DX9232('A', 'm30', '20240615', 'O800')", "DX92321"},
            {"dxdrg('B', 'w30', '20240615', 'O800')", "92021"},
            {"dxdrg('A', 'w30', '20240615', 'O800')", ""},
            {"Drg58('A', 'c5.03', '20240615', 'P071')", "DX92323"},
            {"dxdrg('A', 'c5.03', '20240615', 'P071')", ""},
            {"dxdrg('A', 'baby', '20240615', 'K021')", "92024"},
            {"dxdrg('A', 'baby', '20240703', 'K021')", ""},
            {"dxdrg('A', 'w30', '20240615', 'P07')", "92023"},
            {"dxdrg('A', 'w30', '20240615', 'N401')", "92022"},
            {"Drg58('A', 'm30', '20240615', 'Z000')", ""},
            {"Drg58('A', 'nobody', '20240615', 'N40')", ""},
            {"Drg58('A', 'w30', '', 'N40')", ""},
            // An age that cannot be known breaks no limit, and the sex still counts.
            {"Drg58('A', 'unborn', '20240615', 'O800')", ""},
            {"DX9232('A', 'unborn', '20240615', 'K021')", ""},
            {"dxdrg('A', 'odd', '20240615', 'P071')", ""},
            {"Drg58('A', 'odd', '20240615', 'O800')", "DX92321"},
            {"DX9232('A', 'be', '20240615', 'K021')", ""},
            {"dxdrg('A', 'be', '20240615', 'O800')", ""}});
}

TEST_F(RuleFunctions, CodesInTheirLists) {
    // An ASSERT, since without the shipped unit list the unit cases below could not pass.
    ASSERT_TRUE(opf(context, "l_pcucode", folders::lookup));
    for (const char* list : {"l_icd10", "l_icd9"}) {
        make_table(list, "code C, valid C", {"J00|T", " K30|T", "R51|F"});
    }
    // Spaces around a code do not count, in the argument or in the list, but a part of a code,
    // such as J0, is not enough. R51 is listed as not valid: chk_icd9cm refuses it, while chk_code
    // looks just for its presence. chk_pcucode refuses 9900 and OP9202 passes it, so the two are
    // not interchangeable. checkfield ignores case and outer spaces in the names it is given.
    expect({{"chk_pcucode('99001')", "1"},
            {"chk_pcucode('9900')", "0"},
            {"OP9202('9900')", "1"},
            {"OP9202('')", "0"},
            {"OP9202('12345')", "0"},
            {"chk_icd10(' J00 ')", "1"},
            {"chk_icd10('K30')", "1"},
            {"chk_icd10('J0')", "0"},
            {"chk_icd9cm('R51')", "0"},
            {"chk_icd9cm('J00')", "1"},
            {"chk_code('R51', 'l_icd10', 'code')", "1"},
            {"chk_code('', 'l_icd10', 'code')", "0"},
            {"RF9225('0', '')", "1"},
            {"RF9225('1', '99001')", "1"},
            {"RF9226('1', '9900')", "0"},
            {"RF9226('2', '99001')", "0"},
            {"checkfield(' CODE ', 'L_icd10')", "1"}});
    EXPECT_FALSE(checkfield(workspace, "cid", "l_icd10"));
    // The field must be a name. An expression like this one, placed in a query, would hold for any
    // code, so the call has to throw rather than answer.
    EXPECT_THROW(workspace.value("SELECT chk_code('x', 'l_icd10', 'code = code OR code')"), Error);
}

TEST_F(RuleFunctions, TablesThatNoScreenOpensAreReadFromTheProgramFolder) {
    make_persons("person", "pcucode");
    // There is no nation table yet, so the call throws. It succeeds below once the table is
    // stored, so the failure must not be remembered.
    EXPECT_THROW(workspace.value("SELECT chk_nation('099')"), Error);
    // Write access lets the test put its own two tables in the program folder. They are not made
    // as working tables, which leaves it to the functions to look for them there.
    const StoredTables stored(workspace, context.dfPath.tables(folders::program), Access::write);
    make_table(stored.table("nation"), "nation_id C", {"099"});
    make_table(stored.table("dbpop"), "pid C", {"w30"});
    // m30 is in person but not in dbpop, and OP9203 gives him 0 just as it does someone unknown.
    expect({{"chk_nation('099')", "1"},
            {"chk_nation('048')", "0"},
            {"OP9203('w30')", "1"},
            {"OP9203('m30')", "0"},
            {"OP9203('nobody')", "0"}});
}

}  // namespace
}  // namespace velmar
