#pragma once

#include "core/context.h"
#include "core/member_loader.h"

namespace velmar {

/// The members of a 43-file zip, read straight from it: no patient's row is ever unpacked to the disk.
class Members43 {
public:
    /// A member is read by the names of its header and in the encoding that it is written in; one that holds another
    /// file than its name says is not loaded.
    Members43(const Path& zip, Encoding encoding, const KnownFiles& known_files)
        : archive_(zip), encoding_(encoding), known_files_(known_files) {}

    /// Whether a member, in any folder, is named <file>.txt in any letter case.
    bool has(std::string_view file) const;
    /// Appends the data rows of every such member to a working table. False when none could be read.
    bool load(Database& workspace, std::string_view file, const TableName& table, std::vector<RowTest> filters,
              LoadFaults& faults) const;
    /// Builds and fills the working table of a row of the table list; the period applies where the row says so.
    /// False, and no table, when its structure is missing or no member could be read.
    bool load_listed(Context& context, const Row& file, const std::optional<Period>& period, LoadFaults& faults) const;

private:
    std::vector<ZipMember> members_of(std::string_view file) const;

    ZipReader archive_;
    Encoding encoding_;
    const KnownFiles& known_files_;
};

}  // namespace velmar
