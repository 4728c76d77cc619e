/*
 * Works the catalogue screens as a user would: filtering, viewing, ticking, mapping to TMT codes,
 * saving, deleting and exporting. Rows are seeded before the screen opens, which copies them into
 * the list that edits and ticks act on. Most tests turn on the gap between that list and the saved
 * table: a pick or cancellation reaches the table on save, and a send stamp follows a written
 * export. Dates are shown and typed in the Buddhist era but stored and exported in the common era,
 * with 2024-11-15 10:30 as the tests' present.
 */
#include "catalogue_fixture.h"
#include "codes/catalogue_list.h"
#include "support/table_files.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

// Grid positions for click_cell and double_click_cell; they have to follow the column order of the
// grid.
constexpr int tmtid_column = 4;
constexpr int send_column = 8;
const std::string ndc24 = "199901000000000000000001";
// The fields that decide whether a row can be ticked, with d_send last. Seeded rows list their
// values in this order.
const std::string ready_columns =
    "hospdrugco|dname|tmtid|productcat|ised|updateflag|datechange|dateupdate|dateeffect|d_send";

class CatalogueScreens : public CatalogueTest {};

TEST_F(CatalogueScreens, FiltersAndSearchesRebuildTheList) {
    add_drugs("hospdrugco|dname|ndc24|tmtid|d_send",
              {"210|100% O'Brien_s|123||", "10a|Paracetamol 500 mg|" + ndc24 + "||20240419105230", "101|Zinc||990001|",
               "|No code|||"});
    open("dru_tmt_approv");
    // The list is sorted by code, not by the order of insertion, and shows the stored stamp
    // 20240419105230 as 19/04/2567.
    EXPECT_THAT(listed("hospdrugco, d_send"), ElementsAre("|", "101|", "10a|19/04/2567", "210|"));
    EXPECT_EQ(text("hospdrugco") + text("datechange"), "15/11/2567");

    struct Case {
        std::string control;
        std::string entry;
        Strings codes;
    };
    // The steps build on one another. Picks narrow each other: without 24 digits leaves 101 and
    // 210, then without TMT leaves 210. A search sets earlier picks aside, and the next pick drops
    // the search. Names match anywhere, ignoring case and outer blanks, with % and _ taken
    // literally, so _inc does not find Zinc. Codes match from the start, so 10 does not find 210.
    // The row without a code appears on an empty code search but in none of the picks.
    for (const Case& each : std::vector<Case>{{"ndc24_filter", "มี 24 หลักแล้ว", {"10a"}},
                                              {"ndc24_filter", "ยังไม่มี 24 หลัก", {"101", "210"}},
                                              {"tmt_filter", "ยังไม่มีรหัส TMT", {"210"}},
                                              {"sent_filter", "ส่งแล้ว", {}},
                                              {"find_name", " CETA ", {"10a"}},
                                              {"tmt_filter", "มีรหัส TMT แล้ว", {"101"}},
                                              {"find_name", "% o'brien_", {"210"}},
                                              {"find_name", "_inc", {}},
                                              {"find_code", "10", {"101", "10a"}},
                                              {"find_code", "10A", {"10a"}},
                                              {"find_code", "", {"", "101", "10a", "210"}},
                                              {"sent_filter", "ยังไม่ส่ง", {"101", "210"}}}) {
        each.control.starts_with("find") ? type(each.control, each.entry) : pick(each.control, each.entry);
        EXPECT_EQ(listed(), each.codes) << each.control << " " << each.entry;
        EXPECT_EQ(text("count"), std::to_string(each.codes.size()));
    }
}

TEST_F(CatalogueScreens, ThePanelShowsEachVersionWithTheMastersDescription) {
    // Two versions share code A, so the panel has to follow the clicked row rather than the code.
    // The row's own name is not shown in either case: 9900009 brings the master's description, and
    // 99000 leaves the generic name empty.
    add_drugs("hospdrugco|tmtid|genericnam|unitprice|productcat|ised|updateflag|dateeffect",
              {"A|9900009|own name|1250.5|1|E*|A|20240101080000", "A|99000|own name|2|8|E|U|20240201000000"});
    const auto panel = [&] {
        return Strings{text("tmtid"),      text("genericnam"), text("content"),   text("unitprice"),
                       text("productcat"), text("ised"),       text("dateeffect")};
    };
    open("dru_tmt_approv");

    click_cell("drugs", 0);
    EXPECT_THAT(panel(),
                ElementsAre("9900009", "paracetamol", "60 mL bottle", "1,250.50", "1-ยาแผนปัจจุบันที่เป็นผลิตภัณฑ์ทางการค้า",
                            "E*-เป็นยาในบัญชียาหลักแห่งชาติที่มีเงื่อนไขการสั่งใช้ยา", "01/01/2567"));
    EXPECT_EQ(text("updateflag"), "A-add เป็นยารายการยาใหม่ที่เพิ่ม");
    look("dru_tmt_approv");

    click_cell("drugs", 1);
    EXPECT_THAT(panel(), ElementsAre("99000", "", "1", "2.00", "", "E-เป็นยาที่อยู่ในบัญชียาหลักแห่งชาติ", "01/02/2567"));
}

TEST_F(CatalogueScreens, OnlyAReadyRowCanBeTicked) {
    // Row A lacks both change dates and row C its updateflag, so neither can be ticked. Row B has
    // no TMT code and D is flagged U, yet both are ready.
    add_drugs(ready_columns,
              {"A|a|990001|1|E|A|||20240101000000|", "B|b||1|E|A|20240101|20240101|20240101000000|",
               "C|c||1|E||20240101|20240101|20240101000000|", "D|d||1|N|U|20240101|20240101|20240101000000|"});
    open("dru_drug_send");

    click_cell("drugs", 0, send_column);
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("ไม่สามารถส่งข้อมูลได้ เนื่องจาก \n-> ไม่ระบุวันที่ปรับปรุงข้อมูล (DateChange)\n"
                                                  "-> ไม่ระบุวันที่ปรับปรุงข้อมูลราคา (dateupdate)\n"));
    click_cell("drugs", 1, send_column);
    const auto& grid = control<ui::Grid>("drugs");
    EXPECT_EQ(grid.colour_of_row(0), qRgb(234, 249, 255));
    EXPECT_EQ(grid.colour_of_row(1), qRgb(255, 255, 193));

    // Two clicks end with the ready rows B and D ticked, whatever was ticked before.
    click("tick_all");
    click("tick_all");
    EXPECT_THAT(listed("send"), ElementsAre("0", "1", "0", "1"));
    // Choosing a filter rebuilds the list, and the ticks do not survive it.
    pick("sent_filter", "ยังไม่ส่ง");
    EXPECT_THAT(listed("send"), testing::Each("0"));
}

TEST_F(CatalogueScreens, ADrugIsMappedSavedTickedAndExported) {
    add_drugs("hospdrugco|dname|unitprice|packprice", {"0007|Paracetamol syrup 60 mL|18|12.5", "0008|Zinc|1|0"});
    open("dru_drug_send");

    // A double click on the TMT cell opens the mapping screen, which starts its search with the
    // first word of the drug name.
    double_click_cell("drugs", 0, tmtid_column);
    EXPECT_THAT((Strings{open_screens().back(), text("hospdrugco"), text("activein")}),
                ElementsAre("dru_hos2tmt", "0007", "Paracetamol"));
    look("dru_hos2tmt");
    double_click_cell("found", 1);
    click("pick_ndc24");
    type("std_code", "1999");
    look("dru_drugc24");
    double_click_cell("found", 0);
    // Both codes have been picked by now, but they wait in the list until save.
    EXPECT_THAT(stored("tmtid || ndc24"), ElementsAre("", ""));

    pick("productcat", "1-ยาแผนปัจจุบันที่เป็นผลิตภัณฑ์ทางการค้า");
    pick("ised", "E*-เป็นยาในบัญชียาหลักแห่งชาติที่มีเงื่อนไขการสั่งใช้ยา");
    pick("updateflag", "A =add เป็นยารายการยาใหม่ที่เพิ่ม");
    type("unitprice", "1,020.25");
    type("distributo", "ผู้จำหน่าย");
    // The export below is expected to leave PackSize empty in spite of this entry.
    type("packsize", "never stored");
    // Eight digits are read as day, month and Buddhist year: 01042567 is exported as 01/04/2024.
    type("datechange", "01042567");
    type("dateupdate", "02042567");
    type("dateeffect", "19042567");
    confirm("save");
    // The tick comes after the save because a row must be complete to be ticked, and the export
    // takes the ticked row.
    click_cell("drugs", 0, send_column);
    look("dru_drug_send");
    confirm("export");

    const Path workbook = context.dfPath.file("99001DrugN_20241115.xls", folders::data);
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre("บันทึกข้อมูล ", "ต้องการส่งข้อมูล Drug Catalog ที่มีรหัส TMT จำนวน          1 รายการ",
                            "ส่งข้อมูลไปที่แฟ้ม " + to_text(workbook) + "   เรียบร้อยแล้ว "));
    EXPECT_THAT(xls_sheet_names(workbook), ElementsAre("Sheet1"));
    EXPECT_THAT(read_xls(workbook),
                ElementsAre("HospDrugCode|ProductCat|TMTID|SpecPrep|GenericName|TradeName|DFSCode|DosageForm|Strength|"
                            "Content|UnitPrice|Distributor|Manufacturer|ISED|NDC24|PackSize|PackPrice|UpdateFlag|"
                            "DateChange|DateUpdate|DateEffective",
                            "0007|1|9900009||paracetamol|PARACETAMOL ตัวอย่าง||syrup|120 mg/5 mL|60 mL bottle|1020.25|"
                            "ผู้จำหน่าย|บริษัทยาตัวอย่าง|E*|" +
                                ndc24 + "||12.50|A|01/04/2024|02/04/2024|19/04/2024 10:30"));
    // One mark per column: UnitPrice is the single number cell, while codes, dates and even
    // PackPrice are text. That keeps the leading zeros of 0007 and all 24 digits of the NDC24.
    EXPECT_EQ(xls_cell_kinds(workbook).back(), "T|T|T||T|T||T|T|T|N|T|T|T|T||T|T|T|T|T");
    // The exported row gets the same moment in both stamps; the row left out gets none.
    EXPECT_THAT(stored("d_send, d_update"), ElementsAre("20241115103000|20241115103000", "|"));
}

TEST_F(CatalogueScreens, APickIsLostUnlessSavedAndEscapePicksNothing) {
    add_drugs("hospdrugco|dname", {"A|Amlodipine", "B|Zinc"});
    open("dru_drug_send");

    // F5 in the TMT field opens the same search as its button, and Escape must close it without
    // changing the list.
    control("tmtid").setFocus();
    press(Qt::Key_F5);
    press(Qt::Key_Escape);
    EXPECT_THAT(listed("tmtid"), ElementsAre("", ""));

    click("pick_tmt");
    double_click_cell("found", 0);
    // Moving to another row keeps the pick in the list but does not save it.
    click_cell("drugs", 1);
    EXPECT_THAT(listed("tmtid"), ElementsAre("990004", ""));
    EXPECT_THAT(stored("tmtid"), ElementsAre("", ""));

    // A name that begins with a blank and one of 254 characters both give an empty result.
    EXPECT_EQ(codes::st_tradname(" Zinc") + codes::st_tradname(std::string(254, 'x')), "");
}

TEST_F(CatalogueScreens, AnAddedRowIsSavedOnceItHasACodeAndSoundDates) {
    open("dru_drug_send");
    confirm("add");
    edit_cell("drugs", 0, 1, "ยาใหม่");
    click_cell("drugs", 0, 2);

    // The checks are met one at a time: first the missing code, then the impossible 31/02/2567. An
    // empty date is accepted, and a No at the question still writes nothing.
    confirm("save");
    EXPECT_THAT(dialogs.take_texts().back(), HasSubstr("HospDrugCode"));
    type("hospdrugco", "N1");
    type("datechange", "31022567");
    confirm("save");
    EXPECT_THAT(dialogs.take_texts().back(), HasSubstr("31/02/2567"));
    type("datechange", "");
    confirm("save", Answer::no);
    EXPECT_THAT(stored("hospdrugco"), IsEmpty());

    confirm("save");
    click_cell("drugs", 0);
    // Saving again has to update the row just added; an insert would show here as a second N1.
    confirm("save");
    EXPECT_THAT(stored("hospdrugco, dname, source, datechange, dateeffect"), ElementsAre("N1|ยาใหม่|||"));
}

TEST_F(CatalogueScreens, AnUnsentRowIsDeletedAndASentOneCancelled) {
    add_drugs("hospdrugco|dname|updateflag|d_send", {"1|one|A|", "1|again|A|", "10|ten|A|20240101000000"});
    open("dru_drug_send");

    // Deleting removes both unsent versions of code 1, while 10, which merely begins with 1,
    // stays.
    confirm("delete");
    EXPECT_THAT(stored("hospdrugco"), ElementsAre("10"));

    // The row already sent is not removed. It is flagged D and loses its stamp, so it counts as
    // unsent again, but the table keeps A and the old stamp until save.
    confirm("delete");
    EXPECT_THAT(dialogs.take_texts().back(), HasSubstr("UpdateFlag = D"));
    EXPECT_THAT(stored("updateflag, d_send"), ElementsAre("A|20240101000000"));
    confirm("save");
    EXPECT_THAT(stored("updateflag, d_send"), ElementsAre("D|"));
    EXPECT_THAT(listed("updateflag, d_send"), ElementsAre("D|"));
}

TEST_F(CatalogueScreens, TmtCodesAreFoundThroughTheFirstPlainLink) {
    Database lookup(context.dfPath.tables(folders::lookup), Access::write);
    // Links with relate 1 are passed over, so X resolves to 9900005, the first with 0, and not to
    // 990001 or the later 990002. The link without a dc24 must not be given to drug D, whose NDC24
    // is empty.
    add_rows(lookup, "l_drug24tmt", "dc24|tpucode|relate",
             {"X|990001|1", "X|9900005|0", "X|990002|0", "Y|123456|0", "|990001|0"});
    add_drugs("hospdrugco|ndc24|tmtid|ised", {"A|X||N", "B|X|990004|N", "C|Y||N", "D|||N"});
    open("dru_drug_send");

    confirm("map");

    EXPECT_THAT(dialogs.take_texts().back(), EndsWith("ได้          1 รายการ"));
    // Row A also takes product category, ised and updateflag with the code. B keeps the code it
    // had, and C stays unmapped because 123456 leads to no drug.
    EXPECT_THAT(stored("tmtid, genericnam, content, productcat, ised, updateflag"),
                ElementsAre("9900005|metformin|1 tablet|1|E|A", "990004||||N|", "||||N|", "||||N|"));
}

TEST_F(CatalogueScreens, AnExportThatCannotBeWrittenStampsNothing) {
    add_drugs(ready_columns, {"A|a|990001|1|E|A|20240101|20240101|20240101000000|"});
    // A folder with something in it occupies the export's path, so the file cannot be created or
    // simply replaced. The stamp has to wait for a successful write, or the drug would count as
    // sent.
    make_folder(context.dfPath.file("99001DrugN_20241115.xls", folders::data) / "in the way");
    open("dru_drug_send");
    click("tick_all");

    confirm("export");

    EXPECT_THAT(dialogs.take_texts().back(), HasSubstr("ไม่สำเร็จ"));
    EXPECT_THAT(stored("d_send"), ElementsAre(""));
}

TEST_F(CatalogueScreens, EmptyingRemovesEverySource) {
    // Two sources are seeded because emptying must not stop at the rows that came from a workbook.
    add_drugs("hospdrugco|source", {"A|F21", "B|XLS"});
    open("dru_tmt_approv");

    confirm("empty", Answer::no);
    EXPECT_EQ(text("count"), "2");
    confirm("empty");

    // The question comes once per click, and no further message follows the removal.
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("ต้องการล้างข้อมูลยา", "ต้องการล้างข้อมูลยา"));
    EXPECT_THAT(stored("hospdrugco"), IsEmpty());
    EXPECT_EQ(text("count"), "0");
}

}  // namespace
}  // namespace velmar::test
