#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/little_endian.h"

// A workbook stream is a row of records: a kind, a size and at most 8,224 bytes, which may go on in further records.
namespace velmar::xls_records {

enum class Kind : std::uint16_t {
    formula = 0x0006,
    end = 0x000A,
    date_mode = 0x0022,
    password = 0x002F,
    font = 0x0031,
    continuation = 0x003C,
    workbook_window = 0x003D,
    pane = 0x0041,
    code_page = 0x0042,
    column = 0x007D,
    sheet = 0x0085,
    packed_numbers = 0x00BD,
    rich_label = 0x00D6,
    cell_style = 0x00E0,
    shared_texts = 0x00FC,
    shared_label = 0x00FD,
    dimensions = 0x0200,
    number = 0x0203,
    label = 0x0204,
    truth_or_error = 0x0205,
    formula_text = 0x0207,
    sheet_window = 0x023E,
    packed_number = 0x027E,
    named_style = 0x0293,
    number_format = 0x041E,
    begin = 0x0809,
};

constexpr std::uint16_t biff5 = 0x0500;
constexpr std::uint16_t biff8 = 0x0600;
constexpr std::size_t most_columns = 256;

void append_record(std::string& stream, Kind kind, std::string_view body);

/// A record of nothing but 16-bit numbers.
void append_words(std::string& stream, Kind kind, std::initializer_list<std::size_t> words);

/// A short text after its length, which takes one byte or two.
std::string counted_text(std::string_view text, std::size_t count_size);

/// The table in which a workbook keeps each text of its cells once.
class SharedTexts {
public:
    std::uint32_t index_of(const std::string& text);
    std::string records() const;

private:
    void append(std::string_view text);

    std::unordered_map<std::string, std::uint32_t> indexes_;
    std::uint32_t uses_ = 0;
    /// The first begins with room for the two counts.
    std::vector<std::string> bodies_{std::string(8, '\0')};
};

/// Thrown where a stream breaks the format's rules.
struct Damaged {};

/// Steps through the records, and through the content of each with its continuations.
class Cursor {
public:
    explicit Cursor(std::string_view stream) : stream_(stream), rest_(stream) {}

    void seek(std::size_t offset);
    Kind next_record();
    /// In this record, without its continuations.
    std::size_t bytes_left() const { return body_.size(); }
    bool at_end_of_record() const;

    std::string_view take(std::size_t size);
    void skip(std::size_t size);
    template <typename Number>
    Number read() {
        return from_binary<Number>(take(sizeof(Number)));
    }
    std::uint16_t word() { return read<std::uint16_t>(); }
    /// The text that follows its length, as UTF-8.
    std::string text(std::size_t characters);

    /// The older layout knows only single bytes, and has no flags before a text.
    bool older_layout = false;
    /// Whether single bytes are in the Thai code page rather than the first 256 characters of Unicode.
    bool thai_bytes = false;

private:
    void continue_if_spent();

    std::string_view stream_;
    std::string_view rest_;
    std::string_view body_;
};

}  // namespace velmar::xls_records
