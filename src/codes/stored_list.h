#pragma once

#include "core/context.h"

namespace velmar::codes {

/// A table that is reached in its file instead of being copied, because it is large or about to change.
class StoredList {
public:
    /// A missing table is told to the user, as by opf. Statements that name it then fail.
    StoredList(Context& context, std::string_view name, Folder folder, Access access);

    bool exists() const { return file_.has_value(); }
    const TableName& table() const { return table_; }
    /// Only when the table exists.
    const StoredTables& file() const { return file_.value(); }

private:
    std::optional<StoredTables> file_;
    TableName table_;
};

/// The value as a field holds it: a text cut to the width and without trailing blanks, a number rounded.
Value fitted(const Field& field, const Value& value);

}  // namespace velmar::codes
