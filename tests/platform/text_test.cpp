/*
 * Pins how UTF-8 text is measured and cut, how numbers are read from and written to text, and how
 * dates act at the edges of the calendar.
 */
#include "platform/text.h"

#include <gmock/gmock.h>

#include "platform/date.h"

namespace velmar {
namespace {

TEST(Text, WidthsCountCharactersNotBytes) {
    EXPECT_EQ(length("ก่อน1"), 5U);
    EXPECT_EQ(left("ก่อน1", 2), "ก่");
    EXPECT_EQ(right("ก่อน1", 2), "น1");
    // Positions count from 0, and the tone mark is a character of its own: skipping ก and its mark
    // leaves "อน1", and the count of 9 is cut to what is there.
    EXPECT_EQ(middle("ก่อน1", 2, 9), "อน1");
    EXPECT_EQ(middle("ab", 5, 1), "");
}

TEST(Text, LeadingNumber) {
    const std::pair<const char*, double> cases[] = {{" 12abc", 12}, {"-1.5.2", -1.5}, {"+.5", 0.5}, {"1E5", 1},
                                                    {"nan", 0},     {"", 0},          {"-", 0},     {"1,200", 1}};
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(leading_number(text), number) << text;
    }
}

TEST(Text, WrittenNumberReadsThousandsCommas) {
    // A comma is read only before a full group of three digits and ahead of the decimal point, so
    // "1,2000" stops at 1 and "1.5,000" at 1.5.
    const std::pair<const char*, double> cases[] = {{"1,200", 1200},   {" 1,234,567.89", 1234567.89},
                                                    {"-2,500", -2500}, {"1,5", 1},
                                                    {"1,2000", 1},     {"1.5,000", 1.5},
                                                    {",200", 0},       {"12", 12}};
    for (const auto& [text, number] : cases) {
        EXPECT_EQ(written_number(text), number) << text;
    }
}

TEST(Text, NumbersRoundHalvesAwayFromZero) {
    // 2.675 is held in binary as slightly less, so rounding the stored value alone would give
    // "2.67".
    EXPECT_EQ(fixed(2.675, 2), "2.68");
    EXPECT_EQ(fixed(1.005, 2), "1.01");
    EXPECT_EQ(fixed(-0.001, 2), "0.00");
    EXPECT_EQ(grouped(-123456.5), "-123,457");
    EXPECT_EQ(grouped(999.999, 2), "1,000.00");
}

TEST(Date, ImpossibleDaysAreEmptyAndStaySo) {
    EXPECT_TRUE(Date(2023, 2, 29).empty());
    EXPECT_TRUE(Date(0, 1, 1).empty());
    // Cut to eight bits, 257 would pass for January.
    EXPECT_TRUE(Date(2024, 257, 1).empty());
    EXPECT_TRUE(Date().plus_days(1).empty());
    EXPECT_EQ(Date(2024, 3, 1).plus_days(-1), Date(2024, 2, 29));
    // Thirteen months back is February 2023, where day 31 is brought down to 28.
    EXPECT_EQ(Date(2024, 3, 31).plus_months(-13), Date(2023, 2, 28));
    EXPECT_EQ((DateTime{{2024, 1, 1}, 0, 1, 5}.seconds_since({{2023, 12, 31}, 23, 59, 0})), 125);
}

}  // namespace
}  // namespace velmar
