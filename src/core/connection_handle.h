#pragma once

#include <memory>
#include <string>

namespace velmar {

class MysqlConnection;
struct MysqlSettings;

/// A connection to a MySQL database, or the reason why there is none.
class ConnectionHandle {
public:
    /// Takes the place of the connection held before. A failure is kept, not thrown.
    bool connect(const MysqlSettings& settings);
    bool is_open() const { return connection_ != nullptr; }
    /// An Error that gives the reason when it is not open.
    MysqlConnection& connection() const;

    /// Why the last attempt to connect, or the last statement run by `sqx`, failed.
    std::string failure;

private:
    std::shared_ptr<MysqlConnection> connection_;
};

}  // namespace velmar
