#pragma once

#include "platform/table.h"

namespace velmar {

/// The characters 0 to 9 of the text, in their order.
std::string AllDigit(std::string_view text);
/// The digit that completes the first twelve digits of a citizen number.
char citizen_check_digit(std::string_view twelve_digits);
/// Whether the text's digits are a citizen number: thirteen, the last being the check digit.
bool CheckPID(std::string_view text);
/// A number of anything: 0 of null, the leading number of a text.
Value mval(const Value& value);

}  // namespace velmar
