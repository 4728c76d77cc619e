#include <algorithm>

#include <fmt/format.h>
#include <mysqld_error.h>

#include "platform/mysql.h"
#include "platform/mysql_internal.h"
#include "platform/system.h"

namespace velmar {
namespace {

constexpr const char* thai_character_set = "tis620";

void set_option(MYSQL* handle, mysql_option option, std::int64_t number) {
    const auto value = static_cast<unsigned>(number);
    mysql_options(handle, option, &value);
}

/// In the protocol the server names the file that it wants, and the library's own handler would send any.
void serve_only(MYSQL* handle, std::FILE** offered) {
    const auto open = [](void** stream, const char* /*asked for*/, void* offer) {
        *stream = *static_cast<std::FILE**>(offer);
        return *stream == nullptr ? 1 : 0;
    };
    const auto read = [](void* stream, char* block, unsigned size) {
        auto* file = static_cast<std::FILE*>(stream);
        const std::size_t count = std::fread(block, 1, size, file);
        return std::ferror(file) != 0 ? -1 : static_cast<int>(count);
    };
    const auto explain = [](void*, char* text, unsigned size) -> int {
        std::snprintf(text, size, "LOAD DATA LOCAL");
        return CR_UNKNOWN_ERROR;
    };
    const auto close = [](void*) {};
    set_option(handle, MYSQL_OPT_LOCAL_INFILE, 1);
    mysql_set_local_infile_handler(handle, open, read, close, explain, offered);
}

std::string connect_failure(unsigned code, const MysqlSettings& settings) {
    const std::string server = fmt::format("{}:{}", settings.host, settings.port);
    switch (code) {
    case ER_ACCESS_DENIED_ERROR:
    case ER_ACCESS_DENIED_NO_PASSWORD_ERROR: return platform_texts::mysql_login_refused(server);
    case ER_DBACCESS_DENIED_ERROR:
    case ER_BAD_DB_ERROR: return platform_texts::mysql_no_database(server, settings.database);
    default: return platform_texts::mysql_cannot_connect(server, code);
    }
}

void append_load_text(std::string& bytes, std::string_view text) {
    for (const char c : to_thai_code_page(text)) {
        switch (c) {
        case '\0': bytes += "\\0"; break;
        case '\n': bytes += "\\n"; break;
        case '\r': bytes += "\\r"; break;
        case '\\':
        case '|': bytes += {'\\', c}; break;
        default: bytes += c;
        }
    }
}

bool means_lost_connection(unsigned code) {
    return code == CR_SERVER_GONE_ERROR || code == CR_SERVER_LOST || code == CR_SERVER_LOST_EXTENDED;
}

}  // namespace

bool MysqlError::lost_connection() const {
    return means_lost_connection(code_);
}

bool MysqlError::no_such_table() const {
    return code_ == ER_NO_SUCH_TABLE;
}

void mysql_internal::fail(unsigned code, const char* detail) {
    throw MysqlError(code, means_lost_connection(code)
                               ? platform_texts::mysql_connection_lost
                               : platform_texts::mysql_statement_failed(code, from_thai_code_page(detail)));
}

std::string mysql_name(std::string_view name) {
    return "`" + replace_all(name, "`", "``") + "`";
}

std::string mysql_names(const Strings& names) {
    Strings quoted(names.size());
    std::ranges::transform(names, quoted.begin(), mysql_name);
    return join(quoted, ", ");
}

void append_load_line(std::string& bytes, const Values& row) {
    for (const Value& value : row) {
        if (&value != row.data()) {
            bytes += '|';
        }
        if (value.is_null()) {
            bytes += "\\N";
        } else {
            append_load_text(bytes, value.text());
        }
    }
    bytes += "\r\n";
}

MysqlConnection::MysqlConnection(const MysqlSettings& settings)
    : handle_(mysql_init(nullptr), [](MYSQL* handle) { mysql_close(handle); }) {
    connect(settings);
    if (is_blank(settings.first_statement)) {
        return;
    }
    execute(settings.first_statement);
    // We send single bytes whatever that statement has chosen, and UTF-8 tables are converted by the server.
    if (value("SELECT @@character_set_client").text().starts_with("utf8")) {
        execute(fmt::format("SET NAMES {}", thai_character_set));
    }
}

MysqlConnection::~MysqlConnection() = default;

void MysqlConnection::connect(const MysqlSettings& settings) {
    MYSQL* handle = handle_.get();
    // Otherwise "localhost" would mean a socket file, whatever the port.
    set_option(handle, MYSQL_OPT_PROTOCOL, MYSQL_PROTOCOL_TCP);
    set_option(handle, MYSQL_OPT_CONNECT_TIMEOUT, settings.connect_limit.count());
    set_option(handle, MYSQL_OPT_READ_TIMEOUT, settings.answer_limit.count());
    set_option(handle, MYSQL_OPT_WRITE_TIMEOUT, settings.answer_limit.count());
    mysql_options(handle, MYSQL_SET_CHARSET_NAME, thai_character_set);
    serve_only(handle, &load_stream_);
    const std::string database = to_thai_code_page(settings.database);
    if (mysql_real_connect(handle, settings.host.empty() ? "localhost" : settings.host.c_str(),
                           to_thai_code_page(settings.user).c_str(), to_thai_code_page(settings.password).c_str(),
                           database.empty() ? nullptr : database.c_str(), settings.port, nullptr,
                           CLIENT_FOUND_ROWS) == nullptr) {
        throw Error(connect_failure(mysql_errno(handle), settings));
    }
    // A server may be set to ignore the character set that a client asks for at login.
    execute(fmt::format("SET NAMES {}", thai_character_set));
}

MysqlStatement MysqlConnection::prepare(std::string_view sql) {
    return {handle_.get(), sql};
}

MysqlStatement MysqlConnection::query(std::string_view sql, const Values& parameters) {
    MysqlStatement statement = prepare(sql);
    statement.run(parameters);
    return statement;
}

std::int64_t MysqlConnection::execute(std::string_view sql, const Values& parameters) {
    if (!parameters.empty()) {
        return prepare(sql).run(parameters);
    }
    // Sent as it is, because LOCK TABLES, LOAD DATA and their like cannot be prepared on every server.
    MYSQL* handle = handle_.get();
    const std::string bytes = to_thai_code_page(sql);
    if (mysql_real_query(handle, bytes.data(), bytes.size()) == 0) {
        mysql_free_result(mysql_store_result(handle));
    }
    if (mysql_errno(handle) != 0) {
        mysql_internal::fail(mysql_errno(handle), mysql_error(handle));
    }
    return static_cast<std::int64_t>(mysql_affected_rows(handle));
}

Rows MysqlConnection::rows(std::string_view sql, const Values& parameters) {
    MysqlStatement statement = query(sql, parameters);
    const auto names = std::make_shared<const Strings>(names_of(statement.fields()));
    Rows result;
    while (statement.next()) {
        result.emplace_back(names, statement.values());
    }
    return result;
}

std::optional<Row> MysqlConnection::first_row(std::string_view sql, const Values& parameters) {
    MysqlStatement statement = query(sql, parameters);
    if (!statement.next()) {
        return std::nullopt;
    }
    return Row(std::make_shared<const Strings>(names_of(statement.fields())), statement.values());
}

Value MysqlConnection::value(std::string_view sql, const Values& parameters) {
    MysqlStatement statement = query(sql, parameters);
    return statement.next() ? statement.value(0) : Value();
}

MysqlLoad MysqlConnection::load_file(const Path& file, std::string_view table, const Strings& columns) {
    const auto withdraw = [this](std::FILE* stream) {
        load_stream_ = nullptr;
        std::fclose(stream);
    };
    const std::unique_ptr<std::FILE, decltype(withdraw)> stream(open_stream(file, FileMode::read), withdraw);
    if (!stream) {
        throw Error(platform_texts::cannot_read(file));
    }
    load_stream_ = stream.get();
    // In hexadecimal the backslash, CR and LF mean the same in every SQL mode.
    const std::int64_t count = execute(fmt::format(R"(
        LOAD DATA LOCAL INFILE 'rows' INTO TABLE {} CHARACTER SET {}
        FIELDS TERMINATED BY '|' ESCAPED BY 0x5C LINES TERMINATED BY 0x0D0A ({}))",
                                                   mysql_name(table), thai_character_set, mysql_names(columns)));
    return {count, static_cast<int>(mysql_warning_count(handle_.get()))};
}

MysqlTransaction::MysqlTransaction(MysqlConnection& connection) : connection_(connection) {
    connection_.execute("START TRANSACTION");
}

MysqlTransaction::~MysqlTransaction() {
    try {
        if (open_) {
            connection_.execute("ROLLBACK");
        }
    } catch (const Error&) {
        // The connection is gone, and with it the server has undone the transaction.
    }
}

void MysqlTransaction::commit() {
    connection_.execute("COMMIT");
    open_ = false;
}

}  // namespace velmar
