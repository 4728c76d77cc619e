/*
 * Checks how a member's text becomes rows: lines are cut at the line end that prevails, the
 * encoding is judged from the text, broken lines are joined, and a sample of rows decides whether
 * values are read by the header or by place. Each stage is tested separately with small literal
 * texts. Most tests walk a table of cases and print the case's text or name on failure. The last
 * test covers the fit of a single value to its field.
 */
#include "core/member_reading.h"

#include <gmock/gmock.h>

#include "core/line_ends.h"
#include "core/line_joins.h"
#include "core/member_encoding.h"
#include "core/member_header.h"
#include "platform/text.h"

namespace velmar::test {
namespace {

using testing::HasSubstr;

// Gives each line as its number and text, so that a CR left in a line shows in the comparison.
Strings lines_of(std::string_view text) {
    Strings lines;
    Lines read(text);
    while (const auto line = read.next()) {
        lines.push_back(fmt::format("{}:{}", read.number(), *line));
    }
    return lines;
}

TEST(LineEnds, ALoneCrEndsALineOnlyWhereMostLinesEndSo) {
    struct Case {
        const char* text;
        Strings lines;
    };
    const Case cases[] = {
        {"a\nb\n", {"1:a", "2:b"}},
        {"a\r\nb", {"1:a\r", "2:b"}},
        // Within a value of a member whose lines end with LF or CR LF, a lone CR is a character of it.
        {"a\rx\nb\n", {"1:a\rx", "2:b"}},
        {"a\r\nb\rx\r\nc\r\n", {"1:a\r", "2:b\rx\r", "3:c\r"}},
        // CRs written twice before an LF are one line end, as an editor shows it.
        {"a\r\r\nb\r\r\nc", {"1:a\r\r", "2:b\r\r", "3:c"}},
        // Among lone CRs, a CR LF or an LF ends a line too.
        {"a\rb\r\nc\rd\ne\r", {"1:a", "2:b", "3:c", "4:d", "5:e"}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(lines_of(each.text), each.lines) << each.text;
    }
    // Two lone CRs stand against one CR LF, so cr prevails; in the next check one lone CR loses to
    // two LFs.
    EXPECT_EQ(line_end_of("a\rb\r\nc\r"), LineEnd::cr);
    EXPECT_EQ(line_end_of("a\rb\nc\n"), LineEnd::lf);
}

TEST(MemberEncoding, TheWholeTextIsJudgedOnceMarkIncluded) {
    // The rest of this text is ASCII, so the mark alone overrides the chosen code page.
    EXPECT_EQ(encoding_of_member("\xEF\xBB\xBF"
                                 "a|b\n",
                                 Encoding::thai_code_page, true)
                  .encoding,
              Encoding::utf8);
    // A mark before a member that an exporter wrote in the code page tells less than the rows after it.
    EXPECT_EQ(
        encoding_of_member("\xEF\xBB\xBF" + to_thai_code_page("1|ทองใบ|เพชรงาม\n2|พิมพ์ชนก|\n"), Encoding::utf8, true)
            .encoding,
        Encoding::thai_code_page);
    // ASCII reads alike in both encodings, so such a text tells nothing and told stays false.
    EXPECT_FALSE(encoding_of_member("a|b\n", Encoding::thai_code_page, true).told);
    // The first value is valid UTF-8, but A1 cannot stand alone in UTF-8. That one byte late in
    // the text outweighs both the valid start and the choice made.
    EXPECT_EQ(encoding_of_member("ก|\xA1\n", Encoding::utf8, true).encoding, Encoding::thai_code_page);
    // Without telling, the choice stands.
    EXPECT_EQ(encoding_of_member("ก\n", Encoding::thai_code_page, false).encoding, Encoding::thai_code_page);

    LineDecoder decoder({.encoding = Encoding::utf8});
    EXPECT_EQ(decoder.decoded("ก\xFF"), "ก\uFFFD");
    // was_invalid speaks of the last line decoded: the sound line that follows clears it.
    EXPECT_TRUE(decoder.was_invalid());
    EXPECT_EQ(decoder.decoded("ก"), "ก");
    EXPECT_FALSE(decoder.was_invalid());
}

// Joining lines of m and n values gives m + n - 1, since the last value of one runs into the first
// of the next. So "a|b|c" and "|d|e" would give 5 and stay apart, while "|b" and "|c|d" give 4.
// "x" before "a|b|c|d" would give 4 too, but a line that is whole already is not used up to
// complete another.
TEST(LineJoins, TwoLinesJoinOnlyWhereTheyMakeOneWholeRow) {
    struct Case {
        Strings lines;
        Strings rows;
    };
    // Whole rows of four values.
    const Case cases[] = {
        {{"a|b", "|c|d", "e|f|g|h"}, {"1:a|b|c|d", "3:e|f|g|h"}},
        // A whole row is followed by a row whose first value is empty.
        {{"a|b|c|d", "|f|g|h"}, {"1:a|b|c|d", "2:|f|g|h"}},
        // Together more than a row, or still short of one; then the line after makes one whole row with it.
        {{"a|b|c", "|d|e", "a", "|b", "|c|d"}, {"1:a|b|c", "2:|d|e", "3:a", "4:|b|c|d"}},
        // Broken within a value, or after a separator; a line that is whole on its own joins no short one.
        {{"a|b|c", "c|d", "a|b|", "c|d"}, {"1:a|b|cc|d", "3:a|b|c|d"}},
        {{"x", "a|b|c|d", "a|b|c|d|e", "|f"}, {"1:x", "2:a|b|c|d", "3:a|b|c|d|e", "4:|f"}},
        // Broken after the first value.
        {{"a", "|b|c|d"}, {"1:a|b|c|d"}},
    };
    const ValueSplit split;
    for (const Case& each : cases) {
        Strings rows;
        LineJoins joins(
            '|', 4, [&](std::string_view row, std::int64_t line) { rows.push_back(fmt::format("{}:{}", line, row)); });
        for (std::size_t line = 0; line < each.lines.size(); ++line) {
            joins.take(each.lines[line], split.count(each.lines[line]), static_cast<std::int64_t>(line + 1));
        }
        // A short last line, such as "|f", may still be waiting for a partner; without this call
        // it could be missing from the rows.
        joins.finish();
        EXPECT_EQ(rows, each.rows) << join(each.lines, "\n");
    }
}

TEST(MemberReading, MostRowsOfTheSampleDecideNeverOne) {
    // Places count from 0, so a header of {0, 1, 3, 4, 5} leaves out name, which is place 2.
    const Fields fields = parse_fields("code C(5), cid C(13), name C(20), sex C(1), birth D, updated T");
    constexpr std::size_t none = HeaderNames::no_field;
    struct Case {
        const char* what;
        std::vector<std::size_t> named;
        bool place_first;
        Strings sample;
        bool by_place;
        bool trailing_ends_row;
        std::size_t whole_row;
    };
    const Strings sound{"1|3100100000001|a|1|19800101|20240101120000", "2|3100100000002|b|2|19800102|20240101120000",
                        "3|3100100000003|c|1|19800103|20240101120000"};
    // Takes the rows by value, so the samples themselves stay as they are for the other cases.
    const auto with = [](Strings rows, std::string_view end) {
        for (std::string& row : rows) {
            row += end;
        }
        return rows;
    };
    // The fourth row has six values, as many as the structure, yet the three rows of five decide.
    const Strings without_name{"1|3100100000001|1|19800101|20240101120000", "2|3100100000002|2|19800102|20240101120000",
                               "3|3100100000003|1|19800103|20240101120000", "4|3100100000004|x|y|1|19800101"};
    const Case cases[] = {
        {"no header", {}, false, sound, true, false, 6},
        {"no header, rows ending with a separator", {}, false, with(sound, "|"), true, true, 6},
        {"a header without NAME, one row with a separator within it",
         {0, 1, 3, 4, 5},
         false,
         without_name,
         false,
         false,
         5},
        {"the same, rows ending with a separator", {0, 1, 3, 4, 5}, false, with(without_name, "|"), false, true, 5},
        {"a header in another order that the rows do not follow", {0, 1, 2, 4, 3, 5}, false, sound, true, false, 6},
        {"a header that names NAME twice", {0, 1, 2, none, 4, 5}, true, sound, true, false, 6},
        {"a header that names NAME twice, of rows without a name",
         {0, 1, 2, none, 4, 5},
         true,
         {"1|3100100000001|a||19800101|20240101120000"},
         true,
         false,
         6},
    };
    // Rows of sound with "|" added split into seven values, the last one empty; whole_row is still
    // 6, and trailing_ends_row accounts for the seventh. With birth and sex swapped in the header,
    // "1" would have to be a birth date, which does not fit, so those rows are read by place.
    for (const Case& each : cases) {
        const Reading reading = chosen_reading(
            {.fields = fields, .named = each.named, .by_place = fields.size(), .place_first = each.place_first},
            each.sample);
        EXPECT_EQ(reading.by_place, each.by_place) << each.what;
        EXPECT_EQ(reading.trailing_ends_row, each.trailing_ends_row) << each.what;
        EXPECT_EQ(reading.whole_row, each.whole_row) << each.what;
    }
    const std::vector<std::size_t> five{0, 1, 3, 4, 5};
    try {
        // Eight values match neither the five names nor the six fields, so the call must throw
        // instead of picking the nearer reading.
        chosen_reading({.fields = fields, .named = five, .by_place = fields.size()}, with(sound, "|x|y"));
        ADD_FAILURE() << "no reading fits";
    } catch (const Error& refusal) {
        EXPECT_THAT(refusal.what(), HasSubstr("บรรทัดแรกมีชื่อฟิลด์ 5 ชื่อ โครงสร้างมี 6 ฟิลด์ แต่ข้อมูล 3 บรรทัด จาก 3 บรรทัดที่ตรวจ"));
    }
}

// A value may be empty or shorter than its field, as "111" for cid, and spaces around it do not
// count, as in " 2 ". Dates may have a Buddhist year: 2523 is 1980. A name may exceed its width,
// while a cid or sex that is too long is a misfit.
TEST(MemberReading, ValuesFitTheirFields) {
    const Fields fields = parse_fields("cid C(13), sex C(1), birth D, updated T, cost N(7,2), name C(20)");
    const std::pair<std::string_view, Strings> cases[] = {
        {"cid", {"3100100000001", "", "111"}}, {"sex", {"1", " 2 "}},
        {"birth", {"19800101", "25230101"}},   {"updated", {"20240101120000", "20240101"}},
        {"cost", {"1,200.50", "-3"}},          {"name", {"a name longer than the field's width"}},
    };
    const std::pair<std::string_view, Strings> misfits[] = {
        {"cid", {"ทองใบ", "31001000000011"}},
        {"sex", {"12"}},
        {"birth", {"1980011", "19801301", "h1"}},
        {"updated", {"02"}},
        {"cost", {"1.2.3"}},
    };
    // The field names in both tables must occur in the structure above, since find_field's result
    // is dereferenced.
    for (const auto& [field, values] : cases) {
        for (const std::string& value : values) {
            EXPECT_TRUE(fits_field(value, *find_field(fields, field))) << field << " " << value;
        }
    }
    for (const auto& [field, values] : misfits) {
        for (const std::string& value : values) {
            EXPECT_FALSE(fits_field(value, *find_field(fields, field))) << field << " " << value;
        }
    }
}

}  // namespace
}  // namespace velmar::test
