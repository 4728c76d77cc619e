/*
 * Opens SQLite connections and runs SQL on them, within nested savepoints where several statements
 * belong together. Opening or attaching a file first clears up after a killed writer, then hands
 * SQLite a URI for it. Queries are compiled by prepare, then bound, stepped and copied into rows
 * or values. Each connection is registered for its thread when configured and forgotten when its
 * Database goes, so that failures can be traced to their owner.
 */
#include <SQLiteCpp/Database.h>
#include <fmt/format.h>

#include "platform/sql.h"
#include "platform/sql_internal.h"
#include "platform/system.h"
#include "platform/texts.h"

namespace velmar {
namespace {

constexpr int wait_for_other_program_ms = 1500;

// Encodes only the characters that would change how SQLite reads the URI: a#1.db becomes a%231.db,
// where a bare # would end the name. A path such as C:/data needs the third slash, or the drive
// would be read as a host.
std::string file_uri(const Path& file, Access access) {
    const std::u8string path = std::filesystem::absolute(file).generic_u8string();
    std::string uri = path.starts_with(u8'/') ? "file://" : "file:///";
    for (const char8_t c : path) {
        uri += c == '%' || c == '?' || c == '#' ? fmt::format("%{:02X}", int{c}) : std::string(1, static_cast<char>(c));
    }
    return uri + (access == Access::read ? "?mode=ro" : "?mode=rwc");
}

std::unique_ptr<SQLite::Database> open(const std::string& name) {
    // Counting its own allocations costs SQLite a lock for each. Refused, harmlessly, after the first connection.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    try {
        // SQLITE_OPEN_URI also lets later ATTACH statements take URIs. With SQLITE_OPEN_NOMUTEX
        // SQLite does not guard the connection, so two threads must not use it or its statements
        // at once.
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
        return std::make_unique<SQLite::Database>(name, flags, wait_for_other_program_ms);
    } catch (const SQLite::Exception& failure) {
        throw Error(fmt::format("{}\n({})", platform_texts::tables_not_writable, failure.what()));
    }
}

/// Whether SQLite would undo the journal: it does so when its first byte is not zero. A writer writes the journal's
/// head only when the journal is whole, before it changes the file.
bool is_hot(const Path& journal) {
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(open_stream(journal, FileMode::read), std::fclose);
    // An empty journal gives EOF, which is negative, and a zeroed one gives 0: neither is hot. One
    // that cannot be opened counts as hot, so recover leaves it alone.
    return stream == nullptr || std::fgetc(stream.get()) > 0;
}

/// A writer that was killed leaves its journal behind. A hot one only a connection that may write can undo, at its
/// first read. One that had not yet become hot SQLite leaves as it is, however large; it is taken away while no other
/// connection writes to the file.
void recover(const Path& file) {
    const Path journal = Path(file) += "-journal";
    // Without this test, opening with mode=rwc would create a missing file.
    if (!file_exists(file) || !file_exists(journal)) {
        return;
    }
    try {
        const auto connection = open(file_uri(file, Access::write));
        connection->setBusyTimeout(0);
        // Taking the write lock also reads the file, which undoes a hot journal. If another writer
        // is active, the journal may be its own, so recovery gives up at once.
        if (connection->tryExec("BEGIN IMMEDIATE") != SQLITE_OK) {
            return;
        }
        // Looked up again, because SQLite deletes a journal it has undone. The removal must
        // precede the ROLLBACK, which gives up the lock that keeps other writers from starting a
        // journal here.
        if (file_exists(journal) && !is_hot(journal)) {
            std::error_code ignored;
            std::filesystem::remove(journal, ignored);
        }
        connection->tryExec("ROLLBACK");
    } catch (const Error&) {
        // A file that cannot be written keeps its journal; reading it is still safe.
    }
}

std::string recovered_file_uri(const Path& file, Access access) {
    recover(file);
    return file_uri(file, access);
}

void set_result(sqlite3_context* call, const Value& result) {
    if (result.is_text()) {
        const std::string text = result.text();
        sqlite3_result_text64(call, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    } else if (result.is_integer()) {
        sqlite3_result_int64(call, result.integer());
    } else if (result.is_number()) {
        sqlite3_result_double(call, result.number());
    }
}

// Exceptions must not pass through SQLite's C code, so they become the statement's error text. A
// MissingTable is also put aside, for fail to throw again with its type intact.
void call_function(sqlite3_context* call, int count, sqlite3_value** values) {
    try {
        const auto& function = *static_cast<SqlFunction*>(sqlite3_user_data(call));
        set_result(call, function(Arguments({values, static_cast<std::size_t>(count)})));
    } catch (const MissingTable& failure) {
        sql_internal::fail_as(failure);
        sqlite3_result_error(call, failure.what(), -1);
    } catch (const std::exception& failure) {
        sqlite3_result_error(call, failure.what(), -1);
    }
}

}  // namespace

Database::Database() : connection_(open(":memory:")) {
    configure();
}

Database::Database(const Path& file, Access access) : connection_(open(recovered_file_uri(file, access))) {
    configure();
}

Database::~Database() {
    sql_internal::belongs_to(connection_->getHandle(), nullptr);
}

void Database::configure() {
    sql_internal::belongs_to(connection_->getHandle(), this);
    // Patients' rows must not spill into the system's temporary folder.
    execute_script(
        "PRAGMA page_size = 16384; PRAGMA temp_store = MEMORY; PRAGMA secure_delete = OFF; PRAGMA legacy_alter_table = ON");
    sqlite3_db_config(connection_->getHandle(), SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
}

Statement Database::prepare(std::string_view sql) {
    sqlite3* connection = connection_->getHandle();
    sqlite3_stmt* handle = nullptr;
    const char* rest = nullptr;
    if (sqlite3_prepare_v2(connection, sql.data(), static_cast<int>(sql.size()), &handle, &rest) != SQLITE_OK) {
        sql_internal::fail(connection);
    }
    // Takes the handle before the checks, so that it is finalized if they throw. In "SELECT 1;
    // SELECT 2" rest stands at 9 and the search finds the S at 10, so the text is refused; a
    // trailing semicolon passes.
    Statement statement(handle);
    if (handle == nullptr || sql.find_first_not_of(" \t\r\n;", rest - sql.data()) != std::string_view::npos) {
        throw Error(fmt::format("{}\n({})", platform_texts::statement_failed, sql));
    }
    return statement;
}

std::int64_t Database::execute(std::string_view sql, const Values& parameters) {
    return prepare(sql).run(parameters);
}

void Database::execute_script(const std::string& sql) {
    if (connection_->tryExec(sql) != SQLITE_OK) {
        sql_internal::fail(connection_->getHandle());
    }
}

Rows Database::rows(std::string_view sql, const Values& parameters) {
    Statement query = prepare(sql);
    Rows rows;
    for (query.bind(parameters); query.next();) {
        rows.push_back(query.row());
    }
    return rows;
}

std::optional<Row> Database::first_row(std::string_view sql, const Values& parameters) {
    Statement query = prepare(sql);
    return query.bind(parameters).next() ? std::optional(query.row()) : std::nullopt;
}

Value Database::value(std::string_view sql, const Values& parameters) {
    Statement query = prepare(sql);
    return query.bind(parameters).next() ? query.value(0) : Value();
}

Strings Database::texts(std::string_view sql, const Values& parameters) {
    Statement query = prepare(sql);
    Strings texts;
    for (query.bind(parameters); query.next();) {
        texts.emplace_back(query.text_view(0));
    }
    return texts;
}

// Keeps one compiled statement for each distinct SQL text, so changing values belong in the
// parameters. The row is copied out before the reset, which ends the read; a statement left in
// mid-query would make a DETACH fail.
std::optional<Values> Database::look_up(std::string_view sql, const Values& parameters) {
    auto kept = look_ups_.find(sql);
    if (kept == look_ups_.end()) {
        kept = look_ups_.emplace(sql, prepare(sql)).first;
    }
    Statement& query = kept->second;
    std::optional<Values> row = query.bind(parameters).next() ? std::optional(query.values()) : std::nullopt;
    query.reset();
    return row;
}

void Database::attach(const Path& file, const std::string& schema, Access access) {
    execute("ATTACH ? AS ?", {recovered_file_uri(file, access), schema});
    // Room for a large store's indexes, in KiB; only the pages that are used take memory.
    execute(fmt::format("PRAGMA {}.cache_size = -32768", quote_name(schema)));
}

void Database::detach(const std::string& schema) {
    execute("DETACH ?", {schema});
}

// SQLite owns the heap copy and calls destroy even when the registration fails, so nothing is
// deleted here. A pure function must give equal results for equal arguments, because SQLite may
// reuse them.
void Database::define_function(const std::string& name, int argument_count, Purity purity, SqlFunction function) {
    const int flags = SQLITE_UTF8 | (purity == Purity::pure ? SQLITE_DETERMINISTIC : 0);
    const auto destroy = [](void* owned) { delete static_cast<SqlFunction*>(owned); };
    if (sqlite3_create_function_v2(connection_->getHandle(), name.c_str(), argument_count, flags,
                                   new SqlFunction(std::move(function)), call_function, nullptr, nullptr,
                                   destroy) != SQLITE_OK) {
        sql_internal::fail(connection_->getHandle());
    }
}

Error Database::missing_table(const std::string& table) {
    return Error(fmt::format("{}\n(no such table: {})", platform_texts::table_not_open, table));
}

void Database::roll_back() noexcept {
    if (sqlite3_get_autocommit(connection_->getHandle()) == 0) {
        connection_->tryExec("ROLLBACK");
    }
    recover_files();
}

void Database::recover_files() noexcept {
    sqlite3* connection = connection_->getHandle();
    // In-memory and temporary schemas have no file name and are passed over. The count is not
    // used: the read itself makes SQLite undo a hot journal.
    for (int index = 0; const char* schema = sqlite3_db_name(connection, index); ++index) {
        const char* file = sqlite3_db_filename(connection, schema);
        if (file != nullptr && *file != '\0') {
            connection_->tryExec(fmt::format("SELECT count(*) FROM {}.sqlite_schema", quote_name(schema)));
        }
    }
}

Transaction::Transaction(Database& database) : database_(database) {
    database_.execute("SAVEPOINT work");
}

// ROLLBACK TO leaves the savepoint open, hence the RELEASE. All savepoints share one name and
// SQLite takes the innermost, so nested transactions must end in reverse order. The fallback ends
// the outer ones too.
Transaction::~Transaction() {
    if (!open_) {
        return;
    }
    try {
        database_.execute_script("ROLLBACK TO work; RELEASE work");
        database_.recover_files();
    } catch (const Error&) {
        // After a full disk SQLite has already undone everything; with a locked file the release fails.
        database_.roll_back();
    }
}

// Only the outermost release commits; an inner one hands its changes to the savepoint around it.
// If the release throws, open_ stays true and the destructor rolls back.
void Transaction::commit() {
    database_.execute("RELEASE work");
    open_ = false;
}

}  // namespace velmar
