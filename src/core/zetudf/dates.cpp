/*
 * Converts dates between typed text, stored text and Date, moving between the eras by 543 years.
 * Most readers cut the text into parts with digits_at, whose -1 for anything unreadable makes the
 * Date empty; the writers test for the empty date before they format. countage and age_at share
 * age_of and fits, so the text and the number agree. Only read_date and read_period turn an
 * unreadable date into an Error, for dates typed by a user.
 */
#include "core/zetudf/dates.h"

#include <fmt/format.h>

#include "core/texts.h"
#include "core/zetudf/form_tests.h"
#include "platform/date_text.h"
#include "platform/sql.h"

namespace velmar {
namespace {

constexpr int not_a_number = -1;

/// The number written with exactly `count` digits from position `start`.
int digits_at(std::string_view text, std::size_t start, std::size_t count) {
    // The length is compared first, because the unsigned subtraction would wrap round for a text
    // shorter than count.
    if (text.size() < count || start > text.size() - count) {
        return not_a_number;
    }
    int number = 0;
    for (const char digit : text.substr(start, count)) {
        if (digit < '0' || digit > '9') {
            return not_a_number;
        }
        number = number * 10 + (digit - '0');
    }
    return number;
}

// Only 0 is repaired: 19800000 becomes 1 January 1980, while the -1 of an unreadable part stays
// and spoils the date.
Date repaired_date(int year, int month, int day) {
    return {year, month == 0 ? 1 : month, day == 0 ? 1 : day};
}

struct Age {
    int years;
    int months;
    /// How many characters the years are written with; more than fit become asterisks.
    std::size_t width;
};

// A month not yet completed counts as one less, and a negative result borrows a year. From 20 May
// 1990 to 10 March 2024 the months are -2, then -3, so the age is 33 years and 9 months. The width
// depends on the calendar months alone: 10 here, but 3 from 20 March 1990, although that borrows a
// year too.
Age age_of(Date reference, Date birth) {
    const int month_difference = reference.month() - birth.month();
    const int months = month_difference - (reference.day() < birth.day() ? 1 : 0);
    return {reference.year() - birth.year() - (months < 0 ? 1 : 0), months < 0 ? std::max(months + 12, 0) : months,
            month_difference < 0 ? 10U : 3U};
}

// Three characters hold -99 to 999; the wider field takes any year difference.
bool fits(const Age& age) {
    return age.width > 3 || (age.years >= -99 && age.years <= 999);
}

}  // namespace

std::string datethai(Date date) {
    return date.empty() ? ""
                        : fmt::format("{:02}/{:02}/{:04}", date.day(), date.month(), date.year() + buddhist_era_offset);
}

std::string d2thaiyy(Date date) {
    const std::string text = datethai(date);
    return left(text, 6) + right(text, 2);
}

std::string datetime_thai(const DateTime& time) {
    return time.date.empty()
               ? ""
               : fmt::format("{} {:02}:{:02}:{:02}", datethai(time.date), time.hour, time.minute, time.second);
}

Date engthai(std::string_view text) {
    // A box may hold one digit and a blank where two digits are meant.
    const auto part = [text](std::size_t start) {
        const std::string digits = trim(middle(text, start, 2));
        // digits_at would read an empty part as 0, so a blank one is marked unreadable here. "5 /3
        // /2567" gives 5 March 2024.
        return digits.empty() ? not_a_number : digits_at(digits, 0, digits.size());
    };
    return {digits_at(right(text, 4), 0, 4) - buddhist_era_offset, part(3), part(0)};
}

std::string datet2text(std::string_view text) {
    const std::string digits = trim(replace_all(text, "/", ""));
    if (digits.empty()) {
        return "";
    }
    // 25/12/2567 is first cut to 25122567; the last four digits become 2024, and the result is
    // 20241225.
    const int year = static_cast<int>(leading_number(right(digits, 4))) - buddhist_era_offset;
    return fmt::format("{:4}{}{}", year, middle(digits, 2, 2), left(digits, 2));
}

Date text2date(std::string_view text) {
    return repaired_date(digits_at(text, 0, 4), digits_at(text, 4, 2), digits_at(text, 6, 2));
}

Date thai2date(std::string_view text) {
    return repaired_date(digits_at(text, 0, 4) - buddhist_era_offset, digits_at(text, 4, 2), digits_at(text, 6, 2));
}

// What stands between the sixth character and the last two is skipped: 256712/05 gives 5 December
// 2024.
Date t2date(std::string_view text) {
    return thai2date(left(text, 6) + right(rtrim_view(text), 2));
}

Date c2d_me(std::string_view text) {
    return {digits_at(text, 0, 4), digits_at(text, 4, 2), digits_at(text, 6, 2)};
}

DateTime text2datetime(std::string_view text) {
    // A missing or unreadable pair counts as 0 without spoiling the others, so 2024122508 is
    // 08:00:00.
    const auto part = [text](std::size_t start) { return std::max(digits_at(text, start, 2), 0); };
    return {text2date(text), part(8), part(10), part(12)};
}

DateTime either_era_datetime(std::string_view text, bool& was_buddhist) {
    const int year = digits_at(text, 0, 4);
    // An unreadable year is -1 and so takes the Christian-era way, with the text passed on
    // unchanged. Past this test the text has at least four characters, which substr(4) below
    // needs.
    was_buddhist = year >= first_buddhist_era_year;
    if (!was_buddhist) {
        return from_table_text(text);
    }
    return from_table_text(fmt::format("{:04}{}", year - buddhist_era_offset, text.substr(4)));
}

std::string d2c(Date date) {
    if (date.empty()) {
        return "";
    }
    // Called for every row of a store, so no formatting library here.
    std::string text(8, '0');
    // Writes the digits from the right: 5 December 2024 is the number 20241205. The zeros already
    // in place pad a year below 1000. The eight places hold a year of up to four digits.
    for (int rest = (date.year() * 100 + date.month()) * 100 + date.day(), at = 7; rest > 0; rest /= 10) {
        text[at--] = static_cast<char>('0' + rest % 10);
    }
    return text;
}

std::string ttot(const DateTime& time) {
    return time.date.empty() ? ""
                             : fmt::format("{}{:02}{:02}{:02}", d2c(time.date), time.hour, time.minute, time.second);
}

std::string date_Brevon(std::string_view text) {
    return is_blank(text) ? "" : fmt::format("{}/{}/{}", middle(text, 6, 2), middle(text, 4, 2), left(text, 4));
}

std::string date2Brevon(Date date) {
    return date.empty() ? ""
                        : fmt::format("{:04}{:02}{:02}", date.year() + buddhist_era_offset, date.month(), date.day());
}

std::string countage(Date reference, Date birth) {
    const Age age = age_of(reference, birth);
    const std::string years = fits(age) ? fmt::format("{:{}}", age.years, age.width) : std::string(age.width, '*');
    return fmt::format("{}.{:02}", years, age.months);
}

double age_at(Date reference, Date birth) {
    const Age age = age_of(reference, birth);
    // The months take the sign of the years, so -1 year and 10 months is -1.10, as countage writes
    // it. An age that does not fit gives 0.
    return fits(age) ? (age.years * 100 + (age.years < 0 ? -age.months : age.months)) / 100.0 : 0;
}

std::optional<double> known_age(Date reference, std::string_view birth) {
    return is_vague_date(birth) ? std::optional(age_at(reference, text2date(birth))) : std::nullopt;
}

// A blank text gives 1: a missing date is not a malformed one.
int chkdateformat(std::string_view text) {
    const bool malformed =
        trim_view(text).size() < 8 || text.substr(0, 4) > "2400" || text.find_first_of("-/") != std::string_view::npos;
    return !is_blank(text) && malformed ? 0 : 1;
}

void c_month(Database& workspace) {
    workspace.create_table("bo_month", parse_fields("m_name C(20), m_code C(2)"));
    Statement insert = workspace.prepare_insert("bo_month", {"m_name", "m_code"});
    for (int month = 0; const std::string_view name : month_names) {
        insert.run({name, fmt::format("{:02}", ++month)});
    }
}

Date read_date(std::string_view typed) {
    const Date date = engthai(typed);
    if (date.empty()) {
        throw Error(core_texts::invalid_date(typed));
    }
    return date;
}

Period read_period(std::string_view first, std::string_view last) {
    // Braces evaluate from left to right, so when both dates are bad the message is about the
    // first. Two equal days make a period of one day.
    const Period period{read_date(first), read_date(last)};
    if (period.last < period.first) {
        throw Error(core_texts::period_reversed);
    }
    return period;
}

}  // namespace velmar
