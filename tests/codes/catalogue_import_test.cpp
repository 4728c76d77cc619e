/*
 * Builds small .xls workbooks, imports them through the catalogue screens and compares the closing
 * message and the stored rows. Two screens take the same files by different rules: dru_tmt_approv
 * adds approved versions, while dru_drug_send overwrites by drug code. Dialog answers and paths
 * are queued before the import button is clicked, and the last dialog text is the result under
 * test.
 */
#include "catalogue_fixture.h"
#include "samples/lists.h"
#include "support/archives.h"
#include "support/table_files.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Numbers are padded to ten places, as the screen does, because the messages are compared whole.
std::string counts(int added, int changed) {
    return fmt::format("รับข้อมูลรายการยาใหม่ ={:>10} รายการ\nปรับปรุงข้อมูลรายการยา ={:>10} รายการ", added, changed);
}

class CatalogueImport : public CatalogueTest {
protected:
    /// A workbook with these columns first, and the other items after them, empty.
    Path workbook(const std::string& columns, Strings rows, const std::string& sheet = "sheet0") {
        std::string head = columns;
        for (const std::string& item :
             split("hospdrugcode|productcat|tmtid|specprep|genericname|tradename|dfscode|dosageform|strength|content|"
                   "unitprice|distributor|manufacturer|ised|ndc24|packsize|packprice|updateflag|datechange|dateupdate|"
                   "dateeffective",
                   '|')) {
            // Columns the caller did not name are appended without values. Date_Approved is not in
            // the list, so a test has to name it, and leaving it out is how the missing column
            // case is made.
            head += contains(lower(columns), item) ? "" : "|" + item;
        }
        rows.insert(rows.begin(), head);
        // The counter gives workbooks of one test separate files, so a later one does not replace
        // an earlier one.
        const Path file = folder / fmt::format("drugs{}.xls", ++workbooks_);
        make_xls(file, sheet, rows);
        return file;
    }

    /// Gives the last message.
    std::string import_from(const Path& file, Answer write = Answer::yes) {
        // The first answer lets the import start; the second decides whether the counted rows are
        // written.
        dialogs.answers = {Answer::yes, write};
        dialogs.paths = {file};
        click("import");
        // Closes a browse window left on top, so the next click reaches the catalogue screen.
        while (open_screens().back() == "browse") {
            press(Qt::Key_Escape);
        }
        return dialogs.take_texts().back();
    }

private:
    int workbooks_ = 0;
};

TEST_F(CatalogueImport, ReadsTextNumberAndDateCells) {
    open("dru_tmt_approv");

    // A leading # makes a number cell and @ a date cell; the rest is text. The blank second row is
    // skipped, hence a count of 3.
    import_from(workbook(
        "Note|TMTID|HospDrugCode|ProductCat|GenericName|Strength|Content|UnitPrice|PackPrice|DateChange|DateEffective|Date_Approved",
        {"x|#9900009|#1001|#1|พารา|5 mg|1 ขวด|#2.5|#12.5|@2024-04-19 10:00:00|@2024-04-20 10:52:30|@2024-05-01", "",
         "x| 99000 | 007 |2|Own|1 g|1 tube|1,250.75||1/4/2024|02/04/2024 8:05|03/04/2024 09:10:11",
         "x||8|||||||31/02/2024|02/04/2024|"}));

    // Codes are trimmed but keep leading zeros, " 007 " to 007, and 1,250.75 loses its comma. The
    // impossible 31/02/2024 is stored empty without costing the row its other date.
    EXPECT_THAT(stored("hospdrugco, productcat, dname, unitprice, packprice, datechange, dateeffect, d_send, source"),
                ElementsAre("1001|1|พารา 5 mg 1 ขวด|2.5|12.5|20240419|20240420105230|20240501000000|XLS",
                            "007|2|Own 1 g 1 tube|1250.75|0|20240401|20240402080500|20240403091011|XLS",
                            "8|||0|0||20240402000000||XLS"));
    EXPECT_THAT(stored("tmtid, genericnam, strength, content"),
                ElementsAre("9900009|paracetamol|120 mg/5 mL|60 mL bottle", "|||1", "|||1"));
    EXPECT_EQ(text("count"), "3");
}

TEST_F(CatalogueImport, ReadsAYearFrom2400OnAsOneOfTheBuddhistEraAndSaysHowManyWere) {
    open("dru_tmt_approv");

    // Years from 2400 on lose 543, so 2568 becomes 2025 while 2399 stays. The shift has to precede
    // the calendar check: 29/02/2567 is valid only as 2024. The unreadable 31/02/2568 is not
    // counted, which leaves three.
    const std::string message = import_from(workbook(
        "HospDrugCode|DateChange|DateEffective|Date_Approved",
        {"A|01/10/2568|29/02/2567 08:05|@2568-10-03", "B|01/10/2025|31/12/2399|02/10/2025", "C|31/02/2568|x|"}));

    EXPECT_THAT(
        stored("hospdrugco, datechange, dateeffect, d_send"),
        ElementsAre("A|20251001|20240229080500|20251003000000", "B|20251001|23991231000000|20251002000000", "C|||"));
    EXPECT_EQ(message, counts(3, 0) + "\nวันที่ที่ระบุปีเป็น พ.ศ. อ่านเป็น ค.ศ. =         3 วันที่");
}

TEST_F(CatalogueImport, AddsEachApprovedVersionOnce) {
    open("dru_tmt_approv");
    // A version is known by code, effective day and exact approval time. Row 2 differs from row 1
    // just in the effective hour and is dropped; row 4 differs from row 3 by one second of
    // approval and is added.
    const Path file = workbook("HospDrugCode|UnitPrice|DateEffective|Date_Approved",
                               {"A|1|01/04/2024 08:00|05/04/2024", "A|2|01/04/2024 17:00|05/04/2024",
                                "A|3|02/04/2024|05/04/2024", "A|4|02/04/2024|05/04/2024 00:00:01", "A|5|02/04/2024|"});

    EXPECT_EQ(import_from(file, Answer::no), "มีจำนวนข้อมูลรายการยาทั้งหมด          5  รายการ \nต้องการนำเข้าข้อมูลหรือไม่ ?");
    EXPECT_EQ(import_from(file), counts(4, 0));
    EXPECT_EQ(import_from(file), counts(0, 0));
    EXPECT_THAT(stored("unitprice"), ElementsAre("1", "3", "4", "5"));
}

TEST_F(CatalogueImport, TheEditorOverwritesByWholeCodeAndKeepsTheStamps) {
    add_drugs("hospdrugco|unitprice|d_send|d_update", {"10|1|20240101000000|20240102000000", "20|1||"});
    open("dru_drug_send");
    // Code 1 must not match the stored 10, and an empty code counts as a code of its own: the
    // second import changes three rows and adds none.
    const Path file = workbook("HospDrugCode|UnitPrice", {"1|7", "10|8", "|9"});

    EXPECT_EQ(import_from(file), counts(2, 1));
    EXPECT_EQ(import_from(file), counts(0, 3));
    EXPECT_THAT(stored("hospdrugco, unitprice, d_send, d_update"),
                ElementsAre("10|8|20240101000000|20240102000000", "20|1||", "1|7||", "|9||"));
}

TEST_F(CatalogueImport, AWorkbookThatCannotBeUsedWritesNothingAndSaysWhy) {
    const std::string columns = "HospDrugCode|NDC24|Date_Approved";
    make_zip(folder / "newer.xls", {{"xl/workbook.xml", "<workbook/>"}});
    // Keeping the first 1500 bytes leaves a file that starts like a workbook but breaks off.
    write_file(folder / "cut.xls", read_file(workbook(columns, {"A"})).substr(0, 1500));
    open("dru_tmt_approv");

    for (const auto& [file, message] : std::vector<std::pair<Path, std::string>>{
             {folder / "gone.xls", "Excel file not found"},
             {folder / "newer.xls", ".xlsx"},
             {folder / "cut.xls", "เสียหาย"},
             {workbook(columns, {"A"}, "Sheet1"), "sheet0"},
             {workbook("HospDrugCode", {"A"}), "ไม่มีคอลัมน์ Date_Approved"},
             {workbook(columns, {"A", "B|#199901000000000000000001"}), "แถวที่ 3 คอลัมน์ NDC24"},
             {workbook(columns, {"@2024-01-01"}), "แถวที่ 2 คอลัมน์ HospDrugCode"}}) {
        EXPECT_THAT(import_from(file), HasSubstr(message));
        EXPECT_THAT(stored("hospdrugco"), IsEmpty());
    }
}

TEST_F(CatalogueImport, TheSampleWorkbookMatchesTheStarterLists) {
    samples::write_catalogue(folder / "sample.xls", {.rows = 8});
    open("dru_tmt_approv");

    EXPECT_EQ(import_from(folder / "sample.xls"), counts(8, 0));
    // Each also passes on an empty list, so the count of 8 above is what proves that rows exist.
    EXPECT_THAT(stored("tmtid <> '' AND dateeffect <> '' AND d_send <> ''"), testing::Each("1"));
}

}  // namespace
}  // namespace velmar::test
