#include "datacentre/connection.h"

#include <algorithm>

#include "core/connections.h"
#include "core/settings.h"
#include "datacentre/texts.h"
#include "datacentre/units.h"
#include "platform/secrets.h"

namespace velmar::datacentre {
namespace {

constexpr std::string_view settings_file = "ip_config.ini";

std::string password_in(const Strings& lines) {
    return reveal(whole_setting_value(lines, "DBPASSWORD=")).value_or("");
}

void save_login(const ProgramFolder& folder, const Login& login) {
    write_settings(
        folder.file(settings_file),
        {"DBSERVER=" + trim(login.server), "DBPASSWORD=" + protect(trim(login.password)), "DBUSER=" + trim(login.user),
         "DBNAME=" + trim(login.database), "DBSTMT=tis620", "DBPORT=" + trim(login.port)});
}

MysqlSettings settings_of(const Login& login) {
    return {.host = trim(login.server),
            .port = port_number(login.port),
            .user = trim(login.user),
            .password = trim(login.password),
            .database = trim(login.database)};
}

}  // namespace

Login saved_login(const ProgramFolder& folder) {
    const Strings lines = read_settings(folder.file(settings_file));
    return {.server = settings_value(lines, "DBSERVER="),
            .database = settings_value(lines, "DBNAME="),
            .user = settings_value(lines, "DBUSER="),
            .password = password_in(lines),
            .port = settings_value(lines, "DBPORT=")};
}

bool connect(Context& context, ConnectionHandle& centre, const Login& login, Purpose purpose) {
    centre = {};
    save_login(context.dfPath, login);
    ConnectionHandle attempt;
    if (!attempt.connect(settings_of(login))) {
        context.dialogs.tell(texts::cannot_connect);
        return false;
    }
    naming_table("chospital", [&] { list_units(context, attempt.connection(), purpose); });
    centre = attempt;
    return true;
}

bool require_connection(Context& context, const ConnectionHandle& centre) {
    if (!centre.is_open()) {
        context.dialogs.tell(texts::not_connected);
    }
    return centre.is_open();
}

void naming_table(std::string_view table, const std::function<void()>& work) {
    try {
        work();
    } catch (const MysqlError& failure) {
        // No table is to blame for that.
        if (failure.lost_connection()) {
            throw;
        }
        throw Error(texts::table_failed(table, failure.what()));
    } catch (const Error& failure) {
        throw Error(texts::table_failed(table, failure.what()));
    }
}

bool MissingTables::read(std::string_view table, const std::function<void()>& work) {
    if (lack(table)) {
        return false;
    }
    try {
        work();
        return true;
    } catch (const MysqlError& failure) {
        if (!failure.no_such_table()) {
            throw;
        }
    }
    names_.push_back(upper(table));
    return false;
}

bool MissingTables::lack(std::string_view table) const {
    return std::ranges::find(names_, upper(table)) != names_.end();
}

}  // namespace velmar::datacentre
