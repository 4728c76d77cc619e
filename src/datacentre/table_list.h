#pragma once

#include "datacentre/connection.h"

// The table list `cur18b` of a data-centre screen: tabname (in capitals), descript, the tick `send`, the counts
// rec_all and rec_new, the pass share pcent, date_n and ln_per.
namespace velmar::datacentre {

constexpr std::string_view table_list = "cur18b";

/// Starts afresh and lists, unticked, the tables for which the organisation has a rule. The check leaves out the
/// in-patient tables. False when the rules or the shipped list are missing.
bool open_table_list(Context& context, Purpose purpose);

struct ListedTable {
    std::string tabname;
    /// The field of the service date; empty for a table without one.
    std::string date_n;
    /// `hospcode` and the fields that tell a unit's rows apart.
    Strings key;

    /// On the server, and of the working table.
    std::string name() const { return lower(tabname); }
    bool is_person() const { return tabname == "PERSON"; }
    /// Whether its rows belong to a row of PERSON.
    bool refers_to_persons() const;
};
using ListedTables = std::vector<ListedTable>;

ListedTable listed_table(const Row& row);
/// The rows of the list that meet the condition, in its order.
ListedTables listed_tables(Database& workspace, std::string_view condition = "1");

/// Ticks every table but the in-patient ones, or clears every tick.
void tick_all_tables(Database& workspace, bool ticked);
/// A table with rows is ticked as well.
void set_counts(Database& workspace, const ListedTable& table, std::int64_t rec_all, std::int64_t rec_new);
void clear_counts(Database& workspace);

/// The fields of the table's standard file. An Error when its structure is missing.
Fields standard_fields(Context& context, const ListedTable& table);

}  // namespace velmar::datacentre
