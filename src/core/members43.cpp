/*
 * Finds the members of a zip that belong to a file and appends their rows to one working table.
 * The listed way first builds that table from its structure and may add a period filter, then goes
 * through the plain load, so both ways treat members and filters alike. The result tells whether
 * any member was loaded.
 */
#include "core/members43.h"

#include <algorithm>

#include "core/working_tables.h"
#include "core/zetudf/tables.h"

namespace velmar {

bool Members43::has(std::string_view file) const {
    return !members_of(file).empty();
}

bool Members43::load(Database& workspace, std::string_view file, const TableName& table, std::vector<RowTest> filters,
                     LoadFaults& faults) const {
    filters.push_back(data_rows(file_fields(workspace, table), "hospcode"));
    const LoadOptions options{.encoding = encoding_,
                              .reads_header_names = true,
                              .known_files = &known_files_,
                              .tells_encoding = true,
                              .encoding_is_chosen = true,
                              .filters = std::move(filters)};
    bool loaded = false;
    for (const ZipMember& member : members_of(file)) {
        // The right side of |= runs for every member, even once one has loaded; a short-circuiting
        // || would leave out the rows of the later ones.
        loaded |= faults.watch(member.name, [&] { return load_member(workspace, table, archive_, member, options); });
    }
    return loaded;
}

bool Members43::load_listed(Context& context, const Row& file, const std::optional<Period>& period,
                            LoadFaults& faults) const {
    Workspace& workspace = context.workspace;
    const std::string table = trim(file.text("tabname"));
    const std::string structure = "st23_" + table;
    if (!opf(context, structure, folders::struc43_23)) {
        return false;
    }
    ctmpfile(workspace, structure, table);
    std::vector<RowTest> filters;
    // Without a period, or where chk_date is not 1, no filter by date is added.
    if (period && file.integer("chk_date") == 1) {
        filters.push_back(rows_within(*period, file_fields(workspace, table), trim(file.text("date_n"))));
    }
    if (!load(workspace, table, table, filters, faults)) {
        // The table exists before the first member is read, so a failed load has to remove it
        // again.
        workspace.drop_table(table);
        return false;
    }
    return true;
}

std::vector<ZipMember> Members43::members_of(std::string_view file) const {
    const std::string name = std::string(file) + ".txt";
    std::vector<ZipMember> found;
    std::ranges::copy_if(archive_.members(), std::back_inserter(found),
                         [&](const ZipMember& member) { return equals_ignoring_case(member.base_name, name); });
    return found;
}

}  // namespace velmar
