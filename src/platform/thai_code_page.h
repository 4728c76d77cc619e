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

/// Which of the two a whole text that does not say so is in. UTF-8 where it begins with a byte-order mark and is valid
/// UTF-8; otherwise
/// by the characters of its UTF-8 reading: UTF-8 where each is one that such text holds (Thai, the letters of Latin,
/// modern Greek and Cyrillic, signs), the code page where bytes are not valid UTF-8, or read as characters that such
/// text never holds, as Thai in the code page that happens to be valid UTF-8 does (แดง, โชค). Where both show, most
/// of the text decides: UTF-8 cut within a character here and there, or with a stray control, is still mostly Thai.
/// Empty for plain ASCII, which both are.
struct EncodingJudgement {
    std::optional<Encoding> encoding;
    /// Whether every byte is valid UTF-8.
    bool valid_utf8 = true;
};
EncodingJudgement judge_encoding(std::string_view bytes);
std::optional<Encoding> encoding_by_thai(std::string_view bytes);
/// The text of a whole file or name in the encoding that encoding_by_thai judges, without a byte-order mark.
std::string decoded_text(std::string bytes);

/// Some programs begin a UTF-8 file with such a mark.
inline constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
bool has_byte_order_mark(std::string_view bytes);
std::string_view without_byte_order_mark(std::string_view bytes);

bool is_ascii(std::string_view bytes);
bool is_valid_utf8(std::string_view bytes);
/// Valid UTF-8 in which U+FFFD stands for each byte that was not.
std::string repair_utf8(std::string_view bytes);

}  // namespace velmar
