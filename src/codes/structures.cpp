#include "codes/structures.h"

#include "core/zetudf/tables.h"

namespace velmar::codes {

const StructureSet structures_21{"cur18", folders::struc18, {"2554", "2555", "2556"}, true};
const StructureSet structures_12{"cur12", folders::struc12, {"2552", "2553"}, false};

std::optional<Selection> open_table_list(Context& context, const StructureSet& set) {
    return opf(context, set.table_list, folders::flowdata) ? std::optional(Selection{set.table_list}) : std::nullopt;
}

std::optional<Selection> open_structure(Context& context, const StructureSet& set, std::string_view table,
                                        std::string_view year) {
    const std::string path = fmt::format("{}/{}", set.folder.path, year);
    const Folder folder{path};
    const std::string name = "st_" + lower(trim(table));
    // The two sets are shown side by side and may have a file of one name.
    const std::string alias = set.table_list + "_" + name;
    const bool is_gap = set.has_gaps && !stored_table_exists(context, name, folder);
    const bool is_open = is_gap ? context.workspace.has_table(alias) : opf_as(context, name, folder, alias);
    return is_open ? std::optional(Selection{alias}) : std::nullopt;
}

}  // namespace velmar::codes
