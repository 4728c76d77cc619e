#pragma once

#include "core/workspace.h"

// A list of a working table's rows shows, before their own columns, who and which visit they belong to:
// hn_pt, name_pt, cid_pt and, for a dated table, date_visit. What is not found stays blank.
namespace velmar {

/// Which tables get `date_visit`, by their row in the table list.
enum class Dated {
    by_date_serv,
    /// But not the prevention files, whose `ftype` is PP.
    by_date_serv_outside_pp,
    /// By date_serv, datetime_admit or datetime_serv. In-patient tables then show the day of their admission.
    by_any_service_date
};

/// The points in which the row lists of the check screens differ.
struct RowListForm {
    /// The fields by which a row finds its PERSON row, and its SERVICE row.
    Strings person_key{"hospcode", "pid"};
    Strings visit_key{"seq"};
    Dated dated = Dated::by_date_serv;
    /// An empty column for the clerk's notes.
    bool errCodeN = false;
    /// A dated table's own date field once more, under a name that all layouts share.
    bool date_service = false;
    /// A PROVIDER row shows its own name, a HOME row its house and its head.
    bool names_providers_and_homes = false;
};

/// The display columns of a table as a select list that ends in a comma. The look-ups name the row by its table.
std::string display_columns(Database& workspace, const std::string& table, const TableName& table_list,
                            const RowListForm& form);
/// The types and widths of those columns.
Fields display_fields();

/// The table's date field; empty when it is not dated.
std::string date_field_of(Database& workspace, const std::string& table, const TableName& table_list, Dated dated);

}  // namespace velmar
