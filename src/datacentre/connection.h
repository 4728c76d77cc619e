#pragma once

#include "core/context.h"

// The connection to the province's data-centre database, and its settings in ip_config.ini.
namespace velmar::datacentre {

/// The boxes of the connection panel.
struct Login {
    std::string server;
    std::string database;
    std::string user;
    std::string password;
    std::string port;
};

/// Empty where nothing is saved. So is a password that another user or machine protected.
Login saved_login(const ProgramFolder& folder);

/// What a screen does with the rows that it collects.
enum class Purpose { package, check };

/// Saves the login, connects, and lists the province's units with their first ticks.
/// After any failure the handle is closed and the lists are as they were.
bool connect(Context& context, ConnectionHandle& centre, const Login& login, Purpose purpose);

/// Tells the user when there is no connection.
bool require_connection(Context& context, const ConnectionHandle& centre);

/// Runs `work`; its failure is thrown on under the table's name, unless it is the loss of the connection.
void naming_table(std::string_view table, const std::function<void()>& work);

/// The tables that a collection found the data centre to lack, in the order found.
class MissingTables {
public:
    /// Runs `work`, which reads the centre's `table`. When the centre lacks that table, notes it and gives false; a
    /// table already noted is not asked for again.
    bool read(std::string_view table, const std::function<void()>& work);
    bool lack(std::string_view table) const;
    /// In capitals.
    const Strings& names() const { return names_; }

private:
    Strings names_;
};

}  // namespace velmar::datacentre
