#pragma once

#include "core/context.h"
#include "platform/mysql.h"

// Statements for a MySQL database, built from a row of an open table, and the runners of `ncon` and `ncon_local`.
namespace velmar {

struct RemoteStatement {
    /// A marker is "?", and may name where its value came from: ?m.CID.
    std::string text;
    /// One for each marker, in order.
    Values parameters;
};

/// A row of an open table, with all that table's fields.
struct SourceRow {
    std::string table;
    Fields fields;
    Values values;
};
/// The row with this record number.
SourceRow source_row(Database& workspace, std::string_view table, std::int64_t record);

// Names stand bare in these statements, so one with anything but letters, digits, "_" and "." is an Error.

/// An INSERT of every field. A date of 1900 or before, and so the empty date, goes as NULL.
RemoteStatement MysqlinFull(const SourceRow& row, std::string_view target);
inline RemoteStatement sqinFull(const SourceRow& row, std::string_view target) {
    return MysqlinFull(row, target);
}
/// An INSERT of every field as trimmed text, and as null where that is empty.
RemoteStatement sqlinMy(const SourceRow& row, std::string_view target);
/// The UPDATE that Mysqlup runs: of the target's rows with the row's key.
RemoteStatement update_by_key(const SourceRow& row, std::string_view target, std::string_view key);

/// A failure is an Error.
void run_remote(MysqlConnection& connection, const RemoteStatement& statement);
/// Also keeps the result's rows as a table. After a failure an earlier table of that name is as it was.
void run_remote(MysqlConnection& connection, const RemoteStatement& statement, Database& workspace,
                std::string_view result_table);

// These throw nothing: they give 1, or -1 with the reason in the handle's `failure`.
[[nodiscard]] int sqx(Context& context, const RemoteStatement& statement, std::string_view result_table = {});
[[nodiscard]] int sqx_local(Context& context, const RemoteStatement& statement, std::string_view result_table = {});
[[nodiscard]] int Mysqlup(Context& context, const SourceRow& row, std::string_view target, std::string_view key);

}  // namespace velmar
