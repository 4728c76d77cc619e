#include "platform/thai_code_page.h"

#include <algorithm>
#include <array>
#include <utility>

namespace velmar {
namespace {

constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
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

bool is_thai_letter(char32_t character) {
    return character >= 0x0E00 && character <= 0x0E7F;
}

/// Each byte other than ASCII a Thai letter: text in UTF-8 of other letters than Thai often holds a byte that the code
/// page reads as punctuation or leaves undefined.
bool reads_as_thai_in_code_page(std::string_view bytes) {
    return !is_ascii(bytes) && std::ranges::all_of(bytes, [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value < 0x80 || is_thai_byte(value);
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

std::optional<Encoding> encoding_by_thai(std::string_view bytes) {
    if (has_byte_order_mark(bytes)) {
        return Encoding::utf8;
    }
    bool holds_thai = false;
    bool beyond_latin_1 = false;
    for (std::size_t at = 0; at < bytes.size();) {
        if (static_cast<unsigned char>(bytes[at]) < 0x80) {
            ++at;
            continue;
        }
        const Decoded next = decode_first(bytes.substr(at));
        if (!next.valid) {
            return Encoding::thai_code_page;
        }
        holds_thai = holds_thai || is_thai_letter(next.character);
        beyond_latin_1 = beyond_latin_1 || next.character > 0xFF;
        at += next.size;
    }
    if (holds_thai) {
        return Encoding::utf8;
    }
    // The letters and signs of Latin-1 (é, µ, °) are Thai in the code page too, but no Thai name of a place reads
    // as them alone.
    return beyond_latin_1 && reads_as_thai_in_code_page(bytes) ? std::optional(Encoding::thai_code_page) : std::nullopt;
}

std::string from_utf8_or_thai_code_page(std::string bytes, Encoding otherwise) {
    if (encoding_by_thai(bytes).value_or(otherwise) == Encoding::thai_code_page) {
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
