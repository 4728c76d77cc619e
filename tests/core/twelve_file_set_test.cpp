/*
 * Loads ZIP sets of text or DBF members through load_12_files and compares the resulting tables,
 * the list cur12 and the messages shown. Members are matched to tables by name, their values are
 * placed by header or by standard order, and visit numbers and identities are then passed from opd
 * and pat to the other tables. The last test covers offer_new_drugs, which works from a drug table
 * instead of a ZIP file.
 */
#include "core/twelve_file_set.h"

#include "core/new_drugs.h"
#include "core/zetudf/tables.h"
#include "platform/thai_code_page.h"
#include "support/archives.h"
#include "support/program/program_test.h"
#include "support/table_files.h"

namespace velmar::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class TwelveFiles : public ProgramTest {
protected:
    // The assertion ends only this helper when loading fails, so the calling test still runs its
    // own checks. A second call in the same test rewrites set.zip.
    void load(const std::vector<std::pair<std::string, std::string>>& members, const TwelveFileOptions& options = {}) {
        make_zip(folder / "set.zip", members);
        ASSERT_TRUE(load_12_files(context, ZipReader(folder / "set.zip"), options, progress));
    }
};

TEST_F(TwelveFiles, VisitsAreNumberedByDayAndTheFirstTakesThePatientsRows) {
    load({{"opd6710.txt", "HN|CLINIC\nA|01|20121001\nB|0120|20121001||own\nA|0130|20121001\nB|0120|20120930\n"},
          {"PAT.TXT", "99001|A||||||||1234567890121\n99001|A||||||||second\n"},
          {"ODX.txt", "A|20121001\nA|20121001||||||kept\nB|20121001\nB|20120930\n"},
          {"ORF.txt", "HN0001|20121001\nA|20121001\n"},
          {"LVD.txt", "SEQLVD|AN\n"},
          {"readme.txt", "x"}});
    // A missing number is made of the day, the clinic without its leading zero, and a four-digit
    // count within the day. A at clinic 0130 gets 20121001, 130 and 0003, because the row with the
    // number "own" counts as the second. The next day starts again at 0001.
    EXPECT_THAT(lines("SELECT seq FROM opd"),
                ElementsAre("2012100110001", "own", "201210011300003", "201209301200001"));
    // A has two visits that day, and the diagnosis takes the number of the first along with the
    // identity from the first PAT row. The row with its own number gets no identity. B's row of
    // 20121001 stays blank, though its visit is numbered "own".
    EXPECT_THAT(lines("SELECT seq, person_id FROM odx"),
                ElementsAre("2012100110001|1234567890121", "kept|", "|", "201209301200001|"));
    // The first line begins with HN but is data, so it must not be dropped as a header.
    EXPECT_THAT(lines("SELECT hn, seq FROM orf"), ElementsAre("HN0001|", "A|2012100110001"));
    // Tables found in the set come first, by name regardless of case and spelled as the member is,
    // followed by those it lacks, such as INS. A member with just a header counts 0 rows.
    EXPECT_THAT(lines("SELECT tabname, recnum FROM cur12 LIMIT 6"),
                ElementsAre("LVD|0", "ODX|4", "opd|4", "ORF|2", "PAT|2", "INS|0"));
    EXPECT_EQ(workspace.count("cur12"), 16);
}

TEST_F(TwelveFiles, EachValueGoesToTheFieldThatItsHeaderNamesInTheEncodingItIsWrittenIn) {
    // A header in another order moves the values and is reported. One in the standard order, or
    // none, passes without a message.
    const std::pair<std::string, std::string> cases[] = {
        {"HN|HCODE|PERSON_ID|NAMEPAT\nA|99001|111|ทองใบ\n", "PAT.txt : รับข้อมูลตามชื่อฟิลด์ในบรรทัดแรก"},
        {"hcode|hn|changwat|amphur|dob|sex|marriage|occupa|nation|person_id|namepat\n99001|A||||||||111|ทองใบ\n", ""},
        {to_thai_code_page("99001|A||||||||111|ทองใบ\n"), ""},
    };
    for (const auto& [bytes, told] : cases) {
        load({{"PAT.txt", bytes}});
        EXPECT_THAT(lines("SELECT hcode, hn, person_id, namepat FROM pat"), ElementsAre("99001|A|111|ทองใบ")) << bytes;
        const Strings texts = dialogs.take_texts();
        if (told.empty()) {
            EXPECT_TRUE(texts.empty()) << bytes;
        } else {
            EXPECT_THAT(texts, ElementsAre(HasSubstr(told))) << bytes;
        }
    }
}

TEST_F(TwelveFiles, RowsEndingWithASeparatorUnderAHeaderThatLacksANameStayInPlace) {
    // The closing separator gives each row six parts, as many as the fields selected below, while
    // the header has five names. Placing by position would put s1 into timeopd, so the header must
    // decide.
    load({{"OPD.txt", "HN|CLINIC|DATEOPD|SEQ|UUC\nA|01|20121001|s1|1|\nB|02|20121002|s2|2|\nC|03|20121003|s3|1|\n"}});
    EXPECT_THAT(lines("SELECT hn, clinic, dateopd, timeopd, seq, uuc FROM opd"),
                ElementsAre("A|01|20121001||s1|1", "B|02|20121002||s2|2", "C|03|20121003||s3|1"));
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(AllOf(HasSubstr("TIMEOPD ว่างไว้"), Not(HasSubstr("ตามลำดับฟิลด์")))));
}

TEST_F(TwelveFiles, AMemberOfAnotherSetIsRefused) {
    make_zip(folder / "set.zip", {{"PAT.txt", "PCUCODE|CID|PID|HID|PRENAME|NAME|LNAME\n99001|111|A\n"},
                                  {"OPD.txt", "PCUCODE|PID|SEQ|DATE_SERV\n99001|A|1|20240101\n"}});
    // Called directly because the helper load insists on success. Both members carry headers of
    // the other set, and neither may leave a row behind.
    EXPECT_FALSE(load_12_files(context, ZipReader(folder / "set.zip"), {}, progress));
    EXPECT_EQ(workspace.count("pat") + workspace.count("opd"), 0);
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre("แฟ้ม ZIP ที่เลือกไม่ใช่ข้อมูล 12 แฟ้ม\nแฟ้มในนั้นเป็นของข้อมูล 21 แฟ้ม ให้รับข้อมูลที่ช่องข้อมูล 21 แฟ้ม "
                            "ของหน้าจอโปรแกรมตรวจสอบข้อมูลบริการสุขภาพ",
                            AllOf(HasSubstr("PAT.txt : รับข้อมูลไม่ได้ บรรทัดแรกเป็นชื่อฟิลด์ของแฟ้ม PERSON ในข้อมูล 21 แฟ้ม"),
                                  HasSubstr("OPD.txt : รับข้อมูลไม่ได้ บรรทัดแรกเป็นชื่อฟิลด์ของแฟ้ม SERVICE ในข้อมูล 21 แฟ้ม"))));
}

TEST_F(TwelveFiles, AClaimSetPassesTheIdentityToEveryRowOfTheDay) {
    load({{"OPD.txt", "A|01|20121001\n"},
          {"PAT.TXT", "99001|A||||||||1234567890121\n"},
          {"ODX.txt", "A|20121001\nA|20121001||||||kept\nA|20121002||||||other\n"}},
         {.identity_to_the_whole_day = true});
    // With the option, the row that has its own number gets the identity too. The row of 20121002
    // gets none, as A has no visit on that day.
    EXPECT_THAT(lines("SELECT seq, person_id FROM odx"),
                ElementsAre("2012100110001|1234567890121", "kept|1234567890121", "other|"));
}

TEST_F(TwelveFiles, TablesGoBeforeTextsAndAreCleanedBeforeTheyAreCut) {
    // Columns are matched by name, since their order differs and "other" has no counterpart.
    // Cleaning turns 08:30 into 0830, whereas a cut to four characters beforehand would leave 083.
    // Row B falls outside the period.
    make_dbf(folder / "opd.dbf", "timeopd C(5), other C(1), hn C(9), dateopd D",
             {"08:30|x|A|20241001", "09:00|x|B|20241101"});
    load({{"OPD.DBF", read_file(folder / "opd.dbf")}, {"ODX.DBF", "damaged"}, {"PAT.txt", "99001|A"}},
         {.cleans_tables = true, .period = Period{{2024, 10, 1}, {2024, 10, 31}}});
    EXPECT_THAT(lines("SELECT hn, timeopd FROM opd"), ElementsAre("A|0830"));
    // Because the set holds DBF tables, its text member PAT.txt isn't read. The damaged table
    // gives a message, and the load as a whole still succeeds.
    EXPECT_EQ(workspace.count("pat") + workspace.count("odx"), 0);
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("ODX.DBF")));
}

TEST_F(TwelveFiles, NewDrugsAreOfferedOnceAndShortCodesCompleted) {
    const std::string whole(24, '1');
    // For unit 99001 this makes 2 offers: the two equal rows count once, and the price of 2 makes
    // another. D2 belongs to a different unit.
    make_table("drug", "pcucode C(5), did C(30), dname C(255), didstd C(24), drugpric C(11)",
               {"99001|D1|ยา|1|1.50", "99001|D1|ยา|1|1.50", "99001|D1|ยา|1|2", "99002|D2|ยา|2|1"});
    dialogs.answers = {Answer::yes};
    offer_new_drugs(context, drugs_of_21_files, "99001");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("จำนวน          2 รายการ")));

    // The catalogue took D1 while its code was one digit long. The second offer is declined, yet
    // the rows already there must receive the full 24 digits.
    workspace.execute("UPDATE drug SET didstd = ?", {whole});
    dialogs.answers = {Answer::no};
    offer_new_drugs(context, drugs_of_21_files, "");
    opf(context, "drug_catalog", folders::data);
    EXPECT_THAT(lines("SELECT hospdrugco, unitprice, source, d_update, ndc24 FROM drug_catalog"),
                ElementsAre("D1|1.5|F21|20241115103000|" + whole, "D1|2|F21|20241115103000|" + whole));
}

}  // namespace
}  // namespace velmar::test
