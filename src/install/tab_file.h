#pragma once

#include "platform/sql.h"

namespace velmar::install {

/// A tab-separated UTF-8 file without quoting: lines of comment that begin with "#", a heading line, then the rows.
/// A heading is a field as parse_fields reads it, or a bare name for a text. The comment "# index: a, b" asks for
/// an index, and "# kept" marks a table that the user fills, which is laid only when it is missing.
class TabFile {
public:
    explicit TabFile(const Path& file);

    bool has_directive(std::string_view word) const;
    /// Replaces the table by the file's rows. A row with more values than headings is an Error.
    void load_into(Database& database, const TableName& table) const;

private:
    Path file_;
    Strings comments_;
    Fields fields_;
    Strings rows_;
};

}  // namespace velmar::install
