#pragma once

#include <ostream>

#include <gmock/gmock.h>

#include "platform/sql.h"

namespace velmar {

/// Lets GoogleTest show a cell.
void PrintTo(const Value& value, std::ostream* out);

}  // namespace velmar

namespace velmar::test {

/// A query's result as one text per row, with "|" between the cells.
Strings lines(Database& database, std::string_view query, const Values& parameters = {});

/// The same of a file of stored tables, as another program would find it.
Strings stored_lines(const Path& file, std::string_view query);

/// Adds rows, each written as in `lines`, to a table; `columns` names the fields they fill: "pid|name".
void add_rows(Database& database, const TableName& table, std::string_view columns, const Strings& rows);

/// The text of the Error that `action` throws; fails the test when it throws none.
std::string error_of(const std::function<void()>& action);

}  // namespace velmar::test
