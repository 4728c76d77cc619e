#pragma once

#include <compare>
#include <cstdint>

namespace velmar {

/// A day of the Christian-era calendar in the years 1 to 9999, or the empty date, which sorts before all others.
class Date {
public:
    Date() = default;
    /// The empty date when the three make no day of the calendar.
    Date(int year, int month, int day);

    bool empty() const { return year_ == 0; }
    /// Each is 0 for the empty date.
    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }

    /// The empty date stays empty.
    Date plus_days(int days) const;
    /// Lands on the month's last day where that month is too short.
    Date plus_months(int months) const;
    /// Negative when `earlier` is in fact later; 0 when either is empty.
    int days_since(Date earlier) const;

    auto operator<=>(const Date&) const = default;

private:
    std::int16_t year_ = 0;
    std::int8_t month_ = 0;
    std::int8_t day_ = 0;
};

/// A local date and time; empty when its date is.
struct DateTime {
    Date date;
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// Empty for a negative number, and beyond the calendar.
    DateTime plus_seconds(std::int64_t seconds) const;
    std::int64_t seconds_since(const DateTime& earlier) const;

    auto operator<=>(const DateTime&) const = default;
};

}  // namespace velmar
