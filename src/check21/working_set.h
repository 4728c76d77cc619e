#pragma once

#include "core/context.h"
#include "core/member_loader.h"

// The working set of the 21 files: one table for each row of the table list, which is open as `cur18b`, and the result
// list `cur18` with tabname, descript, nrec, recafter (rows already stored) and pok (new rows).
namespace velmar::check21 {

/// Opens the table list and builds every working table, and the result list, empty. False, after a message, when the
/// list or a structure is missing.
bool start_working_set(Context& context);
/// In the order of the table list.
Strings working_tables(Database& workspace);

/// Appends a member, text or .dbf, to a working table, without header lines and blank rows. A text member is read
/// by the names of its header, in the encoding that it is written in; one that holds another file is an Error.
LoadResult load_member21(Database& workspace, const std::string& table, const ZipReader& archive,
                         const ZipMember& member, const KnownFiles& known_files, std::vector<RowTest> filters = {});

/// Adds a table, with its number of rows, to the result list.
void list_table(Database& workspace, const std::string& table);
/// Writes the archive's name, without folder and extension, into every row.
void name_source(Database& workspace, const Path& zip);

/// The step between import and check: offers to set aside the rows already stored, and indexes the tables.
/// False, after a message, when nothing has been imported.
bool launch_check(Context& context);

}  // namespace velmar::check21
