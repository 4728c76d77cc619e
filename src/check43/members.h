#pragma once

#include "core/member_loader.h"

namespace velmar {

/// The members of a 43-file zip, read straight from it: no patient's row is ever unpacked to the disk.
class Members43 {
public:
    Members43(const Path& zip, Encoding encoding) : archive_(zip), encoding_(encoding) {}

    /// Whether a member, in any folder, is named <file>.txt in any letter case.
    bool has(std::string_view file) const;
    /// Appends the data rows of every such member to a working table. False when none could be read.
    bool load(Database& workspace, std::string_view file, const TableName& table, std::vector<RowTest> filters,
              LoadFaults& faults) const;

private:
    std::vector<ZipMember> members_of(std::string_view file) const;

    ZipReader archive_;
    Encoding encoding_;
};

}  // namespace velmar
