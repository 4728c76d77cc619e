/*
 * Feeds small hand-written sets of the 21 files to the import and compares what reaches the
 * workspace tables and the dialogs. Except where one calls import21 directly, a test gives pairs
 * of member name and bytes to the fixture, which packs a new archive and imports it; the test then
 * reads the tables back as lines joined with "|". Answers to dialogs are queued before the step
 * that asks, and take_texts empties the list of messages, so a test with several imports takes
 * them after each one it wants to judge. The tables of one import are replaced by the next.
 */
#include "check21/set_fixture.h"
#include "check21/two_decimals.h"
#include "check21/working_set.h"
#include "core/zetudf/tables.h"
#include "platform/thai_code_page.h"
#include "support/table_files.h"

namespace velmar::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

using Import21 = SetTest;

// Writes one SERVICE line without a header, so each value counts by its place: price is the ninth,
// pay the thirteenth, cost the twentieth and cid the last. The date is the last parameter, since
// most calls leave it out, but the fourth value of the line. The amounts already have two
// decimals, which keeps the question about number formats out of these tests.
std::string visit(std::string_view unit, std::string_view pid, std::string_view seq, std::string_view cid,
                  std::string_view date = "20130131") {
    return fmt::format("{}|{}|{}|{}|||||1.00||||0.00|||||||1.00|{}\n", unit, pid, seq, date, cid);
}

TEST(TwoDecimals, ReadsAThousandsCommaAndNoOther) {
    // A comma counts when exactly three digits follow it within the whole part; otherwise reading
    // stops there. So "1,200" gives 1200.00, while "1,5" and "1,2000" give 1.00 and "1.5,000"
    // gives 1.50. Text without a leading number gives 0.00. The last pair shows the result held to
    // ten characters: 1234567.90 fills them, and 12345678.91 has room for one decimal only.
    const std::pair<const char*, const char*> cases[] = {
        {"12.5", "12.50"}, {"1,200", "1200.00"}, {" 1,234,567.895", "1234567.90"},
        {"1,5", "1.00"},   {"1,2000", "1.00"},   {"1.5,000", "1.50"},
        {"", "0.00"},      {"baht", "0.00"},     {"007.50", "7.50"},
        {"-3", "-3.00"},   {"0.25", "0.25"},     {"12345678.91", "12345678.9"},
    };
    for (const auto& [text, written] : cases) {
        EXPECT_EQ(check21::two_decimals(text), written) << text;
    }
}

TEST_F(Import21, MembersGoToTheirTablesAndMissingOnesAreListedEmpty) {
    // A HOME.txt lying in the temporary folder before the import must not be taken for a member of
    // the archive: home is expected below with 0 rows.
    write_file(context.dfPath.file("HOME.txt", folders::temp), "99001|left over");
    import({{"CHRONICFU.TXT", "PCUCODE|PID\n99001|fu\n"},
            {"in/chronic.txt", "pcucode|cid\n99001|c\n|blank\n"},
            {"APP.TXT", "99001|short name\n"},
            {"PERSON2.TXT", "99001|x\n"},
            {"PERSON.TXT", "99001|first\n"},
            {"old/person.txt", "99001|last\n"},
            { "CARD.DBF",
              "not read beside text" }});
    // Neither header lines nor the chronic row with an empty unit is counted, so chronic has 1
    // row. Names match in either case and inside folders, and APP.TXT fills appoint. PERSON2.TXT
    // adds nothing to person, whose count stays 1.
    EXPECT_THAT(lines("SELECT tabname, nrec, pok FROM cur18 LIMIT 5"),
                ElementsAre("person|1|1", "chronic|1|1", "appoint|1|1", "chronicfu|1|1", "home|0|0"));
    // The source is the stem of the archive's name; the fixture numbers its archives from 1, hence
    // set1.
    EXPECT_THAT(lines("SELECT cid, sourcefile FROM chronic"), ElementsAre("c|set1"));
    // Of two members for the same table the later one replaces the earlier; their rows are not
    // added together.
    EXPECT_THAT(lines("SELECT cid FROM person"), ElementsAre("last"));
    // All 21 files get a row in cur18, including those the archive lacks.
    EXPECT_EQ(workspace.count("cur18"), 21);
    EXPECT_EQ(context.mFileType, 8);
    EXPECT_THAT(dialogs.take_texts(), IsEmpty());
}

TEST_F(Import21, EachValueGoesToTheFieldThatItsHeaderNamesInTheEncodingItIsWrittenIn) {
    // In `stored` the order is that of the query, pcucode, cid, pid, name and hid, whatever order
    // the header had. An empty `told` means that the import must say nothing.
    struct Case {
        std::string bytes;
        const char* stored;
        const char* told;
    };
    // The first header has its names in another order, the second misspells NAME as NAMME, which
    // is matched by likeness, and the third lacks PID and HID, which stay empty. The last two
    // carry the same row, once in the Thai code page and once in UTF-8; both must give the same
    // text, with no message.
    const Case cases[] = {
        {"PID|PCUCODE|NAME|CID\r\n1|99001|ทองใบ|111\r\n", "99001|111|1|ทองใบ|", "รับข้อมูลตามชื่อฟิลด์ในบรรทัดแรก"},
        {"PCUCODE|CID|PID|HID|PRENAME|NAMME\r\n99001|111|1|h|p|ทองใบ\r\n", "99001|111|1|ทองใบ|h", "NAMME=NAME"},
        {"PCUCODE|CID|NAME\r\n99001|111|ทองใบ\r\n", "99001|111||ทองใบ|", "PID, HID"},
        {"PCUCODE|CID|PID|HID|PRENAME|NAME\r\n99001|111|1|h|p|" + to_thai_code_page("ทองใบ") + "\r\n",
         "99001|111|1|ทองใบ|h", ""},
        {"PCUCODE|CID|PID|HID|PRENAME|NAME\r\n99001|111|1|h|p|ทองใบ\r\n", "99001|111|1|ทองใบ|h", ""},
    };
    for (const Case& each : cases) {
        import({{ "PERSON.TXT", each.bytes }});
        EXPECT_THAT(lines("SELECT pcucode, cid, pid, name, hid FROM person"), ElementsAre(each.stored)) << each.bytes;
        const Strings told = dialogs.take_texts();
        // HasSubstr of an empty text would match any message, so silence needs a check of its own.
        if (*each.told == '\0') {
            EXPECT_THAT(told, IsEmpty()) << each.bytes;
        } else {
            EXPECT_THAT(told, ElementsAre(HasSubstr(each.told))) << each.bytes;
        }
    }
}

// The header has 20 names, without CLINIC, and each row has 21 values because of the separator at
// its end. That is also the number of fields in the table, so a count alone would suggest reading
// by place. Then price, the ninth field, would take 0100 instead of 105.00.
TEST_F(Import21, RowsEndingWithASeparatorUnderAHeaderThatLacksANameStayInPlace) {
    std::string bytes =
        "PCUCODE|PID|SEQ|DATE_SERV|LOCATE|PTTYPE|INTIME|PRICE|INSTYPE|INSID|MAIN|PAY|REFERIN|REFINHOS|"
        "REFEROUT|REFOUHOS|D_UPDATE|SERVICE_TYPE|COST|CID\r\n";
    for (int seq = 1; seq <= 3; ++seq) {
        bytes += fmt::format(
            "99001|1|s{}|20240219|1|1|1|105.00|0100|3000000000013|99001|0.00|0||0||20240219163000|1|"
            "84.00|3000000000013|\r\n",
            seq);
    }
    import({{ "SERVICE.TXT", bytes }});
    EXPECT_THAT(lines("SELECT seq, locate, price, cost, cid FROM service"),
                ElementsAre("s1|1|105.00|84.00|3000000000013", "s2|1|105.00|84.00|3000000000013",
                            "s3|1|105.00|84.00|3000000000013"));
    // The one message has to say that CLINIC is left empty and must not claim that the rows were
    // read in field order.
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(AllOf(HasSubstr("CLINIC ว่างไว้"), Not(HasSubstr("ตามลำดับฟิลด์")))));
}

// Here header and rows agree, with 32 names over 32 values, so the names can be followed and just
// lname stays empty.
TEST_F(Import21, APersonFileWithoutLnameIsReadByNameAndSaysSo) {
    std::string bytes =
        "PCUCODE|CID|PID|HID|PRENAME|NAME|HN|SEX|BIRTH|HOUSE|VILLAGE|TAMBON|AMPUR|CHANGWAT|MSTATUS|OCCUPA|RACE|"
        "NATION|RELIGION|EDUCATE|FSTATUS|FATHER|MOTHER|COUPLE|MOVEIN|DISCHAR|DDISCH|BGROUP|LABOR|VHID|TYPEAREA|"
        "D_UPDATE\r\n";
    for (int pid = 1; pid <= 3; ++pid) {
        bytes += fmt::format(
            "99001|300000000001{0}|00000{0}|1|นาง|ทองใบ|580000{0}|2|19630210|218|07|02|01|60|2|003|"
            "099|099|1|3||||||9||4||60010207|2|20240930163000\r\n",
            pid);
    }
    import({{ "PERSON.TXT", bytes }});
    // The fields hn, sex, typearea and d_update stand after the gap in the header; a shift by one
    // place would show in them.
    EXPECT_THAT(lines("SELECT pid, name, lname, hn, sex, typearea, d_update FROM person"),
                ElementsAre("000001|ทองใบ||5800001|2|2|20240930163000", "000002|ทองใบ||5800002|2|2|20240930163000",
                            "000003|ทองใบ||5800003|2|2|20240930163000"));
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("PERSON.TXT : รับข้อมูลตามชื่อฟิลด์ในบรรทัดแรก LNAME ว่างไว้")));
}

TEST_F(Import21, MembersOfAnotherFileOrSetAreRefused) {
    // Builds a header line from the field names of a structure table, so the test follows the
    // structures instead of repeating them. Each call loads its structure under the same name,
    // layout, and returns a text of its own, so one call does not disturb the result of another.
    const auto header = [&](const std::string& structure, Folder folder) {
        opf_as(context, structure, folder, "layout");
        return upper(join(names_of(fields_of_structure(workspace, "layout")), "|")) + "\r\n";
    };
    import({{"SERVICE.TXT", header("st_diag", folders::struc18_2556) + "99001|1|s\r\n"},
            { "PERSON.TXT",
              "PCUCODE|CID|PID\r\n99001|111|1\r\n" }});
    // A member whose header belongs to another file is left out alone; PERSON beside it still
    // loads.
    EXPECT_EQ(workspace.count("service"), 0);
    EXPECT_EQ(workspace.count("person"), 1);
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(HasSubstr("SERVICE.TXT : รับข้อมูลไม่ได้ บรรทัดแรกเป็นชื่อฟิลด์ของแฟ้ม DIAG ในข้อมูล 21 แฟ้ม")));

    import({{"PERSON.TXT", header("st23_person", folders::struc43_23) + "99001|111|1\r\n"},
            { "SERVICE.TXT",
              header("st23_service", folders::struc43_23) + "99001|1|h|s\r\n" }});
    // When the members all belong to the 43-file set nothing is loaded, and the PERSON row of the
    // import before is gone as well. The user is first told which screen takes such an archive,
    // then what was wrong with the members.
    EXPECT_EQ(workspace.count("person") + workspace.count("service"), 0);
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre("แฟ้ม ZIP ที่เลือกไม่ใช่ข้อมูล 21 แฟ้ม\nแฟ้มในนั้นเป็นของข้อมูล 43 แฟ้ม "
                            "ให้รับข้อมูลที่หน้าจอโปรแกรมตรวจสอบข้อมูลประชากร (43 แฟ้ม)",
                            HasSubstr("PERSON.TXT : รับข้อมูลไม่ได้ บรรทัดแรกเป็นชื่อฟิลด์ของแฟ้ม PERSON ในข้อมูล 43 แฟ้ม")));
}

TEST_F(Import21, BadArchivesAndMembersAreTold) {
    // The same table goes in twice, whole as EPI.DBF and cut to its first 40 bytes as FP.DBF, so
    // the difference in outcome comes from the cut.
    make_dbf(folder / "epi.dbf", "PCUCODE C(5), CID C(13)", {"99001|c1"});
    const std::string table = read_file(folder / "epi.dbf");
    import({{"EPI.DBF", table}, { "FP.DBF", table.substr(0, 40) }});
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(AllOf(HasSubstr("FP.DBF"), Not(HasSubstr("EPI.DBF")))));
    // The table has no PID field, yet pid reads c1: the import fills it from cid.
    EXPECT_THAT(lines("SELECT pid, cid FROM epi"), ElementsAre("c1|c1"));

    import({{ "readme.doc", "-" }});
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("ไม่พบแฟ้มของข้อมูล 21 แฟ้ม")));
    // The path names a DBF table and not an archive. The text of the error is not compared; what
    // counts is that launch_check then returns false.
    error_of([&] { check21::import21(context, {.zip = to_text(folder / "epi.dbf")}, progress); });
    EXPECT_FALSE(check21::launch_check(context));
}

// The period is January 2013, both ends included. The row of 20130131 stays and that of 20130201
// goes, as does the row without a date. The row of 20130100 stays although its day is 00, so the
// bounds are not a plain comparison with 20130101. CHRONIC keeps its row of the year 2000, because
// the period does not apply to it.
TEST_F(Import21, ThePeriodCutsOnlyDatedTables) {
    import({{"SERVICE.TXT", visit("1", "p", "in", "") + visit("1", "p", "late", "", "20130201") +
                                visit("1", "p", "vague", "", "20130100") + visit("1", "p", "undated", "", "")},
            { "CHRONIC.TXT",
              "1|c|p|20000101\n" }},
           {.period = Period {
               {2013, 1, 1},
               { 2013,
                 1,
                 31 }
           }});
    EXPECT_THAT(lines("SELECT seq FROM service"), ElementsAre("in", "vague"));
    EXPECT_EQ(workspace.count("chronic"), 1);
}

TEST_F(Import21, CommonFaultsAreRepairedAndTheAnswerDecidesOnlyAmountAndCost) {
    // Each member carries faults that the import repairs by itself, such as 99 for the nation 099,
    // an empty clinic or the word "tall" as a height. DRUG.amount and SERVICE.cost are the two
    // whose repair waits for the answer.
    const Members members{{"PERSON.TXT", "1|c|p||||||||||||||||99\n"},
                          {"SERVICE.TXT", "1|p|s|20130101|||||1,200||||0.5|||||||7\n"},
                          {"DRUG.TXT", "1|p|s|20130101||D1|10|2.5|1.0\n"},
                          {"NCDSCREEN.TXT", "1|p|s|20130101||||0\n"},
                          {"NUTRI.TXT", "1|p|s|20130101||55|tall\n"}};
    const auto amounts = [&] {
        return lines("SELECT price, pay, cost, amount, drugpric, drugcost FROM service, drug");
    };
    // The answers are used in order: no for the question of the first import, yes for that of the
    // second, and no for the question launch_check asks about new rows only.
    dialogs.answers = {Answer::no, Answer::yes, Answer::no};
    import(members);
    // The question names amount, price and cost. Pay, drugpric and drugcost are put right without
    // being mentioned.
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("มีข้อมูลบางส่วนที่ไม่อยู่ในรูปแบบตัวเลข และมีทศนิยมสองตำแหน่ง ดังนี้\n"
                                                  "ข้อมูลจำนวนยาที่จ่าย (แฟ้ม DRUG -> AMOUNT) จำนวน          1 รายการ\n"
                                                  "ข้อมูลค่าบริการทั้งหมด (แฟ้ม SERVICE -> PRICE) จำนวน          1 รายการ\n"
                                                  "ข้อมูลราคาต้นทุนการบริการ (แฟ้ม SERVICE -> COST) จำนวน          1 รายการ\n"
                                                  "ต้องการให้ปรับอยู่ในรูปแบบตัวเลขมีทศนิยมสองหลัก หรือไม่ ?"));
    // After a no, cost stays 7 and amount stays 10 as written, but price still turns from 1,200
    // into 1200.00, though the question listed it.
    EXPECT_THAT(amounts(), ElementsAre("1200.00|0.50|7|10|2.50|1.00"));
    EXPECT_THAT(lines("SELECT nation, typearea, s.clinic, service_type, d.clinic, didstd, dmfamily, htfamily "
                      "FROM person, service s, drug d, ncdscreen"),
                ElementsAre("099|1|00901|1|00901|D1|2|9"));

    import(members);
    EXPECT_THAT(amounts(), ElementsAre("1200.00|0.50|7.00|10.00|2.50|1.00"));
    EXPECT_TRUE(check21::launch_check(context));
    EXPECT_THAT(lines("SELECT weight, height FROM nutri"), ElementsAre("55.00|0.00"));

    // Drops the messages of the second import and of the launch, so that the last expectation sees
    // those of the next import alone.
    dialogs.take_texts();
    import({{ "SERVICE.TXT", "1|p|s|20130101|||||1.0||||0.5|||||||7\n" }});
    // The cost of 7 lacks decimals again, but beside a price of 1.0 it does not raise the question
    // by itself.
    EXPECT_THAT(dialogs.take_texts(), IsEmpty());
}

// Two persons share the pid p, and the first one's number is taken. With is_of_2555 SERVICE is
// filled and even the number "own" is replaced, while WOMEN stays empty; for unit 61594 WOMEN is
// filled too. The visit of pid x finds no person and stays empty in each case.
TEST_F(Import21, CitizenNumbersComeFromPersonFor2555AndForUnit61594) {
    const auto members = [](std::string_view unit) {
        // PERSON keeps unit 1 whatever `unit` is, so the match for 61594 rests on the pid and not
        // on the unit.
        return Members{
            {"PERSON.TXT", "1|first|p\n1|second|p\n"},
            {"SERVICE.TXT", visit(unit, "p", "1", "") + visit(unit, "p", "2", "own") + visit("1", "x", "3", "")},
            {"WOMEN.TXT", "1|p\n"}};
    };
    const auto numbers = [&] { return lines("SELECT cid FROM service UNION ALL SELECT cid FROM women"); };
    import(members("1"));
    EXPECT_THAT(numbers(), ElementsAre("", "own", "", ""));
    import(members("1"), {.is_of_2555 = true});
    EXPECT_THAT(numbers(), ElementsAre("first", "first", "", ""));
    import(members("61594"));
    EXPECT_THAT(numbers(), ElementsAre("first", "first", "", "first"));
    // The numbers flow from PERSON to the other tables; PERSON itself is unchanged.
    EXPECT_THAT(lines("SELECT cid FROM person"), ElementsAre("first", "second"));
}

// The visits come from units 22222 and 11111, and the store of 11111 serves both. A stored row
// with the same cid marks a visit only if it passed: by_key is marked, failed is not. A stored row
// with the same pid marks it even with pro_result 0, as by_pid shows.
TEST_F(Import21, RowsAreMarkedFromTheStoreOfTheLowestUnit) {
    {
        // The inner block closes the store, opened here for writing, before the import runs.
        const StoredTables store(workspace, context.dfPath.store21("11111"), Access::write);
        make_table(
            store.table("s_service"), "pid C, cid C, seq C, date_serv C, clinic C, pro_result N(1)",
            {"other|c|by_key|20130131|00901|1", "p|other|by_pid|20130131|00901|0", "other|c|failed|20130131|00901|0"});
    }
    import(
        {{ "SERVICE.TXT",
           visit("22222", "p", "by_key", "c") + visit("11111", "p", "by_pid", "c") + visit("11111", "p", "failed", "c")
        }});
    // Three rows came in, two are known from the store and one is new. Answering yes to new rows
    // only then leaves that one.
    EXPECT_THAT(lines("SELECT nrec, recafter, pok FROM cur18 LIMIT 1"), ElementsAre("3|2|1"));
    dialogs.answers = {Answer::yes};
    check21::launch_check(context);
    EXPECT_THAT(lines("SELECT seq FROM service"), ElementsAre("failed"));
}

}  // namespace
}  // namespace velmar::test
