/*
 * Does the calendar arithmetic through std::chrono and converts back at the end of each step.
 * Results go through the Date constructor, so a day outside the years 1 to 9999 becomes the empty
 * date.
 */
#include "platform/date.h"

#include <chrono>

namespace velmar {
namespace {

namespace chrono = std::chrono;

chrono::year_month_day civil(int year, int month, int day) {
    return chrono::year(year) / month / day;
}

chrono::year_month_day civil(Date date) {
    return civil(date.year(), date.month(), date.day());
}

Date from_civil(chrono::year_month_day day) {
    return {static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
            static_cast<int>(static_cast<unsigned>(day.day()))};
}

}  // namespace

Date::Date(int year, int month, int day) {
    // chrono holds months and days in small types that do not keep large numbers, so the range is
    // tested first. ok() then refuses days such as 30 February.
    const bool in_range = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
    if (in_range && civil(year, month, day).ok()) {
        year_ = static_cast<std::int16_t>(year);
        month_ = static_cast<std::int8_t>(month);
        day_ = static_cast<std::int8_t>(day);
    }
}

Date Date::plus_days(int days) const {
    return empty() ? Date() : from_civil(chrono::sys_days(civil(*this)) + chrono::days(days));
}

Date Date::plus_months(int months) const {
    if (empty()) {
        return {};
    }
    // Adding months keeps the day, so 31 January plus one month is first 31 February and then
    // becomes the 28th or 29th.
    const chrono::year_month_day moved = civil(*this) + chrono::months(months);
    return from_civil(moved.ok() ? moved : chrono::year_month_day(moved.year() / moved.month() / chrono::last));
}

int Date::days_since(Date earlier) const {
    if (empty() || earlier.empty()) {
        return 0;
    }
    return static_cast<int>((chrono::sys_days(civil(*this)) - chrono::sys_days(civil(earlier))).count());
}

DateTime DateTime::plus_seconds(std::int64_t seconds) const {
    constexpr int seconds_per_day = 24 * 60 * 60;
    // A little more than the days in 9999 years, so the day count below fits an int.
    constexpr std::int64_t whole_calendar = std::int64_t{3'653'000} * seconds_per_day;
    if (seconds < 0 || seconds > whole_calendar) {
        return {};
    }
    // Adds the seconds since midnight of the same day: 23:59:30 plus 45 gives 86415, which is one
    // day and 00:00:15.
    seconds += seconds_since({date});
    const auto rest = static_cast<int>(seconds % seconds_per_day);
    return {date.plus_days(static_cast<int>(seconds / seconds_per_day)), rest / 3600, rest / 60 % 60, rest % 60};
}

std::int64_t DateTime::seconds_since(const DateTime& earlier) const {
    // Single differences may be negative and even out in the sum: from 23:50 to 00:10 the next day
    // is 1 hour and -40 minutes.
    const std::int64_t hours = std::int64_t{date.days_since(earlier.date)} * 24 + hour - earlier.hour;
    return (hours * 60 + minute - earlier.minute) * 60 + second - earlier.second;
}

}  // namespace velmar
