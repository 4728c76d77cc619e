#pragma once

#include "core/context.h"

namespace velmar::datacentre {

/// The archived check runs of one unit, in a folder of their own. What is missing reads as a table without rows.
class UnitArchive {
public:
    /// `suffix` follows the unit's code in the folder's name. A code that is not letters and digits names no folder.
    UnitArchive(Workspace& workspace, const Path& parent, std::string_view unit, std::string_view suffix = "");

    bool has_passed(std::string_view file) const;

    // Each gives a subquery with these columns.

    /// The rows of raw_<file>, with their number as `record`.
    std::string passed(std::string_view file, const Strings& columns) const;
    /// Those of raw_<file> and err_<file>; rows that are equal in every column count once.
    std::string all(std::string_view file, const Strings& columns) const;

private:
    std::optional<StoredTables> tables_;
};

}  // namespace velmar::datacentre
