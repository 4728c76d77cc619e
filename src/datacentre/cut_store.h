#pragma once

#include "core/zetudf/dates.h"
#include "datacentre/table_list.h"

namespace velmar::datacentre {

/// What the provincial office has exported: the logs `send_log0` (one row per package) and `send_log` (one per file),
/// and for each table the record of sent keys r_<TABLE>. They share one file, so that one transaction covers them all.
class CutStore {
public:
    /// That of the configured unit; it is made when it is missing.
    explicit CutStore(Context& context);

    /// A condition that holds for the rows of `rows` whose key was never sent. None when nothing of the table was.
    std::optional<std::string> never_sent(const ListedTable& table, const TableName& rows) const;

    // Call these inside one Transaction, made after this object.

    struct LoggedFile {
        std::string tabname;
        std::int64_t rec_all = 0;
    };
    void log(std::string_view package, const Period& period, const std::vector<LoggedFile>& files);
    void record_keys(const ListedTable& table, const Selection& rows);

private:
    Context& context_;
    StoredTables store_;
};

/// The exports so far, for a grid: recid, sent, period, num_file, num_rec and filename.
Selection open_history(Context& context);
/// Puts the counts of an export of that history into the table list's `rec_all`.
void show_counts_of_export(Database& workspace, std::int64_t recid);

}  // namespace velmar::datacentre
