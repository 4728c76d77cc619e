/*
 * Turns an .xls workbook into sheets of typed cells. read_workbook takes the stream out of the
 * compound file and hands it to a WorkbookReader, which first gathers formats, styles, shared
 * texts and sheet offsets, then goes to each sheet and resolves its cells against them. Whether a
 * number is a date depends on its style's format, so that first pass has to be complete before any
 * cell is read. Damage inside the stream surfaces as Damaged and leaves as an Error that names the
 * file.
 */
#include <algorithm>
#include <bit>
#include <cmath>
#include <map>
#include <utility>

#include "platform/compound_file.h"
#include "platform/date_text.h"
#include "platform/error.h"
#include "platform/texts.h"
#include "platform/xls.h"
#include "platform/xls_records.h"

namespace velmar {
namespace {

using namespace xls_records;

/// A date is a number cell that its format shows as one.
enum class Shown { number, date, date_time };

// For format numbers that the workbook does not define itself. The order matters, as 75 to 80 lie
// within 71 to 81: 76 shows a time, while 72 and 81 show a date.
Shown shown_by_built_in(int format) {
    const auto within = [format](int first, int last) { return format >= first && format <= last; };
    if (within(18, 22) || within(45, 47) || within(75, 80)) {
        return Shown::date_time;
    }
    return within(14, 17) || within(27, 36) || within(50, 58) || within(71, 81) ? Shown::date : Shown::number;
}

/// A format without its quoted words, escaped characters, colours and locale.
std::string codes_of(std::string_view picture) {
    std::string codes;
    for (std::size_t at = 0; at < picture.size(); ++at) {
        const char c = picture[at];
        if (c == '"' || c == '[') {
            // Jumps to the closing mark, or to the end when there is none. Otherwise the d of
            // [Red] would pass for a day.
            at = std::min(picture.find(c == '"' ? '"' : ']', at + 1), picture.size());
        } else if (c == '\\' || c == '_' || c == '*') {
            // The character after one of these is literal, a width or a filler, and no code.
            ++at;
        } else {
            codes += c;
        }
    }
    return lower(codes);
}

Shown shown_by(std::string_view picture) {
    const std::string codes = codes_of(picture);
    const auto has = [&codes](std::initializer_list<std::string_view> parts) {
        return std::ranges::any_of(parts, [&codes](std::string_view part) { return contains(codes, part); });
    };
    // A date picture may end in a section for text, as in "d/m/yyyy;@", so @ rules a date out only
    // without ";@". "#,##0;@" gets past this test but ends as a number through its 0.
    if (has({"general", "#", "@"}) && !has({";@"})) {
        return Shown::number;
    }
    // Comes before the test for "0", since "mm:ss.0" is a time. "[h]:mm" has lost its bracket by
    // now and is known by ":m".
    if (has({"h:", ":m", ":s", ":น"})) {
        return Shown::date_time;
    }
    return !has({"0"}) && has({"d", "m", "y", "bb", "ว", "ด", "ป"}) ? Shown::date : Shown::number;
}

/// 30 bits of an integer or of the top of a double, and a flag for hundredths.
double unpacked(std::int32_t bits) {
    // Bit 1 marks an integer, bit 0 hundredths: 4939 is 1234 * 4 + 3 and gives 12.34. Without bit
    // 1 the upper 30 bits head a double whose other bits are 0, so 0x3FF00000 gives 1.
    const double number =
        (bits & 2) != 0 ? bits >> 2 : std::bit_cast<double>(static_cast<std::uint64_t>(bits & ~3) << 32);
    return (bits & 1) != 0 ? number / 100 : number;
}

const char* error_text(char code) {
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    default: return "#N/A";
    }
}

// Reads one stream once: the styles, entries and shared texts it gathers are never cleared.
class WorkbookReader {
public:
    explicit WorkbookReader(std::string_view stream) : cursor_(stream) {}

    std::vector<XlsSheet> read() {
        const std::uint16_t version = cursor_.next_record() == Kind::begin ? cursor_.word() : 0;
        if (version != biff5 && version != biff8) {
            throw Damaged();
        }
        // Must be set before the loop, because the length of a format's text depends on it.
        cursor_.older_layout = version == biff5;
        for (Kind kind = cursor_.next_record(); kind != Kind::end; kind = cursor_.next_record()) {
            read_workbook_record(kind);
        }
        std::vector<XlsSheet> sheets;
        for (const auto& [name, offset] : entries_) {
            sheets.push_back({name, read_rows(offset)});
        }
        return sheets;
    }

private:
    struct Place {
        std::size_t row;
        std::size_t column;
    };

    void read_workbook_record(Kind kind) {
        switch (kind) {
        case Kind::password: throw Damaged();
        case Kind::code_page: cursor_.thai_bytes = cursor_.word() == 874; break;
        case Kind::date_mode: counts_from_1904_ = cursor_.word() == 1; break;
        case Kind::number_format: read_number_format(); break;
        // Styles carry no number of their own; a cell refers to one by its position, so each is
        // kept in order. The format is the upper half: 0x000E0005 gives 14.
        case Kind::cell_style: style_formats_.push_back(cursor_.read<std::uint32_t>() >> 16); break;
        case Kind::sheet: read_sheet_entry(); break;
        case Kind::shared_texts: read_shared_texts(); break;
        default: break;
        }
    }

    void read_number_format() {
        const int format = cursor_.word();
        formats_[format] = shown_by(cursor_.text(cursor_.older_layout ? cursor_.read<std::uint8_t>() : cursor_.word()));
    }

    void read_sheet_entry() {
        const auto offset = cursor_.read<std::uint32_t>();
        // The upper byte tells the kind of sheet, and 0 is one with cells. Chart sheets and the
        // like are left out of the result.
        const bool has_cells = cursor_.word() >> 8 == 0;
        if (has_cells) {
            entries_.emplace_back(cursor_.text(cursor_.read<std::uint8_t>()), offset);
        }
    }

    void read_shared_texts() {
        cursor_.skip(4);
        const auto count = cursor_.read<std::uint32_t>();
        // Stops at the end of the data even if the count promises more; shared_text then catches
        // an index to a text that never came.
        while (texts_.size() < count && !cursor_.at_end_of_record()) {
            texts_.push_back(cursor_.text(cursor_.word()));
        }
    }

    std::vector<XlsRow> read_rows(std::size_t offset) {
        cursor_.seek(offset);
        if (cursor_.next_record() != Kind::begin) {
            throw Damaged();
        }
        width_ = 0;
        // A chart inside the sheet has a beginning, an end and cells of its own.
        for (int depth = 1; depth > 0;) {
            const Kind kind = cursor_.next_record();
            depth += kind == Kind::begin ? 1 : kind == Kind::end ? -1 : 0;
            if (depth == 1) {
                read_sheet_record(kind);
            }
        }
        // Rows read before the widest one are still shorter.
        for (XlsRow& row : rows_) {
            row.resize(width_);
        }
        return std::exchange(rows_, {});
    }

    void read_sheet_record(Kind kind) {
        switch (kind) {
        case Kind::shared_label:
        case Kind::label:
        case Kind::rich_label:
        case Kind::number:
        case Kind::packed_number:
        case Kind::truth_or_error:
        case Kind::formula:
            // Braces fix the order of evaluation, so the row is read before the column.
            place_ = {cursor_.word(), cursor_.word()};
            put(read_cell(kind));
            break;
        case Kind::packed_numbers:
            // Each cell takes 6 bytes, a style and a number, and the last 2 bytes of the record
            // are no cell: after the place, three cells leave 20, 14, 8 and then 2.
            for (place_ = {cursor_.word(), cursor_.word()}; cursor_.bytes_left() > 2; ++place_.column) {
                put(read_cell(Kind::packed_number));
            }
            break;
        // This record has no place of its own. It belongs to the formula before it, whose empty
        // result `put` passed over while place_ stayed.
        case Kind::formula_text: put({cursor_.text(cursor_.word())}); break;
        default: break;
        }
    }

    XlsCell read_cell(Kind kind) {
        const std::size_t style = cursor_.word();
        switch (kind) {
        case Kind::shared_label: return {shared_text(cursor_.read<std::uint32_t>())};
        case Kind::number: return number_cell(cursor_.read<double>(), style);
        case Kind::packed_number: return number_cell(unpacked(cursor_.read<std::int32_t>()), style);
        case Kind::formula: return formula_cell(cursor_.take(8), style);
        case Kind::truth_or_error: {
            const std::string_view bytes = cursor_.take(2);
            return {bytes[1] == 0 ? Value(bytes[0] != 0) : error_text(bytes[0])};
        }
        default: return {cursor_.text(cursor_.word())};
        }
    }

    const std::string& shared_text(std::size_t index) const {
        if (index >= texts_.size()) {
            throw Damaged();
        }
        return texts_[index];
    }

    /// A result that is a text follows in a record of its own.
    XlsCell formula_cell(std::string_view result, std::size_t style) const {
        // Two such bytes at the top would make a double a NaN, so no ordinary number ends this
        // way. The first byte then tells a truth value, an error, or a text or empty result.
        if (!result.ends_with("\xFF\xFF")) {
            return number_cell(from_binary<double>(result), style);
        }
        return {result[0] == 1 ? Value(result[2] != 0) : result[0] == 2 ? error_text(result[2]) : Value()};
    }

    XlsCell number_cell(double number, std::size_t style) const {
        const Shown shown = shown_in(style);
        // Below 1 there is a time without a day, so 0.5 stays a number even under a time format,
        // as do negative values.
        if (shown != Shown::number && number >= 1 && number < 3e6) {
            // The count from 1900 includes a 29 February that never was.
            const Date start = counts_from_1904_ ? Date(1904, 1, 1) : Date(1899, 12, number < 61 ? 31 : 30);
            const DateTime time = DateTime{start}.plus_seconds(std::llround(number * 86'400));
            // A time of day is kept even where the format hides it: 45000 under a date format
            // gives 20230315, but 45000.5 gives 20230315120000.
            const bool day_only = shown == Shown::date && time == DateTime{time.date};
            return {day_only ? to_table_text(time.date) : to_table_text(time), true};
        }
        // The bound keeps the cast within 64 bits; infinities and NaN fail it and stay doubles.
        const bool whole = std::abs(number) < 1e18 && number == std::floor(number);
        return {whole ? Value(static_cast<std::int64_t>(number)) : Value(number)};
    }

    Shown shown_in(std::size_t style) const {
        // A style beyond the list counts as format 0, a plain number.
        const int format = style < style_formats_.size() ? static_cast<int>(style_formats_[style]) : 0;
        const auto own = formats_.find(format);
        return own == formats_.end() ? shown_by_built_in(format) : own->second;
    }

    void put(XlsCell cell) {
        if (place_.column >= most_columns) {
            throw Damaged();
        }
        // Cells that hold nothing must not widen or lengthen the sheet, or formatted blanks would
        // add empty rows and columns.
        if (cell.value.is_null() || cell.value == Value("")) {
            return;
        }
        width_ = std::max(width_, place_.column + 1);
        rows_.resize(std::max(rows_.size(), place_.row + 1));
        // width_ never shrinks within a sheet, so this lengthens the row or leaves it, and cuts
        // nothing.
        rows_[place_.row].resize(width_);
        rows_[place_.row][place_.column] = std::move(cell);
    }

    Cursor cursor_;
    bool counts_from_1904_ = false;
    std::map<int, Shown> formats_;
    std::vector<std::uint32_t> style_formats_;
    // The name of each sheet with cells and the offset of its beginning in the stream.
    std::vector<std::pair<std::string, std::size_t>> entries_;
    Strings texts_;

    // Of the sheet being read.
    std::vector<XlsRow> rows_;
    std::size_t width_ = 0;
    Place place_{};
};

}  // namespace

std::vector<XlsSheet> read_workbook(const Path& file) {
    const std::string bytes = read_file(file);
    if (!is_compound_file(bytes)) {
        // An .xlsx is a zip archive and so begins with "PK"; any other zip gets the same message.
        throw Error(bytes.starts_with("PK") ? platform_texts::xls_of_newer_format(file)
                                            : platform_texts::not_an_xls(file));
    }
    const std::string stream = read_compound_stream(bytes, {"Workbook", "Book"}).value_or("");
    try {
        return WorkbookReader(stream).read();
    } catch (const Damaged&) {
        throw Error(platform_texts::xls_damaged(file));
    }
}

XlsSheet read_sheet(const Path& file, std::string_view name) {
    Strings names;
    for (XlsSheet& sheet : read_workbook(file)) {
        if (equals_ignoring_case(sheet.name, name)) {
            return std::move(sheet);
        }
        // By the time the loop ends without a match, this holds the names of all sheets for the
        // message.
        names.push_back(sheet.name);
    }
    throw Error(platform_texts::no_such_sheet(file, name, join(names, ", ")));
}

}  // namespace velmar
