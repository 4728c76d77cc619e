#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace velmar {

/// A folder below the program folder.
struct Folder {
    std::string_view path;
};

namespace folders {
constexpr Folder program{""};
constexpr Folder lookup{"lookup"};
constexpr Folder flowdata{"flowdata"};
constexpr Folder flowdata_2556{"flowdata/2556"};
constexpr Folder flowdata_2558{"flowdata/2558"};
constexpr Folder struc12{"Struc12"};
constexpr Folder struc12_2552{"Struc12/2552"};
constexpr Folder struc12_2553{"Struc12/2553"};
constexpr Folder struc12_codelook{"Struc12/CodeLook"};
constexpr Folder struc18{"Struc18"};
constexpr Folder struc18_2554{"Struc18/2554"};
constexpr Folder struc18_2555{"Struc18/2555"};
constexpr Folder struc18_2556{"Struc18/2556"};
constexpr Folder struc43{"Struc43"};
constexpr Folder struc43_23{"Struc43_23"};
constexpr Folder reports{"reports"};
constexpr Folder temp{"temp"};
/// The database server that may be installed beside the program.
constexpr Folder mysql_bin{"mysql/bin"};
/// The drug catalogue, and one folder per unit for the 21-file store.
constexpr Folder data{"data"};
/// One folder per unit for the 43-file store.
constexpr Folder data43{"DATA43_61"};
/// The archives of check runs, one for each file set.
constexpr Folder dataresult{"dataresult"};
constexpr Folder dataresult43{"dataresult43"};
}  // namespace folders

/// The folder that the program was started in. It alone spells paths; a name is found in any letter case.
class ProgramFolder {
public:
    explicit ProgramFolder(Path root) : root_(std::move(root)) {}

    Path path(Folder folder = folders::program) const;
    Path file(std::string_view name, Folder folder = folders::program) const;
    /// The one file that holds a folder's stored tables.
    Path tables(Folder folder) const;

    // A unit code names a folder only if it is letters and digits; any other is an Error.

    /// The file of a unit's 21-file store.
    Path store21(std::string_view unit) const;
    /// The container of a unit's 43-file store.
    Path store43(std::string_view unit) const;
    /// The container in which a provincial office logs what it has exported from the data centre.
    Path cut_store(std::string_view unit) const;

private:
    Path root_;
};

}  // namespace velmar
