/*
 * Converts small 12-file sets with convert12 and reads the resulting 21-file tables back as lines.
 * A test hands its members to convert(), which adds the same three patients, zips the set and runs
 * the conversion, so the expected rows join the test's visits with those patients.
 */
#include "check21/conversion.h"

#include "check21/set_fixture.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class Conversion : public SetTest {
protected:
    /// Patient A has the citizen number 111; B and C have none.
    void convert(Members members, const std::string& drug_zip = "") {
        // The text after the comma is the title, and the name is cut at its first blank: John van
        // Dyke gives John and van Dyke, Ann an empty lname.
        members.emplace_back("PAT.txt",
                             "99001|A|60|01|19800101|1|2|001|099|111|John van Dyke,Mr\n"
                             "99001|B|60|01|19900101|2|1|001|099||Ann,Ms\n"
                             "99001|C|60|01|19910101|2|1|001|099||Bo Li\n");
        ASSERT_TRUE(check21::convert12(context, {.zip = zip_of(members), .drug_zip = drug_zip}, progress));
    }
};

TEST_F(Conversion, PatientsWithoutACitizenNumberOrAPatRowStayApart) {
    // X and Y have no PAT row: they get nation 099, the hid 00000000 and a card dated by their
    // first visit. seq is the date and a number that begins at 10001 again on the next day.
    convert({{"OPD.txt", "Y|01|20130102\nB|01|20130101\nC|01|20130101\nX|01|20130101\nX|01|20130103\n"}});
    EXPECT_THAT(lines("SELECT pcucode, pid, cid, hn, prename, name, lname, birth, nation, hid FROM person"),
                ElementsAre("99001|B||B|Ms|Ann||19900101|099|", "99001|C||C||Bo|Li|19910101|099|",
                            "99001|111|111|A|Mr|John|van Dyke|19800101|099|", "99001|X||X|||||099|00000000",
                            "99001|Y||Y|||||099|00000000"));
    EXPECT_THAT(lines("SELECT pid, date_serv, seq FROM service"),
                ElementsAre("B|20130101|2013010110001", "C|20130101|2013010110002", "X|20130101|2013010110003",
                            "Y|20130102|2013010210001", "X|20130103|2013010310001"));
    EXPECT_THAT(lines("SELECT pid, instype, d_update FROM card"),
                ElementsAre("X|06|20130101000000", "Y|06|20130102000000"));
    EXPECT_THAT(lines("SELECT pcucode, hid, sourcefile FROM home"), ElementsAre("99001|00000000|set1"));
}

TEST_F(Conversion, TheFirstVisitOfADayTakesItsDiagnosesButOnlyItsOwnDrugs) {
    {
        const StoredTables program(workspace, context.dfPath.tables(folders::program), Access::write);
        add_rows(workspace, program.table("drugcost"), "drugcode|cost|pcucode",
                 {"D1|9|other", "D1|2.5|99001", "D1|7|99001"});
    }
    dialogs.answers = {Answer::yes};
    // s2 is a second visit on the same day, so only s1 stays: the diagnosis of s2 moves to it,
    // while its drug D3 is dropped. D1 is kept by its seq although its date is another.
    convert({{"OPD.txt", "A|12|20130107|1000|s1\nA|00|20130107|1100|s2\n"},
             {"ODX.txt", "A|20130107||J00|1|||s1\nA|20130107||I10|2|||s2\nA|20130108||K30|1|||\n"},
             {"OOP.txt", "A|20130107||9357\n"},
             {"DRU.txt",
              "99001|A||||20130108|D1|one|10|1,200||||| s1\n99001|A||||20130107|D2|two|1|100|||||s1\n"
              "99001|A||||20130107|D3|three|1|1|||||s2\n"}},
            zip_of({{"DRUG.TXT", "PCUCODE|PID\n99001|222|s9|20130107|x|D9|3|4.5|1\n"}}));
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("บรรทัดแรกไม่มีชื่อ SEQ, DATE_SERV, CLINIC, DID, AMOUNT"),
                                                  HasSubstr("DRUG -> AMOUNT")));
    EXPECT_THAT(lines("SELECT seq, clinic FROM service"), ElementsAre("s1|01201"));
    EXPECT_THAT(lines("SELECT seq, cid, clinic, diagtype, diagcode FROM diag"),
                ElementsAre("s1|111|01201|1|J00", "s1|111|01201|2|I10"));
    EXPECT_THAT(lines("SELECT pid, seq, proced FROM proced"), ElementsAre("111|s1|9357"));
    // D1 costs 10 times 2.5, or 25.00, by the first drugcost row of the unit 99001. D2, which that
    // table lacks, gets 35.00 on a price of 100.
    EXPECT_THAT(lines("SELECT cid, date_serv, clinic, did, dname, amount, drugpric, drugcost FROM drug"),
                ElementsAre("222|20130107|00101|D9||3.00|4.50|1.00", "111|20130108|01201|D1|one|10|1200.00|25.00",
                            "111|20130107|01201|D2|two|1|100.00|35.00"));
}

TEST_F(Conversion, AVisitGetsItsHoursChargesReferralsAndRight) {
    convert(
        {{"OPD.txt", "A|0012|20130105|1000\nA|1|20130107|1630\nA||20130108|1631\nB|1234|20130109\nC|1|20130110|0829\n"},
         {"INS.txt", "A|UC||card|20120101||10675\nA|01\nB|ZZ||own\n"},
         {"CHT.txt", "A||20130105|250|30\nA||20130105|999|999\nA||20130107|0|20\n"},
         {"CHA.txt", "A||20130107|01|100\nA||20130107|02|50\nA|AN1|20130107|03|900\n"},
         {"ORF.txt", "A|20130105||11111|1\nA|20130105||22222|1\nA|20130107||33333|2\n"}});
    // Saturday 5 January at 10:00, and weekdays at 16:31 and 08:29, give intime 2; 16:30 and a
    // visit without a time give 1. On the 7th the CHT price is 0, so the 100 + 50 of CHA make
    // 150.00, without the 900 of the line with AN1. Of the two referrals on the 5th the last is
    // kept.
    EXPECT_THAT(
        lines("SELECT clinic, intime, price, pay, cost, referin, refinhos, referout, refouhos, instype, insid, main "
              "FROM service"),
        ElementsAre("00101|2|250.00|30.00|250.00|1|22222|0||0100|card|10675",
                    "0101|1|150.00|20.00|0.00|0||1|33333|0100|card|10675", "001|2|0.00|0.00|0.00|0||0||0100|card|10675",
                    "01234|1|0.00|0.00|0.00|0||0||06|own|", "0101|2|0.00|0.00|0.00|0||0||06||"));
}

}  // namespace
}  // namespace velmar::test
