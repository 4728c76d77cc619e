#include "codes/live_search.h"

namespace velmar::codes {
namespace {

std::string condition_of(const Filter& filter) {
    const std::string field = quote_name(filter.field);
    switch (filter.match) {
    case Match::begins_with: return fmt::format("instr({}, ?) = 1", field);
    case Match::contains: return fmt::format("instr(upper({}), upper(?))", field);
    case Match::contains_upper_case: break;
    }
    return fmt::format("instr({}, upper(?))", field);
}

/// Reads the list from the disk once, instead of at every keystroke. The cache goes when the file is let go.
void keep_in_cache(Workspace& workspace, const TableName& list) {
    constexpr int most_kilobytes = 128 * 1024;
    workspace.execute(fmt::format("PRAGMA {}.cache_size = -{}", quote_name(list.schema), most_kilobytes));
    workspace.value(fmt::format("SELECT count(*) FROM {} NOT INDEXED", list));
}

}  // namespace

LiveSearch::LiveSearch(Context& context, std::string_view list)
    : workspace_(context.workspace), list_(context, list, folders::lookup, Access::read) {
    if (list_.exists()) {
        keep_in_cache(workspace_, list_.table());
    }
}

// The result is not copied: the first letter typed finds most of a national list.
std::optional<Selection> LiveSearch::sh_list(const std::vector<Filter>& filters) const {
    Strings conditions;
    Values parameters;
    for (const Filter& filter : filters) {
        if (!is_blank(filter.typed)) {
            conditions.push_back(condition_of(filter));
            parameters.emplace_back(trim(filter.typed));
        }
    }
    if (conditions.empty() || !list_.exists()) {
        return std::nullopt;
    }
    return Selection{list_.table(), join(conditions, " AND "), parameters};
}

Strings LiveSearch::choices(std::string_view field) const {
    if (!list_.exists()) {
        return {};
    }
    return workspace_.texts(fmt::format("SELECT DISTINCT trim({0}) FROM {1} WHERE trim({0}) <> '' ORDER BY 1",
                                        quote_name(field), list_.table()));
}

}  // namespace velmar::codes
