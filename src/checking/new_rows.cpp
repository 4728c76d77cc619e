/*
 * Narrows a working table to its unchecked rows while keeping the full table under a prefixed
 * name. keep_new_rows makes the split, and the existence of the prefixed table is then the sole
 * sign of it: as_imported and reading_whole_tables both look for that name.
 */
#include "checking/new_rows.h"

#include <fmt/format.h>

namespace velmar {
namespace {

constexpr std::string_view whole_prefix = "whole_";

}  // namespace

void keep_new_rows(Database& workspace, const std::string& table) {
    // With no checked row there is nothing to take out, so no whole table appears and the later
    // look-ups use the table itself.
    if (workspace.count(table, "checked <> 0") > 0) {
        workspace.rename_table(table, whole_table(table));
        workspace.select_into(table, Selection{whole_table(table), "checked = 0"}.query());
    }
}

std::string whole_table(std::string_view table) {
    return std::string(whole_prefix) + lower(table);
}

TableName as_imported(Database& workspace, const std::string& table) {
    return workspace.has_table(whole_table(table)) ? whole_table(table) : table;
}

std::string reading_whole_tables(Database& workspace, std::string_view table, const std::string& condition) {
    Strings stand_ins;
    for (const std::string& whole : workspace.tables()) {
        if (!whole.starts_with(whole_prefix) || whole == whole_table(table)) {
            continue;
        }
        if (const std::string other = whole.substr(whole_prefix.size()); contains(lower(condition), other)) {
            // The common table expression bears the plain table name and so hides the narrowed
            // table inside the condition, whose text stays unchanged. The table being checked is
            // skipped above and stays narrowed.
            stand_ins.push_back(
                fmt::format("{} AS NOT MATERIALIZED (SELECT * FROM {})", quote_name(other), TableName(whole)));
        }
    }
    return stand_ins.empty() ? condition : fmt::format("(WITH {} SELECT {}\n)", join(stand_ins, ", "), condition);
}

}  // namespace velmar
