#pragma once

#include "support/mariadb_server.h"
#include "support/screens/screen_test.h"

namespace velmar::test {

/// Brevon's folder, and its database on a private server. The parameter is the engine of its tables.
class BrevonTest : public ScreenTest, public testing::WithParamInterface<const char*> {
protected:
    BrevonTest();

    void write_config(std::string_view name, std::string_view password) const;
    /// Opens a screen and points it at Brevon's folder.
    void open_at_Brevon(std::string_view screen);
    /// Has the server run `action` whenever a row that meets the condition is about to be inserted.
    void on_insert(std::string_view table, std::string_view condition, std::string_view action) const;

    static constexpr std::string_view refuse = "SIGNAL SQLSTATE '45000'";
    static constexpr std::string_view hang_up = "KILL CONNECTION_ID()";

    MariaDbServer server{"Brevondb"};
};

}  // namespace velmar::test
