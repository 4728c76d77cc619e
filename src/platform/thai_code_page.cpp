#include "platform/thai_code_page.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velmar {
namespace {

constexpr char32_t replacement = 0xFFFD;
constexpr char32_t thai_offset = 0x0E01 - 0xA1;

constexpr std::array<std::pair<unsigned char, char32_t>, 10> punctuation{{
    {0x80, 0x20AC},
    {0x85, 0x2026},
    {0x91, 0x2018},
    {0x92, 0x2019},
    {0x93, 0x201C},
    {0x94, 0x201D},
    {0x95, 0x2022},
    {0x96, 0x2013},
    {0x97, 0x2014},
    {0xA0, 0x00A0},
}};

bool is_thai_byte(char32_t byte) {
    return (byte >= 0xA1 && byte <= 0xDA) || (byte >= 0xDF && byte <= 0xFB);
}

/// The characters that the files, lists and settings of a Thai unit hold where they are in UTF-8: Thai, the letters
/// of Latin, modern Greek and Cyrillic, and signs. Thai in the code page that happens to be valid UTF-8 is a letter
/// from ย to ฺ, or ฿, before a consonant, or one from เ to ๏ before two, and reads as characters that such text never
/// holds: Latin Extended-B and IPA, modifier letters, combining marks, the rarer Greek and Cyrillic letters, Armenian
/// to NKo, and from U+0840 Indic scripts, the symbols from U+2800 and CJK. A few pairs read as characters of the table
/// (รถ as ö), so it is the text as a whole that tells: one character outside the table, of bytes that the code page
/// reads as Thai, puts all of it in the code page.
struct Block {
    char32_t first;
    char32_t last;
};
constexpr std::array<Block, 5> text_characters{{
    {0x00A0, 0x017F},  // Latin-1 without its controls, Latin Extended-A
    {0x0384, 0x03CE},  // modern Greek
    {0x0400, 0x045F},  // modern Cyrillic
    {0x2000, 0x20CF},  // punctuation, super- and subscripts, currency
    {0x2100, 0x27FF},  // letterlike, number forms, arrows, mathematical and technical signs, shapes, dingbats
}};

/// The letters, marks and digits of Thai: the code points between them are unassigned, and no text holds them.
constexpr std::array<Block, 2> thai_letters{{{0x0E01, 0x0E3A}, {0x0E3F, 0x0E5B}}};

bool is_thai_letter(char32_t character) {
    return std::ranges::any_of(
        thai_letters, [character](const Block& block) { return character >= block.first && character <= block.last; });
}

/// How many Thai letters of its UTF-8 reading outweigh one byte that is not UTF-8, or one character that such text
/// never holds. Of the published lists' Thai, written in the code page, none comes near: the most is one to two.
constexpr std::size_t odds_against_utf8 = 3;

bool is_text_character(char32_t character) {
    return character < 0x80 || is_thai_letter(character) ||
           std::ranges::any_of(text_characters, [character](const Block& block) {
               return character >= block.first && character <= block.last;
           });
}

/// Of bytes that the code page defines each: a character whose UTF-8 holds another (李, 😀) is none that Thai in the
/// code page reads as.
bool is_in_code_page(std::string_view bytes) {
    return std::ranges::all_of(bytes, [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value < 0x80 || is_thai_byte(value) ||
               std::ranges::find(punctuation, value, &std::pair<unsigned char, char32_t>::first) != punctuation.end();
    });
}

char32_t character_of(unsigned char byte) {
    if (is_thai_byte(byte)) {
        return byte + thai_offset;
    }
    const auto* found = std::ranges::find(punctuation, byte, &std::pair<unsigned char, char32_t>::first);
    return found == punctuation.end() ? replacement : found->second;
}

char byte_of(char32_t character) {
    if (character < 0x80) {
        return static_cast<char>(character);
    }
    if (is_thai_byte(character - thai_offset)) {
        return static_cast<char>(character - thai_offset);
    }
    const auto* found = std::ranges::find(punctuation, character, &std::pair<unsigned char, char32_t>::second);
    return found == punctuation.end() ? '?' : static_cast<char>(found->first);
}

/// For the characters U+0080 to U+FFFF.
void append_utf8(std::string& text, char32_t character) {
    if (character < 0x800) {
        text += static_cast<char>(0xC0 | character >> 6);
    } else {
        text += static_cast<char>(0xE0 | character >> 12);
        text += static_cast<char>(0x80 | (character >> 6 & 0x3F));
    }
    text += static_cast<char>(0x80 | (character & 0x3F));
}

struct Decoded {
    char32_t character = replacement;
    std::size_t size = 1;
    bool valid = false;
};

Decoded decode_first(std::string_view bytes) {
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (lead < 0x80) {
        return {lead, 1, true};
    }
    const std::size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
    if (lead < 0xC2 || lead > 0xF4 || bytes.size() < size) {
        return {};
    }
    char32_t character = lead & (0x7F >> size);
    for (const char next : bytes.substr(1, size - 1)) {
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        character = character << 6 | (next & 0x3F);
    }
    constexpr std::array<char32_t, 5> smallest_of_size{0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = character >= 0xD800 && character <= 0xDFFF;
    if (character < smallest_of_size[size] || character > 0x10FFFF || surrogate) {
        return {};
    }
    return {character, size, true};
}

}  // namespace

std::string from_thai_code_page(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        if (static_cast<unsigned char>(byte) < 0x80) {
            text += byte;
        } else {
            append_utf8(text, character_of(static_cast<unsigned char>(byte)));
        }
    }
    return text;
}

std::string to_thai_code_page(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    while (!text.empty()) {
        const Decoded next = decode_first(text);
        bytes += byte_of(next.character);
        text.remove_prefix(next.size);
    }
    return bytes;
}

EncodingJudgement judge_encoding(std::string_view bytes) {
    if (is_ascii(bytes)) {
        return {};
    }
    // Thai in the code page is seldom valid UTF-8 throughout, and where it happens to be, its UTF-8 reading holds
    // characters that such text never holds, and hardly any Thai letter. UTF-8 that a program cut within a
    // character here and there, or that holds a stray control, is still mostly Thai letters.
    std::size_t thai = 0;
    std::size_t odd = 0;
    bool valid = true;
    for (std::size_t at = 0; at < bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const Decoded next = decode_first(bytes.substr(at));
        if (!next.valid) {
            valid = false;
            ++odd;
        } else if (is_thai_letter(next.character)) {
            ++thai;
        } else if (!is_text_character(next.character) && is_in_code_page(bytes.substr(at, next.size))) {
            ++odd;
        }
        at += next.size;
    }
    // A mark tells where what follows it is valid UTF-8; some exporters write one before the code page.
    const bool utf8 = (valid && has_byte_order_mark(bytes)) || odd == 0 || thai > odds_against_utf8 * odd;
    return {.encoding = utf8 ? Encoding::utf8 : Encoding::thai_code_page, .valid_utf8 = valid};
}

std::optional<Encoding> encoding_by_thai(std::string_view bytes) {
    return judge_encoding(bytes).encoding;
}

std::string decoded_text(std::string bytes) {
    const bool code_page = encoding_by_thai(bytes) == Encoding::thai_code_page;
    // A reply of a hundred megabytes stays the one text that it came as, wherever it is UTF-8 already.
    bytes.erase(0, bytes.size() - without_byte_order_mark(bytes).size());
    if (code_page) {
        return from_thai_code_page(bytes);
    }
    return is_valid_utf8(bytes) ? std::move(bytes) : repair_utf8(bytes);
}

bool has_byte_order_mark(std::string_view bytes) {
    return bytes.starts_with(byte_order_mark);
}

std::string_view without_byte_order_mark(std::string_view bytes) {
    return has_byte_order_mark(bytes) ? bytes.substr(byte_order_mark.size()) : bytes;
}

bool is_ascii(std::string_view bytes) {
    char all = 0;
    for (const char byte : bytes) {
        all |= byte;
    }
    return (all & 0x80) == 0;
}

bool is_valid_utf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const Decoded next = decode_first(bytes);
        if (!next.valid) {
            return false;
        }
        bytes.remove_prefix(next.size);
    }
    return true;
}

std::string repair_utf8(std::string_view bytes) {
    std::string text;
    while (!bytes.empty()) {
        const Decoded next = decode_first(bytes);
        if (next.valid) {
            text.append(bytes.substr(0, next.size));
        } else {
            append_utf8(text, replacement);
        }
        bytes.remove_prefix(next.size);
    }
    return text;
}

}  // namespace velmar
