/*
 * Reads the result list `cur43` back as plain values for the steps after the import.
 */
#include "check43/imported_files.h"

#include <algorithm>

namespace velmar {

bool has_import(Database& workspace) {
    // A plain table list may stand under the same name; the nrec field tells the import's list
    // from it.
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
    // The test for the end comes first, as an empty list has no element to look at.
    return largest == files.end() || largest->rows == 0 ? std::nullopt : std::optional(*largest);
}

}  // namespace velmar
