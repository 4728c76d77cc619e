#pragma once

#include <optional>

#include "checking/row_lists.h"
#include "checking/rules.h"

// What a check screen lists after a run: the failing rules of a table, their rows, and the records related to a row.
namespace velmar {

/// How one check screen lists, exports and prints its errors.
struct ErrorStyle {
    RuleSet rules;
    /// The open table list, for `date_n` and `ftype`.
    std::string table_list;

    RowListForm grid;
    /// The buttons "ส่งเป็น Excel" and "ส่งเป็น DBF".
    RowListForm plain_export;
    /// The button "Excel".
    RowListForm noted_export;
    RowListForm print;

    /// SERVICE and DENTAL are printed with a layout of their own.
    bool has_visit_layout = true;
    /// The records related to a row that fails a key rule are the rows with its key.
    bool relates_duplicates = true;
    /// Whether a row whose only code is CIDCHK counts as passed, as the rule's caption and fix say; where it does not,
    /// they are shown without saying so.
    bool pardons_cidchk = true;
};

/// A row of a screen's list of tables.
struct CheckedTable {
    /// In lower case.
    std::string name;
    std::string description;
};
/// Of a row with `tabname` and `descript`.
CheckedTable checked_table_of(const Row& row);

/// Builds `tmp_flow` and gives its rules that have failing rows: errcode, caption, num, howedit, tab_link,
/// tab_lnper and cscript.
Selection failing_rules(Workspace& workspace, const ErrorStyle& style, const std::string& table);
/// What `failing_rules` gave last; nothing before that.
std::optional<Selection> listed_rules(Workspace& workspace);

// Neither copies a row: a grid looks up the display columns of just the rows that it shows.
Selection failing_rows(Workspace& workspace, const ErrorStyle& style, const std::string& table, std::string_view code);
Selection passed_rows(Workspace& workspace, const ErrorStyle& style, const std::string& table);

// These build `x_error` from a row of `tmp_flow` and the selected row, if any. False when there is nothing to show.

/// The result of the rule's `tab_link`, whose named parameters are fields of the row.
bool build_linked_records(Workspace& workspace, const Row& rule, const std::optional<Row>& row);
/// The row's duplicates or else the linked records.
bool build_related_records(Workspace& workspace, const ErrorStyle& style, const std::string& table, const Row& rule,
                           const std::optional<Row>& row);

}  // namespace velmar
