#pragma once

#include "platform/dbf.h"
#include "platform/sql.h"

// Between the table store and spreadsheet or .dbf files. A query is passed with its parameters bound.
namespace velmar {

/// Gives the number of rows written. See XlsWriter.
std::int64_t write_xls(Statement& query, const Path& file, const std::string& sheet_name = "Sheet1");
/// Into a file of a set, which the set commits.
std::int64_t write_xls(Statement& query, SafeFile& file, const std::string& sheet_name = "Sheet1");

/// These run the query twice: first to measure its columns. See dbf_bytes in dbf.h.
void write_dbf(Statement& query, const Path& file);
std::string dbf_bytes(Statement& query);

/// The file's field that fills `target`, one of a table's `targets`, as append_dbf matches them; null when none does.
const Field* dbf_source_of(const Field& target, const Fields& targets, const Fields& sources);

/// Makes a table with the file's own fields, in place of any of that name, and gives the number of rows.
std::int64_t load_dbf(Database& database, const TableName& table, DbfReader& file);
/// Appends to a table, all or nothing, and gives the number of rows. Fields are matched by name, a long name also
/// by its first 10 characters; the file's other fields are ignored. Texts are cut to the table's widths.
std::int64_t append_dbf(Database& database, const TableName& table, DbfReader& file);

}  // namespace velmar
