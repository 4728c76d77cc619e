/*
 * Finds the members of a zip that belong to a file and appends their rows to a working table. has
 * and load both rest on members_of, so they agree on which members count.
 */
#include "check43/members.h"

#include <algorithm>

#include "core/working_tables.h"

namespace velmar {

bool Members43::has(std::string_view file) const {
    return !members_of(file).empty();
}

bool Members43::load(Database& workspace, std::string_view file, const TableName& table, std::vector<RowTest> filters,
                     LoadFaults& faults) const {
    filters.push_back(data_rows(file_fields(workspace, table), "hospcode"));
    const LoadOptions options{.encoding = encoding_, .filters = std::move(filters)};
    bool loaded = false;
    for (const ZipMember& member : members_of(file)) {
        // `|=` runs its right side each time, so later members are read even after one has loaded;
        // one good member of two is enough for true.
        loaded |= faults.watch(member.name, [&] { return load_member(workspace, table, archive_, member, options); });
    }
    return loaded;
}

std::vector<ZipMember> Members43::members_of(std::string_view file) const {
    const std::string name = std::string(file) + ".txt";
    std::vector<ZipMember> found;
    // Asked for PERSON, this finds both PERSON.txt and person.TXT.
    std::ranges::copy_if(archive_.members(), std::back_inserter(found),
                         [&](const ZipMember& member) { return equals_ignoring_case(member.base_name, name); });
    return found;
}

}  // namespace velmar
