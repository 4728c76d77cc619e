/*
 * Walks the screens of the 21-file check as a user would, from choosing an archive through import
 * or conversion, check and error lists to storing and sending. The samples module writes an
 * archive, sound or with planted faults, and returns what it planted, which the tests compare with
 * the screens and the workspace tables. Steps depend on their order: import_zip or convert_zip
 * must have filled the workspace and left 56_import_all open before check is called, and store
 * needs the screen that check opens. Answers and paths for dialogs are queued before the click
 * that uses them.
 */
#include "samples/sample.h"
#include "support/archives.h"
#include "support/screens/screen_test.h"
#include "support/table_files.h"

namespace velmar::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

class Road21 : public ScreenTest {
protected:
    /// Declines to add the drugs to the catalogue.
    void import_zip() {
        // The path and the answer are queued first because the clicks use them at once. The
        // expectation also fixes that the question about new drugs is the one message of the
        // import.
        open("56_import_all");
        dialogs.paths = {zip};
        dialogs.answers = {Answer::no};
        click("choose_zip");
        click("import");
        EXPECT_THAT(dialogs.take_texts(), ElementsAre(StartsWith("พบรายการยาใหม่")));
    }

    // Unlike import_zip this queues no answer, since the conversion is expected to show no message
    // at all.
    void convert_zip() {
        open("56_import_all");
        dialogs.paths = {zip};
        click("choose_zip12");
        click("convert");
        EXPECT_THAT(dialogs.take_texts(), IsEmpty());
    }

    // Clicking check asks whether to process new rows only and opens 56_checkall; each named
    // switch is then clicked once before the run. The closing message is compared whole, so the
    // run must be reported as taking 0 minutes and 0 seconds.
    void check(Answer new_rows_only = Answer::no, const Strings& switches = {"mod11"}) {
        dialogs.answers = {new_rows_only};
        click("check");
        EXPECT_THAT(open_screens(), ElementsAre("56_checkall"));
        for (const std::string& name : switches) {
            click(name);
        }
        click("run");
        EXPECT_THAT(dialogs.take_texts(), ElementsAre("ต้องการประมวลผลข้อมูลเฉพาะข้อมูลใหม่ ?",
                                                      "ตรวจสอบข้อมูลเสร็จเรียบร้อย\nใช้เวลาประมวลผล : 0 นาที 0 วินาที"));
    }

    // Gathers the error texts of failed rows over the tables listed in t_strucOP. One errcode may
    // hold several codes, and the same text may come from more than one table, so callers that
    // seek a code look for it as a part of a text.
    Strings failures() {
        Strings found;
        for (const std::string& table : lines("SELECT tabname FROM t_strucOP")) {
            std::ranges::copy(lines(fmt::format("SELECT DISTINCT errcode FROM {} WHERE result = 0", table)),
                              std::back_inserter(found));
        }
        return found;
    }

    // The yes is queued for the second click alone. Afterwards the messages are dropped and Escape
    // is pressed until no screen is left; the loop ends because each press closes a screen.
    void store() {
        click("store");
        dialogs.answers = {Answer::yes};
        click("store");
        dialogs.take_texts();
        while (!open_screens().empty()) {
            press(Qt::Key_Escape);
        }
    }

    // Its stem, Sample, is looked for in the printed summary.
    const Path zip = folder / "Sample.zip";
};

// Runs each TEST_P below twice, with the members written as text and as tables, so both forms must
// lead to the same results.
class EitherForm : public Road21, public testing::WithParamInterface<bool> {};
INSTANTIATE_TEST_SUITE_P(Check21, EitherForm, testing::Bool(),
                         [](const auto& as_tables) { return as_tables.param ? "tables" : "text"; });

TEST_P(EitherForm, TheSound21FileSamplePasses) {
    const samples::Sample sample = samples::write_f21(zip, {.as_tables = GetParam()});
    import_zip();
    check();
    EXPECT_EQ(shown("tables").size(), 21);
    EXPECT_THAT(failures(), IsEmpty());
    // No failures would also be found in empty tables, so each table must have received rows.
    EXPECT_THAT(lines("SELECT tabname FROM t_strucOP WHERE rec_all = 0"), IsEmpty());
    // The passed count on the screen must equal the number of rows the sample wrote, so a row lost
    // on the way is noticed too.
    EXPECT_EQ(text("passed"), grouped(static_cast<double>(sample.rows)));
}

TEST_P(EitherForm, TheSound12FileSampleIsConvertedAndPasses) {
    samples::write_f12(zip, {.as_tables = GetParam()});
    convert_zip();
    EXPECT_EQ(shown("files").size(), 10);
    // Each converted table must have as many rows as the file it comes from: service from opd, and
    // below diag from odx and drug from dru.
    EXPECT_THAT(shown("files"), Contains(fmt::format("service|การรับบริการผู้ป่วยนอก|{}|0|0", workspace.count("opd"))));
    EXPECT_EQ(workspace.count("diag"), workspace.count("odx"));
    EXPECT_EQ(workspace.count("drug"), workspace.count("dru"));
    click_row("files12", "PAT");
    EXPECT_THAT(headings("files12_rows"), AllOf(StartsWith("hcode|hn|"), EndsWith("|sourcefile")));
    look("56_import_all");
    check();
    EXPECT_THAT(failures(), IsEmpty());
    EXPECT_EQ(text("share"), "100.00");
}

TEST_F(Road21, EachPlantedFaultIsFoundUnderItsRule) {
    const samples::Sample sample = samples::write_f21(zip, {.faults = true});
    import_zip();
    // The sample's faults are looked for with the second_visit switch clicked as well as the usual
    // mod11.
    check(Answer::no, {"mod11", "second_visit"});
    for (const auto& [table, row, code] : sample.faults) {
        // The row number given by the sample is used as rowid, so this also holds the import to
        // the order in which the rows were written.
        EXPECT_THAT(lines(fmt::format("SELECT result, errcode FROM {} WHERE rowid = ?", table), {row}),
                    ElementsAre(AllOf(StartsWith("0|"), HasSubstr(code))))
            << table;
    }
}

TEST_F(Road21, FaultsOfThe12FilesShowInTheConvertedRows) {
    const samples::Sample sample = samples::write_f12(zip, {.faults = true});
    convert_zip();
    check();
    for (const samples::PlantedFault& fault : sample.faults) {
        // The faults were planted in the 12 files while the check reads the converted tables, so a
        // code is looked for in all of them and not at a certain row.
        EXPECT_THAT(failures(), Contains(HasSubstr(fault.code)));
    }
}

TEST_F(Road21, ErrorsAreListedExportedAndPrinted) {
    samples::write_f21(zip, {.faults = true});
    import_zip();
    // Besides starting the error lists, the run leaves one table marked, and the lists below must
    // already be filled for it without a click.
    check();
    // The table marked after the run shows its failing rules and the rows of the first.
    EXPECT_EQ(control<ui::Grid>("tables").current_row()->text("tabname"), "person");
    EXPECT_THAT(shown("rules"), Not(IsEmpty()));
    EXPECT_THAT(shown("failing_rows"), Not(IsEmpty()));
    click_row("tables", "epi");
    click_row("rules", "EP9299");
    // Three columns about the person and the visit date come before the fields of the table
    // itself. In the exported sheet errCodeN stands where the screen has date_visit.
    EXPECT_THAT(headings("failing_rows"), StartsWith("hn_pt|name_pt|cid_pt|date_visit|pcucode|"));
    dialogs.paths = {folder / "epi.xls"};
    click("excel");
    EXPECT_THAT(read_xls(folder / "epi.xls").at(0), StartsWith("hn_pt|name_pt|cid_pt|errCodeN|pcucode|"));

    click_row("tables", "service");
    click_row("rules", "OP9299");
    EXPECT_THAT(text("howedit"), Not(IsEmpty()));
    look("56_checkall");
    click("print_rows");
    EXPECT_THAT(printed_text(), HasSubstr("OP9299"));
    EXPECT_THAT(dialogs.printed.back().html, Not(HasSubstr("หน่วยบริการ"))) << "a column of other units";
    click("print_summary");
    EXPECT_THAT(printed_text(), HasSubstr("Sample"));
    click("print_package");
    // The printed figures are compared with what the screen shows at the time, not with fixed
    // numbers, so the two cannot drift apart.
    EXPECT_THAT(printed_text(), AllOf(HasSubstr("OP Package"), HasSubstr("99001"), HasSubstr(text("last_day")),
                                      HasSubstr(text("op_point")), HasSubstr(text("quality_point"))));
    click("related");
    EXPECT_EQ(open_screens().back(), "53_tablink");
    EXPECT_EQ(workspace.count("x_error"), 2);
}

TEST_F(Road21, EveryRuleHasItsTextsAndAWorkingLink) {
    samples::write_f21(zip);
    import_zip();
    check();
    for (const Row& rule : workspace.rows("SELECT ntable, errcode, tab_link FROM flowopd WHERE tab_link <> ''")) {
        // A tab_link is a query whose parameters are named after fields. Each name must be a field
        // of the rule's own table, or the link could not be filled from a failing row.
        for (const std::string& field : workspace.prepare(rule.text("tab_link")).parameter_names()) {
            EXPECT_TRUE(workspace.has_field(rule.text("ntable"), field)) << rule.text("errcode");
        }
    }
    // This object has to live until the query below has run, as l_error_code is read through it.
    const StoredTables lookup(workspace, context.dfPath.tables(folders::lookup), Access::read);
    // EXCEPT leaves the codes of the rules that have no text; the list must be empty.
    EXPECT_THAT(lines("SELECT errcode FROM flowopd WHERE ftype = 1 EXCEPT SELECT code_id FROM l_error_code"),
                IsEmpty());
}

TEST_F(Road21, StoredRowsGoIntoAPackageAndAreKnownAtTheNextImport) {
    samples::write_f21(zip, {.faults = true});
    import_zip();
    check();
    // Counted before storing, since the numbers in the package and of the second import are
    // derived from it.
    const std::int64_t passed_visits = workspace.count("service", "pro_result = 1");
    click("visits");
    pick("status", "ไม่ผ่านการตรวจสอบ");
    // The list filtered to failed visits must hold all visits minus the passed ones.
    EXPECT_EQ(std::ssize(shown("visits")), workspace.count("service") - passed_visits);
    click_cell("visits", 0);
    EXPECT_THAT(shown("errors"), Contains(StartsWith("OP9201|ไม่พบบุคคล")));
    press(Qt::Key_Escape);
    store();

    open("56_send");
    click("gather");
    click("all");
    dialogs.paths = {folder / "out"};
    // The export asks twice, and both questions are answered with yes.
    dialogs.answers.assign(2, Answer::yes);
    make_folder(folder / "out");
    click("export");
    dialogs.take_texts();
    const Path package = files_in(folder / "out").at(0);
    EXPECT_THAT(to_text(package.filename()), StartsWith("F21_99001_"));
    // One line end for the header and one for each passed visit: the failed visits stay out of the
    // package.
    EXPECT_EQ(std::ranges::count(unzip(package, "SERVICE.txt"), '\n'), passed_visits + 1);
    press(Qt::Key_Escape);

    // The same archive is imported again, now with the first run's rows in the store.
    import_zip();
    // The repeated visit has the key of its stored twin.
    EXPECT_THAT(lines("SELECT recafter, nrec - pok FROM cur18 WHERE tabname = 'service'"),
                ElementsAre(fmt::format("{0}|{0}", passed_visits + 1)));
    // Taken before the check, because answering yes removes the known rows from service and leaves
    // just these.
    const std::int64_t new_visits = workspace.count("service", "checked = 0");
    check(Answer::yes);
    EXPECT_EQ(workspace.count("service"), new_visits);
    // The check of new rows still needs persons stored earlier: person_all holds over ten times as
    // many as the few left in person.
    EXPECT_GT(workspace.count("person_all"), 10 * workspace.count("person"));
    click_row("tables", "drug");
    click_row("rules", "RX9411");
    EXPECT_THAT(shown("failing_rows"), ElementsAre(StartsWith("58"))) << "the HN of a stored person";
}

TEST_F(Road21, NothingGoesOnWithoutAnArchiveOrALogin) {
    // Without imported data the check screen does not open; it gives the first of the four
    // messages expected below, and the three buttons give the others in turn.
    open("56_checkall");
    EXPECT_THAT(open_screens(), IsEmpty());
    open("56_import_all");
    // The year is in the Buddhist calendar: 2567 is 2024.
    EXPECT_EQ(text("first_day"), "05/11/2567");
    for (const char* button : {"import", "convert", "check"}) {
        click(button);
    }
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre("ให้รับข้อมูลเข้ามาก่อน", HasSubstr("18 หรือ 8 แฟ้ม"), HasSubstr("12 แฟ้มก่อน"), "ให้รับข้อมูลเข้ามาก่อน"));
    press(Qt::Key_Escape);

    samples::write_f21(zip);
    import_zip();
    dialogs.answers = {Answer::no};
    click("check");
    // Turning on this switch brings a warning, and the focus moves to the username.
    click("death_check");
    EXPECT_TRUE(control("username").hasFocus());
    type("username", "clerk");
    click("run");
    // In order: the question about new rows, the warning of the switch, and the request for a
    // username when run is clicked with a name alone.
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(HasSubstr("ข้อมูลใหม่"), StartsWith("คำเตือน"), StartsWith("กรุณาระบุ username")));
    // The refused run must not have marked any visit as passed.
    EXPECT_EQ(workspace.count("service", "pro_result = 1"), 0);
}

}  // namespace
}  // namespace velmar::test
