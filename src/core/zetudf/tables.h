#pragma once

#include "core/context.h"

// Opening, building and closing tables by name.
namespace velmar {

bool stored_table_exists(Context& context, std::string_view name, Folder folder);

/// Opens a stored table for reading: a copy in memory, with its indexes, under its own name, in place of any open
/// table of that name. A missing table is told to the user and gives false.
bool opf(Context& context, std::string_view name, Folder folder);
/// As opf, under another name.
bool opf_as(Context& context, std::string_view name, Folder folder, std::string_view alias);
/// As opf, unless the table is open already.
bool open_once(Context& context, std::string_view name, Folder folder);
/// Opens a stored table to change it: gives its file, in which `table(name)` is the table itself, and closes a copy
/// in memory, which would go stale. A Transaction then holds it alone. A missing table is told as by opf.
std::optional<StoredTables> opff(Context& context, std::string_view name, Folder folder);
/// Does nothing when no such table is open.
void closetable(Context& context, std::string_view name);

/// The fields that an open structure table describes, in its order, with their names in lower case.
Fields fields_of_structure(Database& workspace, const TableName& structure);
/// Builds an empty 21-file table from its structure in `Struc18`, with errcode, d_process and sourcefile after its
/// fields.
void ctemp(Context& context, std::string_view name);

/// Builds the table `name` with one row (cvar, 250 characters) for each piece of the text between separators.
void explode2cursor(Database& workspace, char separator, std::string_view text, std::string_view name);
/// The same for long texts and separators: a piece is cut after the first character of the separator that ends it.
void explode2cursor2(Database& workspace, std::string_view separator, std::string_view text, std::string_view name);

}  // namespace velmar
