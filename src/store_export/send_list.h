#pragma once

#include "store_export/unit_store.h"

// The state of an export screen: the table list `cur2send2`, one gathered table p_<file> for each stored one, and what
// they were gathered for. All of it lies in the workspace, so that it lives and goes as one.
namespace velmar::store_export {

/// Closes all tables and builds `cur2send2` from the set's table list. False when that list is missing.
bool open_send_list(Context& context, Generation generation);
/// An Error when another screen has closed the list since.
void require_send_list(Workspace& workspace, Generation generation);

struct ListedTable {
    std::int64_t rowid = 0;
    /// As the table list spells it.
    std::string tabname;
    std::string date_n;
    // The rest is empty for the 21-file set.
    std::string ln_per;
    std::string keyTulk;
    bool checked_on_line = false;

    bool is(std::string_view file) const { return equals_ignoring_case(tabname, file); }
    TableName gathered() const { return "p_" + lower(tabname); }
};
ListedTable listed_table(const Row& row);
/// The rows of `cur2send2` that meet the condition, in list order.
std::vector<ListedTable> listed_tables(Workspace& workspace, std::string_view condition = "1");

/// Ticks every table that has rows, or clears every tick.
void tick_all(Workspace& workspace, bool ticked);
/// How many gathered rows of the table are still to be sent.
std::int64_t rows_to_send(Workspace& workspace, const ListedTable& table);

/// What the last gather was made for.
struct Gathering {
    std::string unit;
    ExportPeriod period;
};
void forget_gathering(Workspace& workspace);
void remember_gathering(Workspace& workspace, const Gathering& gathering);
/// An Error when nothing has been gathered.
Gathering last_gathering(Workspace& workspace);

}  // namespace velmar::store_export
