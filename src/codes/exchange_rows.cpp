/*
 * Converts sheet rows to drugs and drugs to workbook cells. Both directions follow the item list
 * from st_drugcat: field_of gives the catalogue field of an item, and kind_of tells which cells it
 * accepts and how its value is read and written. drugs_of_sheet finds the columns once, reads line
 * by line and passes each drug to the TmtDescriber; a refused cell throws, so the caller never
 * gets part of a sheet. exchange_row is the way back.
 */
#include "codes/exchange_rows.h"

#include <algorithm>

#include "codes/texts.h"
#include "core/zetudf/dates.h"
#include "core/zetudf/tables.h"
#include "platform/date_text.h"

namespace velmar::codes {
namespace {

/// Every item may come as text. The kind says what else it may be, and how it is written.
enum class Kind { text, code, price, price_text, date, date_time };

const Field date_approved{"Date_Approved"};

/// The catalogue knows an item by the first ten letters of its name.
std::string field_of(const Field& item) {
    // GenericName, for example, becomes genericnam. Date_Approved would be cut to date_appro, so
    // it is mapped to d_send by hand.
    return item == date_approved ? "d_send" : lower(left(item.name, 10));
}

Kind kind_of(std::string_view field) {
    // The keys must be written as field_of gives them: lower case and at most ten letters. A field
    // that is not listed counts as text.
    static const std::map<std::string_view, Kind> kinds{
        {"hospdrugco", Kind::code}, {"productcat", Kind::code},      {"tmtid", Kind::code},
        {"unitprice", Kind::price}, {"packprice", Kind::price_text}, {"datechange", Kind::date},
        {"dateupdate", Kind::date}, {"dateeffect", Kind::date_time}, {"d_send", Kind::date_time},
    };
    const auto found = kinds.find(field);
    return found == kinds.end() ? Kind::text : found->second;
}

// A date cell suits only the two date kinds, and a number only codes and prices. A bare number in
// a date column is therefore refused, while text passes for every kind and is interpreted later.
bool accepts(Kind kind, const XlsCell& cell) {
    if (cell.is_date) {
        return kind == Kind::date || kind == Kind::date_time;
    }
    return !cell.value.is_number() || kind == Kind::code || kind == Kind::price || kind == Kind::price_text;
}

/// dd/mm/yyyy, with hh:mm or hh:mm:ss or without a time, as yyyymmddhhmmss; empty when it is neither.
std::string typed_time(const std::string& text) {
    // Without a blank, find gives npos, and min turns that into the length: the whole text is then
    // the date.
    const std::size_t blank = std::min(text.find(' '), text.size());
    const Strings date = split(text.substr(0, blank), '/');
    Strings time = split(trim_view(text.substr(blank)), ':');
    if (date.size() != 3 || date[2].size() != 4 || time.size() > 3) {
        return {};
    }
    // Parts that were not typed become empty and are padded to 00. "5/3/2567 8:30" gives
    // 25670305083000.
    time.resize(3);
    std::string digits =
        fmt::format("{}{:0>2}{:0>2}{:0>2}{:0>2}{:0>2}", date[2], date[1], date[0], time[0], time[1], time[2]);
    // A part longer than two characters makes the result longer than 14 and so unusable. Whether
    // the digits form a real date is not tested here.
    return digits.size() == 14 ? digits : "";
}

/// What the cells of one sheet gave, beyond the drugs.
struct Reading {
    std::int64_t buddhist_dates = 0;
};

Value value_of(const XlsCell& cell, Kind kind, const Field& item, Reading& reading) {
    const std::string text = trim(cell.value.text());
    // Units write their dates in either era, in cells of text as in cells of dates.
    const auto time = [&] {
        bool was_buddhist = false;
        const DateTime read = either_era_datetime(cell.is_date ? text : typed_time(text), was_buddhist);
        reading.buddhist_dates += was_buddhist && !read.date.empty() ? 1 : 0;
        return read;
    };
    switch (kind) {
    case Kind::price:
    // Were the separator to end the number, "1,250.00" would cost one baht.
    case Kind::price_text: return leading_number(replace_all(text, ",", ""));
    case Kind::date: return d2c(time().date);
    case Kind::date_time: return ttot(time());
    // A number can get here only as a code, since accepts refuses it for text. It is written
    // without decimals, so 1234567 stays plain digits.
    default: return fitted(item, cell.value.is_number() ? fixed(cell.value.number(), 0) : text);
    }
}

Drug drug_of(const Sheet::Line& line, const Fields& items, const std::vector<std::size_t>& positions,
             Reading& reading) {
    Drug drug{{"source", "XLS"}};
    for (std::size_t column = 0; column < items.size(); ++column) {
        // positions runs parallel to items: the entry at an index is the sheet column of the item
        // at that index.
        const XlsCell& cell = line.cells[positions[column]];
        const std::string field = field_of(items[column]);
        if (!accepts(kind_of(field), cell)) {
            throw Error(texts::cell_not_accepted(line.number, items[column].name, cell.is_date));
        }
        drug[field] = value_of(cell, kind_of(field), items[column], reading);
    }
    // Put together after the loop, because the three parts may stand in any order among the items.
    drug["dname"] = join({drug["genericnam"].text(), drug["strength"].text(), drug["content"].text()}, " ");
    return drug;
}

// The counterpart of value_of. A unit price stays a number, while a pack price becomes text with
// two decimals, 12.5 giving 12.50, and zero giving an empty cell. A date that cannot be read also
// gives an empty cell.
Value cell_of(const Value& value, Kind kind) {
    const DateTime time = text2datetime(value.text());
    const std::string day = time.date.empty() ? "" : date_Brevon(d2c(time.date));
    switch (kind) {
    case Kind::price: return value.number();
    case Kind::price_text: return value.number() == 0 ? "" : fixed(value.number(), 2);
    case Kind::date: return day;
    case Kind::date_time: return day.empty() ? "" : fmt::format("{} {:02}:{:02}", day, time.hour, time.minute);
    default: return value.text();
    }
}

}  // namespace

std::optional<Fields> exchange_items(Context& context) {
    if (!opf(context, "st_drugcat", folders::lookup)) {
        return std::nullopt;
    }
    Fields items;
    for (const Row& row : context.workspace.rows(Selection{"st_drugcat"}.query())) {
        // Only the first word of the stored name counts as the item's name. Type N makes a number
        // field, and every other type makes text.
        items.push_back({split(trim(row.text("name")), ' ').front(),
                         row.text("type") == "N" ? FieldType::number : FieldType::text,
                         static_cast<int>(row.integer("width")), static_cast<int>(row.integer("decimal"))});
    }
    return items;
}

SheetDrugs drugs_of_sheet(const Catalogue& catalogue, const Sheet& sheet, const Fields& items, Approval approval) {
    // A copy, because the approval date is a column of the approved list only and must not join
    // the caller's items.
    Fields columns = items;
    if (approval == Approval::read_into_d_send) {
        columns.push_back(date_approved);
    }
    const std::vector<std::size_t> positions = sheet.positions_of(names_of(columns));
    TmtDescriber describer(catalogue);
    SheetDrugs read;
    Reading reading;
    for (const Sheet::Line& line : sheet.lines()) {
        // The reference is used only until the next emplace_back, which may move the drugs.
        Drug& drug = read.drugs.emplace_back(drug_of(line, columns, positions, reading));
        describer.describe(drug, drug["tmtid"].text());
    }
    read.buddhist_dates = reading.buddhist_dates;
    return read;
}

Values exchange_row(const Drug& drug, const Fields& items) {
    Values cells;
    for (const Field& item : items) {
        const std::string field = field_of(item);
        // The drug must already hold the field of each item, as at() does not add a missing one.
        // Fitting comes last, so the item's width applies to the text as written.
        cells.push_back(fitted(item, cell_of(drug.at(field), kind_of(field))));
    }
    return cells;
}

}  // namespace velmar::codes
