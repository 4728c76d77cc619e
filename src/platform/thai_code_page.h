#pragma once

#include <optional>
#include <string>
#include <string_view>

// The Thai single-byte code page (Windows 874), which exists only at the edges: files, settings, MySQL.
namespace velmar {

enum class Encoding { utf8, thai_code_page };

/// A byte that the code page leaves undefined becomes U+FFFD.
std::string from_thai_code_page(std::string_view bytes);
/// A character that the code page lacks becomes "?".
std::string to_thai_code_page(std::string_view text);

/// Which of the two a text that does not say so is in, judged by its Thai letters (U+0E00 to U+0E7F): UTF-8 where
/// they are there when it is read as UTF-8, or where it begins with a byte-order mark. Many Thai words in the code
/// page are valid UTF-8 of other letters (แดง, โชค), so a text is in the code page where it is not valid UTF-8, or
/// where only the code page reads it as Thai. Empty where neither reading is Thai, as in plain ASCII, and where the
/// UTF-8 reading holds only letters and signs of Latin-1 (é, µ), which both readings may mean.
std::optional<Encoding> encoding_by_thai(std::string_view bytes);
/// As UTF-8, with `otherwise` where the text does not tell.
std::string from_utf8_or_thai_code_page(std::string bytes, Encoding otherwise);

/// Some programs begin a UTF-8 file with such a mark.
bool has_byte_order_mark(std::string_view bytes);
std::string_view without_byte_order_mark(std::string_view bytes);

bool is_ascii(std::string_view bytes);
bool is_valid_utf8(std::string_view bytes);
/// Valid UTF-8 in which U+FFFD stands for each byte that was not.
std::string repair_utf8(std::string_view bytes);

}  // namespace velmar
