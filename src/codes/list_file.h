#pragma once

#include "platform/sql.h"

// The release files of the national lists: delimited text under a header line, bare or in a zip archive.
namespace velmar::codes {

/// The text of the file when its name ends in txt; otherwise that of the archive's first .txt member by name, and
/// nothing when it has none. It may be in the Thai code page or in UTF-8.
std::optional<std::string> read_list_file(const Path& file);

/// Replaces the table by the lines after the header. A value may stand in double quotes; it is cut to its field.
void load_list(Database& database, const TableName& table, const Fields& fields, std::string_view text, char separator);

}  // namespace velmar::codes
