/*
 * Turns the bytes of a table into rows of typed values. The constructor checks the structure once
 * and notes where the cells of each usable field lie; next() relies on this when it cuts them out
 * of the raw record. shapelib supplies the structure and the records, while the conversion by
 * field type is done here.
 */
#include <array>
#include <charconv>

#include "platform/date_text.h"
#include "platform/dbf.h"
#include "platform/dbf_file.h"
#include "platform/error.h"
#include "platform/little_endian.h"
#include "platform/texts.h"
#include "platform/thai_code_page.h"

namespace velmar {
namespace {

/// The first byte of the layouts in use.
constexpr std::string_view versions = "\x02\x03\x30\x31\x32\x43\x63\x83\x8B\xCB\xF5\xFB";

bool is_whole(const DbfFile& file) {
    const DBFInfo* table = file.handle();
    // The handle comes first: without a table the bytes may be empty and have no first byte.
    if (table == nullptr || table->nFields == 0 || versions.find(file.bytes().front()) == std::string_view::npos) {
        return false;
    }
    const int last = table->nFields - 1;
    // Read from the header as an unsigned number and widened to 64 bits, so that the product below
    // cannot overflow.
    const std::uint64_t records = from_binary<std::uint32_t>(std::string_view(file.bytes()).substr(4));
    // Fields lie one behind the other, so when the last one ends inside the record, the others do
    // too. The second test refuses a file that was cut off before its last record.
    return table->panFieldOffset[last] + table->panFieldSize[last] <= table->nRecordLength &&
           table->nHeaderLength + records * table->nRecordLength <= file.bytes().size();
}

std::optional<Field> field_of(const std::string& name, char type, int width, int decimals) {
    switch (type) {
    case 'C': return Field{name, FieldType::text, width};
    case 'N':
    case 'F': return Field{name, FieldType::number, width, decimals};
    case 'L': return Field{name, FieldType::number, 1};
    // The longest value, -2147483648, has 11 characters.
    case 'I': return Field{name, FieldType::number, 11};
    case 'Y': return Field{name, FieldType::number, 20, 4};
    // Holds a binary double just when it is 8 bytes wide; with another width the field is left
    // out.
    case 'B': return width == 8 ? std::optional(Field{name, FieldType::number}) : std::nullopt;
    case 'D': return Field{name, FieldType::date};
    case 'T': return Field{name, FieldType::date_time};
    default: return std::nullopt;
    }
}

/// Some writers pad with zero bytes.
std::string_view unpadded(std::string_view cell) {
    return rtrim_view(cell.substr(0, cell.find('\0')));
}

/// What is no number, such as the stars of an overflow, stays the text that it is.
Value written_number(std::string_view text) {
    const char* end = text.data() + text.size();
    if (text.empty() || text == ".") {
        return {};
    }
    // Fewer than 19 characters cannot overflow 64 bits, so it is enough that the whole text was
    // read. "12.50" stops at the point and goes on to the double below.
    if (std::int64_t whole = 0; text.size() < 19 && std::from_chars(text.data(), end, whole).ptr == end) {
        return whole;
    }
    double number = 0;
    const auto [stop, failure] = std::from_chars(text.data(), end, number);
    return stop == end && failure == std::errc() ? Value(number) : Value(from_thai_code_page(text));
}

/// A Julian day number and the milliseconds since midnight, which writers often leave one short of the second.
std::string binary_date_time(std::string_view cell) {
    // The day number of 1 January of the year 1, the day that the sum below starts from: 2451545
    // less this is 730119 days, which leads to 1 January 2000.
    constexpr std::int64_t first_julian_day = 1'721'426;
    const auto both = from_binary<std::uint64_t>(cell);
    const std::int64_t days = static_cast<std::int64_t>(both & 0xFFFF'FFFF) - first_julian_day;
    const auto milliseconds = static_cast<std::int64_t>(both >> 32);
    // Half a second is added before the division, so 43199999 milliseconds become 12:00:00. A cell
    // of zero bytes gives a negative sum, for which plus_seconds returns the empty time, and so an
    // empty text.
    return to_table_text(DateTime{{1, 1, 1}}.plus_seconds(days * 86'400 + (milliseconds + 500) / 1000));
}

Value value_of(char type, std::string_view cell) {
    switch (type) {
    case 'N':
    case 'F': return written_number(trim_view(unpadded(cell)));
    // Other characters, such as the question mark of an unset field, count as false.
    case 'L': return cell.find_first_of("TtYy") != std::string_view::npos;
    case 'I': return from_binary<std::int32_t>(cell);
    // Stored as a whole number of ten-thousandths: 125000 is 12.5.
    case 'Y': return static_cast<double>(from_binary<std::int64_t>(cell)) / 10'000;
    case 'B': return from_binary<double>(cell);
    case 'D': return cell == "00000000" ? "" : from_thai_code_page(unpadded(cell));
    case 'T': return binary_date_time(cell);
    default: return from_thai_code_page(unpadded(cell));
    }
}

}  // namespace

DbfReader::DbfReader(const Path& file) : DbfReader(read_file(file), to_text(file)) {}

DbfReader::DbfReader(std::string bytes, const std::string& name) : file_(std::make_unique<DbfFile>(std::move(bytes))) {
    if (!is_whole(*file_)) {
        throw Error(platform_texts::dbf_damaged(name));
    }
    // Byte 0 of a record is the deletion mark, so fields of 10 and 8 bytes start at 1 and 11.
    std::size_t offset = 1;
    for (int index = 0; index < DBFGetFieldCount(file_->handle()); ++index) {
        std::array<char, XBASE_FLDNAME_LEN_READ + 1> title{};
        int width = 0;
        int decimals = 0;
        DBFGetFieldInfo(file_->handle(), index, title.data(), &width, &decimals);
        const char type = DBFGetNativeFieldType(file_->handle(), index);
        if (const auto field = field_of(lower(from_thai_code_page(title.data())), type, width, decimals)) {
            fields_.push_back(*field);
            columns_.push_back({type, offset, static_cast<std::size_t>(width)});
        }
        // Fields that are left out take up room in the record too, so the offset moves on for them
        // as well.
        offset += width;
    }
    // A table whose fields are all left out would give rows without values, and is refused like a
    // damaged one.
    if (fields_.empty()) {
        throw Error(platform_texts::dbf_damaged(name));
    }
}

DbfReader::~DbfReader() = default;

std::optional<Values> DbfReader::next() {
    while (const char* record = DBFReadTuple(file_->handle(), record_)) {
        // Counted before the deletion mark is tested; otherwise a deleted row would be read again
        // without end.
        ++record_;
        if (record[0] == '*') {
            continue;
        }
        Values row;
        row.reserve(columns_.size());
        for (const Column& column : columns_) {
            row.push_back(value_of(column.type, {record + column.offset, column.width}));
        }
        return row;
    }
    return std::nullopt;
}

}  // namespace velmar
