/*
 * Turns a worksheet into a list of column names and the filled rows below them. The constructor
 * splits the sheet once; after that, callers either look up columns with `positions_of` and read
 * the cells themselves, or have the whole sheet written to a table by `copy_to`.
 */
#include "codes/sheet.h"

#include <algorithm>

#include "codes/texts.h"

namespace velmar::codes {

Sheet::Sheet(XlsSheet sheet) : name_(std::move(sheet.name)) {
    if (sheet.rows.empty()) {
        return;
    }
    for (const XlsCell& cell : sheet.rows.front()) {
        head_.push_back(trim(cell.value.text()));
    }
    for (std::size_t row = 1; row < sheet.rows.size(); ++row) {
        if (std::ranges::any_of(sheet.rows[row], [](const XlsCell& cell) { return !is_blank(cell.value.text()); })) {
            // The index counts from 0 and the sheet's rows from 1, so index 1 is row 2. Skipped
            // blank rows still count, which keeps the numbers in step with what the user sees.
            lines_.push_back({row + 1, std::move(sheet.rows[row])});
        }
    }
}

std::vector<std::size_t> Sheet::positions_of(const Strings& columns) const {
    std::vector<std::size_t> positions;
    Strings missing;
    for (const std::string& column : columns) {
        const auto found =
            std::ranges::find_if(head_, [&](const std::string& name) { return equals_ignoring_case(name, column); });
        if (found == head_.end()) {
            missing.push_back(column);
        }
        // For a missing column this pushes the size of `head_`, which is no valid position. It
        // cannot escape, because the Error below is thrown before the return.
        positions.push_back(found - head_.begin());
    }
    if (!missing.empty()) {
        throw Error(texts::columns_missing(name_, missing));
    }
    return positions;
}

void Sheet::copy_to(Database& database, const TableName& table) const {
    Fields fields;
    for (std::string name : head_) {
        // "rowid" would hide the record number.
        while (name.empty() || equals_ignoring_case(name, "rowid") || find_field(fields, name) != nullptr) {
            // An empty second heading becomes F2, and a repeated "name" in the third column
            // becomes nameF3. The loop tests the new name again, since it may be taken too.
            name += fmt::format("F{}", fields.size() + 1);
        }
        fields.push_back({name});
    }
    Transaction transaction(database);
    database.create_table(table, fields);
    Statement insert = database.prepare_insert(table, names_of(fields));
    for (const Line& line : lines_) {
        Values values;
        std::ranges::transform(line.cells, std::back_inserter(values),
                               [](const XlsCell& cell) { return cell.value.text(); });
        insert.run(values);
    }
    transaction.commit();
}

std::optional<Sheet> import_excel(Context& context, const Path& workbook, std::string_view sheet_name) {
    if (!file_exists(workbook)) {
        context.dialogs.notice(texts::excel_not_found);
        return std::nullopt;
    }
    return Sheet(read_sheet(workbook, sheet_name));
}

}  // namespace velmar::codes
