/*
 * Drives the screen that lists claims and rewrites their drug lines, and compares what it shows
 * and tells with what is then in the database. The fixture fills the tables and opens the screen;
 * a test gathers the claims, narrows them by filters and starts a rewrite, which asks for
 * confirmation. Claims are handled one after the other, and the tests make the server fail in the
 * middle of one to see that its lines survive. They run on InnoDB and on MyISAM.
 */
#include "claims/Brevon_test.h"
#include "claims/texts.h"

namespace velmar::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

class ClaimReview : public BrevonTest {
protected:
    ClaimReview() {
        // The claims differ in what decides whether they are touched. A2 has the code 562 twice
        // among others, A3 has 5620, which merely begins like it, and A4 has 562 but was
        // discharged in October, before the others.
        server.run(R"(
            INSERT INTO l_drug_group VALUES ('dr01'), ('dr02');
            INSERT INTO l_serviceitem VALUES ('SEV01', 'ค่าห้อง'), ('SEV02', 'อวัยวะเทียม'), ('SEV03', 'ค่ายา');
            INSERT INTO m_serviceitem (Brevon_no, sev01, sev03) VALUES ('00000000001', '1,200.50', '40'), ('00000000001', '', '5');
            INSERT INTO m_registerdata (Brevon_no, an, maininscl, code_id, datedsc) VALUES
                ('00000000001', 'A1', 'OFC', '562', '25671102'),
                ('00000000002', 'A2', 'UCS', '562,101,102,103,104,105,562', '25671110'),
                ('00000000003', 'A3', 'OFC', '101,5620', '25671115'),
                ('00000000004', 'A4', 'OFC', '562', '25671030');
            UPDATE m_registerdata SET hn = 'H1', titles = '3 นาย', fname = 'สมชาย', lname = 'ใจดี', dateadm = '25671028',
                dischs = '2 Improved', discht = '1 Approval', pdx = 'J189', pdx_name = 'Pneumonia', status = '1', rw = '0.5';
            INSERT INTO m_drug (Brevon_no, seq, did, didname, grpcode, qty, totpay1, totcopay) VALUES
                ('00000000001', '10', 'X3', NULL, 'dr02', '1', '5.00', NULL),
                ('00000000001', '1', 'X1', NULL, 'dr01', '1', '10.25', '1'),
                ('00000000001', '2', 'D1', 'ขมิ้นชัน', 'dr01', '30', '30.00', NULL),
                ('00000000001', '3', 'X2', NULL, 'dr01', '2', '1,020.50', '0.5'),
                ('00000000002', '1', 'D1', 'ขมิ้นชัน', 'dr01', '1', '1.00', NULL),
                ('00000000002', '2', 'X1', NULL, 'dr02', '77', '2.00', NULL))");
        open_at_Brevon("Brevon_ipd");
    }

    // The answer is for the confirmation, which comes up once per rewrite.
    void rewrite(std::string_view button) {
        dialogs.answers = {Answer::yes};
        click(button);
    }

    // Reads the drug lines together with the claim's code_id, so that a lost line and a code
    // removed too early both show as a difference.
    Strings second_claim() const {
        return server.run(
            "SELECT seq, did, totpay1, code_id FROM m_drug JOIN m_registerdata USING (Brevon_no) "
            "WHERE an = 'A2' ORDER BY seq");
    }
};

TEST_P(ClaimReview, ListsFiltersAndRewritesWithTheTotalsUnchanged) {
    click("gather");
    // The title loses its leading number, and the 5 is the days from 28 October to 2 November.
    EXPECT_EQ(shown("claims").at(0), "28/10/2567|A1|H1|นายสมชาย ใจดี|02/11/2567|1|2|5|J189 Pneumonia|562|OFC");
    // A4 is left out, and the remaining three claims have 0.5 each.
    EXPECT_EQ(text("count") + " " + text("rw"), "3 1.5000");
    // The first row of m_serviceitem gives the first amount and the second row the other one.
    // SEV02 has no amount and is not listed. The claimable sum below is 1,200.50 + 40.
    EXPECT_THAT(shown("charges"), ElementsAre("ค่าห้อง|1,200.50|0.00", "ค่ายา|40.00|5.00"));
    EXPECT_EQ(text("claimable"), "1,240.50");
    look("claim-review");
    pick("drug_status", "TMT Error");
    pick("right", "OFC");
    // A2 has the code but another right, and A3 has the right but only 5620, so the filter must
    // compare whole codes.
    EXPECT_THAT(shown("claims"), ElementsAre(HasSubstr("|A1|")));

    rewrite("rewrite");
    // X1 and X2 have no name and share the group dr01, so they become one line: 1 + 2 pieces,
    // 10.25 + 1,020.50 = 1030.75 and 1 + 0.5 = 1.50. X3 is alone in dr02 and gets the other
    // substitute. D1 keeps its values, and seq is numbered from 1 again.
    EXPECT_THAT(server.run("SELECT seq, did, didname, qty, totpay1, totcopay, drug_remark_code FROM m_drug "
                           "WHERE Brevon_no LIKE '%1' ORDER BY seq"),
                ElementsAre("1|TulkED|ยาในบัญชียาหลักที่ไม่สามารถระบุได้|3|1030.75|1.50|NULL", "2|D1|ขมิ้นชัน|30|30.00|NULL|NULL",
                            "3|TulkNED|ยานอกบัญชียาหลักที่ไม่สามารถระบุได้|1|5.00|NULL|EB"));
    pick("right", "ทั้งหมด");
    rewrite("rewrite_all");
    EXPECT_EQ(dialogs.take_texts().back(), "ปรับข้อมูลยาเรียบร้อย");
    EXPECT_THAT(shown("claims"), ElementsAre());
    // A1 had no other code, so its status falls to 0. A2 loses 562 at both ends and keeps status 1
    // for the five codes left. A3 and A4 are unchanged.
    EXPECT_THAT(server.run("SELECT code_id, status FROM m_registerdata ORDER BY an"),
                ElementsAre("|0", "101,102,103,104,105|1", "101,5620|1", "562|1"));
}

TEST_P(ClaimReview, ARewriteCutsNoValueAndMergesNoTwoDrugs) {
    // The first line fills all the columns, with long codes and three decimals that a rewrite
    // could cut or round. The other two have no did and share a group, but their names differ, so
    // they must not be merged.
    server.run(R"(
        DELETE FROM m_drug;
        INSERT INTO m_drug VALUES
            ('00000000001', '99001 รพ.', '100000000000000000000001', 'ขมิ้นชัน', '1A 1/50', '500 mg', 'cap', 'อภ.', 'เม็ด', '1.5',
             '2.125', '3', '3.19', '0', 'dr01', '1', 'EA', 'PA1', '1', '1234567', 'D0000000000000001');
        INSERT INTO m_drug (Brevon_no, seq, didname, grpcode, qty) VALUES
            ('00000000001', '2', 'ยาหอม', 'dr01', '1'), ('00000000001', '3', 'ยาธาตุ', 'dr01', '2'))");
    const Strings before = server.run("SELECT * FROM m_drug ORDER BY seq");
    click("gather");
    EXPECT_THAT(shown("drugs").at(0), StartsWith("D0000000000000001|1234567|"));
    rewrite("rewrite");
    // The message of success shows that the rewrite did run, as the unchanged rows alone would not
    // tell.
    EXPECT_EQ(dialogs.take_texts().back(), "ปรับข้อมูลยาเรียบร้อย");
    EXPECT_EQ(server.run("SELECT * FROM m_drug ORDER BY seq"), before);
}

TEST_P(ClaimReview, AFailureInTheMiddleOfAClaimLosesNoLine) {
    const Strings before = second_claim();
    click("gather");
    // Only the second line of A2 has the quantity 77. The trigger would also refuse to put that
    // line back, so the old lines must not be given up before the new ones are stored. MyISAM has
    // no transactions, so a rollback cannot help there.
    on_insert("m_drug", "NEW.qty = '77'", refuse);
    rewrite("rewrite_all");
    // The first text is the confirmation. The second names the claim where the work stopped and
    // the one finished before it.
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(testing::_, AllOf(HasSubstr("หยุดที่ AN A2"), HasSubstr("1 รายการ : AN A1"))));
    EXPECT_EQ(second_claim(), before);

    // Replaces the refusal by ending the connection itself, so that nothing more can be sent over
    // it in the middle of the claim.
    on_insert("m_drug", "NEW.qty = '77'", hang_up);
    rewrite("rewrite_all");
    EXPECT_THAT(dialogs.take_texts().back(), HasSubstr("หยุดที่ AN A2"));
    // The claims are gathered again before the lines are compared, as the connection used before
    // is gone.
    click("gather");
    EXPECT_EQ(second_claim(), before);
    // Three lines of A1, which the first rewrite had merged from four, and the two of A2.
    EXPECT_THAT(server.run("SELECT count(*) FROM m_drug"), ElementsAre("5"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ClaimReview, testing::Values("InnoDB", "MyISAM"),
                         [](const auto& engine) { return engine.param; });

using BrevonConnection = BrevonTest;

// Goes through three failures in turn: no folder chosen, no entry with the right name, and a wrong
// password.
TEST_P(BrevonConnection, EachWayOfNotConnectingIsTold) {
    open("Brevon_ipd");
    click("gather");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("Brevon2008/Config/configDB.xml")));
    open_at_Brevon("Brevon_ipd");
    // The name differs from the expected one in its capitals only, which is enough for the entry
    // not to be found.
    write_config("MySQL", server.settings().password);
    click("gather");
    write_config("MySql", "wrong");
    click("gather");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("MySql"), StartsWith("Can't Connect Brevon Data\n")));
}

// One engine is enough here, since the connection fails before the engine of a table could matter.
INSTANTIATE_TEST_SUITE_P(Engines, BrevonConnection, testing::Values("InnoDB"),
                         [](const auto& engine) { return engine.param; });

}  // namespace
}  // namespace velmar::test
