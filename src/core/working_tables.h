#pragma once

#include "platform/sql.h"

// A working table holds one file of an imported set: the file's fields, then the control columns through which
// import, check, store and export pass their results to each other.
namespace velmar {

constexpr int errcode_width = 250;

/// checked, result, pro_result, errcode, d_process and sourcefile.
Fields control_columns();
/// The file's own fields: all that stands before the control columns.
Fields file_fields(Database& workspace, const TableName& table);

/// Whether numeric fields keep the decimals that their structure states.
enum class Decimals { dropped, kept };

/// Builds the empty working table `name`, in place of any open one, from an open structure table.
/// Only the table of `st_service` has the three add-on columns.
void ctmpfile(Database& workspace, std::string_view structure, std::string_view name,
              Decimals decimals = Decimals::dropped);

/// Indexes a loaded table of the 21-file set and fills in its defaults. Any other name, and any name that is not
/// in lower case, is ignored.
void create_index(Database& workspace, std::string_view table);

/// Leaves only the rows that meet the condition, numbered anew from 1. The table's indexes go.
void keep_rows(Database& workspace, const TableName& table, std::string_view condition);

/// UPDATE ... SET `assignments` on every row, for marks that need not be set all or nothing.
void set_marks(Database& workspace, const TableName& table, std::string_view assignments);

/// The fields of a table list's `ln_per` entry, such as "pid+seq".
Strings key_fields(std::string_view ln_per);

}  // namespace velmar
