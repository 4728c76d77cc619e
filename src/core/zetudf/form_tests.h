#pragma once

#include <string_view>

// Whether a text has the form of a date, a number or a code. Rule conditions call these, under the same names, for
// most cells of a file set, so none of them allocates. Empty text has no form.
namespace velmar {

class Database;

/// yyyymmdd, a day of the calendar in the Christian-era years 1800 to 2399: a Buddhist-era year is refused.
bool is_date(std::string_view text);
/// As is_date, but the month or the day may be "00" for unknown.
bool is_vague_date(std::string_view text);
/// hhmmss
bool is_time(std::string_view text);
/// yyyymmddhhmmss
bool is_datetime(std::string_view text);

/// Digits with at most one decimal point; blanks may stand before them.
bool is_amount(std::string_view text);
/// As is_amount, or with a minus sign.
bool is_number(std::string_view text);

/// Exactly thirteen digits, the last being the check digit.
bool is_cid(std::string_view text);
/// Five or nine letters and digits.
bool is_unit_code(std::string_view text);
/// A capital and two to five digits.
bool is_icd10_code(std::string_view text);

/// Also offers is_digits(text, count).
void define_form_tests(Database& database);

}  // namespace velmar
