#pragma once

#include "core/context.h"
#include "core/progress.h"

// The rights table `ins_pt` gathers the member files of three funds, one row for each person and right.
namespace velmar::claims {

/// Civil servants, local government and social security.
enum class Fund { OFC, LGO, SSS };

/// Opens `ins_pt` afresh, and gives its rows with each person's whole name as `flname`.
Selection open_rights_table(Context& context);

/// Forgets the fund's file, asks for another and reads it. Gives its path.
std::optional<Path> choose_member_file(Context& context, Fund fund);
/// The rows of the file that was read.
Selection member_rows(Fund fund);

/// Adds the members that `ins_pt` lacks and replaces those of whom the file knows something newer, all or nothing.
/// Gives the number added; nothing, after telling the user, when there is no file or no `ins_pt`.
std::optional<std::int64_t> merge_members(Context& context, Fund fund, Progress& progress);

/// Starts the person search of Tulk's own rights-search program on a member table.
void start_person_search(const Path& member_table);

/// Reads a .dbf table under a name; an Error when it lacks any of the fields.
void load_table_with(Database& workspace, const TableName& table, const Path& file, Strings fields);

}  // namespace velmar::claims
