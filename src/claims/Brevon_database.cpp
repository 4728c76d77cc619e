/*
 * Finds the claims program's settings file, reads the MySQL connection from it and opens that
 * connection in the caller's handle. The rest serves writing into that database: a ClaimLock spans
 * the writing of a claim, can_roll_back tells whether a table's engine can undo a write, and
 * staged prepares the values. The connection must outlive its ClaimLock, which keeps a reference
 * to it.
 */
#include "claims/Brevon_database.h"

#include "claims/texts.h"
#include "core/connections.h"
#include "platform/system.h"
#include "platform/thai_code_page.h"

namespace velmar::claims {
namespace {

Path settings_file(std::string_view claims_folder) {
    const std::string path = replace_all(trim(claims_folder) + R"(Config\configDB.xml)", "\\", "/");
    constexpr std::string_view drive_c = "C:/";
    Path file =
        upper(path).starts_with(drive_c) ? system_drive() / to_path(path.substr(drive_c.size())) : to_path(path);
    return file.make_preferred();
}

/// The file is not parsed: a value is whatever stands between the first opening and the first closing tag.
std::string tag_value(std::string_view text, std::string_view tag) {
    const std::string opening = fmt::format("<{}>", tag);
    const std::size_t start = text.find(opening);
    const std::size_t end = text.find(fmt::format("</{}>", tag));
    // A missing opening tag gives npos, which is greater than the position of a closing tag, so
    // this also covers it.
    if (end == std::string_view::npos || start > end) {
        return "";
    }
    return std::string(text.substr(start + opening.size(), end - start - opening.size()));
}

}  // namespace

std::optional<MysqlSettings> Brevon_settings(std::string_view bytes) {
    const std::string text = from_thai_code_page(bytes);
    if (!tag_value(text, "name").starts_with("MySql")) {
        return std::nullopt;
    }
    return MysqlSettings{.host = tag_value(text, "DataSource"),
                         .port = port_number(tag_value(text, "Port")),
                         .user = tag_value(text, "UserId"),
                         .password = tag_value(text, "Password"),
                         .database = "Brevondb",
                         .first_statement = "set names tis620"};
}

bool connect_Brevon(Context& context, std::string_view claims_folder, ConnectionHandle& handle) {
    const Path file = settings_file(claims_folder);
    if (!file_exists(file)) {
        throw Error(texts::no_Brevon_settings(file));
    }
    const std::optional<MysqlSettings> settings = Brevon_settings(read_file(file));
    if (!settings) {
        return handle.is_open() ? true : throw Error(texts::not_mysql(file));
    }
    const bool connected = handle.connect(*settings);
    if (!connected) {
        context.dialogs.tell(texts::cannot_connect);
    }
    return connected;
}

// START TRANSACTION would release the locks, so the transaction is made by turning autocommit off.
ClaimLock::ClaimLock(MysqlConnection& connection, const Strings& tables) : connection_(connection) {
    connection_.execute("SET autocommit = 0");
    try {
        connection_.execute(fmt::format("LOCK TABLES {} WRITE", join(tables, " WRITE, ")));
    } catch (const Error&) {
        // No destructor runs for a constructor that throws, so autocommit is turned on again here.
        connection_.execute("SET autocommit = 1");
        throw;
    }
}

ClaimLock::~ClaimLock() {
    try {
        // In MySQL both UNLOCK TABLES and turning autocommit on commit pending work, so the
        // rollback has to come first. After `commit` it finds nothing to undo.
        connection_.execute("ROLLBACK");
        connection_.execute("UNLOCK TABLES");
        connection_.execute("SET autocommit = 1");
    } catch (const Error&) {
        // The connection is gone, and with it the locks and the transaction.
    }
}

// Ends the transaction but keeps the tables locked until the destructor.
void ClaimLock::commit() {
    connection_.execute("COMMIT");
}

bool can_roll_back(MysqlConnection& connection, std::string_view table) {
    const Value engine = connection.value(
        "SELECT engine FROM information_schema.tables WHERE table_schema = DATABASE() AND table_name = ?", {table});
    return equals_ignoring_case(engine.text(), "InnoDB");
}

SourceRow staged(std::string_view staging_name, const std::vector<Cell>& cells) {
    SourceRow row{.table = std::string(staging_name)};
    for (const Cell& cell : cells) {
        row.fields.push_back({cell.column});
        // Cut first, then trimmed: at width 4, "ab  cd" is cut to "ab  " and goes out as "ab".
        row.values.emplace_back(trim_view(cell.width > 0 ? left_view(cell.value, cell.width) : cell.value));
    }
    return row;
}

double amount_of(std::string_view text) {
    return leading_number(replace_all(text, ",", ""));
}

}  // namespace velmar::claims
