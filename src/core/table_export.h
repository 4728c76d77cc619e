#pragma once

#include "core/context.h"

// Rows of an open table as a file for the user.
namespace velmar {

void write_xls(Database& workspace, const Selection& rows, const Path& file);
/// Into a file of a set, which the set commits.
void write_xls(Database& workspace, const Selection& rows, SafeFile& file);
void write_dbf(Database& workspace, const Selection& rows, const Path& file);

/// Asks where to, and writes the rows as a workbook. A cancelled dialog ends it without a word.
void export_to_excel(Context& context, const Selection& rows, const FileChoice& choice = {"xls"});

}  // namespace velmar
