/*
 * Builds working tables from lists of field descriptions and loads delimited text into them, from
 * memory or from a zip member. Each test then compares the stored rows with the faults reported
 * beside them: counts, first line numbers, header names and the encoding used. The fixture's table
 * must exist before a load, as its fields decide how many values a row holds and where each is
 * cut. Tests that run many cases over one table empty it in between, so a row left from an earlier
 * case cannot pass for a new one.
 */
#include "core/member_loader.h"

#include "core/clinic_question.h"
#include "core/working_tables.h"
#include "platform/thai_code_page.h"
#include "support/archives.h"
#include "support/program/program_test.h"

namespace velmar::test {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;

// Keeps one table, "x", as the target of the loads, with its description in "st_x".
class WorkingTables : public ProgramTest {
protected:
    void build(const Strings& structure, Decimals decimals = Decimals::dropped) {
        // Each line of the structure is itself a row of name, type, width and decimals. The
        // working table is then made from those rows.
        make_table("st_x", "name C(30), type C(1), width N(4), decimals N(1)", structure);
        ctmpfile(workspace, "st_x", "x", decimals);
    }

    LoadResult load(std::string_view bytes, Encoding encoding = Encoding::utf8) {
        // Built anew on each call, so rows of an earlier load are gone. "HOSPCODE the unit" yields
        // a field called hospcode: the words after the name do not count.
        build({"HOSPCODE the unit|C|5|0", "NAME|C|4|0", "D_UPDATE|C|14|0"});
        // The filter on hospcode drops the header line and lines whose unit code is blank, as no
        // header option is set here.
        return load_text(workspace, "x", bytes,
                         {.encoding = encoding, .filters = {data_rows(file_fields(workspace, "x"), "hospcode")}});
    }

    // Reads the fields that come from the file and leaves out the control columns the program adds
    // to each working table.
    Strings loaded() { return lines("SELECT " + quote_names(names_of(file_fields(workspace, "x"))) + " FROM x"); }
};

TEST_F(WorkingTables, OnlyTheServiceTableOfThe21FilesHasAddOnColumns) {
    build({"PID|C|5|0"});
    EXPECT_EQ(join(names_of(workspace.fields("x")), " "), "pid checked result pro_result errcode d_process sourcefile");
    // The same structure under another name shows that the add-on columns depend on the table's
    // name and not on its fields.
    workspace.copy_table("st_x", "st_service");
    // The table is created as "X" and read as "x", so the case of its name makes no difference
    // here.
    ctmpfile(workspace, "st_service", "X");
    EXPECT_EQ(join(names_of(workspace.fields("x")), " "),
              "pid checked result pro_result add_proc add_refer add_drug errcode d_process sourcefile");
}

TEST_F(WorkingTables, AStructureOfAnyLengthIsBuiltWhole) {
    Strings structure;
    for (int field = 1; field <= 150; ++field) {
        // The longest name has 28 characters and still fits the C(30) of the structure table.
        structure.push_back(fmt::format("A_RATHER_LONG_FIELD_NAME_{}|C|255|0", field));
    }
    build(structure);
    // Checks the count and the last name together: a definition cut short would lose fields from
    // the end.
    EXPECT_EQ(workspace.fields("x").size(), 150 + control_columns().size());
    EXPECT_EQ(file_fields(workspace, "x").back().name, "a_rather_long_field_name_150");
}

TEST_F(WorkingTables, DefaultsAreFilledInOnlyUnderTheLowerCaseName) {
    make_table("ncdscreen", "cid C(13), pid C(5), dmfamily C(1), htfamily C(1)", {"1|1||0", "2|2|0|"});
    // This call must come first. The lower-case call below fills the blanks, after which nothing
    // could show that this one left them alone.
    create_index(workspace, "NCDSCREEN");
    EXPECT_THAT(lines("SELECT dmfamily, htfamily FROM ncdscreen"), ElementsAre("|0", "0|"));
    // Empty family fields become 9, while the 0 and the 2 already there are kept.
    create_index(workspace, "ncdscreen");
    EXPECT_THAT(lines("SELECT dmfamily, htfamily FROM ncdscreen"), ElementsAre("9|0", "2|9"));
}

TEST_F(WorkingTables, EveryUsualFormOfATextFileLoadsAlike) {
    // The forms differ in byte order mark, case of the header, line ends, blank lines, trailing
    // separators or spaces, and a closing \x1A. Each must give the same two rows; the second has
    // no date or an empty one.
    for (const char* bytes : {
             "HOSPCODE|NAME|D_UPDATE\n1|สมชาย|9\n2|é\n",
             "\xEF\xBB\xBFhospcode|name|d_update\r\n1|สมชาย|9\r\n\r\n |x| \r\n2|é  ",
             "1|สมชาย|9||\n2|é\x1A",
             "1|สมชาย|9\r\n2|é|\r\n\x1A",
             "HOSPCODE|NAME|D_UPDATE\r1|สมชาย|9\r\r2|é\r",
         }) {
        const LoadResult result = load(bytes);
        // NAME is C(4), so the five characters of the first name lose their last one. The é takes
        // two bytes but counts as one character.
        EXPECT_THAT(loaded(), ElementsAre("1|สมชา|9", "2|é|")) << bytes;
        EXPECT_EQ(result.rows, 2);
        EXPECT_EQ(result.invalid_text.count + result.extra_values.count, 0);
    }
    load(to_thai_code_page("1|สมชาย|9"), Encoding::thai_code_page);
    EXPECT_THAT(loaded(), ElementsAre("1|สมชา|9"));
}

TEST_F(WorkingTables, FaultyLinesLoadAsFarAsTheyCanAndAreToldOnce) {
    LoadFaults faults;
    EXPECT_TRUE(faults.watch("X.txt", [&] { return load("1|a|9\n2|b\xFF|9\n3|c|9|more\n4|d|9||more\n"); }));
    // A load that throws makes watch return false, and its error text is kept for the message. The
    // return type is spelled out because a body that only throws would give void.
    EXPECT_FALSE(faults.watch("Y.txt", []() -> LoadResult { throw Error("เสียหาย"); }));
    faults.tell(dialogs);

    EXPECT_THAT(loaded(), ElementsAre("1|a|9", "2|b\uFFFD|9", "3|c|9", "4|d|9"));
    // One message carries the faults of both files, so ElementsAre has a single entry.
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(AllOf(HasSubstr("X.txt : มีอักขระที่ไม่ใช่ UTF-8 1 บรรทัด เริ่มที่บรรทัด 2"),
                                  HasSubstr("X.txt : มีข้อมูลเกินจำนวนฟิลด์ 2 บรรทัด เริ่มที่บรรทัด 3 (รับไว้โดยไม่ได้รับส่วนที่เกิน)"),
                                  HasSubstr("Y.txt : รับข้อมูลไม่ได้ เสียหาย"))));

    // Each message says what became of the rows it counts.
    LoadFaults departed;
    departed.watch("Z.txt", [] {
        // The result is made by hand: each pair is a count and the first line. The sample of 50 is
        // the sum of the 30 and 20 lines.
        return LoadResult{
            .shifted = {2, 5},
            .short_rows = {1, 7},
            .not_stored = {3, 9},
            .near_even = RowShapes{.values = 6, .lines = 30, .other_values = 5, .other_lines = 20, .sample = 50}};
    });
    departed.tell(dialogs);
    EXPECT_THAT(dialogs.take_texts(),
                ElementsAre(AllOf(HasSubstr("Z.txt : มีข้อมูลเกินจำนวนฟิลด์ 2 บรรทัด เริ่มที่บรรทัด 5 (รับไว้ แต่ข้อมูลเลื่อนไปอยู่ผิดฟิลด์)"),
                                  HasSubstr("Z.txt : มีข้อมูลไม่ครบจำนวนฟิลด์ 1 บรรทัด เริ่มที่บรรทัด 7 (รับไว้ ฟิลด์ที่ขาดว่างไว้)"),
                                  HasSubstr("Z.txt : มีข้อมูลไม่ตรงจำนวนฟิลด์ 3 บรรทัด เริ่มที่บรรทัด 9 (ไม่ได้รับบรรทัดเหล่านี้)"),
                                  HasSubstr("Z.txt : 50 บรรทัดแรกมีข้อมูล 6 ค่า 30 บรรทัด และ 5 ค่า 20 บรรทัด ใกล้เคียงกัน"))));
}

TEST_F(WorkingTables, AFaultyLineIsToldByItsNumberWhateverEndsTheLines) {
    for (const std::string end : {"\n", "\r\n", "\r", "\r\r\n"}) {
        // The extra value stands on the third line. Counting the CR and the LF apart, or each CR
        // of "\r\r\n", would report a higher number.
        const LoadResult result = load(fmt::format("1|a|9{0}2|b|9{0}3|c|9|more{0}", end));
        EXPECT_EQ(result.rows, 3) << end.size();
        EXPECT_EQ(result.extra_values.first, 3) << end.size();
    }
    // Lines that end with a lone CR, one of them with a CR LF, whose LF ends no line of its own.
    EXPECT_EQ(load("1|a|9\r2|b|9\r\n3|c|9|more\r").extra_values.first, 3);
}

TEST_F(WorkingTables, ALoneCrEndsARowWhereEachSideOfItHoldsOne) {
    // Rows have three values. In the first case the CR has "1|a" before it and "b|9" after it, two
    // values each, so it belongs to NAME. In "1|a|9\r2|b|9" both sides are whole and the CR ends a
    // row. In the last case only one side is whole, so the CR stays in the value.
    const std::pair<std::string, Strings> cases[] = {
        {"1|a\rb|9\n2|c|9\n", {"1|a\rb|9", "2|c|9"}},
        {"1|a\rb|9\r\n2|c|9\r\n3|d|9\r\n", {"1|a\rb|9", "2|c|9", "3|d|9"}},
        {"1|a|9\r2|c|9\r3|d|9\r\n", {"1|a|9", "2|c|9", "3|d|9"}},
        // A file edited on two systems: now and then a line of CR LF or LF lines ends with a lone CR.
        {"1|a|9\r\n2|b|9\r3|c|9\r\n4|d|9\r\n", {"1|a|9", "2|b|9", "3|c|9", "4|d|9"}},
        {"1|a|9\n2|b|9\r3|c|9\r4|d|9\n5|e|9\n", {"1|a|9", "2|b|9", "3|c|9", "4|d|9", "5|e|9"}},
        {"HOSPCODE|NAME|D_UPDATE\n1|a|9\r2|b|9\n3|c|9\n", {"1|a|9", "2|b|9", "3|c|9"}},
        // Also after the header.
        {"HOSPCODE|NAME|D_UPDATE\r1|a|9\n2|b|9\n3|c|9\n", {"1|a|9", "2|b|9", "3|c|9"}},
        {"HOSPCODE|NAME|D_UPDATE\r1|a|9\r\n", {"1|a|9"}},
        // Where the text after it is short of a row, the CR stands within the last value.
        {"1|a|9\rb\n2|c|9\n3|d|9\n", {"1|a|9\rb", "2|c|9", "3|d|9"}},
    };
    for (const auto& [text, rows] : cases) {
        make_zip(folder / "a.zip", {{"x.txt", text}});
        // Used just to build an empty "x" with the usual three fields before the member is loaded.
        load("");
        // The reader lives for one pass of the loop, so the archive is closed again before the
        // next case writes over the same path.
        const ZipReader archive(folder / "a.zip");
        const LoadResult result =
            load_member(workspace, "x", archive, archive.members().front(), {.reads_header_names = true});
        EXPECT_EQ(loaded(), rows) << text;
        // A CR judged wrongly would also show here, as a row with too many or too few values.
        EXPECT_EQ(result.extra_values.count + result.shifted.count + result.short_rows.count, 0) << text;
    }
}

TEST_F(WorkingTables, EachRowThatDepartsFromTheHeaderIsToldWithWhatBecameOfIt) {
    // The table has one field more than the header names. A separator within NAME pushes the date
    // value into MOBILE, so the row still fits the table, and the header is what shows that it
    // shifted.
    build({"HOSPCODE|C|5|0", "NAME|C|20|0", "SEX|C|1|0", "BIRTH|D|8|0", "D_UPDATE|C|14|0", "MOBILE|C|10|0"});
    const auto rows = [](int count, std::string_view row) {
        std::string text;
        for (int each = 0; each < count; ++each) {
            text += fmt::format("{}\n", row);
        }
        return text;
    };
    const std::string header = "HOSPCODE|NAME|SEX|BIRTH|D_UPDATE\n";
    const std::string sound = "1|ทองใบ|1|19800101|9";
    // "|" within NAME.
    const std::string stray = "1|ทอง|ใบ|1|19800101|9";
    // One input with the number of rows stored and the four faults, each written as "count@first
    // line".
    struct Case {
        const char* what;
        std::string bytes;
        char separator;
        std::int64_t stored;
        /// Counts and first lines: with the extra values left out, shifted, short, not stored.
        std::string told;
        // The two value counts that compete, the more frequent first. Empty when one count clearly
        // prevails.
        std::optional<std::pair<std::size_t, std::size_t>> near_even;
    };
    const Case cases[] = {
        {"sound", header + rows(3, sound), '|', 3, "0@0 0@0 0@0 0@0", {}},
        {"values beyond the fields", header + rows(2, sound) + sound + "|x|y\n", '|', 3, "1@4 0@0 0@0 0@0", {}},
        {"a separator within NAME", header + sound + "\n" + stray + "\n", '|', 2, "0@0 1@3 0@0 0@0", {}},
        {"short rows, one without a unit code", header + sound + "\n1|ทองใบ\n|ทองใบ\n", '|', 2, "0@0 0@0 1@3 1@4", {}},
        // A lone CR after a short row ends it where a whole row follows.
        {"a short row ended by a lone CR",
         header + "1|ทองใบ|1\r" + sound + "\n" + sound + "\n",
         '|',
         3,
         "0@0 0@0 1@2 0@0",
         {}},
        // Most rows faulty: the header still decides what a row holds, and the clerk is told how even they are.
        {"most rows with a separator within NAME, the values carried into the field after the header's",
         header + rows(10, sound) + rows(15, stray), '|', 25, "0@0 15@12 0@0 0@0", std::pair{6, 5}},
        // Half the rows end with an empty D_UPDATE, and so with "|": that "|" stands before a value.
        {"half the rows ending with an empty value, one with a separator within NAME",
         rows(3, sound) + rows(2, "1|ทองใบ|1|19800101|") + "1|ทอง|ใบ|1|19800101|\n" + rows(3, "1|ทองใบ|1|19800101|"),
         '|',
         9,
         "0@0 1@6 0@0 0@0",
         {}},
        // Rows with an empty last value, half of them with one more separator after it, near even: each row's values
        // are looked at.
        {"rows with an empty last value and one separator or two, one with a separator within NAME",
         header + rows(10, "1|ทองใบ|1|19800101|") + rows(10, "1|ทองใบ|1|19800101||") + "1|ทอง|ใบ|1|19800101|\n", '|',
         21, "0@0 1@22 0@0 0@0", std::pair{5, 4}},
        // Empty values after the last are no extra values, whatever separates the values.
        {"comma-separated rows ending with empty values",
         rows(3, "1,ทองใบ,1,19800101,9,,,"),
         ',',
         3,
         "0@0 0@0 0@0 0@0",
         {}},
        {"tab-separated rows ending with empty values",
         rows(3, "1\tทองใบ\t1\t19800101\t9\t\t\t"),
         '\t',
         3,
         "0@0 0@0 0@0 0@0",
         {}},
    };
    const auto told = [](const FaultyLines& lines) { return fmt::format("{}@{}", lines.count, lines.first); };
    for (const Case& each : cases) {
        // The structure stays the same for all cases, so emptying the table is enough.
        workspace.execute("DELETE FROM x");
        // The separator is given by the case, and quotes are read only in the comma-separated one.
        const LoadResult result = load_text(workspace, "x", each.bytes,
                                            {.encoding = Encoding::utf8,
                                             .separator = each.separator,
                                             .quoted_values = each.separator == ',',
                                             .reads_header_names = true,
                                             .filters = {data_rows(file_fields(workspace, "x"), "hospcode")}});
        EXPECT_EQ(result.rows, each.stored) << each.what;
        // All four faults are compared as one text, so a row counted under the wrong fault shows
        // up together with the place it is missing from.
        EXPECT_EQ(fmt::format("{} {} {} {}", told(result.extra_values), told(result.shifted), told(result.short_rows),
                              told(result.not_stored)),
                  each.told)
            << each.what;
        EXPECT_EQ(result.near_even ? std::optional(std::pair(result.near_even->values, result.near_even->other_values))
                                   : std::nullopt,
                  each.near_even)
            << each.what;
    }
}

// Values follow the names in the header and not their position. A misspelt name is matched to the
// field it resembles and reported in taken_for; a name without a field goes to left_out, and a
// field without a name to unnamed.
TEST_F(WorkingTables, AHeaderThatNamesTheFieldsDecidesWhereEachValueGoes) {
    struct Case {
        const char* bytes;
        const char* row;
        Strings left_out;
        Strings taken_for;
        Strings unnamed;
    };
    // "namee" has a letter too many and "nmae" two letters swapped; both are taken for name.
    // "mobile" resembles no field and its value is dropped. A header of two names still lets the
    // third value reach D_UPDATE. In "1|HOSPCODE|9" one matching word does not make a header, so
    // the line is stored as data and the word is cut to HOSP.
    const Case cases[] = {
        {"NAME|HOSPCODE|D_UPDATE\nสมชาย|1|9\n", "1|สมชา|9", {}, {}, {}},
        {" name | Hospcode |d_update|\nสมชาย|1|9|\n", "1|สมชา|9", {}, {}, {}},
        {"HOSPCODE|NAMEE|D_UPDATE\n1|สมชาย|9\n", "1|สมชา|9", {}, {"namee=name"}, {}},
        {"HOSPCODE|NMAE|D_UPDATE\n1|สมชาย|9\n", "1|สมชา|9", {}, {"nmae=name"}, {}},
        {"HOSPCODE|D_UPDATE|MOBILE\n1|9|081\n", "1||9", {"mobile"}, {}, {"name"}},
        {"HOSPCODE|NAME|D_UPDATE|EXTRA\n1|สมชาย|9|x\n", "1|สมชา|9", {"extra"}, {}, {}},
        {"HOSPCODE|NAME\n1|สมชาย|9\n", "1|สมชา|9", {}, {}, {}},
        {"1|HOSPCODE|9\n", "1|HOSP|9", {}, {}, {}},
    };
    build({"HOSPCODE the unit|C|5|0", "NAME|C|4|0", "D_UPDATE|C|14|0"});
    for (const Case& each : cases) {
        workspace.execute("DELETE FROM x");
        const LoadResult result =
            load_text(workspace, "x", each.bytes, {.encoding = Encoding::utf8, .reads_header_names = true});
        EXPECT_THAT(loaded(), ElementsAre(each.row)) << each.bytes;
        EXPECT_EQ(result.left_out, each.left_out) << each.bytes;
        EXPECT_EQ(result.taken_for, each.taken_for) << each.bytes;
        EXPECT_EQ(result.unnamed, each.unnamed) << each.bytes;
        // A column left out because of its name is reported as such and must not be counted again
        // as a value too many.
        EXPECT_EQ(result.extra_values.count, 0) << each.bytes;
    }
}

TEST_F(WorkingTables, TheTextIsReadInTheEncodingItIsWrittenIn) {
    // NAME is 20 wide because one case stores UTF-8 text read in the code page: the 5 letters of
    // ทองใบ become 15 characters there.
    build({"HOSPCODE|C|5|0", "NAME|C|20|0"});
    struct Case {
        std::string bytes;
        Encoding written;
        Strings rows;
        std::int64_t broken_lines;
    };
    const Strings thai_rows{"1|", "ก|เกก", "2|ทองใบ"};
    // The expected rows and the encoding that wins belong to the text alone. Which encoding the
    // caller asks for must not change them.
    const Case cases[] = {
        {"1|\nก|เกก\n2|ทองใบ\n", Encoding::utf8, thai_rows, 0},
        {to_thai_code_page("1|\nก|เกก\n2|ทองใบ\n"), Encoding::thai_code_page, thai_rows, 0},
        // The whole text tells, and every line is read alike: one line that is Thai in UTF-8 among lines that are not
        // valid in it does not make the others UTF-8.
        {to_thai_code_page("1|ทองใบ\n") + "2|ทองใบ\n" + to_thai_code_page("3|ใบ\n"),
         Encoding::thai_code_page,
         {"1|ทองใบ", from_thai_code_page("2|ทองใบ"), "3|ใบ"},
         0},
        // Other letters than Thai read as Thai in the code page, but a line that is Thai in UTF-8 outweighs them.
        {"1|5 \u00B5g\n2|ทองใบ\n3|10 \u00B5g\n", Encoding::utf8, {"1|5 \u00B5g", "2|ทองใบ", "3|10 \u00B5g"}, 0},
        // UTF-8 cut within a character on one line, or with a stray control, is still mostly Thai in UTF-8.
        {"1|ทองใบ\n2|ใบ\xE0\xB8\n3|ทองใบ\n", Encoding::utf8, {"1|ทองใบ", "2|ใบ\uFFFD\uFFFD", "3|ทองใบ"}, 1},
        {"1|ทองใบ\n2|x\u0085y\n", Encoding::utf8, {"1|ทองใบ", "2|x\u0085y"}, 0},
        // In the code page หนองแซง is valid UTF-8, though of other letters than Thai; ทองใบ is not.
        {to_thai_code_page("1|หนองแซง\n2|หนองแซง\n3|ทองใบ\n"),
         Encoding::thai_code_page,
         {"1|หนองแซง", "2|หนองแซง", "3|ทองใบ"},
         0},
    };
    // Each case runs with both choices, so each is loaded once with a choice that agrees and once
    // with one that has to be overruled.
    for (const Encoding asked : {Encoding::utf8, Encoding::thai_code_page}) {
        for (const Case& each : cases) {
            workspace.execute("DELETE FROM x");
            const LoadResult result = load_text(
                workspace, "x", each.bytes, {.encoding = asked, .tells_encoding = true, .encoding_is_chosen = true});
            EXPECT_EQ(loaded(), each.rows) << each.bytes;
            // Set when the text contradicts the choice, and empty when the two agree.
            EXPECT_EQ(result.overruled_by, each.written == asked ? std::nullopt : std::optional(each.written))
                << each.bytes;
            EXPECT_EQ(result.invalid_text.count, each.broken_lines) << each.bytes;
        }
    }
    // Where no line tells, the choice decides: plain ASCII, or other letters than Thai that are Thai in the code
    // page too.
    for (const char* bytes : {"1|a\n", "1|5 \u00B5g\n2|caf\u00E9\n"}) {
        workspace.execute("DELETE FROM x");
        const LoadResult told = load_text(
            workspace, "x", bytes, {.encoding = Encoding::utf8, .tells_encoding = true, .encoding_is_chosen = true});
        // The rows put together again must equal the input byte for byte, which shows that the
        // chosen UTF-8 was kept.
        EXPECT_EQ(join(loaded(), "\n") + "\n", bytes) << bytes;
        EXPECT_EQ(told.overruled_by, std::nullopt) << bytes;
    }
}

// Validity alone cannot tell the encodings apart. In the code page แดง is the bytes E1 B4 A7,
// which are also one valid UTF-8 character, though not a Thai one.
TEST_F(WorkingTables, ThaiWordsThatAreValidUtf8InTheCodePageAreReadInTheCodePage) {
    build({"HOSPCODE|C|5|0", "NAME|C|20|0", "LNAME|C|20|0"});
    const std::pair<std::string, std::string> names[] = {
        {"แดง", "แพง"},      {"โชค", "โนนแดง"},     {"หนองแซง", "สตึก"}, {"รพ.สต.โนนแดง", ""},
        {"ในควน", "โพนแพง"}, {"เทพสถิต", "หนองเทพ"}, {"", "หนองโดน"},
    };
    for (const auto& [name, surname] : names) {
        // The surname also stands in the NAME column of the second line, so each word is tried in
        // both places, with an empty value beside some of them.
        const std::string text = fmt::format("99001|{0}|{1}\r\n99002|{1}\r\n", name, surname);
        for (const Encoding written : {Encoding::utf8, Encoding::thai_code_page}) {
            const std::string bytes = written == Encoding::utf8 ? text : to_thai_code_page(text);
            // Covers the four pairs of written and asked encoding for each text. The stored rows
            // must be the same in all of them.
            for (const Encoding asked : {Encoding::utf8, Encoding::thai_code_page}) {
                workspace.execute("DELETE FROM x");
                const LoadResult result = load_text(
                    workspace, "x", bytes, {.encoding = asked, .tells_encoding = true, .encoding_is_chosen = true});
                EXPECT_THAT(loaded(),
                            ElementsAre(fmt::format("99001|{}|{}", name, surname), fmt::format("99002|{}|", surname)))
                    << text;
                EXPECT_EQ(result.overruled_by, written == asked ? std::nullopt : std::optional(written)) << text;
                EXPECT_EQ(result.invalid_text.count, 0) << text;
            }
        }
    }
}

TEST_F(WorkingTables, QuotesNumbersDatesAndPeriodOfAClaimFile) {
    // Decimals are kept here, so 12.345 is rounded to 12.35 and not cut to a whole number.
    build({"HN|C|9|0", "TOTAL|N|7|2", "DATE|D|8|0"}, Decimals::kept);
    const Period october{{2024, 10, 1}, {2024, 10, 31}};
    // The first line starts with HN but carries a date within the period, so the date filter alone
    // would let it in; is_header removes it. The third line starts with HN too and is stored,
    // since it is not the first.
    load_text(
        workspace, "x",
        "HN,TOTAL,20241001\n\"a,\"b\",12.345,20241001\nHN,,\"20241031\"\n\"c,x,20241015\nd,1,20241101\ne,1,2024\n",
        {.separator = ',',
         .quoted_values = true,
         .is_header = [](Cells cells) { return cells[0] == "HN"; },
         .filters = {rows_within(october, file_fields(workspace, "x"), "date")}});
    // A quote closes a value only before a separator or the line's end, so "a,"b" is one value,
    // while the unclosed quote before c is kept as text. An empty or unreadable total becomes 0.
    // The rows dated 20241101 and 2024 fall outside the period.
    EXPECT_THAT(loaded(), ElementsAre("a,\"b|12.35|20241001", "HN|0|20241031", "\"c|0|20241015"));
}

TEST_F(WorkingTables, ANumberFieldReadsAThousandsComma) {
    build({"HN|C|9|0", "TOTAL|N|9|2"}, Decimals::kept);
    // A comma followed by three digits groups thousands. In "1,5" it does not, so the number ends
    // before it and 1 is stored.
    load_text(workspace, "x", "a|1,200\nb|12,345.678\nc|1,5\n", {});
    EXPECT_THAT(loaded(), ElementsAre("a|1200", "b|12345.68", "c|1"));
}

TEST_F(WorkingTables, LinesAndCharactersSurviveTheBlocksOfALargeMember) {
    for (const char* line_end : {"\r\n", "\r"}) {
        std::string text;
        // Gives about 2.6 MB with CR LF. The growing line number shifts the text against any fixed
        // block size, so line ends and three-byte letters come to lie across block borders.
        for (int line = 0; line < 100'000; ++line) {
            text += "99001|กขคง|" + std::to_string(line) + line_end;
        }
        make_zip(folder / "a.zip", {{"x.txt", text}});
        load("");
        const ZipReader archive(folder / "a.zip");
        load_member(workspace, "x", archive, archive.members().front(), {.encoding = Encoding::utf8});
        // Each row must hold its own line number, which is its rowid less 1. A row that was lost,
        // split or moved would lower the count.
        EXPECT_EQ(workspace.count("x", "hospcode = '99001' AND name = 'กขคง' AND d_update = '' || (rowid - 1)"),
                  100'000);
    }
}

TEST_F(WorkingTables, DiagnosesTakeTheClinicOfTheLastVisitWithTheirNumber) {
    // Visit 1 has two rows with different clinics, and the later one, 02, must win. Diagnosis 2
    // has no visit and keeps its 09.
    make_table("OPD", "seq C(5), clinic C(5)", {"1|01", "1|02"});
    make_table("ODX", "seq C(5), clinic C(5)", {"1|09", "2|09"});
    // The answer is laid ready beforehand, because the copy is made only after the user has been
    // asked.
    dialogs.answers = {Answer::yes};
    offer_clinic_copy(context);
    EXPECT_THAT(lines("SELECT clinic FROM odx"), ElementsAre("02", "09"));
}

}  // namespace
}  // namespace velmar::test
