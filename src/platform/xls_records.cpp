/*
 * Builds the records of a workbook stream and reads them back. For writing, SharedTexts gives each
 * distinct text an index and packs the texts into bodies, which records() turns into one table
 * record and its continuations. For reading, Cursor moves over a stream that it does not own:
 * next_record() has to come before any content is read, and take(), skip() and text() then step
 * into a continuation when a body is spent. A body cut short or a missing continuation throws
 * Damaged.
 */
#include "platform/xls_records.h"

#include <QString>
#include <algorithm>

#include "platform/error.h"
#include "platform/texts.h"
#include "platform/thai_code_page.h"

namespace velmar::xls_records {
namespace {

constexpr std::size_t longest_body = 8224;
constexpr std::size_t longest_text = 32'767;

// The flags before a text.
constexpr char wide = 1;
constexpr char has_phonetics = 4;
constexpr char has_runs = 8;

std::string utf16(std::string_view text) {
    const QString units = QString::fromUtf8(text.data(), std::ssize(text));
    return {reinterpret_cast<const char*>(units.constData()), static_cast<std::size_t>(units.size()) * 2};
}

QString units_of(std::string_view bytes, bool is_wide, bool thai) {
    if (is_wide) {
        QString units(std::ssize(bytes) / 2, QChar());
        // Copies every byte, so a wide text must have an even size; text() ensures this by taking
        // whole units.
        bytes.copy(reinterpret_cast<char*>(units.data()), bytes.size());
        return units;
    }
    return thai ? QString::fromStdString(from_thai_code_page(bytes))
                : QString::fromLatin1(bytes.data(), std::ssize(bytes));
}

bool ends_in_half_a_pair(std::string_view units) {
    return units.size() >= 2 && QChar::isHighSurrogate(from_binary<std::uint16_t>(units.substr(units.size() - 2)));
}

}  // namespace

void append_record(std::string& stream, Kind kind, std::string_view body) {
    append_binary(stream, kind, static_cast<std::uint16_t>(body.size()));
    stream += body;
}

void append_words(std::string& stream, Kind kind, std::initializer_list<std::size_t> words) {
    append_binary(stream, kind, static_cast<std::uint16_t>(words.size() * 2));
    for (const std::size_t word : words) {
        append_binary(stream, static_cast<std::uint16_t>(word));
    }
}

std::string counted_text(std::string_view text, std::size_t count_size) {
    const std::string units = utf16(text);
    std::string count;
    append_binary(count, units.size() / 2);
    // The count is in UTF-16 units, of which only the low bytes are kept: "Tahoma" with a one-byte
    // count gives 6, the flag and 12 bytes.
    return count.substr(0, count_size) + wide + units;
}

std::uint32_t SharedTexts::index_of(const std::string& text) {
    ++uses_;
    // The size is read before the insertion, so it is the next free index: "a", "b", "a" give 0,
    // 1, 0, with three uses and two texts.
    const auto [entry, is_new] = indexes_.try_emplace(text, static_cast<std::uint32_t>(indexes_.size()));
    if (is_new) {
        append(text);
    }
    return entry->second;
}

void SharedTexts::append(std::string_view text) {
    const char flags = is_ascii(text) ? '\0' : wide;
    const std::size_t unit = flags == wide ? 2 : 1;
    const std::string bytes = flags == wide ? utf16(text) : std::string(text);
    if (bytes.size() / unit > longest_text) {
        throw Error(platform_texts::xls_text_too_long);
    }
    // The length, the flags and the first character stay together; each continuation repeats the flags.
    if (bodies_.back().size() + 7 > longest_body) {
        // The 7 bytes are two of length, one of flags and up to four for a surrogate pair. A body
        // of 8,217 bytes still takes the text; one of 8,218 does not.
        bodies_.emplace_back();
    }
    append_binary(bodies_.back(), static_cast<std::uint16_t>(bytes.size() / unit));
    for (std::string_view rest = bytes;; bodies_.emplace_back()) {
        std::string_view piece = rest.substr(0, (longest_body - bodies_.back().size() - 1) / unit * unit);
        if (flags == wide && ends_in_half_a_pair(piece)) {
            // A pair must not be split between records, so its first half moves to the next one
            // along with the second.
            piece.remove_suffix(2);
        }
        bodies_.back().append(1, flags).append(piece);
        rest.remove_prefix(piece.size());
        if (rest.empty()) {
            return;
        }
    }
}

std::string SharedTexts::records() const {
    std::string first;
    append_binary(first, uses_, static_cast<std::uint32_t>(indexes_.size()));
    std::string stream;
    // The two counts are known only now, and take the place of the eight bytes kept free at the
    // front.
    append_record(stream, Kind::shared_texts, first + bodies_.front().substr(first.size()));
    std::for_each(bodies_.begin() + 1, bodies_.end(),
                  [&stream](const std::string& body) { append_record(stream, Kind::continuation, body); });
    return stream;
}

void Cursor::seek(std::size_t offset) {
    rest_ = stream_.substr(std::min(offset, stream_.size()));
}

Kind Cursor::next_record() {
    if (rest_.size() < 4) {
        throw Damaged();
    }
    const auto kind = from_binary<Kind>(rest_);
    const auto size = from_binary<std::uint16_t>(rest_.substr(2));
    body_ = rest_.substr(4, size);
    if (body_.size() < size) {
        throw Damaged();
    }
    rest_.remove_prefix(4 + size);
    return kind;
}

bool Cursor::at_end_of_record() const {
    return body_.empty() && from_binary<Kind>(rest_) != Kind::continuation;
}

void Cursor::continue_if_spent() {
    if (body_.empty() && next_record() != Kind::continuation) {
        throw Damaged();
    }
}

std::string_view Cursor::take(std::size_t size) {
    if (size > 0) {
        continue_if_spent();
    }
    if (body_.size() < size) {
        // A single value has to lie within one record; only skip() and text() go across several.
        throw Damaged();
    }
    const std::string_view bytes = body_.substr(0, size);
    body_.remove_prefix(size);
    return bytes;
}

void Cursor::skip(std::size_t size) {
    while (size > 0) {
        continue_if_spent();
        size -= take(std::min(size, body_.size())).size();
    }
}

std::string Cursor::text(std::size_t characters) {
    if (older_layout) {
        return from_thai_code_page(take(characters));
    }
    char flags = characters == 0 && at_end_of_record() ? '\0' : read<char>();
    const std::size_t runs = (flags & has_runs) != 0 ? word() : 0;
    const std::size_t phonetics = (flags & has_phonetics) != 0 ? read<std::uint32_t>() : 0;
    QString units;
    while (characters > 0) {
        if (body_.empty()) {
            // Each continuation states its own flags, so the width of the characters may change in
            // the middle of a text.
            flags = read<char>();
        }
        const std::size_t unit = (flags & wide) != 0 ? 2 : 1;
        // Rounds up so that an odd byte left in a wide piece makes take() throw: 7 bytes count as
        // 4 units, which ask for 8. Rounded down, a single leftover byte would give 0 units and
        // the loop would never end.
        const std::size_t here = std::min(characters, (body_.size() + unit - 1) / unit);
        units += units_of(take(here * unit), unit == 2, thai_bytes);
        characters -= here;
    }
    skip(runs * 4 + phonetics);
    return units.toStdString();
}

}  // namespace velmar::xls_records
