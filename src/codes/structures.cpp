/*
 * Opens the file lists and field structures of two older file sets as workspace tables that a
 * screen can show. A structure is found by year and file name, loaded under an alias of its set,
 * and then reduced to the same five columns whatever the stored table holds.
 */
#include "codes/structures.h"

#include "core/zetudf/tables.h"

namespace velmar::codes {
namespace {

/// The imports need neither numbers nor descriptions, so a structure may come without them.
void keep_shown_columns(Workspace& workspace, const TableName& structure) {
    // A structure without `id` is numbered by its rowid, and one without `descriptio` gets an
    // empty text.
    const std::string columns = fmt::format("{} AS id, name, width, caption, {} AS descriptio",
                                            workspace.has_field(structure, "id") ? "id" : "rowid",
                                            workspace.has_field(structure, "descriptio") ? "descriptio" : "''");
    workspace.select_into(structure, Selection{structure}.query(columns));
}

}  // namespace

const StructureSet structures_21{"cur18", folders::struc18, {"2554", "2555", "2556"}, true};
const StructureSet structures_12{"cur12", folders::struc12, {"2552", "2553"}, false};

std::optional<Selection> open_table_list(Context& context, const StructureSet& set) {
    return opf(context, set.table_list, folders::flowdata) ? std::optional(Selection{set.table_list}) : std::nullopt;
}

std::optional<Selection> open_structure(Context& context, const StructureSet& set, std::string_view table,
                                        std::string_view year) {
    const std::string path = fmt::format("{}/{}", set.folder.path, year);
    const Folder folder{path};
    // In the set of `cur18`, " OPD " becomes st_opd with the alias cur18_st_opd. The alias leaves
    // out the year, so each year's structure takes the place of the one before.
    const std::string name = "st_" + lower(trim(table));
    // The two sets are shown side by side and may have a file of one name.
    const std::string alias = set.table_list + "_" + name;
    // Asked before `opf_as`, so that a gap is not told to the user as a missing table. The earlier
    // structure, if there is one, is still under the alias.
    if (set.has_gaps && !stored_table_exists(context, name, folder)) {
        return context.workspace.has_table(alias) ? std::optional(Selection{alias}) : std::nullopt;
    }
    if (!opf_as(context, name, folder, alias)) {
        return std::nullopt;
    }
    keep_shown_columns(context.workspace, alias);
    return Selection{alias};
}

}  // namespace velmar::codes
