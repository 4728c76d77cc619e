/*
 * Reads a tab-separated source into memory and writes it to a database as a table. The constructor
 * checks the encoding and sorts the lines into comments, heading and rows; load_into then makes
 * the table, its rows and its indexes in one transaction.
 */
#include "install/tab_file.h"

#include <algorithm>

#include "install/texts.h"
#include "platform/thai_code_page.h"

namespace velmar::install {
namespace {

constexpr std::string_view index_directive = "index:";

Fields fields_of_heading(std::string_view heading) {
    Fields fields;
    // Each column is parsed by itself: "width N(3)" has a blank and so carries a type, "width"
    // alone does not.
    for (const std::string& column : split(heading, '\t')) {
        fields.push_back(contains(column, " ") ? parse_fields(column).at(0) : Field{column});
    }
    return fields;
}

// A blank number becomes 0. Blanks at the start of other values are kept.
Value cell_of(const Field& field, std::string_view text) {
    return field.type == FieldType::number && is_blank(text) ? Value(0) : Value(rtrim_view(text));
}

}  // namespace

TabFile::TabFile(const Path& file) : file_(file) {
    const std::string bytes = read_file(file);
    // Bytes of the Thai code page can happen to be valid UTF-8, as C3 A1 is, so validity alone
    // does not settle it.
    if (!is_valid_utf8(bytes) || encoding_by_thai(bytes) == Encoding::thai_code_page) {
        throw Error(texts::not_utf8(file));
    }
    for (std::string& line : split(replace_all(replace_all(bytes, "\uFEFF", ""), "\r", ""), '\n')) {
        if (line.empty()) {
            continue;
        }
        // Once the heading is read, a line that begins with "#" is a row.
        if (!fields_.empty()) {
            rows_.push_back(std::move(line));
        } else if (line.starts_with('#')) {
            comments_.push_back(trim(line.substr(1)));
        } else {
            fields_ = fields_of_heading(line);
        }
    }
    if (fields_.empty()) {
        throw Error(texts::no_rows(file));
    }
}

bool TabFile::has_directive(std::string_view word) const {
    return std::ranges::find(comments_, word) != comments_.end();
}

void TabFile::load_into(Database& database, const TableName& table) const {
    Transaction transaction(database);
    database.create_table(table, fields_);
    Statement insert = database.prepare_insert(table, names_of(fields_));
    for (const std::string& row : rows_) {
        Strings texts = split(row, '\t');
        if (texts.size() > fields_.size()) {
            throw Error(texts::too_many_values(file_, row));
        }
        // A short row is filled up with empty texts, so that each field has its cell.
        texts.resize(fields_.size());
        Values cells;
        std::ranges::transform(fields_, texts, std::back_inserter(cells), cell_of);
        insert.run(cells);
    }
    for (const std::string& comment : comments_) {
        if (comment.starts_with(index_directive)) {
            database.create_index(table, split(replace_all(comment.substr(index_directive.size()), " ", ""), ','));
        }
    }
    transaction.commit();
}

}  // namespace velmar::install
