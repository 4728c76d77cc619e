/*
 * Opens the two MySQL connections from their settings files, and starts and stops the server
 * beside the program. The lines of a file become `MysqlSettings`, with which
 * `ConnectionHandle::connect` tries to connect, keeping any error text in `failure`. The
 * `require_` functions connect only a closed handle and throw that text.
 */
#include "core/connections.h"

#include "core/remote_texts.h"
#include "core/settings.h"
#include "platform/process.h"

namespace velmar {
namespace {

std::optional<Strings> read_connection_file(Context& context, std::string_view name) {
    const Path file = context.dfPath.file(name);
    if (!file_exists(file)) {
        context.dialogs.tell(remote_texts::connection_file_missing(name));
        return std::nullopt;
    }
    return read_settings(file);
}

// An open handle is used as it is. When connecting fails with a reason, the reason is thrown; with
// none, as when the first attempt finds no settings file, the user has already been told and the
// caller just gets false.
bool require(Context& context, const ConnectionHandle& handle, bool (*connect)(Context&)) {
    if (!handle.is_open() && !connect(context) && !handle.failure.empty()) {
        throw Error(handle.failure);
    }
    return handle.is_open();
}

}  // namespace

bool ConnectionHandle::connect(const MysqlSettings& settings) {
    // The old connection goes first, so after a failed attempt the handle is closed and does not
    // still point to the former database.
    connection_.reset();
    failure = settings.port == 0 ? remote_texts::invalid_port : "";
    try {
        if (failure.empty()) {
            connection_ = std::make_shared<MysqlConnection>(settings);
        }
    } catch (const Error& error) {
        failure = error.what();
    }
    return is_open();
}

MysqlConnection& ConnectionHandle::connection() const {
    if (!is_open()) {
        // `failure` is empty when no attempt was made yet, so a general text takes its place.
        throw Error(failure.empty() ? remote_texts::not_connected : failure);
    }
    return *connection_;
}

MysqlSettings connection_settings(const Strings& lines) {
    return {.host = settings_value(lines, "DBSERVER="),
            .user = settings_value(lines, "DBUSER="),
            .password = settings_value(lines, "DBPASSWORD="),
            .database = settings_value(lines, "DBNAME="),
            .first_statement = settings_value(lines, "DBSTMT=")};
}

int port_number(std::string_view text) {
    constexpr int highest_port = 65535;
    if (is_blank(text)) {
        return MysqlSettings{}.port;
    }
    // "3307" gives 3307, while "70000" and "33a" give 0. The range is checked before the cast to
    // int.
    return is_digits(trim_view(text)) && leading_number(text) <= highest_port ? static_cast<int>(leading_number(text))
                                                                              : 0;
}

bool dbconnect(Context& context) {
    const std::optional<Strings> lines = read_connection_file(context, "zetnadrix.ini");
    return lines && context.ncon.connect(connection_settings(*lines));
}

bool dbconnect_localhost(Context& context) {
    const std::optional<Strings> lines = read_connection_file(context, "Velmar_local.ini");
    if (!lines) {
        return false;
    }
    MysqlSettings settings = connection_settings(*lines);
    // Only this connection reads a port from its file. A bad one becomes 0, which `connect` turns
    // into the text for an invalid port.
    settings.port = port_number(settings_value(*lines, "DBPORT="));
    return context.ncon_local.connect(settings);
}

bool require_ncon(Context& context) {
    return require(context, context.ncon, dbconnect);
}

bool require_ncon_local(Context& context) {
    return require(context, context.ncon_local, dbconnect_localhost);
}

void mysql_start(const Context& context) {
    try {
        // With --defaults-file the server reads this my.ini and no other option file on the
        // machine.
        start_program(context.dfPath.file("mysqld", folders::mysql_bin),
                      {"--defaults-file=" + to_text(context.dfPath.file("my.ini", folders::mysql_bin))});
    } catch (const Error&) {
        // Most installations have no server; whoever needs one learns of it on connecting.
    }
}

void mysql_stop(const Context& context) {
    stop_program(context.dfPath.file("mysqld", folders::mysql_bin));
}

}  // namespace velmar
