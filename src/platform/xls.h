#pragma once

#include <memory>

#include "platform/files.h"
#include "platform/table.h"

// Workbooks in the older spreadsheet format (.xls). For whole queries see table_files.h.
namespace velmar {

/// Writes one table under a head row of its fields' names. Past 65,535 rows it goes on in a further sheet with the
/// same head. Text stays text; numbers, and the values of date and date-time fields, become cells of their kind.
class XlsWriter {
public:
    XlsWriter(const Path& file, const Fields& fields, const std::string& sheet_name = "Sheet1");
    ~XlsWriter();

    void add_row(const Values& row);
    /// Only now does the file appear, through a SafeFile.
    void commit();
    /// In place of `commit`, for a file of a set that appears with the others.
    void write_into(SafeFile& file) const;

private:
    class Workbook;

    Path path_;
    std::unique_ptr<Workbook> workbook_;
};

struct XlsCell {
    /// Null for an empty cell. A formula gives its last result.
    Value value;
    /// The cell is a date: its value is the text yyyymmdd, or yyyymmddhhmmss when it has or shows a time of day.
    bool is_date = false;

    bool operator==(const XlsCell&) const = default;
};
using XlsRow = std::vector<XlsCell>;

struct XlsSheet {
    std::string name;
    /// From the sheet's first row to the last that holds a value, all of one length.
    std::vector<XlsRow> rows;
};

/// Every sheet, in order. A missing file, a damaged one and one of another format each have their own Error.
std::vector<XlsSheet> read_workbook(const Path& file);
/// The sheet of this name in any letter case; an Error that lists the sheets when there is none.
XlsSheet read_sheet(const Path& file, std::string_view name);

}  // namespace velmar
