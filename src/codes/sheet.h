#pragma once

#include "core/context.h"
#include "platform/xls.h"

namespace velmar::codes {

/// A sheet whose first row names its columns.
class Sheet {
public:
    struct Line {
        /// As a spreadsheet program numbers the row.
        std::size_t number;
        XlsRow cells;
    };

    explicit Sheet(XlsSheet sheet);

    /// The rows below the first, without the wholly empty ones.
    const std::vector<Line>& lines() const { return lines_; }
    /// Where the named columns stand, in any letter case; an Error that lists those which are missing.
    std::vector<std::size_t> positions_of(const Strings& columns) const;
    /// Replaces the table by the sheet's rows, as text.
    void copy_to(Database& database, const TableName& table) const;

private:
    std::string name_;
    Strings head_;
    std::vector<Line> lines_;
};

/// Reads one sheet of a workbook. A missing file gives a notice and nothing; any other failure is an Error.
std::optional<Sheet> import_excel(Context& context, const Path& workbook, std::string_view sheet_name);

}  // namespace velmar::codes
