#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Text is UTF-8 throughout. Widths and positions count characters, not bytes; letter case is that of ASCII.
namespace velmar {

using Strings = std::vector<std::string>;

/// Without the blanks at both ends, or at the end. The result looks into `text`.
std::string_view trim_view(std::string_view text);
std::string_view rtrim_view(std::string_view text);
std::string trim(std::string_view text);
bool is_blank(std::string_view text);

std::string upper(std::string_view text);
std::string lower(std::string_view text);
bool equals_ignoring_case(std::string_view a, std::string_view b);
bool contains(std::string_view text, std::string_view part);

std::size_t length(std::string_view text);
/// The first `count` characters. The result looks into `text`.
std::string_view left_view(std::string_view text, std::size_t count);
std::string left(std::string_view text, std::size_t count);
/// As a field holds it: cut to `width`, of which 0 is no limit, and without trailing blanks. Looks into `text`.
std::string_view cut_to_width(std::string_view text, std::size_t width);
std::string right(std::string_view text, std::size_t count);
/// `count` characters from position `start`, which counts from 0; shorter where the text ends earlier.
std::string middle(std::string_view text, std::size_t start, std::size_t count);

std::string replace_all(std::string_view text, std::string_view from, std::string_view to);
/// n separators give n + 1 pieces.
Strings split(std::string_view text, char separator);
std::string join(const Strings& pieces, std::string_view separator);

/// Not empty, and nothing but 0-9.
bool is_digits(std::string_view text);
/// Not empty, and nothing but 0-9, A-Z and a-z: safe as the name of a folder.
bool is_alphanumeric(std::string_view text);

/// The decimal number at the start of the text, blanks before it aside; 0 when there is none.
double leading_number(std::string_view text);
/// The same, read as people write amounts: "1,200.50" is 1200.5. A comma that stands before anything but a group of
/// three digits, or after the point, ends the number.
double written_number(std::string_view text);
/// Halves go away from zero, as a clerk rounds them: 2.675 gives 2.68.
double round_to(double number, int decimals);
/// "1234.50"
std::string fixed(double number, int decimals);
/// "1,234.50"
std::string grouped(double number, int decimals = 0);

}  // namespace velmar
