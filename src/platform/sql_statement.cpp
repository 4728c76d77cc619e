/*
 * Binds, steps and reads compiled statements, and turns SQLite's error codes into exceptions with
 * a text for the user. Values cross to and from SQLite through bind_value and value_of, and column
 * types through declared_type and field_of. A failure raised inside an SQL function is kept for
 * its thread until the statement that called it fails, so that fail can throw the original. Small
 * helpers build quoted names and lists for SQL text.
 */
#include <map>
#include <optional>
#include <utility>

#include <fmt/format.h>

#include "platform/sql.h"
#include "platform/sql_internal.h"
#include "platform/texts.h"

namespace velmar {
namespace {

// The low byte is the primary code: the extended code 778 (0x30A) gives 10, SQLITE_IOERR. SQLite
// reports a missing table only as a general error, so there the message decides.
const std::string& explanation(int code, std::string_view detail) {
    switch (code & 0xFF) {
    case SQLITE_BUSY: return platform_texts::tables_in_use;
    case SQLITE_FULL: return platform_texts::disk_full;
    case SQLITE_IOERR: return platform_texts::disk_failure;
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN: return platform_texts::tables_not_writable;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return platform_texts::tables_damaged;
    default:
        return detail.starts_with("no such table") ? platform_texts::table_not_open : platform_texts::statement_failed;
    }
}

// The text must be fetched before the byte count, because fetching may convert the value and
// change its length. The view points into SQLite's memory and ends with the next step or reset.
std::string_view text_of(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text == nullptr ? std::string_view("") : std::string_view(text, sqlite3_value_bytes(value));
}

int bind_value(sqlite3_stmt* statement, int marker, const Value& value) {
    if (value.is_null()) {
        return sqlite3_bind_null(statement, marker);
    }
    if (value.is_integer()) {
        return sqlite3_bind_int64(statement, marker, value.integer());
    }
    if (value.is_number()) {
        return sqlite3_bind_double(statement, marker, value.number());
    }
    const std::string text = value.text();
    return sqlite3_bind_text64(statement, marker, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

}  // namespace

namespace sql_internal {

namespace {

/// Of the function that failed last on this thread, until its statement fails with it.
thread_local std::optional<MissingTable> function_failure;

// Holds plain pointers, one set for each thread, so no lock is needed. A Database must remove its
// entry before its handle is freed, since a later connection may get the same address.
thread_local std::map<sqlite3*, Database*> databases;

/// The table that a failure says is missing.
std::optional<std::string> missing_table_in(std::string_view detail) {
    constexpr std::string_view missing = "no such table: ";
    if (!detail.starts_with(missing)) {
        return std::nullopt;
    }
    detail.remove_prefix(missing.size());
    // Cuts off the schema: "no such table: store.visits" gives "visits".
    return std::string(detail.substr(detail.find('.') == std::string_view::npos ? 0 : detail.find('.') + 1));
}

}  // namespace

void fail_as(const MissingTable& failure) {
    function_failure = failure;
}

void belongs_to(sqlite3* connection, Database* database) {
    if (database == nullptr) {
        databases.erase(connection);
    } else {
        databases[connection] = database;
    }
}

// The message is copied first, since later calls on the connection can replace it. The stored
// function failure is taken out whether it matches or not, so it cannot be blamed on a later
// statement. A table that SQLite itself reports missing is explained by the owning Database;
// everything else becomes a plain Error.
void fail(sqlite3* connection) {
    const std::string detail = sqlite3_errmsg(connection);
    if (function_failure) {
        const MissingTable failure = *std::exchange(function_failure, std::nullopt);
        if (detail == failure.what()) {
            throw failure;
        }
    }
    if (const std::optional<std::string> table = missing_table_in(detail)) {
        const auto owner = databases.find(connection);
        if (owner != databases.end()) {
            throw MissingTable(*table, owner->second->missing_table(*table));
        }
    }
    throw Error(fmt::format("{}\n({})", explanation(sqlite3_errcode(connection), detail), detail));
}

// SQLite takes a column's affinity from these names: all with TEXT in them hold text, so "20240131" stays a text.
std::string declared_type(const Field& field) {
    switch (field.type) {
    case FieldType::text: return field.width > 0 ? fmt::format("TEXT({})", field.width) : "TEXT";
    case FieldType::number: return fmt::format("NUMERIC({},{})", field.width, field.decimals);
    case FieldType::date: return "DATE_TEXT";
    case FieldType::date_time: return "DATETIME_TEXT";
    case FieldType::any: break;
    }
    return "";
}

Field field_of(std::string name, const char* declared_type) {
    const std::string type = upper(declared_type == nullptr ? "" : declared_type);
    if (type.empty()) {
        return {std::move(name), FieldType::any};
    }
    if (type.starts_with("DATE")) {
        return {std::move(name), type.starts_with("DATETIME") ? FieldType::date_time : FieldType::date};
    }
    const std::string sizes = contains(type, "(") ? type.substr(type.find('(')) : "";
    Field field = parse_fields((contains(type, "TEXT") ? "x C" : "x N") + sizes).front();
    field.name = std::move(name);
    return field;
}

Value value_of(sqlite3_value* value) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL: return {};
    case SQLITE_INTEGER: return sqlite3_value_int64(value);
    case SQLITE_FLOAT: return sqlite3_value_double(value);
    default: return text_of(value);
    }
}

}  // namespace sql_internal

// Grave accents, because SQLite reads an unknown name in double quotes as a text instead of failing.
std::string quote_name(std::string_view name) {
    // Doubling keeps an accent inside the name from ending it: a`b becomes `a``b`.
    return "`" + replace_all(name, "`", "``") + "`";
}

std::string quote_names(const Strings& names, std::string_view alias) {
    Strings quoted;
    for (const std::string& name : names) {
        quoted.push_back(fmt::format("{}{}{}", alias, alias.empty() ? "" : ".", quote_name(name)));
    }
    return join(quoted, ", ");
}

// A NULL equals nothing in SQL, not even another NULL, so rows with one in these columns never
// match.
std::string equal_in(const Strings& names, std::string_view alias_a, std::string_view alias_b) {
    Strings tests;
    for (const std::string& name : names) {
        tests.push_back(fmt::format("{0}.{2} = {1}.{2}", alias_a, alias_b, quote_name(name)));
    }
    return join(tests, " AND ");
}

std::string placeholders(std::size_t count) {
    return join(Strings(count, "?"), ", ");
}

Statement::Statement(sqlite3_stmt* handle) : handle_(handle, sqlite3_finalize) {}

// SQLite refuses to bind to a statement that is under way, hence the reset. The reset keeps old
// bindings: markers beyond the given parameters hold their former values. Too many parameters
// throw.
Statement& Statement::bind(const Values& parameters) {
    reset();
    int marker = 0;
    for (const Value& value : parameters) {
        if (bind_value(handle_.get(), ++marker, value) != SQLITE_OK) {
            sql_internal::fail(sqlite3_db_handle(handle_.get()));
        }
    }
    return *this;
}

// SQLITE_STATIC makes no copy, so the caller's text must outlive its use by the statement. An
// empty view may have a null pointer, which would bind NULL instead of an empty text. Position 0
// is SQLite's marker 1.
void Statement::bind_view(int position, std::string_view text) {
    const char* start = text.empty() ? "" : text.data();
    if (sqlite3_bind_text64(handle_.get(), position + 1, start, text.size(), SQLITE_STATIC, SQLITE_UTF8) != SQLITE_OK) {
        sql_internal::fail(sqlite3_db_handle(handle_.get()));
    }
}

std::int64_t Statement::run() {
    while (next()) {
    }
    return sqlite3_changes64(sqlite3_db_handle(handle_.get()));
}

// The reset at the end releases the statement's locks, and the connection keeps the error for fail
// to read. Calling next again after false starts the query over.
bool Statement::next() {
    const int outcome = sqlite3_step(handle_.get());
    if (outcome == SQLITE_ROW) {
        return true;
    }
    reset();
    if (outcome != SQLITE_DONE) {
        sql_internal::fail(sqlite3_db_handle(handle_.get()));
    }
    return false;
}

void Statement::reset() {
    sqlite3_reset(handle_.get());
}

Fields Statement::fields() const {
    Fields fields;
    for (int column = 0; column < sqlite3_column_count(handle_.get()); ++column) {
        fields.push_back(sql_internal::field_of(sqlite3_column_name(handle_.get(), column),
                                                sqlite3_column_decltype(handle_.get(), column)));
    }
    return fields;
}

// Entry 0 belongs to marker 1, matching bind_view's positions. The name :day gives "day"; a bare ?
// or a numbered ?5 gives an empty text.
Strings Statement::parameter_names() const {
    Strings names;
    for (int marker = 1; marker <= sqlite3_bind_parameter_count(handle_.get()); ++marker) {
        const char* name = sqlite3_bind_parameter_name(handle_.get(), marker);
        names.emplace_back(name == nullptr || *name == '?' ? "" : name + 1);
    }
    return names;
}

bool Statement::only_reads() const {
    return sqlite3_stmt_readonly(handle_.get()) != 0;
}

std::string_view Statement::text_view(int column) const {
    return text_of(sqlite3_column_value(handle_.get(), column));
}

Value Statement::value(int column) const {
    return sql_internal::value_of(sqlite3_column_value(handle_.get(), column));
}

Values Statement::values() const {
    Values values(static_cast<std::size_t>(sqlite3_column_count(handle_.get())));
    for (int column = 0; Value & cell : values) {
        cell = value(column++);
    }
    return values;
}

// The names are built for the first row and shared by all later ones.
Row Statement::row() const {
    if (!names_) {
        names_ = std::make_shared<const Strings>(names_of(fields()));
    }
    return {names_, values()};
}

std::string_view Arguments::text(std::size_t position) const {
    return text_of(values_[position]);
}

Value Arguments::value(std::size_t position) const {
    return sql_internal::value_of(values_[position]);
}

}  // namespace velmar
