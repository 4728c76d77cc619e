/*
 * Turns one unit's archived tables into subqueries that a caller can put into its own SQL. The
 * constructor opens the archive for reading if its file exists; passed and all then look for the
 * table they need and fall back on no_rows, so callers can join and count without checking first.
 */
#include "datacentre/unit_archive.h"

namespace velmar::datacentre {
namespace {

// The columns a and b give "(SELECT 0 AS record, '' AS a, '' AS b WHERE 0)": the names resolve,
// but no row comes out.
std::string no_rows(const Strings& columns) {
    return fmt::format("(SELECT 0 AS record, '' AS {} WHERE 0)", join(columns, ", '' AS "));
}

}  // namespace

UnitArchive::UnitArchive(Workspace& workspace, const Path& parent, std::string_view unit, std::string_view suffix) {
    if (!is_alphanumeric(unit)) {
        return;
    }
    const std::string folder = fmt::format("{}{}", unit, suffix);
    if (const Path file = ProgramFolder(parent).tables({folder}); file_exists(file)) {
        tables_.emplace(workspace, file, Access::read);
    }
}

bool UnitArchive::has_passed(std::string_view file) const {
    return tables_ && tables_->has(fmt::format("raw_{}", file));
}

std::string UnitArchive::passed(std::string_view file, const Strings& columns) const {
    if (!has_passed(file)) {
        return no_rows(columns);
    }
    return fmt::format("(SELECT rowid AS record, {} FROM {})", quote_names(columns),
                       tables_->table(fmt::format("raw_{}", file)));
}

std::string UnitArchive::all(std::string_view file, const Strings& columns) const {
    Strings parts;
    for (const std::string& table : {fmt::format("raw_{}", file), fmt::format("err_{}", file)}) {
        if (tables_ && tables_->has(table)) {
            // DISTINCT is needed when only one of the tables exists, as no UNION then removes its
            // duplicates. Rows are compared before the columns are narrowed, so two different
            // visits with the same pid stay two rows.
            parts.push_back(fmt::format("SELECT DISTINCT * FROM {}", tables_->table(table)));
        }
    }
    return parts.empty() ? no_rows(columns)
                         : fmt::format("(SELECT {} FROM ({}))", quote_names(columns), join(parts, " UNION "));
}

}  // namespace velmar::datacentre
