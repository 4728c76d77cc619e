#pragma once

#include <string>
#include <string_view>

// The Thai single-byte code page (Windows 874), which exists only at the edges: files, settings, MySQL.
namespace velmar {

/// A byte that the code page leaves undefined becomes U+FFFD.
std::string from_thai_code_page(std::string_view bytes);
/// A character that the code page lacks becomes "?".
std::string to_thai_code_page(std::string_view text);

/// For a text that does not say which of the two it is in.
std::string from_utf8_or_thai_code_page(std::string bytes);

/// Some programs begin a UTF-8 file with such a mark.
bool has_byte_order_mark(std::string_view bytes);
std::string_view without_byte_order_mark(std::string_view bytes);

bool is_ascii(std::string_view bytes);
bool is_valid_utf8(std::string_view bytes);
/// Valid UTF-8 in which U+FFFD stands for each byte that was not.
std::string repair_utf8(std::string_view bytes);

}  // namespace velmar
