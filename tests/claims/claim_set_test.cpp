/*
 * Builds small claim archives, drives the claim-set screens through their own controls, and checks
 * what reaches the grids, the working tables, the dialogs and the written files. A test writes the
 * ZIP, opens a screen, imports, and then either reads the tables or exports and reads the files
 * back. The fake dialogs are shared state: the paths and answers a click will use must be queued
 * before that click, and texts pile up until take_texts empties them. Most tests use the screen
 * 56_im12_VUG; q29_im12_VUG is opened after the settings of unit 90358 have been saved.
 */
#include "claims/texts.h"
#include "core/unit_config.h"
#include "platform/thai_code_page.h"
#include "samples/claims.h"
#include "support/archives.h"
#include "support/command.h"
#include "support/screens/screen_test.h"
#include "support/table_files.h"

namespace velmar::test {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;

constexpr Answer yes = Answer::yes;
constexpr Answer no = Answer::no;

class ClaimSet : public ScreenTest {
protected:
    // Goes through both steps, choosing the archive and importing it. The last answer decides
    // about the audit: with {no, yes} the small set is audited, with {no, no} the audit grid stays
    // empty.
    void import(std::deque<Answer> answers) {
        dialogs.paths = {zip};
        click("choose_zip");
        // Replaces the whole queue, so an answer that an earlier step left over can't be taken for
        // one of this import.
        dialogs.answers = std::move(answers);
        click("import");
    }

    // Chooses the parent folder, not `out`: the export makes its own dated subfolder there. The
    // number of answers depends on the state of the data, so a test that expects a warning must
    // queue one for it.
    void export_as(std::string_view form, std::deque<Answer> answers = {yes}) {
        pick("form", form);
        dialogs.answers = std::move(answers);
        dialogs.paths = {folder.path()};
        click("export");
    }

    // Brings CR LF to LF before splitting, but leaves the bytes in the encoding of the file. Thai
    // text must therefore be compared in the code page that was written.
    Strings exported(std::string_view file) const { return lines_of(replace_all(read_file(out / file), "\r\n", "\n")); }

    /// Chosen columns, counted from 0, of an exported text file's rows.
    Strings exported(std::string_view file, const std::vector<int>& columns) const {
        // Each line is cut at every '|', and the bounds-checked `at` makes a row with too few
        // columns fail the test instead of reading past its end.
        Strings rows;
        for (const std::string& line : exported(file)) {
            Strings cells;
            std::ranges::transform(columns, std::back_inserter(cells), [&](int at) { return split(line, '|').at(at); });
            rows.push_back(join(cells, "|"));
        }
        return rows;
    }

    /// A holds UC, B a civil servant's right, C an unknown one and D none. A drug's name may be broken over two lines.
    void make_small_set(std::string_view drug_name_break = "") const {
        // A code of 24 digits, for D2. D1 gets the short code 123, and it is D1's row alone that
        // the audit marks DR01.
        const std::string whole_code(24, '1');
        // Only INS starts with a header; the other files are read by place. B's row in PAT is
        // broken after two values: joined, 8 separators stand before the number, as in A's row.
        // V1's charges test the sums, as 0.1 + 0.2 must count as equal to 0.30, while V2 has a
        // total of 9 against items of 8.
        make_zip(zip,
                 {{"INS.txt", "HN|INSCL\r\nA|UC\r\nB|A2\r\nC|ZZ\r\n"},
                  {"PAT.txt", "99001|A||||||||1111111111111|สมชาย?ใจดี\n99001|B\n||||||||2222222222222|สมศรี\n"},
                  {"OPD.txt",
                   "A|0010|20241001||V1|1\nA|0010|20241002||V2|1\nB|0010|20241003||V3|2\n"
                   "C|0010|20241003||V4\nD|0010|20241003||V5\n"},
                  {"ODX.txt", "A|20241001||J00||||V1\n"},
                  {"IPD.txt", "A|N1|20241005||||||||1500\nC|N2|||||||||1000\n"},
                  {"IDX.txt", "N2|J189\n"},
                  {"CHT.txt", "A||20241001|0.30||||V1\nA||20241002|9||||V2\nA|N1|20241005|5\n"},
                  {"CHA.txt", "A||20241001|01|0.1||V1\nA||20241001|11|0.2||V1\nA||20241002|02|8||V2\n"},
                  {"DRU.txt", fmt::format("99001|A||||20241001|D1|In{}j x|1|2||123\n99001|A||||20241001|D2|Tab|1|2||{}",
                                          drug_name_break, whole_code)}});
    }

    const Path zip = folder / "Set.zip";
    // The day in the name is the one the fixture runs on, also seen in CH01_20241115.xls. Both
    // must change together.
    const Path out = folder / "VUG20241115";
};

// Three clicks leave two texts, so one of the buttons does nothing without a word.
TEST_F(ClaimSet, NothingHappensBeforeAnImportOrWithADamagedArchive) {
    open("56_im12_VUG");
    for (const char* button : {"import", "export", "excel"}) {
        click(button);
    }
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(claims::texts::no_zip_chosen.text, claims::texts::nothing_imported.text));
    // Starts with the letters of a ZIP signature but holds no archive, so looking at the first two
    // bytes is not enough to accept it. Choosing and importing together give one text.
    write_file(zip, "PK no archive");
    import({});
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(HasSubstr("Set.zip")));
}

TEST_F(ClaimSet, ImportMapsCleansAndAudits) {
    make_small_set();
    open("56_im12_VUG");
    import({no, yes});
    // The two last columns count visits and admissions: UC has A's V1 and V2 and the admission N1,
    // hence 2 and 1. D, who has no right, forms the row with the blank code, which sorts first.
    EXPECT_THAT(shown("rights"),
                ElementsAre("| :|1|0", "A2|OFC : สิทธิข้าราชการ|1|0", "UC|UCS : สิทธิหลักประกันสุขภาพ|2|1", "ZZ| :|1|1"));
    EXPECT_THAT(shown("charges"), ElementsAre("01|", "02|", "11|11 : ค่าห้อง/ค่าอาหาร - เบิกได้"));
    // Years are shown in the Buddhist era, 2024 + 543 = 2567. The last day comes from the visits;
    // the admission of 20241005 does not move it.
    EXPECT_EQ(text("first_day") + text("last_day"), "01/10/256703/10/2567");
    // 1500 is stored as 1.5 while 1000 stays as it is, so the limit for the conversion is above
    // 1000. A later rule puts a comma before its code even where errcode was empty, which gives
    // ",IP02".
    EXPECT_THAT(lines("SELECT adm_w, errcode FROM ipd"), ElementsAre("1.5|,IP02", "1000|IP01"));
    EXPECT_THAT(lines("SELECT use_status, errcode FROM dru"), ElementsAre("1|DR01,DR02", "2|,DR02"));
    // The question mark in A's name becomes a space, and B's broken row is joined, so that its
    // number and name land in their own fields.
    EXPECT_THAT(lines("SELECT namepat, cid FROM pat JOIN ins USING (hn)"),
                ElementsAre("สมชาย ใจดี|1111111111111", "สมศรี|2222222222222"));
    EXPECT_THAT(lines("SELECT errcode, numerror FROM pre_audit"),
                ElementsAre("OP01|3", "OP02|4", "IP01|1", "IP02|1", "CH01|1", "CH02|2", "DR01|1", "DR02|2"));

    // Row 0 is the blank right and column 2 its visits, so D's one visit is listed.
    click_cell("rights", 0, 2);
    EXPECT_THAT(shown("rows"), ElementsAre(StartsWith("D|")));
    // Row 4 is CH01, counted from 0 in the order of pre_audit above. Its one row is V2 (9 against
    // 8); V1 must not appear through a rounding difference.
    click_cell("audit", 4);
    dialogs.paths = {folder.path()};
    click("excel");
    EXPECT_THAT(read_xls(folder / "CH01_20241115.xls"), ElementsAre(StartsWith("hn|an|date"), HasSubstr("|V2|")));
}

// Runs the same clicks on both screens, since the rule is the same: the mark shows where the
// listed rows come from, not merely where the last click went.
TEST_F(ClaimSet, TheMarkedRowIsTheOneWhoseRowsAreShown) {
    make_small_set();
    for (const char* screen : {"56_im12_VUG", "q29_im12_VUG"}) {
        open(screen);
        import({no, no});
        // Gives "none" where no row is marked, because the blank right has the empty string as its
        // code and would otherwise look the same as no mark.
        const auto marked = [this](std::string_view grid, std::string_view field) {
            const std::optional<Row> row = control<ui::Grid>(grid).current_row();
            return row ? row->text(field) : "none";
        };
        // The right map, shown last, lists nothing by its first column: the first file's rows stay, and its mark.
        EXPECT_EQ(marked("rights", "pttype"), "none") << screen;
        EXPECT_EQ(marked("files", "tabname"), split(shown("files").front(), '|').front()) << screen;
        for (const char* file : {"CHA", "IDX"}) {
            click_row("files", file);
            // Taken before the clicks on the right map, as the proof that those clicks change
            // nothing.
            const Strings rows = shown("rows");
            for (const int column : {0, 1}) {
                click_cell("rights", 1, column);
                EXPECT_EQ(shown("rows"), rows) << screen << file;
                EXPECT_EQ(marked("rights", "pttype"), "none") << screen << file;
                EXPECT_EQ(marked("files", "tabname"), file) << screen << file;
            }
        }
        click_cell("rights", 0, 2);
        EXPECT_THAT(shown("rows"), ElementsAre(StartsWith("D|")));
        EXPECT_EQ(marked("rights", "pttype"), "") << screen;
        EXPECT_EQ(marked("files", "tabname"), "none") << screen;
        // Another right's column that lists nothing leaves the mark on the right whose rows are shown.
        click_cell("rights", 1, 0);
        EXPECT_THAT(shown("rows"), ElementsAre(StartsWith("D|")));
        EXPECT_EQ(marked("rights", "pttype"), "") << screen;
        EXPECT_EQ(marked("files", "tabname"), "none") << screen;
        // Closes the screen and empties the texts for the next pass. The unit's settings are saved
        // here because q29_im12_VUG is opened next.
        press(Qt::Key_Escape);
        dialogs.take_texts();
        save_unit_config(context, {.code = "90358", .name = "รพ.ตัวอย่าง"});
    }
}

// Each case imports one file through the same open screen and compares the stored row and the
// remark made about it.
TEST_F(ClaimSet, EachValueGoesToTheFieldThatItsHeaderNamesInTheEncodingItIsWrittenIn) {
    // Eleven names over eleven values. Removing CHANGWAT from the header leaves 10 names, while
    // the row still holds 11 values.
    const std::string pat =
        "HCODE|HN|CHANGWAT|AMPHUR|DOB|SEX|MARRIAGE|OCCUPA|NATION|PERSON_ID|NAMEPAT\n"
        "99001|A||||||||111|ทองใบ\n";
    struct Case {
        const char* member;
        const char* encoding;
        std::string bytes;
        // The rows as the query gives them, joined with commas; empty where nothing may be stored.
        const char* stored;
        // Part of a text that must be shown. Empty means that no remark on the reading is allowed.
        const char* told;
        bool of_another_set = false;
    };
    // Two rows of 8 values, so 7 separators each, with an empty HN in front. Rows that begin with
    // a separator are the hard case, as they look like the continuation of the line before.
    const char* diagnoses = "|20241001|01|J00|1||111|V1\r\n|20241002|01|J01|1||111|V2\r\n";
    // Joining is a matter of counting. A row broken before "|1|" has 3 separators in its first
    // part and 4 in the second, together the 7 of a whole row, and is joined. The short rows for
    // J02 and J03 also have 3 and 4, yet stay apart because the second begins as a row of its own.
    // Six separators added to the PAT row make 17 values, more than the structure holds, so that
    // file is refused.
    const Case cases[] = {
        {"PAT.txt", "UTF-8", to_thai_code_page(pat), "99001|A|111|ทองใบ",
         "PAT.txt : ข้อมูลไม่ใช่ UTF-8 จึงอ่านเป็น ANSI แทน UTF-8"},
        {"PAT.txt", "ANSI", pat, "99001|A|111|ทองใบ", "PAT.txt : ข้อมูลเป็น UTF-8 จึงอ่านเป็น UTF-8 แทน ANSI"},
        {"PAT.txt", "UTF-8", "HN|PERSON_ID|NAMEPAT|HCODE\nA|111|ทองใบ|99001\n", "99001|A|111|ทองใบ",
         "PAT.txt : รับข้อมูลตามชื่อฟิลด์ในบรรทัดแรก"},
        {"PAT.txt", "UTF-8", "PCUCODE|CID|PID|HID|PRENAME|NAME|LNAME\n99001|111|A\n", "",
         "แฟ้ม ZIP ที่เลือกไม่ใช่ข้อมูล 12/16 แฟ้ม\nแฟ้มในนั้นเป็นของข้อมูล 21 แฟ้ม", true},
        // A header that lacks a name of the rows' values, in the fields' order or in another: by place, where the
        // rows hold no more values than the fields. Where they hold more: refused.
        {"PAT.txt", "UTF-8", replace_all(pat, "|CHANGWAT", ""), "99001|A|111|ทองใบ",
         "PAT.txt : บรรทัดแรกไม่มีชื่อ CHANGWAT แต่ข้อมูลมีค่าของฟิลด์นี้"},
        {"PAT.txt", "UTF-8", replace_all(replace_all(pat, "|CHANGWAT", ""), "HCODE|HN", "HN|HCODE"),
         "99001|A|111|ทองใบ", "PAT.txt : บรรทัดแรกไม่มีชื่อ CHANGWAT แต่ข้อมูลมีค่าของฟิลด์นี้"},
        {"PAT.txt", "UTF-8",
         replace_all(replace_all(replace_all(pat, "|CHANGWAT", ""), "HCODE|HN", "HN|HCODE"), "ทองใบ\n",
                     "ทองใบ||||||\n"),
         "", "PAT.txt : รับข้อมูลไม่ได้ บรรทัดแรกมีชื่อฟิลด์ 10 ชื่อ โครงสร้างมี"},
        // Rows that begin with an empty value and hold all their values are rows of their own.
        {"ODX.txt", "UTF-8",
         "DRDX|HN|DATEDX|CLINIC|DIAG|DXTYPE|PERSON_ID|SEQ\r\n|A|20241001|01|J00|1|111|V1\r\n"
         "|A|20241002|01|J01|1|111|V2\r\n",
         "A|20241001|J00||V1,A|20241002|J01||V2", ""},
        {"ODX.txt", "UTF-8", diagnoses, "|20241001|J00||V1,|20241002|J01||V2", ""},
        // A row short of values is continued by the line after it.
        {"ODX.txt", "UTF-8", replace_all(diagnoses, "|J00|1|", "|J00\r\n|1|"), "|20241001|J00||V1,|20241002|J01||V2",
         ""},
        // A lone CR among CR LF line ends ends a row where a whole row stands on each side of it.
        {"ODX.txt", "UTF-8", replace_all(diagnoses, "V1\r\n", "V1\r") + "|20241003|01|J02|1||111|V3\r\n",
         "|20241001|J00||V1,|20241002|J01||V2,|20241003|J02||V3", ""},
        // Also where the break falls within a value.
        {"ODX.txt", "UTF-8", replace_all(diagnoses, "|J00|", "|J0\r\n0|"), "|20241001|J00||V1,|20241002|J01||V2", ""},
        // Two rows short of values that only together hold as many as a whole row stay apart where the line after
        // the break is a row of its own and the joined one is not: they are told.
        {"ODX.txt", "UTF-8", std::string(diagnoses) + "A|20241003|01|J02\r\nA|20241004|01|J03|1\r\n",
         "|20241001|J00||V1,|20241002|J01||V2,A|20241003|J02||,A|20241004|J03||",
         "ODX.txt : มีข้อมูลไม่ครบจำนวนฟิลด์ 2 บรรทัด เริ่มที่บรรทัด 3"},
        // In a CSV member, also where the break falls within quotes after a comma of the value.
        {"ODX.csv", "UTF-8",
         "\"A\",\"20241001\",\"01\",\"J00\",\"1\",\"D,\r\n 1\",\"111\",\"V1\"\r\n"
         "\"A\",\"20241002\",\"01\",\"J01\",\"1\",\"D, 2\",\"111\",\"V2\"\r\n",
         "A|20241001|J00|D, 1|V1,A|20241002|J01|D, 2|V2", ""},
        // But not by a line that would give it more values than a row holds: it is told.
        {"ODX.txt", "UTF-8", replace_all(diagnoses, "|111|V1", "|111"), "|20241001|J00||,|20241002|J01||V2",
         "ODX.txt : มีข้อมูลไม่ครบจำนวนฟิลด์ 1 บรรทัด เริ่มที่บรรทัด 1"},
        // Where rows end with a separator, it stands before no value of theirs.
        {"ODX.txt", "UTF-8", replace_all(replace_all(diagnoses, "\r\n", "|\r\n"), "|J00|1|", "|J00\r\n|1|"),
         "|20241001|J00||V1,|20241002|J01||V2", ""},
        // Rows of the shorter layout of the 12 files are whole, also where the next one's HN is empty.
        {"ADP.txt", "UTF-8",
         "HN|AN|DATEOPD|TYPE|CODE|QTY|RATE|SEQ\r\nA||20241001|3|55020|1|50|V1\r\n||20241001|3|55021|1|60|V1\r\n",
         "A|55020|50,|55021|60", ""},
    };
    // Opened once for all cases, so each import must clear away the one before. The refused cases
    // show this: they expect an empty table right after a case that stored a row.
    open("56_im12_VUG");
    for (const Case& each : cases) {
        make_zip(zip, {{each.member, each.bytes}});
        pick("encoding", each.encoding);
        import({no});
        const std::string_view member = each.member;
        // Any other member, ODX.txt and ODX.csv alike, is read from odx.
        const char* query = member == "PAT.txt"   ? "SELECT hcode, hn, person_id, namepat FROM pat"
                            : member == "ADP.txt" ? "SELECT hn, code, rate FROM adp"
                                                  : "SELECT hn, datedx, diag, drdx, seq FROM odx";
        EXPECT_EQ(join(lines(query), ","), each.stored) << each.bytes;
        const Strings texts = dialogs.take_texts();
        // Other texts are allowed here, only not one with this phrase; `Each` also holds for an
        // empty list.
        if (*each.told == '\0') {
            EXPECT_THAT(texts, Each(Not(HasSubstr("รับข้อมูลเท่าที่อ่านได้แล้ว")))) << each.bytes;
        } else {
            EXPECT_THAT(texts, Contains(HasSubstr(each.told))) << each.bytes;
        }
        // An archive of another set goes no further: nothing is offered for checking.
        EXPECT_EQ(dialogs.answers.size(), each.of_another_set ? 1 : 0) << each.bytes;
        dialogs.answers.clear();
    }
}

TEST_F(ClaimSet, ADrugIsCoveredFromItsEffectiveDay) {
    make_small_set();
    open("56_im12_VUG");
    {
        // The braces end the life of the stored tables' object before the import begins.
        const StoredTables data(workspace, context.dfPath.tables(folders::data), Access::write);
        // D1 takes effect at noon of the day it was given, D2 a day after. Days are compared
        // without the time, so D1 loses its DR02 and D2 keeps it. D1 still has DR01, which the
        // catalogue does not influence.
        add_rows(workspace, data.table("drug_catalog"), "hospdrugco|dateeffect",
                 {"D1|20241001120000", "D2|20241002000000"});
    }
    import({yes});
    EXPECT_THAT(lines("SELECT errcode FROM dru"), ElementsAre("DR01", ",DR02"));
}

TEST_F(ClaimSet, ExportConvertsOnceAndKeepsOnlyValidRights) {
    make_small_set();
    open("56_im12_VUG");
    import({no, yes});
    // The two edits form a chain, 01 to 11 and 11 to K1. Converting a row twice would turn 01 into
    // K1, which is what the amounts below would reveal.
    edit_cell("charges", 0, 1, "11 : ค่าห้อง/ค่าอาหาร - เบิกได้");
    edit_cell("charges", 2, 1, "K1 : พรบ.");
    export_as("TEXT", {yes, yes, yes});
    const Strings told = dialogs.take_texts();
    EXPECT_THAT(told, Contains(HasSubstr("(UUC='2')          1  รายการ")));
    // Sent are V1, V2 and V3 with the admission N1. C's right ZZ has no main right and D has none
    // at all, which keeps back V4, V5 and N2.
    EXPECT_THAT(told.back(), AllOf(StartsWith("ส่งข้อมูลไปที่ " + folder_text(out) + " เรียบร้อยแล้ว\n"),
                                   HasSubstr("\nOPD : ส่ง 3 รายการ ไม่ส่ง 2 รายการ\n"),
                                   HasSubstr("\nIPD : ส่ง 1 รายการ ไม่ส่ง 1 รายการ\n"), HasSubstr("\nPAT : ส่ง 2 รายการ\n"),
                                   // As INS is sent, a row per visit and admission: those of C, while D has no right.
                                   HasSubstr("\nINS : ส่ง 4 รายการ ไม่ส่ง 2 รายการ")));
    EXPECT_THAT(exported("INS.txt", {0, 1, 14, 15}),
                ElementsAre("HN|INSCL|AN|SEQ", "A|UCS||V1", "A|UCS||V2", "B|OFC||V3", "A|UCS|N1|"));
    // V3 came in with UUC 2, the one row counted in the text above, and is written with 1.
    EXPECT_THAT(exported("OPD.txt"), ElementsAre("HN|CLINIC|DATEOPD|TIMEOPD|SEQ|UUC", "A|0010|20241001||V1|1",
                                                 "A|0010|20241002||V2|1", "B|0010|20241003||V3|1"));
    // N2 is still written here, although C's admission itself is left out of IPD.
    EXPECT_THAT(exported("IDX.txt", {0}), ElementsAre("AN", "N2"));
    // At least one drug must be written with the substitute name and a code of 24 nines; no code
    // in the archive has that form.
    EXPECT_THAT(exported("DRU.txt", {7, 11}),
                Contains(claims::texts::unnamed_essential_drug + "|" + std::string(24, '9')));
    // 01 became 11 with 0.10, 11 became K1 with 0.20, and 02, which has no mapping, is written
    // with a blank code and keeps its amount of 8.00.
    const Strings charges{"CHRGITEM|AMOUNT", "11|0.10", "K1|0.20", "|8.00"};
    EXPECT_EQ(exported("CHA.txt", {3, 4}), charges);
    // Exporting again from the same import must give the same file: the rows already converted to
    // 11 may not go on to K1. One answer fewer is queued than the first time.
    export_as("TEXT", {yes, yes});
    EXPECT_EQ(exported("CHA.txt", {3, 4}), charges);

    // The charge map is kept in the Thai code page, with an empty entry for the unmapped 02. The
    // next import reads it back, which is why 11 is shown as K1 again.
    EXPECT_THAT(from_thai_code_page(read_file(context.dfPath.file("map_chrgitem.txt"))),
                EndsWith("\"02\",\"\"\r\n\"11\",\"K1 : พรบ.\"\r\n"));
    import({no, no});
    EXPECT_EQ(shown("charges").back(), "11|K1 : พรบ.");
    EXPECT_EQ(shown("rights").back(), "ZZ| :|1|1");
    // The second answer was no, so there is no audit to list.
    EXPECT_THAT(shown("audit"), ElementsAre());
}

// The break falls inside the name of D1, between "In" and "j x". If the two halves were not
// joined, the amount and price would be missing from their columns.
TEST_F(ClaimSet, ARowBrokenWithinAValueIsJoinedAndKeepsItsMoney) {
    open("56_im12_VUG");
    // Filled by the pass without a break; the later passes are compared with it, file by file.
    std::map<std::string, Strings> written;
    for (const char* line_break : {"", "\n", "\r\n"}) {
        make_small_set(line_break);
        import({no, yes});
        EXPECT_THAT(dialogs.take_texts(), Each(Not(HasSubstr("DRU.txt")))) << line_break;
        export_as("TEXT", {yes, yes, yes});
        // The drug's amount and price, as the written file holds them.
        EXPECT_THAT(exported("DRU.txt", {6, 8, 9}), ElementsAre("DID|AMOUNT|DRUGPRIC", "D1|1|2", "D2|1|2"))
            << line_break;
        for (const char* file : {"DRU.txt", "OPD.txt", "CHT.txt", "CHA.txt"}) {
            if (written.contains(file)) {
                EXPECT_EQ(exported(file), written[file]) << file << line_break;
            }
            written[file] = exported(file);
        }
    }
}

TEST_F(ClaimSet, TheRightsThatLeavePatientsOutAreToldBeforeTheExport) {
    make_small_set();
    open("56_im12_VUG");
    import({no, no});
    // Drops the texts of the import, so that the exact lists below hold only what the export says.
    dialogs.take_texts();
    // The clerk stops to map them: nothing is written.
    export_as("TEXT", {no});
    // Stops the test here if nothing was shown, as back() on an empty list is undefined.
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().icon, Icon::warning);
    // The two people are C, with V4 and N2, and D, with V5: two visits and one admission.
    EXPECT_THAT(dialogs.take_texts(), ElementsAre("สิทธิต่อไปนี้ยังไม่ได้เปรียบเทียบเป็นสิทธิหลักที่ส่งได้ : ZZ, (ไม่มีรหัสสิทธิ)\n"
                                                  "ผู้ป่วย 2 ราย (ผู้ป่วยนอก 2 ครั้ง ผู้ป่วยใน 1 ครั้ง) จะไม่ถูกส่งออก\n"
                                                  "ต้องการส่งออกโดยไม่รวมผู้ป่วยเหล่านี้หรือไม่ ?\n"
                                                  "หากไม่ต้องการ ให้เลือกสิทธิหลักในช่อง ชื่อสิทธิประโยชน์ แล้วส่งออกอีกครั้ง"));
    // A refusal must come before the folder is made, not just before the files.
    EXPECT_FALSE(file_exists(out));

    // Row 3 is ZZ. Mapping it brings C back in, which leaves D with one visit and no admission.
    edit_cell("rights", 3, 1, "UCS : สิทธิหลักประกันสุขภาพ");
    export_as("TEXT", {no});
    const auto only_d = StartsWith(
        "สิทธิต่อไปนี้ยังไม่ได้เปรียบเทียบเป็นสิทธิหลักที่ส่งได้ : (ไม่มีรหัสสิทธิ)\n"
        "ผู้ป่วย 1 ราย (ผู้ป่วยนอก 1 ครั้ง ผู้ป่วยใน 0 ครั้ง)");
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(only_d));
    // A row of rights with a blank code holds no right either.
    workspace.execute("INSERT INTO ins (hn, inscl) VALUES ('D', ' ')");
    export_as("TEXT", {no});
    EXPECT_THAT(dialogs.take_texts(), ElementsAre(only_d));
    // With every person mapped, nothing is asked.
    workspace.execute("UPDATE ins SET inscl = 'UC' WHERE hn = 'D'");
    // The warning is gone, so these two answers go to the other questions; C and D are now written
    // too.
    export_as("TEXT", {no, yes});
    EXPECT_THAT(exported("OPD.txt", {0}), ElementsAre("HN", "A", "A", "B", "C", "D"));
}

TEST_F(ClaimSet, AFileThatCannotBeWrittenLeavesNoOther) {
    make_small_set();
    open("56_im12_VUG");
    import({no, no});
    // SQLite pads the x to 300 characters, too wide for the field in the DBF file, so the export
    // fails on fname.
    workspace.execute("UPDATE pat SET fname = printf('%300s', 'x')");
    export_as("DBF", {yes, no, yes});
    EXPECT_THAT(dialogs.take_texts().back(), HasSubstr("fname"));
    EXPECT_THAT(files_in(out), ElementsAre());
}

// Makes one whole export, blocks its last file and exports again, to show that the set is replaced
// as a whole or not at all.
TEST_F(ClaimSet, ASetThatCannotBeWrittenWholeLeavesTheEarlierSetAsItWas) {
    make_small_set();
    open("56_im12_VUG");
    import({no, no});
    export_as("TEXT", {yes, no, yes});
    // A folder of the last file's name, which no file can replace.
    const Path last =
        out /
        to_path(workspace.texts("SELECT tabname FROM cur12 GROUP BY tabname ORDER BY min(rowid)").back() + ".txt");
    remove_file(last);
    // Something inside the folder keeps it from being empty, since an empty one might simply be
    // replaced.
    make_folder(last / "kept");
    std::map<Path, std::string> earlier;
    for (const Path& file : files_in(out)) {
        earlier[file] = read_file(file);
    }
    // Makes the new PAT differ from the earlier one. Without this change, a file replaced too
    // early would have the same bytes and go unnoticed.
    workspace.execute("UPDATE pat SET fname = 'changed'");

    export_as("TEXT", {yes, no, yes});
    EXPECT_THAT(dialogs.take_texts().back(), HasSubstr(to_text(last)));
    // The count also catches temporary files that a failed export leaves behind.
    EXPECT_EQ(files_in(out).size(), earlier.size());
    for (const auto& [file, bytes] : earlier) {
        EXPECT_EQ(read_file(file), bytes) << to_text(file);
    }
}

TEST_F(ClaimSet, TheSampleGivesTheSameFilesFromAllThreeForms) {
    open("56_im12_VUG");
    std::optional<Strings> first_drugs;
    // The three writers put the same rows into text, CSV and DBF archives, so every pass must meet
    // the same counts, faults and exported drugs.
    for (const auto write : {samples::write_f16, samples::write_f16_csv, samples::write_f16_dbf}) {
        const samples::Sample sample = write(zip, {.rows = 600, .faults = true});
        import({yes, yes});
        EXPECT_EQ(workspace.value("SELECT sum(recnum) FROM cur12").integer(), sample.rows);
        EXPECT_THAT(lines("SELECT errcode, numerror FROM pre_audit WHERE numerror > 0"),
                    ElementsAre("CH01|1", "CH02|1", "DR01|1"));
        edit_cell("rights", 4, 1, "LGO : สิทธิ อปท");
        edit_cell("charges", 0, 1, "41 : ยาที่นำไปใช้ต่อที่บ้าน - เบิกได้");
        export_as("TEXT");
        // One line more than the table has rows, for the header.
        EXPECT_EQ(std::ssize(exported("PAT.txt")), workspace.count("pat") + 1);
        // On the first pass the file is compared with itself, which always holds; from the second
        // on, with the pass before.
        EXPECT_EQ(exported("DRU.txt"), first_drugs.value_or(exported("DRU.txt")));
        first_drugs = exported("DRU.txt");
    }
    click_cell("audit", 5);
    look("claim-set");

    export_as("DBF");
    EXPECT_THAT(dialogs.take_texts().back(), StartsWith("ส่งข้อมูลไปที่ " + folder_text(out) + " เรียบร้อยแล้ว\n"));
    EXPECT_EQ(files_in(out).size(), 32U);
    EXPECT_THAT(read_dbf(out / "DRU.dbf"), Contains(HasSubstr("ขมิ้นชันแคปซูล")));
    EXPECT_THAT(dbf_fields(out / "CHT.dbf"), testing::IsSupersetOf({"DATE D(8)", "TOTAL N(12,2)"}));
}

// This unit's screen differs from the other: rows with an unknown right are still exported, the
// files have no header, and the values are passed on nearly as they came.
TEST_F(ClaimSet, Unit90358ChecksRightsAndPassesEveryRowOn) {
    // INS comes in UTF-8 and PAT in the Thai code page.
    make_zip(zip, {{"INS.txt", "A|UC" + std::string(12, '|') + "ทองดี\nA|A2\nB|UC\nC|ZZ\nD|UC\n"},
                   {"PAT.txt", to_thai_code_page("90358|A||||||||1111111111111|สมชาย?\n")},
                   {"OPD.txt", "A|0010|20241001||V1\nB|0010|20241001||V2\nC|0010|20241001||V3\n"},
                   {"IPD.txt", "A|N1|20241005||||||||1500\n"}});
    {
        const StoredTables stored(workspace, context.dfPath.tables(folders::program), Access::write);
        // The row without an HN must match nobody. C and D have no entry of their own and would
        // otherwise be compared with SSS.
        add_rows(workspace, stored.table("ins_pt"), "hn|maininscl", {"A|OFC", "B|UCS", "|SSS"});
    }
    save_unit_config(context, {.code = "90358", .name = "รพ.ตัวอย่าง"});
    open("q29_im12_VUG");
    import({yes});
    EXPECT_EQ(dialogs.take_texts().back(), claims::texts::no_saved_right_map.text);
    EXPECT_EQ(shown("audit").size(), 7U);
    export_as("TEXT");

    import({yes});
    // A has two rows of rights and OFC on record, and both rows are marked. B agrees with its
    // record, so the count is 2.
    EXPECT_EQ(shown("audit").at(2), "IN01|ins|2|สิทธิผู้ป่วยไม่ถูกต้อง");
    // The rule marked after the import is the one whose rows are listed and printed.
    click("print");
    // Checked before anything is clicked in the audit, so what is printed follows from the mark
    // that the import set.
    ASSERT_FALSE(dialogs.printed.empty());
    EXPECT_THAT(printed_text(), HasSubstr(split(shown("audit").at(0), '|').at(0)));
    click_cell("audit", 2);
    look("claim-set-90358");
    click("print");
    // A's two rights times one visit and one admission make four lines.
    EXPECT_THAT(lines("SELECT seq, dateopd, inscl, maininscl, typept FROM tmp_print ORDER BY 1, 3"),
                ElementsAre("N1|20241005|A2|OFC|IPD", "N1|20241005|UC|OFC|IPD", "V1|20241001|A2|OFC|OPD",
                            "V1|20241001|UC|OFC|OPD"));
    EXPECT_THAT(printed_text(), HasSubstr("05/10/2567"));

    export_as("TEXT");
    // All five rows are there, C with its unmapped ZZ included; the rule's code goes into column
    // 22.
    EXPECT_THAT(exported("INS.txt", {0, 1, 22}), ElementsAre("A|UCS|IN01", "A|OFC|IN01", "B|UCS|", "C|ZZ|", "D|UCS|"));
    // UC stands in column 1 and 12 separators follow, so the name is in column 13. It came in as
    // UTF-8 and leaves in the Thai code page.
    EXPECT_EQ(exported("INS.txt", {13}).front(), to_thai_code_page("ทองดี"));
    EXPECT_THAT(exported("PAT.txt", {10}), ElementsAre(to_thai_code_page("สมชาย?")));
    // Written as 1500 with three decimals, not divided as on the other screen; the question mark
    // in the name above is kept as well.
    EXPECT_THAT(exported("IPD.txt", {10}), ElementsAre("1500.000"));
}

}  // namespace
}  // namespace velmar::test
