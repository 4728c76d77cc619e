#pragma once

#include <string>

#include <sqlite3.h>

#include "platform/sql.h"
#include "platform/table.h"

// Shared by the files that implement sql.h.
namespace velmar::sql_internal {

/// Throws the connection's last failure as an Error.
[[noreturn]] void fail(sqlite3* connection);
/// A function that a statement calls names a table that is not open: the statement fails with that, as it stands.
void fail_as(const MissingTable& failure);
/// Which Database a connection of this thread belongs to, so that a statement that finds a table gone when it runs,
/// after it was prepared, is told as one that named it when prepared. Null forgets it.
void belongs_to(sqlite3* connection, Database* database);

/// The column type under which a field's type and width are kept in the table store, and the way back.
std::string declared_type(const Field& field);
Field field_of(std::string name, const char* declared_type);

Value value_of(sqlite3_value* value);

}  // namespace velmar::sql_internal
