/*
 * Trims, cuts, searches and splits text and turns amounts into numbers and back, without any
 * shared state. The view functions work on the caller's bytes and their string counterparts copy
 * the result, so a view must not outlive its text. Character positions rest on starts_character,
 * through length and left_view, on which middle and right build. Reading an amount goes from
 * written_number to leading_number; writing one goes from grouped through fixed to round_to.
 */
#include "platform/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <fmt/format.h>

namespace velmar {
namespace {

// A byte of the form 10xxxxxx continues a character and any other begins one: ก is E0 B8 81 and
// counts once, at E0.
bool starts_character(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

char to_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char to_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

std::string_view rtrim_view(std::string_view text) {
    // For nothing but blanks the search gives npos, and npos + 1 wraps to 0, which leaves an empty
    // view. Tabs and line ends are not blanks here.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

std::string_view trim_view(std::string_view text) {
    // The search gives npos for a blank text, and removing more than the size would be undefined,
    // hence the min.
    text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
    return rtrim_view(text);
}

std::string trim(std::string_view text) {
    return std::string(trim_view(text));
}

bool is_blank(std::string_view text) {
    return rtrim_view(text).empty();
}

std::string upper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), to_upper);
    return result;
}

std::string lower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), to_lower);
    return result;
}

bool equals_ignoring_case(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, to_lower, to_lower);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

std::size_t length(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, starts_character));
}

std::string_view left_view(std::string_view text, std::size_t count) {
    // A text never has more characters than bytes, so one this short needs no scan.
    if (text.size() <= count) {
        return text;
    }
    for (std::size_t at = 0; at < text.size(); ++at) {
        // The count goes down at first bytes alone, so the cut never falls inside a character:
        // with "กข" and 1, byte 0 takes it to 0 and byte 3 ends the view.
        if (starts_character(text[at]) && count-- == 0) {
            return text.substr(0, at);
        }
    }
    return text;
}

std::string left(std::string_view text, std::size_t count) {
    return std::string(left_view(text, count));
}

std::string_view cut_to_width(std::string_view text, std::size_t width) {
    return rtrim_view(width > 0 && text.size() > width ? left_view(text, width) : text);
}

std::string right(std::string_view text, std::size_t count) {
    const std::size_t all = length(text);
    // The min keeps the unsigned difference from wrapping: of 5 characters, a count of 3 starts at
    // 2 and a count of 8 at 0.
    return middle(text, all - std::min(all, count), count);
}

std::string middle(std::string_view text, std::size_t start, std::size_t count) {
    return left(text.substr(left_view(text, start).size()), count);
}

std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 forever. The search resumes behind each match, so a `to`
    // that contains `from` is not replaced again.
    for (std::size_t at = 0; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

Strings split(std::string_view text, char separator) {
    Strings pieces;
    for (std::size_t at = 0; (at = text.find(separator)) != std::string_view::npos;) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::string join(const Strings& pieces, std::string_view separator) {
    return fmt::to_string(fmt::join(pieces, separator));
}

bool is_digits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, is_digit);
}

bool is_alphanumeric(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, [](char c) { return is_digit(c) || to_upper(c) != to_lower(c); });
}

double leading_number(std::string_view text) {
    text = trim_view(text);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+')) {
        text.remove_prefix(1);
    }
    // Only digits and a point count: "1E5" is a code and "nan" a name.
    text = text.substr(0, text.find_first_not_of("0123456789."));
    double number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::fixed);
    return negative && number != 0 ? -number : number;
}

namespace {

/// A comma between a digit and a group of exactly three, before any point.
bool is_thousands_comma(std::string_view text, std::size_t place) {
    const std::string_view rest = text.substr(place + 1);
    return place > 0 && is_digit(text[place - 1]) && std::min(rest.find_first_not_of("0123456789"), rest.size()) == 3 &&
           !contains(text.substr(0, place), ".");
}

}  // namespace

double written_number(std::string_view text) {
    std::string number(text);
    // Erasing a comma makes the next one the first: "1,200,300" becomes "1200,300", then
    // "1200300". "1,20" keeps its comma and reads as 1.
    for (std::size_t comma = 0; (comma = number.find(',')) != std::string::npos && is_thousands_comma(number, comma);) {
        number.erase(comma, 1);
    }
    return leading_number(number);
}

double round_to(double number, int decimals) {
    const double scale = std::pow(10.0, decimals);
    // A decimal half lies a hair below or above its binary form; the nudge puts it back on the half.
    constexpr double nudge = 1 + 1e-15;
    // Adding 0.0 turns a negative zero into a plain one, so -0.001 to two decimals prints as
    // "0.00".
    return std::round(number * scale * nudge) / scale + 0.0;
}

std::string fixed(double number, int decimals) {
    return fmt::format("{:.{}f}", round_to(number, decimals), decimals);
}

std::string grouped(double number, int decimals) {
    std::string text = fixed(number, decimals);
    const std::size_t first_digit = text.starts_with('-') ? 1 : 0;
    // Works leftwards from the point: "1234567.50" becomes "1234,567.50", then "1,234,567.50".
    // Counting from the first digit keeps "-123" from becoming "-,123".
    for (std::size_t at = std::min(text.find('.'), text.size()); at > first_digit + 3;) {
        at -= 3;
        text.insert(at, 1, ',');
    }
    return text;
}

}  // namespace velmar
