/*
 * Converts between dates and digit texts of fixed width, and refuses an invalid text as a whole
 * instead of keeping its valid parts.
 */
#include "platform/date_text.h"

#include <fmt/format.h>

#include "platform/text.h"

namespace velmar {

DateTime from_table_text(std::string_view text) {
    if ((text.size() != 8 && text.size() != 14) || !is_digits(text)) {
        return {};
    }
    const auto part = [text](std::size_t start, std::size_t size) {
        // A text of 8 digits has no time, so those parts are 0, which is midnight.
        return start < text.size() ? static_cast<int>(leading_number(text.substr(start, size))) : 0;
    };
    const DateTime time{Date(part(0, 4), part(4, 2), part(6, 2)), part(8, 2), part(10, 2), part(12, 2)};
    // The Date constructor has already refused impossible days, so 20230230 arrives here as empty.
    // The time is tested here, and 240000 is refused.
    return !time.date.empty() && time.hour < 24 && time.minute < 60 && time.second < 60 ? time : DateTime{};
}

std::string to_table_text(Date date) {
    return date.empty() ? "" : fmt::format("{:04}{:02}{:02}", date.year(), date.month(), date.day());
}

std::string to_table_text(const DateTime& time) {
    if (time.date.empty()) {
        return "";
    }
    return fmt::format("{}{:02}{:02}{:02}", to_table_text(time.date), time.hour, time.minute, time.second);
}

}  // namespace velmar
