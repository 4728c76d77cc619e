/*
 * Checks the date, age and number functions by calling them through SQL, and the month list and
 * period reader directly. A table pairs each expression with its expected text, and a loop
 * evaluates them one by one. Dates are stored as eight digits in the Western calendar, while the
 * Thai forms carry a year that is 543 higher.
 */
#include "core/zetudf/dates.h"

#include "support/program/program_test.h"

namespace velmar::test {
namespace {

using Library = ProgramTest;

// Through SQL, as the rule conditions call them.
TEST_F(Library, ConvertsDatesAgesAndNumbers) {
    // Thai years lose 543 even when that is absurd: engthai('15/01/2024') gives 1481. Ages are
    // years and months: from 20 March 1990 to 15 January 2024 nine months are complete, so 33.09,
    // and on 19 March it is still 33.11. For CheckPID the weights 13 to 2 give 352 for
    // 123456789012, which 11 divides evenly, so the last digit must be 1. Dashes are allowed
    // there, but a number instead of a text is not.
    const std::pair<const char*, const char*> cases[] = {
        {"text2date('20240000')", "20240101"},
        {"text2date('20240131153000')", "20240131"},
        {"text2date('20230231') || text2date('   ') || text2date('20240 01') || text2date(NULL)", ""},
        {"c2d_me('20240100')", ""},
        {"thai2date('25670229')", "20240229"},
        {"t2date('256702-15')", "20240215"},
        {"datethai('20240229')", "29/02/2567"},
        {"d2thaiyy('20240229') || d2thaiyy('')", "29/02/67"},
        {"engthai('29/02/2567')", "20240229"},
        {"engthai(' 1/2 /2567')", "20240201"},
        {"engthai('15/01/2024')", "14810115"},
        {"engthai('  /  /    ') || engthai('00/01/2567') || engthai('01/01/0543')", ""},
        {"datet2text('31/02/2567') || datet2text('  /  /    ')", "20240231"},
        {"ttot('20240131151500') || ttot('')", "20240131151500"},
        {"date_Brevon('25670131')", "31/01/2567"},
        {"date2Brevon('20240131')", "25670131"},
        {"countage('20240115', '19900320')", "        33.09"},
        {"countage('20240320', '19900320')", " 34.00"},
        {"countage('20240319', '19900320')", " 33.11"},
        {"countage('20240510', '19900320')", " 34.01"},
        {"countage('20240510', '')", "***.05"},
        {"age_at('20240319', '20140320') || ' ' || age_at('20240510', '') || ' ' || (age_at('', '19900320') < 0)",
         "9.11 0.0 1"},
        {"chkdateformat('') || chkdateformat('20240131') || chkdateformat('25670131') || chkdateformat('2024013') || chkdateformat('2024-01-31')",
         "11000"},
        {"CheckPID('1234567890121') || CheckPID('1-2345-67890-12-1') || CheckPID('1234567890122') || CheckPID('123456789012') || CheckPID(1234567890121)",
         "11000"},
        {"(mval(NULL) = 0) || (mval('12abc') = 12) || (mval(7) = 7)", "111"},
        {"today()", "20241115"},
    };
    for (const auto& [expression, expected] : cases) {
        EXPECT_EQ(workspace.value(std::string("SELECT ") + expression).text(), expected) << expression;
    }
}

TEST_F(Library, TheMonthListIsBuiltAnew) {
    c_month(workspace);
    // The second call must replace the list: 12 rows are expected, not 24. The name is read from
    // the row with the highest code, which is December.
    c_month(workspace);
    EXPECT_EQ(lines("SELECT count(*), max(m_code), m_name FROM bo_month"), Strings{"12|12|ธันวาคม"});
}

TEST(Period, MustBeTwoDatesInOrder) {
    // Both ends belong to the period, so a single day is a valid one. The year 2567 is read as
    // 2024.
    EXPECT_TRUE(read_period("01/10/2567", "01/10/2567").contains({2024, 10, 1}));
    EXPECT_THAT(error_of([] { read_period("31/02/2567", "01/10/2567"); }), testing::HasSubstr("31/02/2567"));
    error_of([] { read_period("02/10/2567", "01/10/2567"); });
}

}  // namespace
}  // namespace velmar::test
