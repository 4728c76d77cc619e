#pragma once

#include "platform/files.h"
#include "platform/text.h"

// Spreadsheets and .dbf tables made and read by other programs than ours. A row is one text with "|" between its
// cells, and a date in it reads 2024-04-19 or 2024-04-19 10:52:30.
namespace velmar::test {

Strings xls_sheet_names(const Path& file);
/// The head row comes first. A number has no needless decimals.
Strings read_xls(const Path& file, int sheet = 0);
/// As read_xls, with a letter for each cell: T for text, N for number, D for date, nothing for an empty one.
Strings xls_cell_kinds(const Path& file, int sheet = 0);

/// A cell is text, unless it is "#12.5" (a number) or "@2024-04-19" or "@2024-04-19 10:52:30" (a date).
void make_xls(const Path& file, const std::string& sheet_name, const Strings& rows);

/// The fields' names come first.
Strings read_dbf(const Path& file);
/// Each as "NAME C(10)" or "PRICE N(8,2)".
Strings dbf_fields(const Path& file);

/// `fields` as for parse_fields; a T field is binary. Dates are yyyymmdd[hhmmss]. A "*" before a row deletes it.
void make_dbf(const Path& file, std::string_view fields, const Strings& rows);

}  // namespace velmar::test
