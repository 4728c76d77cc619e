#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>

#include <fmt/core.h>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/table.h"

struct sqlite3_stmt;
struct sqlite3_value;
namespace SQLite {
class Database;
}

// The table store. Values reach a statement as parameters, names through quote_name or TableName.
namespace velmar {

std::string quote_name(std::string_view name);
/// `a`, `b` - or, with an alias, t.`a`, t.`b`.
std::string quote_names(const Strings& names, std::string_view alias = {});
/// "a.`x` = b.`x` AND a.`y` = b.`y`": two rows agree in a key.
std::string equal_in(const Strings& names, std::string_view alias_a, std::string_view alias_b);
/// "?, ?, ?"
std::string placeholders(std::size_t count);

/// A table of the connection's own, or of an attached file. fmt::format writes it quoted.
struct TableName {
    TableName() = default;
    TableName(std::string table, std::string file_schema = "main")
        : name(std::move(table)), schema(std::move(file_schema)) {}
    TableName(std::string_view table) : name(table) {}
    TableName(const char* table) : name(table) {}

    std::string sql() const { return quote_name(schema) + "." + quote_name(name); }

    std::string name;
    std::string schema = "main";
};

/// A prepared statement, to run many times or to step through.
class Statement {
public:
    /// Starts again with these values for the markers, in order.
    Statement& bind(const Values& parameters);
    /// Binds marker `position` (from 0) without a copy: the text must live until the statement has run.
    void bind_view(int position, std::string_view text);
    /// Runs with what is bound and gives the number of rows changed.
    std::int64_t run();
    std::int64_t run(const Values& parameters) { return bind(parameters).run(); }

    /// Steps to the next row of the result.
    bool next();
    /// Ends a result that has not been read to its end, which would keep its tables locked.
    void reset();
    /// The result's columns, with type and width where they come straight from a table.
    Fields fields() const;
    /// The names of the markers, without their ":", "@" or "$"; empty for a "?".
    Strings parameter_names() const;
    bool only_reads() const;

    // Cells of the row stepped to; columns count from 0. A view lasts until the next step.
    std::string_view text_view(int column) const;
    Value value(int column) const;
    Values values() const;
    Row row() const;

private:
    friend class Database;
    explicit Statement(sqlite3_stmt* handle);

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> handle_;
    mutable std::shared_ptr<const Strings> names_;
};

/// The arguments of a call from SQL to a function of ours.
class Arguments {
public:
    explicit Arguments(std::span<sqlite3_value*> values) : values_(values) {}
    std::size_t size() const { return values_.size(); }
    /// Empty for null.
    std::string_view text(std::size_t position) const;
    Value value(std::size_t position) const;

private:
    std::span<sqlite3_value*> values_;
};
using SqlFunction = std::function<Value(const Arguments&)>;

/// `pure` promises the same result for the same arguments, so that a call with constants is made only once.
enum class Purity { pure, reads_state };

enum class Access {
    read,
    /// Makes the file when it is missing.
    write
};

/// A statement names a table that is not open. Its text is that of `Database::missing_table`.
class MissingTable : public Error {
public:
    MissingTable(std::string table, const Error& told) : Error(told.what(), told.title()), table_(std::move(table)) {}

    /// As the statement names it, without a schema.
    const std::string& table() const { return table_; }

private:
    std::string table_;
};

/// One connection. Names of tables and columns are matched without regard to letter case.
class Database {
public:
    /// In memory.
    Database();
    Database(const Path& file, Access access);
    virtual ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// Exactly one statement.
    Statement prepare(std::string_view sql);
    /// Gives the number of rows changed.
    std::int64_t execute(std::string_view sql, const Values& parameters = {});
    /// Several statements without parameters, separated by ";".
    void execute_script(const std::string& sql);
    Rows rows(std::string_view sql, const Values& parameters = {});
    std::optional<Row> first_row(std::string_view sql, const Values& parameters = {});
    /// The first cell of the result; null when it has no row.
    Value value(std::string_view sql, const Values& parameters = {});
    /// The first column of the result.
    Strings texts(std::string_view sql, const Values& parameters = {});

    /// As first_row, for a look-up that is made once per row of another table: its statement is prepared only once.
    /// It may be called from within a function that a running statement calls.
    std::optional<Values> look_up(std::string_view sql, const Values& parameters);

    bool has_table(const TableName& table);
    Strings tables(std::string_view schema = "main");
    Fields fields(const TableName& table);
    bool has_field(const TableName& table, std::string_view field);
    std::int64_t count(const TableName& table, std::string_view condition = "1", const Values& parameters = {});

    // Each of the next three replaces a table of that name.

    /// A column that is given no value holds empty text or 0, never null.
    void create_table(const TableName& table, const Fields& fields);
    /// The query's result as a table, in the query's order; the query may read the table that it replaces.
    /// Columns that come straight from a table keep their type and width; `computed` states those of others.
    void select_into(const TableName& table, std::string_view query, const Values& parameters = {},
                     const Fields& computed = {});
    /// Columns, rows and indexes.
    void copy_table(const TableName& from, const TableName& to);

    /// Does nothing when there is no such table.
    void drop_table(const TableName& table);
    void rename_table(const TableName& table, const std::string& new_name);
    /// Does nothing when the table has an index on just these fields.
    void create_index(const TableName& table, const Strings& fields);
    /// The same for an index that holds each key once, on a table that has none on these fields. False, and nothing
    /// made, where two rows share a key; a row with an empty (NULL) field shares it with none.
    bool create_unique_index(const TableName& table, const Strings& fields);
    /// An INSERT with one marker for each of the named fields.
    Statement prepare_insert(const TableName& table, const Strings& fields);
    void insert(const TableName& table, const Strings& fields, const Values& values);
    /// Appends the rows of `from` that meet the condition, in their order, matching columns by name.
    std::int64_t append(const TableName& to, const TableName& from, std::string_view condition = "1",
                        const Values& parameters = {});

    void attach(const Path& file, const std::string& schema, Access access);
    void detach(const std::string& schema);

    /// Offers a function to every statement of this connection; `argument_count` -1 takes any number.
    void define_function(const std::string& name, int argument_count, Purity purity, SqlFunction function);

    /// Undoes an open transaction, if there is one.
    void roll_back() noexcept;

    /// What the user is told when a statement names a table that is not open.
    virtual Error missing_table(const std::string& table);

protected:
    /// Called when a table has been dropped or replaced.
    virtual void table_gone(const TableName& /*table*/) {}

private:
    friend class Transaction;

    void configure();
    std::vector<Strings> indexes(const TableName& table);
    /// A name for a new index of the table on `key`.
    std::string new_index_name(const TableName& table, const std::string& key);
    /// A write that fails for want of room while its pages spill to a file may leave the file grown and its journal
    /// beside it until the next read. Reading each file at once undoes that and gives the room back.
    void recover_files() noexcept;

    std::unique_ptr<SQLite::Database> connection_;
    /// After the connection, which cannot close before its statements.
    std::map<std::string, Statement, std::less<>> look_ups_;
};

/// All or nothing: what was done since its start is undone unless `commit` is reached. Transactions nest.
class Transaction {
public:
    explicit Transaction(Database& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& database_;
    bool open_ = true;
};

}  // namespace velmar

template <>
struct fmt::formatter<velmar::TableName> {
    constexpr auto parse(format_parse_context& context) { return context.begin(); }
    auto format(const velmar::TableName& table, format_context& context) const {
        return fmt::format_to(context.out(), "{}", table.sql());
    }
};
