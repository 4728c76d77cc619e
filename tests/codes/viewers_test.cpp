/*
 * Opens the read-only browsers for code tables, national lists and file structures, and checks
 * what their grids show after clicks, searches and a change of year. Small tables stored before a
 * screen opens make the rows predictable, while two tests walk through the shipped tables instead.
 * Marking a row in one grid fills the grid beside it, so the order of clicks decides what is read.
 * Dialog texts are collected at the end to show which steps raised a message.
 */
#include "codes/structures.h"
#include "support/screens/screen_test.h"
#include "support/table_files.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

class Viewers : public ScreenTest {
protected:
    // Exports to a queued path and reads the workbook back, so the first line of the result is the
    // heading.
    Strings exported() {
        dialogs.paths = {folder / "export.xls"};
        click("export");
        return read_xls(folder / "export.xls");
    }
};

TEST_F(Viewers, TheCodeTablesAreChosenSearchedAndExported) {
    // The codes of sex are stored as 2, 1 to show that the screen sorts them. The field nameless
    // has no caption: it is left out of the first view and appears, with an empty one, once its
    // file is picked. dental_pp stays without fields even then.
    store_table(folders::lookup, "l_lookcode", "tabname C, fieldname C, code C, name1 C, name2 C",
                {"person|sex|2|หญิง|Female", "person|sex|1|ชาย|Male", "person|nameless|9|x|", "dental_pp|f|1||",
                 "card|pid|1|a|"});
    open("58_lookcode");
    EXPECT_THAT(shown("fields"), ElementsAre("card|pid|ทะเบียนบุคคล", StartsWith("person|sex|เพศ")));
    // The field that is marked shows its codes.
    EXPECT_THAT(shown("codes"), ElementsAre("1|a|"));

    click_cell("fields", 1);
    EXPECT_THAT(shown("codes"), ElementsAre("1|ชาย|Male", "2|หญิง|Female"));
    // The blank is cut off, and the search ignores capitals and also covers the second name. The
    // export holds the rows found, not the whole code table.
    type("find", " FEM");
    EXPECT_THAT(exported(), ElementsAre("code|name1|name2", "2|หญิง|Female"));
    type("find", "");
    EXPECT_THAT(shown("codes"), IsEmpty());

    pick("file", "person");
    EXPECT_THAT(shown("fields"), ElementsAre("person|nameless|", StartsWith("person|sex|")));
    EXPECT_THAT(shown("codes"), ElementsAre("9|x|"));
    pick("file", "dental_pp");
    EXPECT_THAT(shown("fields"), IsEmpty());
}

TEST_F(Viewers, EveryShippedTableCanBeShown) {
    open("58_lookcode");
    click_cell("fields", 3);
    look("58_lookcode");
    press(Qt::Key_Escape);

    open("56_libraly");
    look("56_libraly");
    // Each list is clicked in turn, and its query must give the common headings and at least one
    // row. A failing query would also leave a dialog text for the check at the end.
    for (int list = 0; list < control<ui::Grid>("lists").row_count(); ++list) {
        click_cell("lists", list);
        EXPECT_THAT(headings("rows"), StartsWith("code|name"));
        EXPECT_GT(control<ui::Grid>("rows").row_count(), 0);
    }
    EXPECT_THAT(dialogs.take_texts(), IsEmpty());
}

TEST_F(Viewers, TheBrowsersSearchesStartFromTheWholeListWithItsRestriction) {
    store_table(folders::lookup, "l_icd10", "code C, desc_r C, valid C",
                {"A01|Typhoid|T", "BA0|Other|T", "U5753|ลมปลายปัตคาด|T"});
    const auto count = [&] { return control<ui::Grid>("rows").row_count(); };
    open("56_libraly");

    // Matches from the start of the code without regard to capitals: A01 is found, BA0 is not,
    // although it contains A0.
    type("code", "a0");
    EXPECT_THAT(shown("rows"), ElementsAre(StartsWith("A01|")));
    // The tick alone leaves the rows in view as they are. The export already follows it and
    // ignores the code typed, so it gives U5753 while the grid still shows A01.
    click("traditional");
    EXPECT_THAT(shown("rows"), ElementsAre(StartsWith("A01|")));
    EXPECT_THAT(exported(), ElementsAre("code|name|thainame|icdtype|valid", StartsWith("U5753|")));
    // An empty code brings back the whole list under the restriction, unlike an empty text, which
    // shows nothing in the loop below.
    type("code", "");
    EXPECT_THAT(shown("rows"), ElementsAre(StartsWith("U5753|")));

    click("traditional");
    for (const auto& [typed, rows] : {std::pair{"h", 2}, {"ปลาย", 1}, {"", 0}}) {
        type("text", typed);
        EXPECT_EQ(count(), rows) << typed;
    }
}

TEST_F(Viewers, AStoredQueryThatFailsShowsNoRowsOfAnotherList) {
    store_table(folders::lookup, "l_lookup", "caption C, ntable C, csql C",
                {"good|l_nation|SELECT * FROM l_nation", "bad|l_nation|SELECT nothing_here FROM l_nation"});
    open("56_libraly");

    // The rows of the first list must not stay in view under the name of the second, where they
    // would be read as its codes.
    click_cell("lists", 1);

    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("nothing_here")));
    EXPECT_THAT(shown("rows"), IsEmpty());
}

TEST_F(Viewers, StructuresAreShownByYear) {
    const std::string fields = "id N(3), name C, width N(4), caption C, descriptio C";
    store_table(folders::flowdata, "cur18", "tabname C, descript C", {"trial|แฟ้มทดลอง"});
    store_table(folders::flowdata, "cur12", "tabname C, descript C", {"trial|แฟ้มทดลอง"});
    store_table(folders::struc18_2556, "st_trial", fields, {"1|PID|15|ทะเบียนบุคคล|ปี 56"});
    store_table(folders::struc18_2555, "st_trial", fields, {"1|PID|13|ทะเบียนบุคคล|ปี 55"});
    // This structure has neither a number nor a description column. The screen then counts the
    // fields itself and leaves the description empty.
    store_table(folders::struc12_2553, "st_trial", "name C, width N(4), caption C", {"HN|9|เลขประจำตัว"});
    open("56_datastruc");
    EXPECT_THAT(shown("cur18_fields"), ElementsAre("1|PID|15|ทะเบียนบุคคล|ปี 56"));
    EXPECT_THAT(shown("cur12_fields"), ElementsAre("1|HN|9|เลขประจำตัว|"));

    // 2555 has a structure of its own. None is stored here for 2554 or 2552: the first grid keeps
    // the rows of 2555, the second becomes empty, and the two picks together give one message.
    pick("cur18_year", "2555");
    pick("cur18_year", "2554");
    pick("cur12_year", "2552");
    EXPECT_THAT(shown("cur18_fields"), ElementsAre(HasSubstr("ปี 55")));
    EXPECT_THAT(shown("cur12_fields"), IsEmpty());
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("ไม่พบแฟ้มข้อมูล  st_trial กรุณาตรวจสอบ"));
}

TEST_F(Viewers, EveryShippedStructureIsShownInEveryYear) {
    open("56_datastruc");
    for (const codes::StructureSet& set : {codes::structures_21, codes::structures_12}) {
        const std::string& list = set.table_list;
        // An empty grid would let the loops pass without checking a single structure, so the test
        // stops here instead.
        ASSERT_GT(control<ui::Grid>(list).row_count(), 0);
        for (const std::string& year : set.years) {
            pick(list + "_year", year);
            for (int file = control<ui::Grid>(list).row_count() - 1; file >= 0; --file) {
                click_cell(list, file);
                // A structure counts as shown when a field numbered 1 is among its rows. Year and
                // row are printed, as the loops give no other clue to the failing one.
                EXPECT_THAT(shown(list + "_fields"), testing::Contains(StartsWith("1|"))) << year << " " << file;
            }
        }
    }
    look("56_datastruc");
    EXPECT_THAT(dialogs.take_texts(), IsEmpty());
}

}  // namespace
}  // namespace velmar::test
