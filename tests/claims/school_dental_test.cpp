/*
 * Drives the school dental claim screen from a zipped import to claims on a MySQL server. The
 * constructor seeds lookups and claim 41, import_school fills tmp_dent through the screen, and
 * send turns ticked visits into rows of m_registerdata, m_procedures, m_ppcom and m_serviceitem
 * that share a claim number. A trigger must be in place before send, since it acts on the inserts
 * that send makes. The tests run under the parameters InnoDB and MyISAM, and MyISAM has no
 * rollback to lean on.
 */
#include <future>

#include "claims/Brevon_test.h"
#include "claims/texts.h"
#include "samples/members.h"

namespace velmar::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

class SchoolDental : public BrevonTest {
protected:
    // Claim 00000000041 makes 42 the next number, and its C5 on 25671001 is why visit V6 is
    // expected to import as already sent.
    SchoolDental() {
        server.run(R"(
            INSERT INTO l_hospital VALUES ('99001', 'ตัวอย่าง,รพ.', '10');
            INSERT INTO l_province VALUES ('10', 'ทดสอบ', 'เขต 3');
            INSERT INTO l_icd101 VALUES ('K021', 'Caries of dentine');
            INSERT INTO l_icdcm1 VALUES ('2387030', 'Sealant');
            INSERT INTO l_ppcom VALUES ('P1', 'เคลือบหลุมร่องฟัน', '7', 'ทันตกรรม', '120.50', 'Y'), ('P2', 'x', '', '', '9', 'N');
            INSERT INTO m_registerdata (Brevon_no, pid, dateadm, fname) VALUES ('00000000041', 'C5', '25671001', ' kept '))");
        const StoredTables lookup(workspace, context.dfPath.tables(folders::lookup), Access::write);
        // LIKE '238703_' takes exactly one more character, so 238703A and 2387030 both map to P1,
        // and the other dental codes to P2.
        workspace.execute(
            fmt::format("UPDATE {} SET name2 = iif(code LIKE '238703_', 'P1', 'P2') WHERE tabname = 'dental'",
                        lookup.table("l_lookcode")));
    }

    void add_child(const std::string& pid, const std::string& birth, const std::string& unit = "99001") {
        members.add("person", {{"hospcode", unit},
                               {"pid", pid},
                               {"cid", "C" + pid},
                               {"prename", "002"},
                               {"name", unit == "99001" ? "มานี" : "คนอื่น"},
                               {"lname", "รักเรียน"},
                               {"birth", birth}});
    }

    // Writes one procedure row per code, so repeats stay repeats. Pid 1 gets the listed diagnosis
    // K021; the code for other pids is absent from l_icd101, and the claims of C2 and C3 are
    // expected to carry Z298.
    void add_visit(const std::string& pid, const std::string& seq, const Strings& procedures) {
        const samples::Cells visit{
            {"hospcode", "99001"}, {"pid", pid},      {"hn", "H" + pid},         {"seq", seq},
            {"instype", "0100"},   {"main", "99001"}, {"date_serv", "20241001"}, {"time_serv", "093000"}};
        members.add("service", visit);
        members.add("diagnosis_opd", visit, {{"diagtype", "1"}, {"diagcode", pid == "1" ? "K021" : "unlisted"}});
        for (const std::string& code : procedures) {
            members.add("procedure_opd", visit, {{"procedcode", code}});
        }
    }

    void import_school() {
        // Births sit around the service date 2024-10-01: exactly 4 years, exactly 12, 12 years 1
        // month, a day short of 4, and 9 years 9 months. Both 4.00 and 12.00 count as inside the
        // target age.
        for (const auto& [pid, birth] :
             {std::pair{"1", "20201001"}, {"2", "20121001"}, {"3", "20120901"}, {"4", "20201002"}, {"5", "20150101"}}) {
            add_child(pid, birth);
        }
        // The same pid in another unit: a join by pid alone could give V1 the age 9.09 and a
        // stranger's name.
        add_child("1", "20150101", "99002");
        add_visit("1", "V1", {"238703A", "9999", "2330011"});
        add_visit("1", "V2", {"238703B"});
        add_visit("2", "V3", Strings(11, "238703C"));
        add_visit("3", "V4", {"2387030"});
        add_visit("4", "V5", {"2330011"});
        add_visit("5", "V6", {"2330011"});
        add_visit("5", "V7", {"9999"});
        members.write(folder / "f43.zip");
        open_at_Brevon("62_Brevon_dent");
        dialogs.paths = {folder / "f43.zip"};
        click("choose_zip");
        click("import");
    }

    void send() {
        dialogs.answers = {Answer::yes};
        click("send");
    }

    samples::Members members{"Struc43_23", "st23_"};
};

TEST_P(SchoolDental, TickedVisitsBecomeNumberedClaims) {
    import_school();
    // Age is years, a point and two digits of months, so 3.11 is 3 years 11 months. Sixteen
    // characters hold two codes with their commas, which shortens V3's eleven. Code 9999 drops out
    // of V1, and V7, having no other, gets no row.
    EXPECT_THAT(lines("SELECT seq, age, substr(procedcode, 1, 16), c_error, esend FROM tmp_dent"),
                ElementsAre("V1|4.00|238703A,2330011,||0", "V2|4.00|238703B,||0", "V3|12.00|238703C,238703C,||0",
                            "V4|12.01||อายุไม่อยู่ในกลุ่มเป้าหมาย,ไม่ระบุซี่ฟัน,|0", "V5|3.11|2330011,|อายุไม่อยู่ในกลุ่มเป้าหมาย,|0",
                            "V6|9.09|2330011,||1"));
    click("tick_all");
    look("school-dental");
    pick("filter", "ข้อมูลผิดเงื่อนไข");
    EXPECT_EQ(text("count") + text("tick_all"), "2ยกเลิกทั้งหมด");
    // Row 0 of the filtered list is V4. tick_all passed it over for its error, yet a click on its
    // own cell ticks it, so C3 is claimed and C4 is not.
    click_cell("visits", 0, 7);
    send();
    EXPECT_EQ(dialogs.take_texts().back(), claims::texts::dental_sent.text);

    // V1 and V2 are one child on one day and yield a single claim. P2 is flagged N and adds
    // nothing to 120.50; V3 gives 11 x 120.50 = 1325.50.
    EXPECT_THAT(
        server.run("SELECT Brevon_no, pid, fname, age, age_mm, pdx, sums_serviceitem FROM m_registerdata ORDER BY 1"),
        ElementsAre("00000000041|C5| kept |NULL|NULL|NULL|NULL", "00000000042|C1|มานี|4|0|K021|120.50",
                    "00000000043|C2|มานี|12|0|Z298|1325.50", "00000000044|C3|มานี|12|1|Z298|0.00"));
    EXPECT_THAT(
        server.run("SELECT hcode, dateadm, timeadm, titles, dob, hmain, maininscl, prohmain, prozone, notedate "
                   "FROM m_registerdata WHERE pid = 'C1'"),
        ElementsAre("99001 ตัวอย่าง,รพ.|25671001|0930|2 ด.ญ.|25631001|99001 รพ.ตัวอย่าง|UCS|10 ทดสอบ|เขต 3|25671115"));
    // 238703A is recorded as 2387030, the form l_icdcm1 knows; 2330011 has no entry there and
    // keeps an empty name.
    EXPECT_THAT(server.run("SELECT seq, proc1, proc1_names, datein FROM m_procedures WHERE Brevon_no = 42 OR seq = 11"),
                ElementsAre("1|2387030|Sealant|25671001", "2|2330011||25671001", "11|2387030|Sealant|25671001"));
    EXPECT_THAT(server.run("SELECT gr_itemname, itemname, child_dob FROM m_ppcom WHERE Brevon_no = 42"),
                ElementsAre("7 ทันตกรรม|P1 เคลือบหลุมร่องฟัน|20241001", "|P2|20241001"));
    EXPECT_THAT(
        server.run("SELECT servicetype, sev17, sev18, sumsall_1, sumsall_2 FROM m_serviceitem WHERE Brevon_no = 42"),
        ElementsAre("0|0.00|120.50|120.50|0", "1|0.00|0.00|0.00|"));
}

TEST_P(SchoolDental, ARefusedClaimLeavesNoRowAndCanBeSentAgain) {
    import_school();
    click("tick_all");
    on_insert("m_registerdata", "NEW.pid = 'C2'", refuse);
    send();
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(testing::_, AllOf(HasSubstr("หยุดที่ HN H2"), HasSubstr("00000000042 (HN H1)"))));
    // MyISAM cannot undo rows, so this also holds the sender to leaving no dependent rows behind
    // for the refused C2.
    EXPECT_THAT(server.run("SELECT Brevon_no FROM m_procedures UNION SELECT Brevon_no FROM m_ppcom "
                           "UNION SELECT Brevon_no FROM m_serviceitem"),
                ElementsAre("00000000042"));

    on_insert("m_registerdata", "NEW.pid = 'C2'", hang_up);
    send();
    EXPECT_THAT(dialogs.take_texts().back(), HasSubstr("หยุดที่ HN H2"));
    server.run("DROP TRIGGER mishap");
    // No new ticks are needed, as the failed sends left them in place. Two procedures for C1 show
    // that the retries did not claim it again.
    send();
    EXPECT_THAT(server.run("SELECT pid, count(*) FROM m_registerdata JOIN m_procedures USING (Brevon_no) GROUP BY pid"),
                ElementsAre("C1|2", "C2|11"));
}

TEST_P(SchoolDental, AnotherWriterCannotTakeTheNumberOfAClaimBeingWritten) {
    import_school();
    click_cell("visits", 0, 7);
    on_insert("m_procedures", "NEW.seq = 1", "DO GET_LOCK('writing', 0), SLEEP(0.3)");
    MysqlConnection rival(server.settings());
    auto rivals_claim = std::async(std::launch::async, [&] {
        // Waiting for the trigger's lock puts the rival's insert inside the 0.3 second sleep,
        // while claim 42 is half written. The limit of 1000 tries ends the wait after some ten
        // seconds if the trigger does not fire.
        for (int tries = 0; tries < 1000 && rival.value("SELECT IS_USED_LOCK('writing')").is_null(); ++tries) {
            rival.execute("DO SLEEP(0.01)");
        }
        rival.execute(
            "INSERT INTO m_registerdata (Brevon_no) SELECT LPAD(MAX(Brevon_no) + 1, 11, '0') FROM m_registerdata");
    });
    send();
    // Joins the rival and rethrows its failure, so the rows are read after both writers are done.
    rivals_claim.get();
    EXPECT_THAT(server.run("SELECT Brevon_no, pid FROM m_registerdata ORDER BY 1"),
                ElementsAre("00000000041|C5", "00000000042|C1", "00000000043|NULL"));
}

INSTANTIATE_TEST_SUITE_P(Engines, SchoolDental, testing::Values("InnoDB", "MyISAM"),
                         [](const auto& engine) { return engine.param; });

}  // namespace
}  // namespace velmar::test
