#pragma once

#include "core/workspace.h"

// A check of the new rows only. The rows that passed before leave their working table, but a new row may still belong
// to one of them, so conditions go on finding them.
namespace velmar {

/// Leaves the rows that are not stored yet. When any other goes, the table as it was stays open as `whole_table`.
void keep_new_rows(Database& workspace, const std::string& table);
std::string whole_table(std::string_view table);
/// The whole table where rows have left it, else the table itself.
TableName as_imported(Database& workspace, const std::string& table);

/// A condition over the rows of `table`, made to read every other table whole.
std::string reading_whole_tables(Database& workspace, std::string_view table, const std::string& condition);

}  // namespace velmar
