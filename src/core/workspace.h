#pragma once

#include <list>
#include <map>
#include <memory>
#include <optional>

#include "platform/sql.h"

namespace velmar {

class Workspace;

/// A file of stored tables, reachable from the workspace's statements for as long as this object or a copy lives.
/// Make it before the Transaction that writes to it.
class StoredTables {
public:
    /// With Access::write, the file and its folders are made when they are missing.
    StoredTables(Workspace& workspace, const Path& file, Access access);
    ~StoredTables();
    StoredTables(const StoredTables&) = default;
    StoredTables& operator=(const StoredTables&) = delete;

    /// The table in the file itself, whatever is open in memory under the same name.
    TableName table(std::string_view name) const;
    bool has(std::string_view name) const;

private:
    friend class Workspace;
    struct Attachment {
        Path file;
        std::string schema;
        Access access;
    };

    Workspace& workspace_;
    std::shared_ptr<Attachment> attachment_;
};

/// Some rows of an open table, for a grid or a printed list.
struct Selection {
    TableName table;
    std::string condition = "1";
    Values parameters;
    /// The fields to sort by; empty for table order.
    Strings order;
    /// A select list without parameters. A grid computes it only for the rows in view.
    std::string columns = "*";

    /// The query for the rows, with other columns if any are given; it takes `parameters`.
    std::string query(std::string_view other_columns = {}) const;
};

/// The set of open tables, which all screens share. They lie in memory, and `rowid` is the record number.
class Workspace : public Database {
public:
    Workspace() = default;
    ~Workspace() override;

    /// Closes every table in memory, and the unit store.
    void close_all();

    /// Opens a unit's store in place of the one opened before. It stays open until `close_all`, and statements
    /// may name its tables plainly: s_person.
    const StoredTables& open_store(const Path& file, Access access);
    void close_store();
    /// Whether a statement finds a table of this name: in memory or in the unit store.
    bool is_open(std::string_view table);

    /// Why a working table is missing, for the message of a statement that names it, until `close_all`. `file` is
    /// the name that the user knows it by.
    void note_missing(const std::string& file, std::string why);

    using Watcher = std::function<void(const TableName&)>;
    /// Tells `watcher` of each table that is closed or replaced, for as long as the result is kept.
    [[nodiscard]] std::shared_ptr<Watcher> watch(Watcher watcher);

private:
    friend class StoredTables;
    using Attachment = StoredTables::Attachment;

    void table_gone(const TableName& table) override;
    /// The system's message for a missing table, with the reason that an import gave for it.
    Error missing_table(const std::string& table) override;
    std::shared_ptr<Attachment> attachment_of(const Path& file, Access access);
    void detach_unused() noexcept;

    std::list<std::shared_ptr<Attachment>> attachments_;
    int attachments_made_ = 0;
    std::optional<StoredTables> store_;
    std::vector<std::weak_ptr<Watcher>> watchers_;
    struct Missing {
        std::string file;
        std::string why;
    };
    /// By the table's name in lower case.
    std::map<std::string, Missing, std::less<>> missing_;
};

}  // namespace velmar
