/*
 * Writes workbooks and reads them back, so that rows given as strings with cells joined by | can
 * be compared with the rows that come out. What read_sheet returns goes through shown(), which
 * restores the marks that make_xls takes; what the writers produce is read with read_xls. The
 * later tests feed hand-built records, wrong files and damaged bytes to the reader.
 */
#include "platform/xls.h"

#include <random>

#include "platform/compound_file.h"
#include "platform/table_files.h"
#include "platform/texts.h"
#include "platform/thai_code_page.h"
#include "platform/xls_records.h"
#include "support/archives.h"
#include "support/command.h"
#include "support/table_files.h"
#include "support/tables.h"

namespace velmar::test {
namespace {

using testing::ElementsAre;
using xls_records::Kind;

/// In the notation of make_xls.
Strings shown(const XlsSheet& sheet) {
    Strings rows;
    for (const XlsRow& row : sheet.rows) {
        Strings cells;
        for (const XlsCell& cell : row) {
            // "@" marks a date, "#" a number and no mark a text, so the text "1" and the number 1
            // stay apart. The date test comes first, so a date never shows as "#".
            cells.push_back((cell.is_date ? "@" : cell.value.is_number() ? "#" : "") + cell.value.text());
        }
        rows.push_back(join(cells, "|"));
    }
    return rows;
}

/// Of both encodings and of all lengths, so that the shared table breaks at every kind of place.
Strings many_texts() {
    Strings texts;
    for (int row = 0; row < 3000; ++row) {
        // Joining n empty strings leaves n - 1 separators: row 5 is four times "ยา" and then "5".
        // The row number at the end keeps the texts distinct.
        texts.push_back(join(Strings(row % 97), row % 3 == 0 ? "ab" : "ยา") + std::to_string(row));
    }
    // 8,999 letters at two bytes each and 20,000 at one byte exceed the 8,224 bytes that a record
    // can hold, so these texts must run on over several records.
    texts.insert(texts.end(), {join(Strings(9000), "ก"), std::string(20'000, 'x'), "café"});
    return texts;
}

class Xls : public testing::Test {
protected:
    std::string read_error() {
        return error_of([this] { read_sheet(file, "sheet0"); });
    }

    TemporaryFolder folder;
    Path file = folder / "ยา.xls";
};

TEST_F(Xls, WritesEachValueAsACellOfItsKind) {
    Database database;
    database.create_table("t", parse_fields("code C(5), price N(10,2), born D, seen T"));
    add_rows(database, "t", "code|price|born|seen",
             {"00123|12.5|20240229|20240419105230", "=1+1|-3||", "ยา|0|18991231|20241399000000"});
    Statement query = database.prepare("SELECT *, iif(price > 0, 1234567890123456789, 7) AS ค่า FROM t");

    EXPECT_EQ(write_xls(query, file), 3);
    EXPECT_THAT(read_xls(file),
                ElementsAre("code|price|born|seen|ค่า", "00123|12.5|2024-02-29|2024-04-19 10:52:30|1234567890123456789",
                            "=1+1|-3|||7", "ยา|0|18991231|20241399000000|7"));
    // A value that a cell cannot hold faithfully becomes text: 19 digits are more than a double
    // keeps, 18991231 lies before 1900, where serial dates begin, and 20241399 has a thirteenth
    // month.
    EXPECT_THAT(xls_cell_kinds(file), ElementsAre("T|T|T|T|T", "T|N|D|D|T", "T|N|||N", "T|N|T|T|N"));
}

TEST_F(Xls, ALongTableGoesOnInAFurtherSheet) {
    // Beyond 16 MB the container needs more than one index sector.
    const std::string filler(260, 'x');
    XlsWriter writer(file, parse_fields("n N, note C"), "a/b");
    // A sheet takes 65,536 rows and the header uses one, so the rows up to 65535 fill the first
    // sheet; the last two go to the second, under a repeated header.
    for (int row = 1; row <= 65'537; ++row) {
        writer.add_row({row, filler + std::to_string(row)});
    }
    writer.commit();

    EXPECT_THAT(xls_sheet_names(file), ElementsAre("a_b", "a_b (2)"));
    EXPECT_THAT(read_xls(file, 1), ElementsAre("n|note", "65536|" + filler + "65536", "65537|" + filler + "65537"));
    const std::vector<XlsSheet> sheets = read_workbook(file);
    ASSERT_EQ(sheets.at(0).rows.size(), 65'536);
    EXPECT_EQ(sheets[0].rows.back()[1].value, Value(filler + "65535"));
}

TEST_F(Xls, LongTablesOfTextsSurviveBothWays) {
    Strings texts = many_texts();
    make_xls(file, "Sheet0", texts);
    EXPECT_TRUE(shown(read_sheet(file, "sheet0")) == texts);

    texts.push_back(join(Strings(9000), "😀"));
    // The first text serves as the header, which read_xls returns as a row like the others, so the
    // whole list comes back.
    XlsWriter writer(file, {{texts.front()}});
    std::for_each(texts.begin() + 1, texts.end(), [&](const std::string& text) { writer.add_row({text}); });
    writer.commit();
    EXPECT_TRUE(read_xls(file) == texts);
    EXPECT_EQ(error_of([&] { writer.add_row({std::string(40'000, 'x')}); }), platform_texts::xls_text_too_long);
}

TEST_F(Xls, ReadsNumbersDatesAndGaps) {
    make_xls(file, "ยา", {"007|#1|#-2|#12.34|#0.333|#1234567890123", "", "|@2024-04-19|@2024-04-19 10:52:31"});
    EXPECT_THAT(shown(read_sheet(file, "ยา")),
                ElementsAre("007|#1|#-2|#12.34|#0.333|#1234567890123", "|||||", "|@20240419|@20240419105231|||"));
}

TEST_F(Xls, TellsDatesFromNumbersByTheirFormat) {
    // One number, 45401, is written under five formats; as a date it is 19 April 2024. Letters
    // such as d, m and y do not make a date where they stand in quotes ("mg/day") or in a
    // bracketed colour ([Red]). A date picture behind a locale bracket does, and h:mm adds a time,
    // here midnight.
    run_python(R"(
import sys, xlwt
book = xlwt.Workbook()
sheet = book.add_sheet('a')
for column, picture in enumerate(['0 "mg/day"', '0.00;[Red]0.00', 'M/D/YY', '[$-107041E]d mmm bbbb;@', 'M/D/YY h:mm']):
    sheet.write(0, column, 45401, xlwt.easyxf(num_format_str=picture))
book.save(sys.argv[1])
)",
               {to_text(file)});
    EXPECT_THAT(shown(read_sheet(file, "a")), ElementsAre("#45401|#45401|@20240419|@20240419|@20240419000000"));
}

TEST_F(Xls, ReadsTheOlderLayoutAndTheResultsOfFormulas) {
    using namespace std::string_literals;
    std::string stream;
    xls_records::append_words(stream, Kind::begin, {xls_records::biff5, 5});
    // The leading 0x19 is where the sheet's own records start in the stream: 8 bytes of the first
    // record, 13 of this one and 4 of the end record make 25. It must change with the length of
    // anything before that point.
    xls_records::append_record(stream, Kind::sheet, "\x19\0\0\0\0\0\2"s + to_thai_code_page("ยา"));
    xls_records::append_words(stream, Kind::end, {});
    xls_records::append_words(stream, Kind::begin, {xls_records::biff5, 16});
    xls_records::append_record(stream, Kind::label, "\0\0\0\0\0\0\3\0"s + to_thai_code_page("ไทย"));
    // The last four words are the result as a double, lowest word first: 0x4004 on top gives 2.5.
    // In the next record 0xFFFF on top says that the result is no number, and its text follows in
    // a record of its own.
    xls_records::append_words(stream, Kind::formula, {0, 1, 0, 0, 0, 0, 0x4004});
    xls_records::append_words(stream, Kind::formula, {0, 2, 0, 0, 0, 0, 0xFFFF});
    xls_records::append_record(stream, Kind::formula_text, "\2\0ab"s);
    xls_records::append_words(stream, Kind::end, {});
    write_compound_file(file, "Book", {stream});

    EXPECT_THAT(shown(read_sheet(file, "ยา")), ElementsAre("ไทย|#2.5|ab"));
}

TEST_F(Xls, SaysWhatIsWrongWithAFile) {
    EXPECT_EQ(read_error(), platform_texts::no_such_file(file));
    write_file(file, "<html>");
    EXPECT_EQ(read_error(), platform_texts::not_an_xls(file));
    make_zip(file, {{"xl/workbook.xml", ""}});
    EXPECT_EQ(read_error(), platform_texts::xls_of_newer_format(file));
    make_xls(file, "other", {"a"});
    EXPECT_EQ(read_error(), platform_texts::no_such_sheet(file, "sheet0", "other"));
    // 2,000 bytes still include the whole 512-byte header, so the file is recognised as an xls and
    // must be called damaged.
    write_file(file, read_file(file).substr(0, 2000));
    EXPECT_EQ(read_error(), platform_texts::xls_damaged(file));
}

TEST_F(Xls, NoDamageDoesWorseThanAnError) {
    make_xls(file, "sheet0", {"ยา|#1|#2|@2024-04-19", "b|#0.333"});
    const std::string sound = read_file(file);
    // A fixed seed repeats the same damage in every run, so a failure can be reproduced.
    std::mt19937 random(1);
    int refused = 0;
    for (int round = 0; round < 200; ++round) {
        std::string bytes = sound;
        for (int change = 0; change < 12; ++change) {
            bytes[random() % bytes.size()] = static_cast<char>(random());
        }
        write_file(file, bytes);
        // A round may succeed or throw Error; any other exception escapes and fails the test.
        try {
            read_workbook(file);
        } catch (const Error&) {
            ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace velmar::test
