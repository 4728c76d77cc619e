#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/date.h"

// Data holds Christian-era dates as yyyymmdd; screens show Buddhist-era dd/mm/yyyy. These are the only conversions.
// None of them fails: what cannot be read gives the empty date, and the empty date gives empty text.
namespace velmar {

class Database;

constexpr int buddhist_era_offset = 543;
/// Where a date does not say its era, a year from this one on is of the Buddhist era.
constexpr int first_buddhist_era_year = 2400;

/// Date to Buddhist-era dd/mm/yyyy.
std::string datethai(Date date);
/// Date to dd/mm/yy with the last two digits of the Buddhist-era year.
std::string d2thaiyy(Date date);
/// Date-time to Buddhist-era dd/mm/yyyy hh:mm:ss.
std::string datetime_thai(const DateTime& time);
/// Buddhist-era dd/mm/yyyy to date.
Date engthai(std::string_view text);
/// Buddhist-era dd/mm/yyyy, slashes optional, to Christian-era yyyymmdd; nothing is validated.
std::string datet2text(std::string_view text);

/// Christian-era yyyymmdd, and whatever follows it, to date; a month or day "00" is read as "01".
Date text2date(std::string_view text);
/// As text2date, of a Buddhist-era yyyymmdd.
Date thai2date(std::string_view text);
/// As thai2date, with the day taken from the last two characters.
Date t2date(std::string_view text);
/// As text2date, without the repair of "00".
Date c2d_me(std::string_view text);
/// Christian-era yyyymmddhhmmss to date-time; a missing time is midnight.
DateTime text2datetime(std::string_view text);
/// yyyymmdd or yyyymmddhhmmss of either era to date-time, by its year (first_buddhist_era_year); empty when it is
/// none. `was_buddhist` tells which era was read.
DateTime either_era_datetime(std::string_view text, bool& was_buddhist);

/// Date to Christian-era yyyymmdd.
std::string d2c(Date date);
/// Date-time to Christian-era yyyymmddhhmmss.
std::string ttot(const DateTime& time);
/// yyyymmdd rearranged to dd/mm/yyyy, in the same era.
std::string date_Brevon(std::string_view text);
/// Date to Buddhist-era yyyymmdd.
std::string date2Brevon(Date date);

/// The age on a day, as whole years, a point and two-digit months: " 33.09". "***.00" without a date of birth.
std::string countage(Date reference, Date birth);
/// The numeric value of countage: 9 years and 11 months is 9.11.
double age_at(Date reference, Date birth);
/// As age_at, for the age limits of the rules: nothing unless the date of birth is one that the rule of that date
/// accepts (is_vague_date), since an age that cannot be known breaks no limit. The date is a mistake of its own.
std::optional<double> known_age(Date reference, std::string_view birth);

/// 0 for a date text that is too short, of the Buddhist era or written with "-" or "/"; else 1.
int chkdateformat(std::string_view text);

constexpr std::array<std::string_view, 12> month_names{
    "มกราคม",  "กุมภาพันธ์", "มีนาคม",  "เมษายน", "พฤษภาคม",  "มิถุนายน",
    "กรกฎาคม", "สิงหาคม",  "กันยายน", "ตุลาคม",  "พฤศจิกายน", "ธันวาคม",
};
/// Builds the month list `bo_month` (m_name, m_code).
void c_month(Database& workspace);

/// From one day to another, both included.
struct Period {
    Date first;
    Date last;

    bool contains(Date date) const { return first <= date && date <= last; }
};
/// The date typed into a date box; an Error when it is none.
Date read_date(std::string_view typed);
/// The period typed into two date boxes; an Error when either is no date or the first is the later.
Period read_period(std::string_view first, std::string_view last);

}  // namespace velmar
