#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/table.h"

struct st_mysql;

// MySQL and MariaDB servers. Text is UTF-8 on our side and in the Thai character set on the wire. Values reach a
// statement as parameters ("?"), names through mysql_name. Every failure is an Error, and none holds the password.
namespace velmar {

struct MysqlSettings {
    std::string host;
    int port = 3306;
    std::string user;
    std::string password;
    /// May be empty.
    std::string database;
    /// Run right after connecting, unless empty.
    std::string first_statement;
    std::chrono::seconds connect_limit{10};
    /// How long the server may stay silent. One query over a province's tables can take many minutes.
    std::chrono::seconds answer_limit{1800};
};

/// What the server or the way to it gave as a failure.
class MysqlError : public Error {
public:
    /// `code` is the server's or the client library's number of the failure.
    MysqlError(unsigned code, const std::string& text) : Error(text), code_(code) {}
    /// The connection is gone, and nothing more can be done through it.
    bool lost_connection() const;
    /// The statement names a table that the database does not hold.
    bool no_such_table() const;

private:
    unsigned code_;
};

/// The quoted name of a table or column.
std::string mysql_name(std::string_view name);
/// `a`, `b`
std::string mysql_names(const Strings& names);

/// A prepared statement, to run many times or to step through. It must not outlive its connection.
/// Rows arrive as they are stepped to, so the connection runs nothing else until the last is read or this is gone.
class MysqlStatement {
public:
    MysqlStatement(MysqlStatement&&) noexcept;
    MysqlStatement& operator=(MysqlStatement&&) noexcept;
    ~MysqlStatement();

    /// Gives the number of rows that it wrote or matched. The server takes our date texts for its dates; an empty
    /// date should go as null.
    std::int64_t run(const Values& parameters = {});

    /// The columns of the result of the last run. A text longer than a VARCHAR has width 0.
    const Fields& fields() const;
    bool next();

    // Cells of the row stepped to; columns count from 0.
    bool is_null(int column) const;
    /// Lasts until the next step. Empty for null and for a zero date; dates are yyyymmdd or yyyymmddhhmmss.
    std::string_view text_view(int column) const;
    Value value(int column) const;
    Values values() const;

private:
    friend class MysqlConnection;
    MysqlStatement(st_mysql* connection, std::string_view sql);

    struct State;
    std::unique_ptr<State> state_;
};

/// What a bulk load did. The server does not fail one for a value that it cuts or a row that it skips: it warns.
struct MysqlLoad {
    std::int64_t rows = 0;
    int warnings = 0;
};

/// Appends a row in the form that MysqlConnection::load_file reads, in which every character arrives unchanged.
void append_load_line(std::string& bytes, const Values& row);

class MysqlConnection {
public:
    explicit MysqlConnection(const MysqlSettings& settings);
    ~MysqlConnection();
    MysqlConnection(const MysqlConnection&) = delete;
    MysqlConnection& operator=(const MysqlConnection&) = delete;

    MysqlStatement prepare(std::string_view sql);
    /// Prepared and run: step through it with `next`.
    MysqlStatement query(std::string_view sql, const Values& parameters = {});
    /// Exactly one statement. Gives the number of rows that it wrote or matched.
    std::int64_t execute(std::string_view sql, const Values& parameters = {});
    Rows rows(std::string_view sql, const Values& parameters = {});
    std::optional<Row> first_row(std::string_view sql, const Values& parameters = {});
    /// The first cell of the result; null when it has no row.
    Value value(std::string_view sql, const Values& parameters = {});

    /// LOAD DATA LOCAL of lines made by append_load_line. Whatever the server asks for, it gets only this file.
    MysqlLoad load_file(const Path& file, std::string_view table, const Strings& columns);

private:
    void connect(const MysqlSettings& settings);

    /// The file on offer to the server; null outside load_file.
    std::FILE* load_stream_ = nullptr;
    std::unique_ptr<st_mysql, void (*)(st_mysql*)> handle_;
};

/// Undone unless `commit` is reached, as far as the server's tables can roll back. These do not nest.
class MysqlTransaction {
public:
    explicit MysqlTransaction(MysqlConnection& connection);
    ~MysqlTransaction();
    MysqlTransaction(const MysqlTransaction&) = delete;
    MysqlTransaction& operator=(const MysqlTransaction&) = delete;

    void commit();

private:
    MysqlConnection& connection_;
    bool open_ = true;
};

}  // namespace velmar
