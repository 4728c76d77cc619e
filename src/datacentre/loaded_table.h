#pragma once

#include "core/workspace.h"
#include "platform/mysql.h"

namespace velmar::datacentre {

/// A temporary table on the server, filled by a bulk load. Only its own connection sees it, so that two saves never
/// meet in one. It goes away with this object.
class LoadedTable {
public:
    /// `definition` is what follows the name in CREATE TABLE.
    LoadedTable(MysqlConnection& centre, std::string name, std::string_view definition);
    ~LoadedTable();
    LoadedTable(const LoadedTable&) = delete;
    LoadedTable& operator=(const LoadedTable&) = delete;

    /// Sends these columns of the rows through a load file, which is deleted again. Of rows with one primary key the
    /// first is kept; a value that the server cannot store as it is, is an Error.
    void load(Database& workspace, const Selection& rows, const Strings& columns, std::string_view file_name);

    /// Quoted.
    std::string name() const { return mysql_name(name_); }

private:
    MysqlConnection& centre_;
    std::string name_;
};

}  // namespace velmar::datacentre
