/*
 * Runs the maintenance jobs by name against a local MySQL-compatible server and the program's own
 * table folders, then compares the stored rows and dialog texts. The fixture writes the server's
 * address into the program's settings, so a job connects by itself. Source rows go into the server
 * or a folder first, answers and paths are queued in dialogs, and the job then takes them while it
 * runs. Results are read back with stored, and the full-list mark of a list is checked beside its
 * rows.
 */
#include "core/code_lists.h"
#include "core/settings.h"
#include "support/screens/hand_started_test.h"

namespace velmar::test {
namespace {

using namespace testing;

class Maintenance : public HandStartedTest {
protected:
    // The settings file has to exist before a job runs, because the jobs take the server's address
    // from there. It stays in place when a test stops the server, which is how a refused
    // connection is produced.
    Maintenance() {
        const MysqlSettings& local = server.settings();
        write_settings(context.dfPath.file("Velmar_local.ini"),
                       {"DBSERVER=" + local.host, "DBUSER=" + local.user, "DBPASSWORD=" + local.password,
                        "DBNAME=" + local.database, fmt::format("DBPORT={}", local.port)});
    }

    Strings stored(Folder in, std::string_view query) { return stored_lines(context.dfPath.tables(in), query); }
};

TEST_F(Maintenance, UperrcodeRewordsTheFirstRuleOfEachCode) {
    const char* fields = "errcode C(10), caption C(50), howedit C";
    // A1 is stored twice on purpose: a later check needs a second rule with the same code to see
    // that it keeps its wording.
    store_table(folders::flowdata_2556, "flowopd", fields, {"A1|old|old", "B2|old|old", "A1|old|old"});
    run("uperrcode");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("ไม่พบแฟ้มข้อมูล  errcode กรุณาตรวจสอบ"));
    // The blanks around the new texts are gone in the result, and Z9, which no rule has, adds no
    // row.
    store_table(folders::program, "errcode", fields, {"A1| ใหม่ | แก้ไข", "Z9|unknown|unknown"});
    run("uperrcode");
    EXPECT_THAT(stored(folders::flowdata_2556, "SELECT * FROM flowopd"),
                ElementsAre("A1|ใหม่|แก้ไข", "B2|old|old", "A1|old|old"));
}

TEST_F(Maintenance, ZapRawdataEmptiesTheArchiveOnlyAfterYes) {
    for (const char* table : {"raw_person", "err_women", "datatest"}) {
        store_table(folders::dataresult, table, "pid C", {table});
    }
    // The query names the three tables, so it would fail if the job dropped a table instead of
    // emptying it. The row of datatest survives, although that table lies in the same folder.
    const char* all_rows =
        "SELECT * FROM raw_person UNION ALL SELECT * FROM err_women UNION ALL SELECT * FROM datatest";
    // The answers are used in order: the first run is refused and must keep the 3 rows, the second
    // is confirmed. Hence two questions but one closing message.
    dialogs.answers = {Answer::no, Answer::yes};
    run("zap_rawdata");
    EXPECT_THAT(stored(folders::dataresult, all_rows), SizeIs(3));
    run("zap_rawdata");
    EXPECT_THAT(stored(folders::dataresult, all_rows), ElementsAre("datatest"));
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("Delete Raw Data", "Delete Raw Data", "Delete Complete"));
}

TEST_F(Maintenance, UpdrugcodeMakesPatchesThatTheNextStartAppliesToTheRebuiltList) {
    server.run(R"(
        CREATE TABLE l_drugs (std_code text, tradename text, drugname text, strength text, dgdsfnm text, unit text, comp text);
        INSERT INTO l_drugs VALUES (' 100000000000000000000001', ' ยาหนึ่ง ', 'ONE', '5 MG', 'TABLET', NULL, 'Maker'))");
    // Builds one line of eight fields parted by tabs, with the code last. Passing "std_code" as
    // the code makes the line that stands for a heading.
    const auto drug = [](std::string_view code) {
        return fmt::format("1\tขมิ้นชัน\tตราหนึ่ง\t500\tแคปซูล\tผู้ผลิต\tG1\t{}\r\n", code);
    };
    write_file(folder / "1.txt",
               drug("std_code") + drug("100008190003361120381506") + drug("410000000000000000000007"));
    write_file(folder / "2.txt", drug("420000000000000000000009") + drug("420000000000000000000010"));
    write_file(folder / "3.txt", "1\t430000000000000000000001\r\n");
    // A single path is queued here, while the complete run below takes three. The list must not be
    // marked as full after it.
    dialogs.paths = {folder / "1.txt"};
    run("updrugcode");
    EXPECT_FALSE(is_full_list(context.dfPath, "l_druglist"));

    // The results follow the order of the files. File 1 gives 3 rows, its heading line included,
    // file 2 gives 2, and file 3 gives its one short line.
    dialogs.paths = {folder / "1.txt", folder / "2.txt", folder / "3.txt"};
    EXPECT_THAT(run("updrugcode"), ElementsAre(SizeIs(3), SizeIs(2), ElementsAre("1|430000000000000000000001")));
    // At this point the list holds the one row from l_drugs, with its blanks cut off and the NULL
    // unit left empty. The codes from the text files are still waiting in the patches.
    EXPECT_THAT(stored(folders::lookup, "SELECT * FROM l_druglist"),
                ElementsAre("100000000000000000000001|||ยาหนึ่ง|ONE||5 MG|TABLET|"));
    // The refresh brings in the patches: one code of file 1 and one of file 2 reach the list. The
    // condition rowid > 1 leaves out the row that came from the server.
    refresh_code_lists(context);
    EXPECT_THAT(stored(folders::lookup, "SELECT std_code, tradename FROM l_druglist WHERE rowid > 1"),
                ElementsAre("410000000000000000000007|ตราหนึ่ง", "420000000000000000000010|ตราหนึ่ง"));
}

TEST_F(Maintenance, Upicd9ReplacesTheListOnlyWithRowsThatHaveArrived) {
    const Strings before = stored(folders::lookup, "SELECT * FROM l_icd9");
    // The first run finds no table on the server, the second finds one without rows. Both must
    // report failure and keep the old list, or an interrupted delivery would leave the user with
    // no codes.
    run("upicd9");
    server.run("CREATE TABLE l_icd9 (code text, desc_r text, validcode text, `9cm` text, `10tm` text, `10tmd` text)");
    run("upicd9");
    EXPECT_THAT(dialogs.take_texts(), AllOf(SizeIs(2), Each(StartsWith("ปรับปรุงรายการ l_icd9 ไม่สำเร็จ"))));
    EXPECT_EQ(stored(folders::lookup, "SELECT * FROM l_icd9"), before);

    // One row is enough to replace the list. Its columns change names on the way (validcode
    // becomes valid, 9cm becomes icd9cm), blanks are cut off and NULL is stored as an empty text.
    server.run("INSERT INTO l_icd9 VALUES (' 2309', 'ถอนฟัน ', 'T', 'Y', 'N', NULL)");
    EXPECT_THAT(run("upicd9"), ElementsAre(SizeIs(1)));
    EXPECT_THAT(stored(folders::lookup, "SELECT code, desc_r, valid, icd9cm, icd10tm, icd10tmd FROM l_icd9"),
                ElementsAre("2309|ถอนฟัน|T|Y|N|"));
    EXPECT_TRUE(is_full_list(context.dfPath, "l_icd9"));
}

TEST_F(Maintenance, Upicd10MarksTheCodesThatHaveLimitsAndKeepsTheListFromCountingAsFull) {
    {
        // The mark is set beforehand, so that its absence at the end proves that the job took it
        // away. The braces end the life of the write handle before the job runs.
        const StoredTables lookup(context.workspace, context.dfPath.tables(folders::lookup), Access::write);
        mark_full_list(context.workspace, lookup, "l_icd10");
    }
    server.run(R"(
        CREATE TABLE l_icd101 (CODE varchar(7), DESC_R text, VALID char(1));
        CREATE TABLE l_c40i10 (CODE varchar(7), SEX char(1), AGEDUSE char(1), AGEMIN int, AGEMAX int, AGEDMIN int);
        INSERT INTO l_icd101 VALUES ('A', 'free', 'T'), ('B', 'men', 'T'), ('C', 'young', 'T'), ('D', 'no row', 'T');
        INSERT INTO l_c40i10 VALUES ('A', '', 'N', 0, 124, 0), ('B', 'M', NULL, NULL, NULL, NULL), ('C', '', 'N', 0, 5, 0))");
    // The join gives defaults to missing limits: B has NULL ages and gets 0 to 124. A code is
    // flagged Y when a sex is set or the ages are narrower than that, so A with 0 to 124 gets N, B
    // gets Y for its sex and C gets Y for its upper age of 5.
    run("upicd10");
    EXPECT_THAT(stored(folders::lookup, "SELECT code, desc_r, sex, agemin, agemax, chk_icd FROM l_icd10"),
                ElementsAre("A|free||0|124|N", "B|men|M|0|124|Y", "C|young||0|5|Y"));
    // D has no limits and is gone, yet it is a diagnosis all the same.
    EXPECT_FALSE(is_full_list(context.dfPath, "l_icd10"));
    EXPECT_TRUE(is_users_list(context.dfPath, "l_icd10"));
}

TEST_F(Maintenance, ARefusedConnectionIsReported) {
    server.stop();
    run("upicd10");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(StartsWith("เชื่อมต่อฐานข้อมูล MySQL")));
}

}  // namespace
}  // namespace velmar::test
