#pragma once

#include <optional>

#include "core/workspace.h"

// The result list `cur43` of an import: tabname, descript, nrec, recafter (rows already stored), pok (new rows),
// ln_per.
namespace velmar {

struct ImportedFile {
    std::string table;
    /// The key fields after hospcode, joined by "+".
    std::string ln_per;
    std::int64_t rows = 0;

    bool is_person_linked() const { return ln_per.starts_with("pid"); }
};
using ImportedFiles = std::vector<ImportedFile>;

/// False also once another screen has put a table list in the result list's place.
bool has_import(Database& workspace);
ImportedFiles imported_files(Database& workspace);
/// The first of those with the most rows; nothing when none has any.
std::optional<ImportedFile> largest_of(const ImportedFiles& files);

}  // namespace velmar
