#pragma once

#include "support/mariadb_server.h"
#include "support/screens/screen_test.h"

namespace velmar::test {

/// A provincial office and its data centre, whose 43 tables are empty.
class CentreTest : public ScreenTest {
protected:
    CentreTest();

    /// Gives a hospital the rows of a made-up year.
    void add_hospital(const std::string& code, bool with_faults = false);
    /// Lists the hospitals 99001 and 99002, without rows.
    void list_two_hospitals();

    void type_login();
    void open_and_connect(std::string_view name);
    void set_period(std::string_view first, std::string_view last);
    /// Clicks a button whose work must succeed, and so end in one message.
    void click_through(std::string_view button);

    /// The table's line in the grid "tables".
    int line_of(std::string_view table) const;
    /// What the table list holds of it, with "|" between the fields.
    std::string listed(std::string_view table, std::string_view fields);

    MariaDbServer server{"hdc"};
};

}  // namespace velmar::test
