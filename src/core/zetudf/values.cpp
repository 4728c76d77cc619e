/*
 * Takes digits and numbers out of loosely typed values; CheckPID reduces a text to its digits with
 * AllDigit and compares the last with citizen_check_digit's result.
 */
#include "core/zetudf/values.h"

#include <algorithm>

namespace velmar {

std::string AllDigit(std::string_view text) {
    std::string digits;
    std::ranges::copy_if(text, std::back_inserter(digits), [](char c) { return c >= '0' && c <= '9'; });
    return digits;
}

char citizen_check_digit(std::string_view twelve_digits) {
    int sum = 0;
    for (int weight = 13; const char digit : twelve_digits.substr(0, 12)) {
        sum += (digit - '0') * weight--;
    }
    // The outer remainder folds 10 and 11 into one digit: a sum of 25 gives 8, 12 gives 0 and 11
    // gives 1.
    return static_cast<char>('0' + (11 - sum % 11) % 10);
}

bool CheckPID(std::string_view text) {
    const std::string digits = AllDigit(text);
    // The length is tested first because back() needs a digit to exist.
    return digits.size() == 13 && digits.back() == citizen_check_digit(digits);
}

Value mval(const Value& value) {
    if (value.is_null()) {
        return 0;
    }
    return value.is_text() ? value.number() : value;
}

}  // namespace velmar
