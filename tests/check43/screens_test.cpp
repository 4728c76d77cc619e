/*
 * Drives the import screen and the check screen as a user would, and compares what they show,
 * print and export with the workspace tables beneath them. The fixture's helpers queue dialog
 * answers and paths before the click that asks for them, then drain the dialog texts so that a
 * later exact match sees just the messages of its own step. An import has to come before a check,
 * and a check before anything that reads results, rules or failing rows. Most tests start from a
 * generated sample archive, either sound or with planted faults that the sample itself lists.
 */
#include "check43/check.h"
#include "check43/texts.h"
#include "checking/summary.h"
#include "core/texts.h"
#include "samples/sample.h"
#include "support/archives.h"
#include "support/screens/screen_test.h"
#include "support/table_files.h"

namespace velmar::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

class Screens43 : public ScreenTest {
protected:
    /// Imports a made-up archive, and declines the repairs.
    void import_sample(const samples::SampleOptions& options) {
        // The sample is kept because its list of planted faults is what
        // FindsEachPlantedFaultUnderItsRule looks up after the run.
        sample = samples::write_f43(folder / "F43_99001.zip", options);
        open("58_1_import_all");
        dialogs.paths = {folder / "F43_99001.zip"};
        dialogs.answers.assign(3, Answer::no);
        click("choose_zip");
        click("import");
        // Drops the import's messages, which would otherwise turn up in the next exact comparison
        // of texts.
        dialogs.take_texts();
    }

    // Leaves the check screen open with a finished run. The strictness decides which button opens
    // the check, and so which rule set the run applies.
    void check_sample(const samples::SampleOptions& options, Strictness strictness = Strictness::organisation) {
        import_sample(options);
        // Replaces whatever is left of the import's three answers, so the check starts with
        // exactly one No.
        dialogs.answers = {Answer::no};
        click(strictness == Strictness::stricter ? "check_strictly" : "check");
        dialogs.take_texts();
        click("mod11");
        click("run");
        // The match is exact: one message, with a processing time of 0 minutes 0 seconds. A run
        // reported as longer, or any additional message, fails every test that uses this helper.
        EXPECT_THAT(dialogs.take_texts(), ElementsAre("ตรวจสอบข้อมูลเสร็จเรียบร้อย\nใช้เวลาประมวลผล : 0 นาที 0 วินาที"));
    }

    /// Checks the faulty sample strictly, and gives the folder that the exports' dialogs choose.
    Path checked_with_export_folder() {
        check_sample({.faults = true}, Strictness::stricter);
        const Path out = folder / "out";
        make_folder(out);
        // One path for each folder dialog, enough for two exports in a test, such as export_all
        // twice or export_summary followed by export_all.
        dialogs.paths = {out, out};
        return out;
    }

    // Answers the save dialog with a file in the test's folder, clicks, and reads the file back
    // with the reader that its extension calls for. The first string returned is the header, so
    // callers expect one more string than there are rows.
    Strings exported_by(std::string_view button, const std::string& name) {
        dialogs.paths = {folder / name};
        click(button);
        return name.ends_with(".dbf") ? read_dbf(folder / name) : read_xls(folder / name);
    }

    // Filled by import_sample; a test that builds its own archive leaves it empty.
    samples::Sample sample;
};

class EitherRuleSet : public Screens43, public testing::WithParamInterface<Strictness> {};
INSTANTIATE_TEST_SUITE_P(Check43, EitherRuleSet, testing::Values(Strictness::organisation, Strictness::stricter),
                         [](const auto& set) {
                             // Becomes the end of the test's name, as in
                             // PassesTheSoundSample/stricter, so the two results must differ and
                             // hold no characters that GoogleTest refuses in names.
                             return set.param == Strictness::stricter ? "stricter" : "organisation";
                         });

TEST_P(EitherRuleSet, PassesTheSoundSample) {
    check_sample({}, GetParam());
    EXPECT_EQ(shown("tables").size(), 52);
    EXPECT_THAT(lines("SELECT tabname FROM t_strucOP WHERE rec_err > 0"), IsEmpty());
    EXPECT_EQ(text("share"), "100.00");
    EXPECT_EQ(text("passed"), text("all"));
}

TEST_P(EitherRuleSet, FindsEachPlantedFaultUnderItsRule) {
    check_sample({.faults = true}, GetParam());
    int found = 0;
    for (const auto& [table, row, code] : sample.faults) {
        // A planted fault counts just when its code belongs to the rule set in use; the others are
        // passed over. The last bound value switches off the row test: for person it is true, so
        // any failing row with the code will do, while for other tables the very row that was
        // planted must carry it.
        if (workspace.count("t43flow", error_style(GetParam()).rules.condition + " AND errcode = ?", {code}) > 0) {
            // PERSON has lost the persons without rows, so its rows have other numbers than in the member.
            EXPECT_GT(workspace.count(table, "result = 0 AND instr(errcode, ?) AND (rowid = ? OR ?)",
                                      {code, row, table == "person"}),
                      0)
                << table << " " << row << " " << code;
            ++found;
        }
    }
    // Without this floor the test would pass even if the condition above matched no code at all
    // and the loop checked nothing.
    EXPECT_GT(found, 20);
    EXPECT_EQ(workspace.count("drug_opd", "errcode LIKE '%RX92001'") > 0, GetParam() == Strictness::stricter);
}

TEST_F(Screens43, AFileThatTheImportLeftOutIsNamedWithItsReasonWhereTheCheckNeedsIt) {
    // Rebuilds a member so that the import refuses it, keeping its rows but giving them a
    // three-name header and 40 more values each. A row a|b|c ends up with 43 values.
    const auto refused = [](const std::string& bytes) {
        // Rows that carry more values than both the header names and PERSON has fields.
        std::string member = "CID|HOSPCODE|PID\n";
        // Searching for the first line break drops the old header. Text without one would be kept
        // whole, as npos + 1 wraps to 0.
        for (const std::string& row : split(bytes.substr(bytes.find('\n') + 1), '\n')) {
            // The piece after the final line break is empty; without this test it would become a
            // row made up of nothing but filler.
            if (!row.empty()) {
                member += row;
                for (int more = 0; more < 40; ++more) {
                    member += "|x";
                }
                member += "\n";
            }
        }
        return member;
    };
    const std::string missing = core_texts::table_missing("PERSON").text;
    // The same missing table has two possible reasons: the member was in the archive but refused,
    // or it was never there.
    const std::pair<bool, std::string> cases[] = {{true, check43_texts::refused_on_import("PERSON")},
                                                  {false, check43_texts::not_in_zip("PERSON")}};
    for (const auto& [in_zip, why] : cases) {
        const Path zip = folder / "F43_99001.zip";
        // Each round starts from a fresh archive, since the previous round overwrote this path
        // with its altered one.
        samples::write_f43(zip);
        std::vector<std::pair<std::string, std::string>> members;
        for (const std::string& name : unzip_names(zip)) {
            // PERSON.txt is left out in the second case and rewritten in the first; the other
            // members are copied unchanged.
            if (name != "PERSON.txt" || in_zip) {
                members.emplace_back(name, name == "PERSON.txt" ? refused(unzip(zip, name)) : unzip(zip, name));
            }
        }
        // Writes over the archive that was just read, which works because all the members are
        // already in memory.
        make_zip(zip, members);
        open("58_1_import_all");
        dialogs.paths = {zip};
        dialogs.answers.assign(3, Answer::no);
        click("choose_zip");
        click("import");
        dialogs.take_texts();
        dialogs.answers = {Answer::no};
        click("check");
        click("run");
        const std::string told = join(dialogs.take_texts(), "\n");
        // The message must give both the missing table and the reason, and must not let the
        // database's own error text through.
        EXPECT_THAT(told, AllOf(HasSubstr(missing), HasSubstr(why), Not(HasSubstr("no such table"))));
        press(Qt::Key_Escape);
    }
}

TEST_F(Screens43, TheImportScreenShowsTheFilesAndTheirRows) {
    import_sample({.faults = true});
    click_row("files", "SERVICE");
    EXPECT_THAT(headings("files_rows"), AllOf(StartsWith("hospcode|pid|hn|seq|"), Not(HasSubstr("checked"))));
    EXPECT_EQ(std::ssize(shown("files_rows")), workspace.count("service"));
    type("zip", "samples/F43_99001_faulty.zip");
    look("import43");

    EXPECT_FALSE(control("first_day").isEnabled());
    pick("period", "ข้อมูลตั้งแต่วันที่");
    EXPECT_EQ(text("first_day") + " " + text("last_day"), "05/11/2567 15/11/2567");
    // Day, month and Buddhist year: 31 February 2567, a day that does not exist. The import must
    // stop with a message naming it, and the list of 52 files must stay as it was.
    type("first_day", "31022567");
    click("import");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("31/02/2567")));
    EXPECT_EQ(shown("files").size(), 52);
}

TEST_F(Screens43, TheRelabelPanelKeepsItsValuesWhileHidden) {
    import_sample({});
    press(Qt::Key_H, Qt::ShiftModifier);
    type("new_unit", "9900");
    // Leaving the field is what fills in the name of the unit typed.
    press(Qt::Key_Tab);
    EXPECT_THAT(text("new_unit_name"), Not(IsEmpty()));
    type("new_unit", "77777");
    click("relabel");
    look("import43_relabel");
    click("close_relabel");
    // The panel is closed by now, so the import has to take the code from its hidden field. A
    // single distinct hospcode then shows that no row kept the old one.
    click("import");
    EXPECT_THAT(lines("SELECT DISTINCT hospcode FROM service"), ElementsAre("77777"));
}

TEST_F(Screens43, LeadsFromATableToItsRulesRowsAndRelatedRecords) {
    check_sample({.faults = true});
    EXPECT_THAT(open_screens(), Not(Contains("58_1_import_all")));
    EXPECT_THAT(text("first_day"), testing::EndsWith("/10/2566"));

    click_row("tables", "service");
    click_row("rules", "SER9299");
    // A copy, so its values can still be compared after other clicks have changed the grid.
    const Row row = *control<ui::Grid>("failing_rows").current_row();
    EXPECT_THAT(headings("failing_rows"), StartsWith("hn_pt|name_pt|cid_pt|date_visit|hospcode|"));
    // The four leading columns are not the table's own: three come from the person with the row's
    // pid, and the fourth is the row's date_serv. The query rebuilds them in the same order.
    EXPECT_THAT(
        lines("SELECT hn, name || ' ' || lname, cid, ? FROM person WHERE pid = ?", {row["date_serv"], row["pid"]}),
        ElementsAre(join({row.text("hn_pt"), row.text("name_pt"), row.text("cid_pt"), row.text("date_visit")}, "|")));
    EXPECT_THAT(text("howedit"), Not(IsEmpty()));
    look("check43");

    click("related");
    EXPECT_EQ(open_screens().back(), "53_tablink");
    // The failing visit has a sound partner, so the related records hold one passed row and one
    // failed row.
    EXPECT_THAT(lines("SELECT result FROM x_error"), ElementsAre("1", "0"));
    press(Qt::Key_Escape);

    click_row("rules", "SER9201");
    // Opens two screens, one over the other: the first Escape uncovers browse, and the second
    // returns to the check.
    click_cell("failing_rows", 0);
    press(Qt::Key_Escape);
    EXPECT_EQ(open_screens().back(), "browse");
    press(Qt::Key_Escape);

    click_row("tables", "home", 2);
    EXPECT_EQ(text("error_heading"), "ข้อมูลที่ผ่านการตรวจสอบ");
    EXPECT_THAT(headings("passed_rows"), StartsWith("hospcode|hid|"));
    EXPECT_EQ(std::ssize(shown("passed_rows")), workspace.count("home", "result = 1"));
    look("check43_passed");

    click("store");
    EXPECT_EQ(open_screens().back(), "58_savedata");
}

TEST_F(Screens43, ChoosingATableChoosesItsFirstFailingRule) {
    check_sample({.faults = true});
    click_row("tables", "person");
    click_cell("rules", 1);
    // Moving on from person with its second rule chosen must not carry that choice along; the
    // printout below has to hold the rules of drug_opd and none of person's.
    click_row("tables", "service");
    // The column of passed rows chooses the table as well, for the buttons that act on its rules.
    click_row("tables", "drug_opd", 2);
    click("print_rules");
    EXPECT_THAT(printed_text(), AllOf(HasSubstr("RXO9299"), Not(HasSubstr("PER9299"))));
    // The related records are those of the passed row that is chosen in the list shown.
    for (const int position : {0, 7}) {
        click_cell("passed_rows", position);
        const Row passed = *control<ui::Grid>("passed_rows").current_row();
        click("related");
        EXPECT_EQ(open_screens().back(), "53_tablink");
        press(Qt::Key_Escape);
        // x_error is read after its screen is closed, so the table outlives the screen. It must
        // include a passed row, and the equal counts below show that no row of another visit or
        // drug got in.
        EXPECT_THAT(lines("SELECT result FROM x_error"), Contains("1")) << position;
        EXPECT_EQ(workspace.count("x_error"),
                  workspace.count("x_error", "seq = ? AND didstd = ?", {passed["seq"], passed["didstd"]}))
            << position;
    }
    click_row("tables", "drug_opd");
    const std::optional<Row> rule = control<ui::Grid>("rules").current_row();
    // Stops here if no rule is chosen, because the lines below dereference it.
    ASSERT_TRUE(rule);
    EXPECT_EQ(rule->text("errcode"), shown("rules").front().substr(0, rule->text("errcode").size()));
    EXPECT_EQ(std::ssize(shown("failing_rows")),
              workspace.count("drug_opd", "result = 0 AND instr(errcode, ?)", {trim(rule->text("errcode"))}));
    EXPECT_THAT(headings("failing_rows"), HasSubstr("|didstd|"));
    EXPECT_EQ(text("howedit"), trim(rule->text("howedit")));
    // A repeated drug of a visit: the related records are the visit's rows of that drug.
    ASSERT_EQ(rule->text("errcode"), "RXO9299");
    const Row row = *control<ui::Grid>("failing_rows").current_row();
    click("related");
    EXPECT_EQ(open_screens().back(), "53_tablink");
    EXPECT_EQ(workspace.count("x_error"),
              workspace.count("x_error", "seq = ? AND didstd = ?", {row["seq"], row["didstd"]}));
    // A repeat needs at least two rows; the equal counts above would also hold for one row, or for
    // none.
    EXPECT_GT(workspace.count("x_error"), 1);
    press(Qt::Key_Escape);

    std::string sound;
    for (const std::string& table : workspace.texts("SELECT tabname FROM t_strucOP WHERE rec_all > 0")) {
        // Takes the first table that has rows but no failing ones, so the rule list is empty for
        // want of faults, not for want of data.
        if (sound.empty() && workspace.count(table, "result = 0") == 0) {
            sound = table;
        }
    }
    // Dropped so that its absence at the end proves that the click on related built nothing.
    workspace.drop_table("x_error");
    click_row("tables", sound);
    EXPECT_THAT(shown("rules"), IsEmpty());
    EXPECT_THAT(shown("failing_rows"), IsEmpty());
    EXPECT_EQ(text("howedit"), "");
    click("related");
    EXPECT_EQ(open_screens().back(), "58_2_checkall");
    EXPECT_FALSE(workspace.has_table("x_error"));
}

TEST_F(Screens43, EveryRuleCanListTheRecordsRelatedToARow) {
    check_sample({}, Strictness::stricter);
    // Takes the rules that name a linked table and those whose code ends in 9299, the repeated
    // records, which need no link.
    for (const Row& rule : workspace.rows("SELECT * FROM t43flow WHERE tab_link <> '' OR errcode LIKE '%9299'")) {
        const std::string table = rule.text("ntable");
        // Any row will do, even a sound one: what is tested is that the records can be built for
        // the rule, not which rows come out.
        EXPECT_TRUE(build_related_records(workspace, error_style(Strictness::stricter), table, rule,
                                          workspace.first_row(Selection{table}.query())))
            << rule.text("errcode");
    }
}

TEST_F(Screens43, AllErrorsAreExportedTogetherOrNotAtAll) {
    const Path out = checked_with_export_folder();
    click("export_all");
    // A success is told with the information icon.
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().icon, Icon::information);
    dialogs.take_texts();
    // The bytes of the first, complete export, to compare with after the failed one.
    const std::string earlier = read_file(out / "err_person.xls");

    // The last file cannot take the place of what stands under its name, so the first keeps its earlier rows.
    workspace.execute("UPDATE person SET name = 'ใหม่' WHERE result = 0");
    // The last table with errors, so its file is reached after the others have been prepared.
    const std::string last = fmt::format("err_{}.xls", summary_tables(workspace, "rec_err > 0").back());
    const Path blocked = out / to_path(last);
    std::filesystem::remove(blocked);
    // A folder that is not empty cannot be replaced by a file. As the failing persons were renamed
    // above, an err_person.xls written anew would differ from the earlier bytes.
    make_folder(blocked / "held");
    click("export_all");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr(last)));
    EXPECT_EQ(read_file(out / "err_person.xls"), earlier);
}

TEST_F(Screens43, ExportsOpenInAnIndependentReader) {
    const Path out = checked_with_export_folder();
    click("export_summary");
    click("export_all");
    EXPECT_THAT(dialogs.take_texts(), Each(HasSubstr(folder_text(out))));
    EXPECT_THAT(read_xls(out / "ReportVelmar.xls"),
                AllOf(Contains("tablename|name|record|error|pass|point"), testing::SizeIs(53)));
    // One summary file, plus one file for each table with errors.
    EXPECT_EQ(std::ssize(files_in(out)), 1 + workspace.count("t_strucOP", "rec_err > 0"));
    EXPECT_EQ(std::ssize(read_xls(out / "err_person.xls")), 1 + workspace.count("person", "result = 0"));

    // Another unit's patient and visit with the same numbers come first, and must not lend a row a name or a date.
    workspace.execute("INSERT INTO person (rowid, hospcode, pid, name) SELECT -rowid, '11111', pid, 'อื่น' FROM person");
    // Negated row numbers, such as -5 for 5, stay unique and sort ahead of the originals. A lookup
    // by seq alone would meet these rows first, and likewise by pid in person; matching hospcode
    // too avoids them.
    workspace.execute(
        "INSERT INTO service (rowid, hospcode, seq, date_serv) SELECT -rowid, '11111', seq, '19990101' FROM service");
    click_row("tables", "drug_opd");
    click_row("rules", "RXO9408");
    look("check43_stricter");
    const std::string name = control<ui::Grid>("failing_rows").current_row()->text("name_pt");
    EXPECT_NE(control<ui::Grid>("failing_rows").current_row()->text("date_visit"), "19990101");
    // The three exports hold the same rows but differ in header: excel adds errCodeN before the
    // table's own columns, and the DBF has its names in capitals.
    for (const auto& [button, file, columns] :
         {std::tuple{"to_excel", "a.xls", "hn_pt|name_pt|cid_pt|date_visit|hospcode|"},
          {"excel", "b.xls", "hn_pt|name_pt|cid_pt|date_visit|errCodeN|hospcode|"},
          {"to_dbf", "c.dbf", "HN_PT|NAME_PT|CID_PT|DATE_VISIT|HOSPCODE|"}}) {
        const Strings rows = exported_by(button, file);
        EXPECT_EQ(std::ssize(rows), 1 + workspace.count("drug_opd", "result = 0"));
        EXPECT_THAT(rows.front(), StartsWith(columns));
        EXPECT_THAT(rows,
                    AllOf(Contains(HasSubstr(name)), Each(Not(HasSubstr("|อื่น "))), Each(Not(HasSubstr("19990101")))));
    }

    workspace.execute("UPDATE home SET headid = (SELECT max(pid) FROM person), house = '12/3', village = '04'");
    click_row("tables", "home");
    // The first column joins house and village into one address: 12/3 and 04 give 12/3 ม.04.
    EXPECT_THAT(exported_by("excel", "home.xls").back(), StartsWith("12/3 ม.04|"));

    // The folder does not exist, so the file cannot be written, and the one message must name it.
    dialogs.paths = {folder / "no folder" / "a.xls"};
    click("excel");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("a.xls")));
}

TEST_F(Screens43, EveryLayoutPrintsItsRows) {
    check_sample({.faults = true}, Strictness::stricter);
    // The table marked after the run is the one whose rules are listed.
    click("print_rules");
    EXPECT_THAT(printed_text(), AllOf(HasSubstr("PER9"), Not(HasSubstr("SER9"))));
    click("print_summary");
    EXPECT_THAT(printed_text(), AllOf(HasSubstr("diagnosis_opd"), HasSubstr(text("all"))));

    // Each table is paired with the layout its rows must print in and a code that must appear on
    // the page.
    for (const auto& [table, layout, code] : {std::tuple{"person", "re_dataerr", "PER9409"},
                                              {"drug_ipd", "re_dataerr2", "RXI9603"},
                                              {"diagnosis_opd", "re_dataerr4", "DXO9406"},
                                              {"service", "re_dataerr5", "SER9406"}}) {
        click_row("tables", table);
        click("print_rows");
        EXPECT_EQ(dialogs.printed.back().layout, layout);
        // Printing fills rec_errall. An empty text sorts lowest, so max gives a filled cid_pt if
        // there is one, and the printout is then searched for that same number.
        const std::string cid = workspace.value("SELECT max(cid_pt) FROM rec_errall").text();
        EXPECT_EQ(cid.size(), 13);
        EXPECT_THAT(printed_text(), AllOf(HasSubstr(table), HasSubstr(code), HasSubstr(cid)));
    }
    // The loop ended on service, so the rules printed now are that table's, unlike at the start of
    // the test.
    click("print_rules");
    EXPECT_THAT(printed_text(), HasSubstr("SER9406"));
}

}  // namespace
}  // namespace velmar::test
