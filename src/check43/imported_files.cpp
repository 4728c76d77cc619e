#include "check43/imported_files.h"

#include <algorithm>
#include <map>

namespace velmar {

bool has_import(Database& workspace) {
    return workspace.has_table("cur43") && workspace.has_field("cur43", "nrec");
}

ImportedFiles imported_files(Database& workspace) {
    ImportedFiles files;
    for (const Row& row : workspace.rows(Selection{"cur43"}.query())) {
        files.push_back({row.text("tabname"), row.text("ln_per"), row.integer("nrec")});
    }
    return files;
}

std::optional<ImportedFile> largest_of(const ImportedFiles& files) {
    const auto largest = std::ranges::max_element(files, {}, &ImportedFile::rows);
    return largest == files.end() || largest->rows == 0 ? std::nullopt : std::optional(*largest);
}

std::string commonest_unit(Database& workspace, const TableName& table) {
    // GROUP BY would sort the whole table to find a handful of codes.
    std::map<std::string, std::int64_t> rows_by_unit;
    for (Statement row = workspace.prepare(Selection{table}.query("hospcode")); row.next();) {
        ++rows_by_unit[std::string(row.text_view(0))];
    }
    const auto commonest = std::ranges::max_element(rows_by_unit, {}, [](const auto& unit) { return unit.second; });
    return commonest == rows_by_unit.end() ? "" : commonest->first;
}

}  // namespace velmar
