#pragma once

#include "core/progress.h"
#include "legacy/checked_set.h"

// The 18-file package: one member for each listed table, in the Thai code page. Each procedure asks for a folder and
// gives the archive that it wrote there, or nothing when the user cancelled. One that fails leaves no archive.
namespace velmar::legacy {

enum class MemberFormat { text, dbf };

enum class Layout {
    /// F18_<unit>_<stamp>.zip. Text members have a header line and follow the manifest Velmar53.xml.
    Tulk,
    /// With text members PCU_<unit>_<stamp>.zip: no header lines and no blanks, then Report.DBF and Error.DBF.
    PCU
};

/// Packs every row. Once the archive is written, `person` has lost the persons who have no visit.
std::optional<Path> send_all(Context& context, Generation generation, MemberFormat format, Layout layout,
                             Progress& progress);

/// Packs, of the tables that have a `step`, only the rows that passed, in the Tulk layout. Changes no working table.
std::optional<Path> send_ok(Context& context, Generation generation, MemberFormat format, Progress& progress);

}  // namespace velmar::legacy
