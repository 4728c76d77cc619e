/*
 * Drives the screens that search and import the national code lists, and the installer's laying of
 * such lists, and compares the grids, messages and stored tables. Files are made in the test's
 * folder, handed over through the queued dialog paths, previewed by the screen and written to the
 * lookup tables on a further click. Several tests read a table before and after a refused file to
 * show that it is unchanged. The mark for a full list is checked separately, since rows can be
 * stored without it.
 */
#include "core/code_lists.h"
#include "install/full_lists.h"
#include "install/lay.h"
#include "platform/thai_code_page.h"
#include "samples/lists.h"
#include "support/archives.h"
#include "support/screens/screen_test.h"
#include "support/table_files.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The heading row of a workbook. The import looks its columns up by these names, so a row may end
// early: what is missing at its end is stored as empty.
const std::string tmt_head =
    "status|TPUCode|FSN|ActiveIngredient|Strength|Dosageform|Contvalue|Contunit|DispUnit|TradeName|Manufacturer";

class NationalLists : public ScreenTest {
protected:
    // The default condition "1" is true for each row, so the whole list is read when no condition
    // is given.
    Strings stored(std::string_view list, std::string_view columns, const std::string& condition = "1") {
        return stored_lines(context.dfPath.tables(folders::lookup), Selection{list, condition}.query(columns));
    }

    // Reduces the rows of the result grid to their first column, the code, which keeps the checks
    // free of the other columns.
    Strings found() const {
        Strings codes;
        for (const std::string& row : shown("found")) {
            codes.push_back(split(row, '|').front());
        }
        return codes;
    }

    // The path must be queued before the click, because the file dialog is answered while the
    // click is being handled.
    void choose(const Path& file) {
        dialogs.paths = {file};
        click("choose");
    }

    // Queues the consent and the file, then returns the last text, as the outcome comes after the
    // question. Taking the texts also empties the store, so the next import starts with none.
    std::string import_tmt(const Path& file) {
        dialogs.answers = {Answer::yes};
        dialogs.paths = {file};
        click("import");
        return dialogs.take_texts().back();
    }

    // Converts the lines to the Thai code page and ends them with CR LF. With no lines at all the
    // file still holds one line end.
    Path text_file(const std::string& name, const Strings& lines) {
        write_file(folder / name, to_thai_code_page(join(lines, "\r\n") + "\r\n"));
        return folder / name;
    }
};

TEST_F(NationalLists, TheTmtSearchJoinsItsFiltersAndNeverListsEverything) {
    open("dru_drugtmt");
    EXPECT_THAT(found(), IsEmpty());

    // The leading blank is not part of the search. The unit picked next narrows the same result
    // from two rows to one.
    type("activein", " CETAM");
    EXPECT_THAT(found(), ElementsAre("990001", "9900009"));
    look("dru_drugtmt");
    pick("dispunit", "bottle");
    EXPECT_THAT(found(), ElementsAre("9900009"));

    // A code search stands apart from the other filters: 990002 is not among the rows they had
    // left. Emptying the field keeps the last result instead of falling back to the whole list.
    type("tpucode", "990002");
    type("tpucode", "");
    EXPECT_THAT(found(), ElementsAre("990002"));

    // The unit is cleared first, so that the ingredient is the last filter left. The signs % and _
    // must count as plain letters, and an empty text must list nothing.
    pick("dispunit", "");
    for (const char* literal : {"%", "p_ra", "' OR '1'='1", ""}) {
        type("activein", literal);
        EXPECT_THAT(found(), IsEmpty()) << literal;
    }
}

TEST_F(NationalLists, TheTmtImportMergesByWholeCode) {
    const Path file = folder / "MasterTMT_20241101.xls";
    // 990001 is in the list already and is changed, while 99000 and 1234567 are new, hence the 2
    // in the message. 99000 is the beginning of 990001, which would mix the two up if codes were
    // compared by their start. It also comes twice, and the later row wins. The leading # is
    // dropped from codes and values.
    make_xls(file, "MasterTMT_20241101",
             {tmt_head, "A|#990001|ใหม่| changed |||#0.5|mL", "A|99000|first", "A|#1234567|seven", "A|99000|second"});
    open("dru_drugtmt");

    EXPECT_EQ(import_tmt(file), "รับข้อมูลรายการยา TMT รายการใหม่ จำนวน          2  รายการ");
    // The same file again finds its codes present, so the count of new ones is 0 and no row is
    // doubled.
    EXPECT_EQ(import_tmt(file), "รับข้อมูลรายการยา TMT รายการใหม่ จำนวน          0  รายการ");

    // The imported rows end before the trade name, so an empty one picks them out from the rest of
    // the list.
    EXPECT_THAT(stored("l_drugtmt", "tpucode, fsn, activein, contvalue", "tradename = ''"),
                ElementsAre("990001|ใหม่|changed|0.5", "99000|second||", "1234567|seven||"));
    EXPECT_TRUE(is_full_list(context.dfPath, "l_drugtmt"));
    type("tpucode", "123");
    EXPECT_THAT(found(), ElementsAre("1234567"));
}

TEST_F(NationalLists, AWrongTmtWorkbookChangesNothing) {
    const Strings before = stored("l_drugtmt", "*");
    // The sheet must bear the name of its file. Here the file is called renamed, and the message
    // tells which name was met.
    make_xls(folder / "renamed.xls", "MasterTMT_20241101", {tmt_head, "A|1"});
    // Sheet and file agree this time, so the check of the headings is reached, and it names the
    // columns that are absent.
    make_xls(folder / "short.xls", "short", {"TPUCode|FSN", "1|x"});
    open("dru_drugtmt");

    EXPECT_THAT(import_tmt(folder / "renamed.xls"), HasSubstr("MasterTMT_20241101"));
    EXPECT_THAT(import_tmt(folder / "short.xls"), HasSubstr("ACTIVEINGREDIENT, STRENGTH"));

    EXPECT_EQ(stored("l_drugtmt", "*"), before);
    EXPECT_FALSE(is_full_list(context.dfPath, "l_drugtmt"));
}

TEST_F(NationalLists, ATerminologyListIsLaidWithItsContentApart) {
    // The unit column is taken apart into amount, measure and package. "0.5 mL prefilled syr"
    // gives 0.5, mL and prefilled syr, whereas "1 tablet" and "1 unit dose" have no measure, so
    // their 1 is dropped and the rest becomes the unit.
    write_file(folder / "tmt.tsv",
               "tmtid\tfsn\tmanufacturer\ttradename\tingredients\tdosage_form\tunit\n"
               "100001\tf\tm\tt\tzinc 25 mg\ttablet\t1 tablet\n"
               "1000002\tf\tm\tt\ta 1 mg + b 2 mg\tsyrup\t0.5 mL prefilled syr\n"
               "1000003\tf\tm\tt\tc\tgas\t1 unit dose\n");

    // Laying the file replaces the list: afterwards the three rows of the file are its whole
    // content.
    install::lay_full_lists(folder.path(), context.dfPath);

    EXPECT_THAT(stored("l_drugtmt", "tpucode, contvalue, contunit, dispunit"),
                ElementsAre("100001|||tablet", "1000002|0.5|mL|prefilled syr", "1000003|||unit dose"));
}

TEST_F(NationalLists, TheDrugListIsPreviewedReplacedAndSearched) {
    const std::string code = "100000000000000000000001";
    open("56_drugcstd");
    click("import");
    EXPECT_THAT(open_screens(), ElementsAre("53_importdrug"));
    // No file has been chosen yet, so this click must do nothing. The two messages counted further
    // down belong to the later clicks.
    click("receive");

    // R1 has a quoted field with a tab and doubled quotes inside, which must stay one field, and a
    // code with two digits too many, which is cut to 24. R2 has no code: it is missing from the
    // preview but is stored. In R3 text follows the closing quote, so its quotes are kept as they
    // are.
    choose(text_file("LIST.TXT",
                     {"header", "R1\t\"ไดโคล\t\"\"ก\"\"\"\t DICLOFENAC \tACME\t" + code + "99\t25 mg\tTABLET\tTAB",
                      "R2\tno code", "R3\t\"A\" brand\tzinc\tACME LAB\t2"}));
    EXPECT_THAT(shown("rows"), ElementsAre(code + "| DICLOFENAC|ไดโคล\t\"ก\"|25 mg", "2|zinc|\"A\" brand|"));
    EXPECT_EQ(text("count") + "/" + text("new_count"), "2/");
    // Receiving twice stores the same 3 rows again instead of adding them, which shows that the
    // list is replaced.
    click("receive");
    click("receive");

    EXPECT_EQ(dialogs.take_texts(), Strings(2, "รับข้อมูลรหัสยามาตรฐานเรียบร้อยแล้ว  จำนวน 3 รายการ"));
    EXPECT_THAT(stored("l_druglist", "item, regno, unit"), ElementsAre("DICLOFENAC 25 mg|R1|TAB", "|R2|", "zinc|R3|"));
    EXPECT_TRUE(is_full_list(context.dfPath, "l_druglist"));

    click("exit");
    open("56_drugcstd");
    type("findcomp", "acme");
    EXPECT_THAT(found(), ElementsAre(code, "2"));
    look("56_drugcstd");
    // The code is compared from its beginning: the long code contains 0 but starts with 1, so
    // nothing is found.
    type("std_code", "0");
    EXPECT_THAT(found(), IsEmpty());
    type("std_code", "2");
    EXPECT_THAT(found(), ElementsAre("2"));
    type("item", "zinc");
    EXPECT_THAT(found(), IsEmpty());
}

TEST_F(NationalLists, AFileThatIsNoDrugListLeavesTheListAsItWas) {
    const Strings before = stored("l_druglist", "*");
    // A readable drug list lies in the temporary folder beforehand. If the import took whatever
    // text it met there, an archive without one would seem to hold 5 rows instead of being
    // refused.
    samples::write_drug_list(context.dfPath.file("a_leftover.txt", folders::temp), {.rows = 5});
    samples::write_unit_list(folder / "units.zip", {.rows = 5});
    make_zip(folder / "no_text.zip", {{"list.csv", "x"}});
    write_file(folder / "damaged.zip", "PK");
    open("53_importdrug");

    for (const auto& [file, message] :
         std::vector<std::pair<Path, std::string>>{{folder / "no_text.zip", "ไม่พบแฟ้มข้อมูลรหัสยามาตรฐาน"},
                                                   {folder / "damaged.zip", "zip"},
                                                   {folder / "units.zip", "ยังคงอยู่"},
                                                   {text_file("empty.txt", {}), "ยังคงอยู่"}}) {
        // Choosing and receiving together must give exactly one message per file, so the refused
        // file has left nothing for the second click to store.
        choose(file);
        click("receive");
        EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr(message)));
    }
    EXPECT_EQ(stored("l_druglist", "*"), before);

    samples::write_drug_list(folder / "drugs.zip", {.rows = 1200});
    choose(folder / "drugs.zip");
    // The count is shown with a separator for thousands, and it is that of the archive, not the 5
    // rows of the leftover.
    EXPECT_EQ(text("count"), "1,200");
    look("53_importdrug");
}

TEST_F(NationalLists, ARefusedFileLeavesTheImportScreensOnTheFileReadBefore) {
    samples::write_unit_list(folder / "units.zip", {.rows = 5});
    samples::write_drug_list(folder / "drugs.zip", {.rows = 3});
    make_zip(folder / "no_text.zip", {{"list.csv", "x"}});

    for (const auto& [screen, good, refused] : {std::tuple{"53_importpcu", "units.zip", "drugs.zip"},
                                                {"53_importdrug", "drugs.zip", "units.zip"},
                                                {"53_importdrug", "drugs.zip", "no_text.zip"}}) {
        open(screen);
        choose(folder / good);
        // What the user sees of the good file is kept: path, both counts and the rows. The refusal
        // must leave these four untouched.
        const Strings before{text("path"), text("count"), text("new_count"), join(shown("rows"), "\n")};
        EXPECT_THAT(before[0], HasSubstr(good));
        choose(folder / refused);
        EXPECT_THAT(dialogs.take_texts(), ElementsAre(testing::_)) << screen << " " << refused;
        EXPECT_EQ(Strings({text("path"), text("count"), text("new_count"), join(shown("rows"), "\n")}), before)
            << screen << " " << refused;
        click("exit");
    }
    // With no file read before, a refusal leaves the path empty. After a good file, a refused one
    // must not disturb what receiving stores, which is the 3 rows of the good one.
    open("53_importdrug");
    choose(folder / "no_text.zip");
    EXPECT_EQ(text("path"), "");
    choose(folder / "drugs.zip");
    choose(folder / "units.zip");
    dialogs.take_texts();
    click("receive");
    EXPECT_THAT(stored("l_druglist", "count(*)"), ElementsAre("3"));
}

TEST_F(NationalLists, OnlyNewUnitsAreOfferedAndSavedOnce) {
    open("53_importpcu");
    // The first line has the tabs of a drug list, the second has the right separator but numbers
    // where a unit's name belongs.
    for (const char* of_another_file : {"R1\tname\tname", "99001|1234567890121|000001"}) {
        choose(text_file("other.txt", {"header", of_another_file}));
        EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("ยังคงอยู่")));
    }
    // Typed before a file is chosen, this text goes away when the file's rows fill the grid, and
    // it must not turn up in the table.
    edit_cell("rows", 0, 1, "never written");

    // 99001 is already in the list, so 4 rows are read and 3 offered. 00777 comes twice and both
    // are shown, but saving keeps the first, hence 2 saved. The province code 10 is shown as its
    // name and stored as the code.
    choose(text_file("units.txt",
                     {"header", "99001|known|60", "\"00777\"|รพ.ใหม่|10|01|02|03", "00777|twice|10", "00888|Clinic"}));
    EXPECT_THAT(shown("rows"), ElementsAre("00777|รพ.ใหม่|กรุงเทพมหานคร", "00777|twice|กรุงเทพมหานคร", "00888|Clinic|"));
    EXPECT_EQ(text("count") + "/" + text("new_count"), "4/3");
    look("53_importpcu");

    // The search cuts outer blanks but minds capitals: " Clin " finds Clinic, "clin" does not. The
    // last search leaves the grid empty, yet saving still writes the file's new units, as it does
    // not depend on the rows in view.
    for (const auto& [typed, rows] : {std::pair{" Clin ", 1U}, {"clin", 0U}, {"", 0U}}) {
        type("find", typed);
        EXPECT_EQ(shown("rows").size(), rows) << typed;
    }
    click("save");
    click("save");

    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre("บันทึกข้อมูลรหัสหน่วยบริการเรียบร้อยแล้ว  จำนวน 2 รายการ", HasSubstr("จำนวน 0 รายการ")));
    EXPECT_THAT(stored("l_pcucode", "*", "pcucode < '01'"),
                ElementsAre("00000|หน่วยบริการไม่ระบุ|00|00|00|00", "00777|รพ.ใหม่|10|||", "00888|Clinic||||"));
    EXPECT_TRUE(is_full_list(context.dfPath, "l_pcucode"));
}

TEST_F(NationalLists, ListsWhoseThaiIsValidUtf8InTheCodePageKeepTheirThai) {
    // In the Thai code page these names are also valid UTF-8. รพ is C3 BE, a proper pair, and แดง
    // is E1 B4 A7, a proper group of three. A reader that tested for valid UTF-8 alone would
    // therefore turn them into other letters.
    const Strings names{"รพ.สต.โนนแดง", "รพ.สต.หนองแซง", "รพ.สต.แพง"};
    for (const std::string zipped : {"", ".zip"}) {
        // The archive round needs codes of its own. The units of the plain round are saved by then
        // and would no longer be offered as new.
        const std::string first = zipped.empty() ? "0077" : "0078";
        Strings lines{"header"};
        for (std::size_t unit = 0; unit < names.size(); ++unit) {
            lines.push_back(first + std::to_string(unit) + "|" + names[unit] + "|10");
        }
        Path file = text_file("units.txt", lines);
        if (!zipped.empty()) {
            // The path is set within the argument, so from here on the archive is the file that
            // gets chosen, while its content is the plain file written just before.
            make_zip(file = folder / "units.zip", {{"units.txt", read_file(folder / "units.txt")}});
        }
        open("53_importpcu");
        choose(file);
        click("save");
        EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("จำนวน 3 รายการ")));
        EXPECT_EQ(stored("l_pcucode", "name", "pcucode GLOB '" + first + "*'"), names) << zipped;
        click("exit");

        const std::string code = "100000000000000000000001";
        file = text_file("drugs.txt", {"header", "R1\tโชค\tแพง\tสตึก\t" + code + "\t500 MG\tTABLET\tTAB"});
        if (!zipped.empty()) {
            make_zip(file = folder / "drugs.zip", {{"drugs.txt", read_file(folder / "drugs.txt")}});
        }
        open("53_importdrug");
        choose(file);
        click("receive");
        dialogs.take_texts();
        EXPECT_THAT(stored("l_druglist", "item, tradename, findcomp"), ElementsAre("แพง 500 MG|โชค|สตึก")) << zipped;
        click("exit");
    }

    // Without Thai, a list in UTF-8 is read so whatever its other letters and signs, which the code page lacks.
    const Strings drug_names{"AUGMENTIN\u00AE", "VENTOLIN 100 \u03BCg", "\u03B2-CAROTENE",
                             "\u0438\u0432\u0430\u043D\u043E\u0432\u0430", "500 \u00B5g caf\u00E9 \u00B1"};
    Strings rows{"header"};
    for (const std::string& name : drug_names) {
        // The number of rows so far closes the code. The heading is already counted, so the codes
        // end in 1 to 5 and stay distinct and equally long.
        rows.push_back("R2\t" + name + "\tAMOXICILLIN\tGSK\t10000000000000000000000" + std::to_string(rows.size()) +
                       "\t625 MG\tTABLET\tTAB");
    }
    // Written as UTF-8 directly, without the conversion that text_file makes.
    write_file(folder / "drugs.txt", join(rows, "\r\n"));
    open("53_importdrug");
    choose(folder / "drugs.txt");
    click("receive");
    dialogs.take_texts();
    EXPECT_EQ(stored("l_druglist", "tradename"), drug_names);
}

TEST_F(NationalLists, AUnitAddedByHandOutlivesAnUpdateButMakesNoFullList) {
    open("53_importpcu");
    // A search without a hit clears the grid, so the added unit is row 0 for the edits that
    // follow.
    type("find", "no such unit");
    click("add");
    edit_cell("rows", 0, 0, "00777");
    edit_cell("rows", 0, 1, "คลินิก");
    edit_cell("rows", 0, 2, "กรุงเทพมหานคร");
    click("save");

    // Laying the program's folder again is what an update does. The unit must still be there, with
    // its province stored as a code, and a single added unit must not pass for a delivered full
    // list.
    install::lay_program_folder(installed_folder(), context.dfPath);

    EXPECT_THAT(stored("l_pcucode", "name, prov", "pcucode = '00777'"), ElementsAre("คลินิก|10"));
    EXPECT_FALSE(is_full_list(context.dfPath, "l_pcucode"));
}

}  // namespace
}  // namespace velmar::test
