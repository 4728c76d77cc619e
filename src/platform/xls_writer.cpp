/*
 * Turns rows of values into a spreadsheet workbook, built in memory and written out in one go.
 * Each row is encoded at once as cell records of the last sheet, while its texts go to a table
 * that all sheets share and the column widths grow along. Only on writing are the head, the sheet
 * entries, the texts and the sheets put in order, because the entries need the offset of each
 * sheet and the texts come before the cells. All rows therefore have to be added before commit()
 * or write_into().
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "platform/compound_file.h"
#include "platform/date_text.h"
#include "platform/error.h"
#include "platform/texts.h"
#include "platform/xls.h"
#include "platform/xls_records.h"

namespace velmar {
namespace {

using namespace xls_records;
using std::uint16_t;

// Includes the head row, which leaves 65,535 rows of data on a sheet. The highest row number,
// 65,535, just fits the 16 bits that a cell has for it.
constexpr std::size_t rows_in_sheet = 65'536;

/// The format reserves the first 15 places for named styles.
enum class Style : uint16_t { general = 15, head, text, money, whole, date, date_time };

// The indexes under which workbook_head() declares its two date pictures; the styles refer to the
// formats by these numbers.
constexpr std::size_t date_format = 164;
constexpr std::size_t date_time_format = 165;
constexpr std::size_t bold_font = 1;

struct StyleParts {
    std::size_t font;
    std::size_t number_format;
};
/// In the order of Style. Of the built-in formats 49 is "@", 2 is "0.00" and 1 is "0".
constexpr std::array<StyleParts, 7> styles{
    {{0, 0}, {bold_font, 0}, {0, 49}, {0, 2}, {0, 1}, {0, date_format}, {0, date_time_format}}};

void append_begin(std::string& stream, bool is_sheet) {
    append_words(stream, Kind::begin, {biff8, is_sheet ? 0x10U : 0x05U, 0x0DBB, 1996, 0, 0, 6, 0});
}

void append_font(std::string& stream, bool bold) {
    // Heights are in twentieths of a point: 10 * 20 = 200.
    constexpr uint16_t ten_points = 200;
    constexpr uint16_t automatic_colour = 0x7FFF;
    constexpr uint16_t thai_script = 222;
    const uint16_t weight = bold ? 700 : 400;
    std::string body;
    append_binary(body, ten_points, uint16_t{0}, automatic_colour, weight, 0U, thai_script);
    append_record(stream, Kind::font, body + counted_text("Tahoma", 1));
}

void append_number_format(std::string& stream, uint16_t index, std::string_view picture) {
    std::string body;
    append_binary(body, index);
    append_record(stream, Kind::number_format, body + counted_text(picture, 2));
}

std::string workbook_head() {
    std::string stream;
    append_begin(stream, false);
    append_words(stream, Kind::code_page, {1200});
    append_words(stream, Kind::workbook_window, {0, 0, 20'000, 12'000, 0x38, 0, 0, 1, 600});
    for (std::size_t font = 0; font < 4; ++font) {
        // Styles name a font by its place in this row, so the second one has to be the bold one.
        append_font(stream, font == bold_font);
    }
    append_number_format(stream, date_format, "dd/mm/yyyy");
    append_number_format(stream, date_time_format, "dd/mm/yyyy\\ hh:mm:ss");
    // Font, format, parent, alignment, the parts in use, borders, colours.
    for (int place = 0; place < static_cast<int>(Style::general); ++place) {
        append_words(stream, Kind::cell_style, {0, 0, 0xFFF5, 0x20, place == 0 ? 0U : 0xF400U, 0, 0, 0, 0, 0x20C0});
    }
    for (const auto& [font, format] : styles) {
        // Cells refer to a style by its place among these records. After the 15 reserved ones the
        // first entry gets place 15, Style::general, and Style::date gets 20, the sixth entry.
        append_words(stream, Kind::cell_style, {font, format, 1, 0x20, 0x0C00, 0, 0, 0, 0, 0x20C0});
    }
    append_words(stream, Kind::named_style, {0x8000, 0xFF00});
    return stream;
}

void append_sheet_entry(std::string& stream, std::size_t offset, const std::string& name) {
    std::string body;
    // The offset takes four bytes whatever its value, so the entries can be measured before the
    // offsets are known.
    append_binary(body, static_cast<std::uint32_t>(offset), uint16_t{0});
    append_record(stream, Kind::sheet, body + counted_text(name, 1));
}

/// Keeps the head row in sight.
std::string sheet_foot(bool selected) {
    std::string stream;
    append_words(stream, Kind::sheet_window, {selected ? 0x07BEU : 0x01BEU, 0, 0, 64, 0, 0, 0, 0, 0});
    append_words(stream, Kind::pane, {0, 1, 1, 0, 2});
    append_words(stream, Kind::end, {});
    return stream;
}

std::string name_of_sheet(std::string name, std::size_t index) {
    constexpr std::size_t longest_name = 31;
    std::ranges::replace_if(
        name,
        [](char c) {
            return contains("[]:*?/\\'", {&c, 1});
        },
        '_');
    const std::string suffix = index == 0 ? "" : " (" + std::to_string(index + 1) + ")";
    // The suffix is never cut, as it keeps the names apart: for the second sheet " (2)" takes 4 of
    // the 31 places and leaves 27 for the name.
    return left(name.empty() ? "Sheet1" : name, longest_name - suffix.size()) + suffix;
}

/// None for what is no date, and before March 1900, where spreadsheets count wrongly.
std::optional<double> serial_day(const std::string& text) {
    const DateTime time = from_table_text(text);
    if (time.date < Date(1900, 3, 1)) {
        return std::nullopt;
    }
    // Counted from 30 December 1899, 1 March 1900 is day 61, as in spreadsheets, which count a 29
    // February 1900 that never was. The time is the fraction: noon on that day is 61.5.
    return static_cast<double>(time.seconds_since({Date(1899, 12, 30)})) / 86'400;
}

/// A spreadsheet keeps 15 digits.
bool fits_number_cell(const Value& value) {
    return value.is_integer() ? std::abs(value.number()) < 1e15 : value.is_number() && std::isfinite(value.number());
}

Style number_style(const Value& value, const Field& field) {
    // The general style would show a citizen id as 1.1E+12.
    return field.decimals == 2 ? Style::money : value.is_integer() ? Style::whole : Style::general;
}

}  // namespace

/// The stream begins with the texts and the sheets' places, so the cells wait here in their final form.
class XlsWriter::Workbook {
public:
    Workbook(Fields fields, std::string name)
        : fields_(std::move(fields)), name_(std::move(name)), widths_(fields_.size()) {
        if (fields_.size() > most_columns) {
            throw Error(platform_texts::too_many_columns);
        }
        // Even a workbook without rows gets one sheet with its head row. The widths must have
        // their size by now, since the heads widen them.
        start_sheet();
    }

    void add_row(const Values& row) {
        if (sheets_.back().rows == rows_in_sheet) {
            // A new sheet starts only when a further row arrives, so a full last sheet is not
            // followed by an empty one.
            start_sheet();
        }
        for (std::size_t column = 0; column < fields_.size(); ++column) {
            add_cell(column, row.at(column));
        }
        ++sheets_.back().rows;
    }

    void write(SafeFile& file) const {
        std::string texts = texts_.records();
        append_words(texts, Kind::end, {});
        const std::string first_foot = sheet_foot(true);
        const std::string further_foot = sheet_foot(false);
        const std::string head = workbook_head();
        // The first sheet begins after the head, the entries and the texts with their end record.
        // The entries are built once with offset 0 just for their size, then again with the real
        // offsets.
        const std::string entries = sheet_entries(head.size() + sheet_entries(0).size() + texts.size());

        std::vector<std::string_view> pieces{head, entries, texts};
        // Sized in advance, because the pieces are views into these strings and a growing vector
        // would move them.
        Strings heads(sheets_.size());
        for (std::size_t index = 0; index < sheets_.size(); ++index) {
            heads[index] = sheet_head(sheets_[index]);
            pieces.insert(pieces.end(), {heads[index], sheets_[index].cells, index == 0 ? first_foot : further_foot});
        }
        write_compound_file(file, "Workbook", pieces);
    }

private:
    struct Sheet {
        std::string cells;
        // Counts the head row too, and is at the same time the number of the row being filled.
        std::size_t rows = 0;
    };

    void start_sheet() {
        sheets_.emplace_back();
        for (std::size_t column = 0; column < fields_.size(); ++column) {
            add_text(column, fields_[column].name, Style::head);
        }
        ++sheets_.back().rows;
    }

    void add_cell(std::size_t column, const Value& value) {
        const Field& field = fields_[column];
        const std::string text = value.text();
        const bool dated = field.type == FieldType::date || field.type == FieldType::date_time;
        if (const std::optional<double> day = dated ? serial_day(text) : std::nullopt) {
            // The text decides the style, not the field's type: eight characters are a date
            // without a time. The widths 10 and 19 are the lengths of the two pictures as shown.
            append_cell(Kind::number, column, text.size() == 8 ? Style::date : Style::date_time, *day);
            widen(column, text.size() == 8 ? 10 : 19);
        } else if (field.type != FieldType::text && fits_number_cell(value)) {
            append_cell(Kind::number, column, number_style(value, field), value.number());
            // Leaves room for the ".00" that the money style may add.
            widen(column, text.size() + 3);
        } else if (!text.empty()) {
            // In the text style, older spreadsheets show more than 255 characters as "####".
            add_text(column, text, text.size() > 255 ? Style::general : Style::text);
        }
    }

    void add_text(std::size_t column, const std::string& text, Style style) {
        append_cell(Kind::shared_label, column, style, texts_.index_of(text));
        widen(column, length(text));
    }

    void append_cell(Kind kind, std::size_t column, Style style, auto content) {
        Sheet& sheet = sheets_.back();
        // The 6 bytes are row, column and style. The type of the content sets the rest, so a
        // double makes a body of 14 bytes and a text's 32-bit index one of 10.
        append_binary(sheet.cells, kind, static_cast<uint16_t>(6 + sizeof content), static_cast<uint16_t>(sheet.rows),
                      static_cast<uint16_t>(column), style, content);
    }

    void widen(std::size_t column, std::size_t characters) { widths_[column] = std::max(widths_[column], characters); }

    std::string sheet_head(const Sheet& sheet) const {
        std::string stream;
        append_begin(stream, true);
        for (std::size_t column = 0; column < widths_.size(); ++column) {
            // In 256ths of a character, with 3 to spare: a longest text of 10 gives 13 * 256 =
            // 3,328. The limits of 8 and 60 keep the result within 16 bits.
            const std::size_t width = std::clamp<std::size_t>(widths_[column] + 3, 8, 60) * 256;
            append_words(stream, Kind::column, {column, column, width, static_cast<uint16_t>(Style::general), 0, 0});
        }
        // The row count is split into a low and a high word, as a full sheet's 65,536 does not fit
        // in one: it becomes 0 and 1.
        append_words(stream, Kind::dimensions, {0, 0, sheet.rows & 0xFFFF, sheet.rows >> 16, 0, fields_.size(), 0});
        return stream;
    }

    std::string sheet_entries(std::size_t offset) const {
        std::string stream;
        for (std::size_t index = 0; index < sheets_.size(); ++index) {
            append_sheet_entry(stream, offset, name_of_sheet(name_, index));
            // Has to add up the same parts that write() lays down for a sheet, or the later
            // offsets would miss their sheets.
            offset += sheet_head(sheets_[index]).size() + sheets_[index].cells.size() + sheet_foot(index == 0).size();
        }
        return stream;
    }

    Fields fields_;
    std::string name_;
    // One width for a column on all sheets. It may grow until the last row, which is why sheet
    // heads are made only on writing.
    std::vector<std::size_t> widths_;
    std::vector<Sheet> sheets_;
    SharedTexts texts_;
};

XlsWriter::XlsWriter(const Path& file, const Fields& fields, const std::string& sheet_name)
    : path_(file), workbook_(std::make_unique<Workbook>(fields, sheet_name)) {}

// Defined here, where Workbook is complete, as the unique_ptr needs that to delete it.
XlsWriter::~XlsWriter() = default;

void XlsWriter::add_row(const Values& row) {
    workbook_->add_row(row);
}

void XlsWriter::commit() {
    // The file is first touched here; until then the rows are only in memory.
    SafeFile file(path_);
    write_into(file);
    file.commit();
}

void XlsWriter::write_into(SafeFile& file) const {
    workbook_->write(file);
}

}  // namespace velmar
