#pragma once

#include <memory>

#include "platform/mysql.h"

class QProcess;

namespace velmar::test {

/// A private MariaDB server on loopback with one empty database. It ends with this object, or with this process.
class MariaDbServer {
public:
    /// `options` are further ones for the server, such as "--innodb-buffer-pool-size=1G".
    explicit MariaDbServer(const std::string& database = "velmar", const Strings& options = {});
    ~MariaDbServer();

    /// For a user with a password and all rights.
    const MysqlSettings& settings() const { return settings_; }

    /// Runs statements through the `mariadb` client, in UTF-8. Gives each row as one text with "|" between its cells.
    Strings run(const std::string& sql) const;

    /// Ends the server at once, as a power cut would.
    void stop();
    /// Shuts the server down as its service would, and starts it again on the same port.
    void restart();

private:
    bool start();

    TemporaryFolder folder_;
    Strings options_;
    MysqlSettings settings_;
    std::unique_ptr<QProcess> process_;
};

}  // namespace velmar::test
