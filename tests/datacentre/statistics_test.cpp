/*
 * Runs the report programs that are started by hand and checks their result grids, their messages
 * and the rows left in op_report. The fixture connects the context to the test server and creates
 * op_report; each test then adds the tables, SQLite archives and settings that its program reads.
 * Programs that ask for a file or folder take it from the queued dialog paths.
 */
#include "core/settings.h"
#include "support/screens/hand_started_test.h"

namespace velmar::test {
namespace {

using namespace testing;

class Statistics : public HandStartedTest {
protected:
    Statistics() {
        // The report database is always on the standard port, which a test cannot have.
        context.ncon.connect(server.settings());
        server.run(R"(CREATE TABLE op_report (hcode char(5), sourcefile varchar(30), d_process datetime,
                                              proced decimal(8,2), drug decimal(8,2)))");
    }

    void archive(const std::string& unit_folder, std::string_view table, std::string_view fields, const Strings& rows) {
        store_table(folder / unit_folder / "tables.sqlite", table, fields, rows);
    }

    void set(const Strings& lines) { write_settings(context.dfPath.file("statistics.ini"), lines); }
};

TEST_F(Statistics, UploadProcessUploadsAllOrNothingAndMarksEachFileOnce) {
    // Source file A stands for A.ZIP here. Of its two entries, the one without a status gets 1 and
    // the one with 9 keeps it; B.ZIP has no uploaded row and stays NULL.
    server.run(R"(
        CREATE TABLE send_file (file_name varchar(30), rep_stat char(1));
        INSERT INTO send_file VALUES ('A.ZIP', NULL), ('A.ZIP', '9'), ('B.ZIP', NULL))");
    store_table(folders::program, "op_report", "hcode C(5), sourcefile C(30), d_process T", {"99001|A|"});
    store_table(folders::program, "err_report", "hcode C(5), caption C(30)", {"99001|ผิด"});
    run("upload_process");
    // op_report_err does not exist yet, so the upload fails after op_report could be filled. The
    // empty result below shows that neither rows nor marks remain, and the second run can start
    // afresh.
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("OP_REPORT_ERR")));
    EXPECT_THAT(server.run("SELECT hcode FROM op_report UNION SELECT file_name FROM send_file WHERE rep_stat = '1'"),
                IsEmpty());

    server.run("CREATE TABLE op_report_err (hcode char(5), caption varchar(30))");
    run("upload_process");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("Process Complete"));
    EXPECT_THAT(
        server.run("SELECT hcode, d_process FROM op_report; SELECT * FROM send_file; SELECT * FROM op_report_err"),
        ElementsAre("99001|2024-11-15 10:30:00", "A.ZIP|1", "A.ZIP|9", "B.ZIP|NULL", "99001|ผิด"));
}

TEST_F(Statistics, ChkResultdupLeavesTheLatestRowOfEachFileOfTheZone) {
    // Unit 1 is listed twice, which must not disturb its rows. Unit 3 has type 18 and unit 4 is in
    // zone 04, so both keep their two rows. In "later" the row of March wins over January and
    // NULL, and of the three equal rows of "same" exactly one has to stay.
    server.run(R"(
        CREATE TABLE hcode (HCODE char(5), ZONE char(2), TYPE_DESC varchar(2));
        INSERT INTO hcode VALUES ('1', '03', '19'), ('1', '03', '19'), ('2', '03', '23'), ('3', '03', '18'), ('4', '04', '9');
        INSERT INTO op_report (hcode, sourcefile, d_process) VALUES ('1', 'alone', '2024-01-01'),
            ('1', 'later', '2024-01-01'), ('1', 'later', '2024-03-01'), ('1', 'later', NULL),
            ('2', 'same', '2024-01-01'), ('2', 'same', '2024-01-01'), ('2', 'same', '2024-01-01'),
            ('3', 'type', '2024-01-01'), ('3', 'type', '2024-02-01'), ('4', 'zone', '2024-01-01'), ('4', 'zone', '2024-02-01'))");
    run("chk_resultdup");
    EXPECT_THAT(server.run("SELECT sourcefile, count(*), month(max(d_process)) FROM op_report GROUP BY 1"),
                ElementsAre("alone|1|1", "later|1|3", "same|1|1", "type|2|2", "zone|2|2"));
}

TEST_F(Statistics, Upproced47CountsHalfAPointForEachVisitWithAListedCode) {
    // At half a point a visit, the expected 1.00 in proced stands for two visits and the 0.50 in
    // drug for one. Visit 1 has two procedure codes but may count once, and visit 5 has a code but
    // no service row.
    archive("99001", "raw_service", "seq C", {"1", "2", "3", "4"});
    archive("99001", "raw_proced", "seq C, proced C", {"1|2309", "1|2287310", "2|9999999", "3|unknown"});
    archive("99001", "err_proced", "seq C, proced C", {"4|2309", "5|2309"});
    archive("99001", "raw_drug", "seq C, didstd C", {"1|100008190003361120381506", "2|0"});
    // The sevens show which rows are written: 99002 has no archive and is set to zero, while 99003
    // is not among the units and keeps its values.
    server.run("INSERT INTO op_report (hcode, proced, drug) VALUES ('99001', 7, 7), ('99002', 7, 7), ('99003', 7, 7)");
    set({"UNITFOLDER=" + to_text(folder / "gone"), "UNITS=99001"});
    run("upproced47");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(StartsWith("ไม่พบโฟลเดอร์")));

    set({"UNITFOLDER=" + to_text(folder.path()), "UNITS=99001 99002", "UNITS=99001"});
    // Several UNITS lines are read one after the other, and a unit named twice is reported twice.
    EXPECT_THAT(run("upproced47"), ElementsAre(ElementsAre("99001|1.00|0.50", "99002|0.00|0.00", "99001|1.00|0.50")));
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("Complete"));
    EXPECT_THAT(server.run("SELECT proced, drug FROM op_report"), ElementsAre("1.00|0.50", "0.00|0.00", "7.00|7.00"));
}

TEST_F(Statistics, OpvisitCountsEachUnitsVisitsAndThoseAtItsMainHospital) {
    // Unit 4 has no archive, and unit 5 has one but is of type 9, so neither appears in the
    // result.
    make_table("l_hcodetype", "hcode C, hname C, province C, type_desc N(2)",
               {"1|ก|6000|3", "2|ข|6000|8", "3|ค|6000|3", "4|ไม่มีแฟ้ม|6000|3", "5|ประเภทอื่น|6000|9"});
    for (const auto& [unit, hospital] : {std::pair("1", "H1"), {"2", "H2"}, {"3", "H3"}, {"5", "H1"}}) {
        archive(unit, "raw_service", "pid C, seq C, main C",
                {"a|1|other", fmt::format("a|2|{}", hospital), fmt::format("b|3|{}", hospital)});
        // Visit 1 is in both service tables and counts once, which gives visits 1 to 4 and so the
        // 4 of each unit.
        archive(unit, "err_service", "pid C, seq C, main C", {"a|1|other", "c|4|other"});
        archive(unit, "raw_person", "pid C, cid C, typearea C", {"a|111|1", "b|222|4"});
        archive(unit, "err_person", "pid C, cid C, typearea C", {"c||3"});
    }
    // The visits at the hospital are matched by cid. Patient x is 111 and has visits 1 and 2, the
    // repeated row counting once; y is 222, whose typearea is 4, and z has no cid, so the result
    // is 2.
    archive("H1_12", "raw_opd", "hn C, seq C, dateopd C", {"x|1|d", "x|1|d", "x|2|d", "y|3|d", "z|4|d"});
    archive("H1_12", "raw_pat", "hn C, person_id C", {"x|111", "y|222", "z|"});
    // H1 has both kinds of folder, and its 2 comes from H1_12, as H1_18 would give 1. H2 has the
    // second kind alone and gives 1, while H3 has none and gives 0.
    for (const char* hospital : {"H1_18", "H2_18"}) {
        archive(hospital, "raw_service", "pid C, seq C, date_serv C", {"p|1|d", "q|2|d"});
        archive(hospital, "raw_person", "pid C, cid C", {"p|111", "q|222"});
    }
    set({"PROVINCE=6000", "HOSPITALFOLDER=" + to_text(folder.path())});
    // No folder is queued yet, so the program ends without a result.
    EXPECT_THAT(run("opvisit"), IsEmpty());
    dialogs.paths = {folder.path()};
    EXPECT_THAT(run("opvisit"), ElementsAre(ElementsAre("1|ก|H1|4|2|3", "2|ข|H2|4|1|3", "3|ค|H3|4|0|3")));
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("Process Complete"));
}

TEST_F(Statistics, OpcheckShowsTheFilesCountsBesideEveryUnit) {
    write_file(folder / "counts.txt", "\"03\",\"6000\",\"99001\",78,1,2,3,4,5,6,7,8,9,10,11,12\r\n");
    dialogs.paths = {folder / "counts.txt"};
    // These are the 13 numbers of the file's row. A unit without a row in the file is still
    // listed, with 13 empty columns.
    const std::string counts = "|78|1|2|3|4|5|6|7|8|9|10|11|12";
    EXPECT_THAT(
        run("opcheck"),
        ElementsAre(ElementsAre("03|6000|99001" + counts),
                    IsSupersetOf({"99001|โรงพยาบาลตัวอย่าง" + counts, "00000|หน่วยบริการไม่ระบุ" + std::string(13, '|')})));
}

}  // namespace
}  // namespace velmar::test
