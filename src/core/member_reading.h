#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/table.h"

// How the rows of a member are read: by the names of its header or by the places of the fields, and whether a
// separator at the end of a line ends the row or stands before one more, empty value. Whichever most rows of a sample
// of the member fit is chosen, in the number of their values and in how the values fit their fields, so that one
// faulty row, or a habit of the exporter, decides nothing for the others.
namespace velmar {

/// How a line's values are told apart.
struct ValueSplit {
    char separator = '|';
    /// A value may stand in double quotes, which are dropped and within which the separator is plain text.
    bool quoted = false;

    /// Takes the first value off the line.
    std::string_view take(std::string_view& line) const {
        if (quoted && line.starts_with('"')) {
            return take_quoted(line);
        }
        // Most values are short: a loop finds their end sooner than a call to search for it.
        std::size_t end = 0;
        while (end < line.size() && line[end] != separator) {
            ++end;
        }
        const std::string_view value = line.substr(0, end);
        line.remove_prefix(std::min(end + 1, line.size()));
        return value;
    }
    /// An empty value after the last separator counts.
    std::size_t count(std::string_view line) const;
    /// Whether the line ends with a separator, and so with an empty value.
    bool ends_with_separator(std::string_view line) const;

private:
    std::string_view take_quoted(std::string_view& line) const;
};

/// The two numbers of values that most lines of the sample hold, where the second is held by nearly as many.
struct RowShapes {
    std::size_t values = 0;
    std::size_t lines = 0;
    std::size_t other_values = 0;
    std::size_t other_lines = 0;
    /// Of the sample.
    std::size_t sample = 0;
};

struct Reading {
    /// Values go to the fields in their order; otherwise each to the field that the header names for it.
    bool by_place = true;
    /// A separator at the end of a line ends the row, and stands before no value.
    bool trailing_ends_row = false;
    /// How many values most lines of the sample hold, as the reading counts them: a whole row.
    std::size_t whole_row = 0;
    /// Whether most lines of the sample, or of all but a few, fit it in how their values fit their fields, and the
    /// lines of one number of values outnumber the others well; where not, each row is looked at.
    bool most_fit = true;
    /// Where lines of another number of values are nearly as many as the whole rows.
    std::optional<RowShapes> near_even;

    /// The line without a separator at its end where that ends the row.
    std::string_view row_of(std::string_view line, const ValueSplit& split) const;
};

/// What a member offers to be read by.
struct ReadingChoices {
    const Fields& fields;
    ValueSplit split;
    /// For each value, the field that the header names for it, or HeaderNames::no_field; empty without a header
    /// that maps names to fields.
    std::span<const std::size_t> named;
    /// How many values a row holds read by place: the fields, and the names that a header appends after them.
    std::size_t by_place = 0;
    /// Where names and places fit alike, the places are taken: each name of the header that is a field's stands in
    /// that field's place, and one that is not stands where the header names no field.
    bool place_first = false;
};

/// Of the readings, the one that most lines of the sample fit. Throws Error, saying why, where a header maps names
/// and most lines hold more values than both its names and the fields.
Reading chosen_reading(const ReadingChoices& choices, std::span<const std::string> sample);

/// Whether a value may be one of the field: a date or time as yyyymmdd(hhmmss), a number, a citizen number of at
/// most 13 digits, a code within its width. An empty value fits any field.
bool fits_field(std::string_view value, const Field& field);

}  // namespace velmar
