#pragma once

#include "core/progress.h"
#include "core/workspace.h"
#include "platform/mysql.h"
#include "platform/sql.h"

namespace velmar::datacentre {

/// Streams the rows of a server's result into an open table, column by position and as text: a null is empty, a date
/// yyyymmdd, a date-time yyyymmddhhmmss, a memo its first 200 characters, and each is cut to its column's width.
/// Further columns of the result are left out, and those that it lacks stay empty.
class RowSink {
public:
    /// With a `d_process`, every row gets that value in the column of that name.
    RowSink(Database& workspace, TableName table, Fields columns, Progress& progress, std::string d_process = "");

    void append(MysqlStatement& result);
    /// Appends only the rows whose key the table does not hold yet.
    void append_missing(MysqlStatement& result, const Strings& key);

private:
    using Cells = std::vector<std::string_view>;

    void append_wanted(MysqlStatement& result, const std::function<bool(const Cells&)>& is_wanted);
    Statement prepare_insert();

    Database& workspace_;
    TableName table_;
    Fields columns_;
    Progress& progress_;
    std::string d_process_;
    std::int64_t rows_read_ = 0;
};

/// The rows of a server's table whose unit and `key` occur in a `referring` table, but not among the `held` rows.
struct WantedRows {
    std::string table;
    Strings key;
    std::vector<TableName> referring;
    Selection held;
};

/// Asks for thousands of keys in one statement, and hands over each statement's result.
void fetch_wanted_rows(MysqlConnection& centre, Database& workspace, const WantedRows& wanted,
                       const std::function<void(MysqlStatement&)>& take);

/// Fetches the persons to whom rows of the `referring` tables belong, and whom `persons` lacks, into its sink.
void fetch_missing_persons(MysqlConnection& centre, Database& workspace, const std::vector<TableName>& referring,
                           const TableName& persons, RowSink& sink);

}  // namespace velmar::datacentre
