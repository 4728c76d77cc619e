#pragma once

#include "checking/error_lists.h"

// The results of a check as files and printed lists. A cancelled dialog ends each of them without a word.
namespace velmar {

/// ReportVelmar.xls, in a folder that the user picks.
void export_summary(Context& context);
/// The whole summary, with `re_filename`.
void print_summary(Context& context, std::string_view layout);
/// err_<table>.xls for each table with failing rows, in a folder that the user picks.
void export_all_errors(Context& context);

/// The failing rules that are listed for the table.
void print_failing_rules(Context& context, const CheckedTable& table);

// These work on all failing rows of the table, whatever the rule, and build `rec_errall` of them.
// They do nothing when the table is not open.

enum class ErrorFile { plain_xls, noted_xls, dbf };
void export_failing_rows(Context& context, const ErrorStyle& style, const CheckedTable& table, ErrorFile kind);
void print_failing_rows(Context& context, const ErrorStyle& style, const CheckedTable& table);

}  // namespace velmar
