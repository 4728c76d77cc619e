/*
 * Prepares a provincial office with a data centre on a test server and drives the screens that
 * work on it. The constructor builds the empty centre, add_hospital fills it, and the login
 * helpers then let a screen connect with the settings of the same server. The remaining helpers
 * read the table list, either from the grid or from cur18b in the workspace.
 */
#include "datacentre/centre_fixture.h"

#include "core/unit_config.h"
#include "samples/data_centre.h"
#include "samples/sample.h"

namespace velmar::test {

// The server member is initialised before this body runs, so its settings are ready. The
// connection lasts just for the setup, and a screen makes its own through the typed login.
CentreTest::CentreTest() {
    save_unit_config(context, {samples::sample_office, "สสจ.ตัวอย่าง", "นครสวรรค์"});
    MysqlConnection connection(server.settings());
    samples::create_data_centre(context, connection);
}

void CentreTest::add_hospital(const std::string& code, bool with_faults) {
    // Another call rewrites the same archive, which is fine because its rows are loaded before the
    // function returns.
    samples::write_f43(folder / "sample.zip", {.rows = 400, .faults = with_faults});
    MysqlConnection connection(server.settings());
    samples::add_hospital(connection, code, folder / "sample.zip");
}

void CentreTest::list_two_hospitals() {
    server.run("INSERT INTO chospital VALUES ('99001', 'หนึ่ง', '60', '01', '10'), ('99002', 'สอง', '60', '02', '10')");
}

// Needs an open screen. Tests also call it after a failed connect to put back a field they
// changed, such as the port.
void CentreTest::type_login() {
    const MysqlSettings& settings = server.settings();
    type("server", settings.host);
    type("database", settings.database);
    type("user", settings.user);
    type("password", settings.password);
    type("port", std::to_string(settings.port));
}

void CentreTest::open_and_connect(std::string_view name) {
    open(name);
    type_login();
    click_through("connect");
}

void CentreTest::set_period(std::string_view first, std::string_view last) {
    type("first_day", first);
    type("last_day", last);
}

void CentreTest::click_through(std::string_view button) {
    click(button);
    // Without this check, back() below would be called on an empty list. Taking the texts
    // afterwards leaves none for the next step to mistake for its own.
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().icon, Icon::information) << dialogs.shown.back().text;
    dialogs.take_texts();
}

int CentreTest::line_of(std::string_view table) const {
    const Strings rows = shown("tables");
    // The added bar lets a name in the first column match too, and the bars around the name rule
    // out a match within a longer one. A table that isn't listed gives the number of rows, which
    // is one past the last line.
    const auto names_it = [&](const std::string& row) { return contains("|" + row, fmt::format("|{}|", table)); };
    return static_cast<int>(std::ranges::find_if(rows, names_it) - rows.begin());
}

std::string CentreTest::listed(std::string_view table, std::string_view fields) {
    // The table is bound as a parameter, but the fields go into the statement as written. A table
    // missing from the list makes at(0) throw.
    return lines(fmt::format("SELECT {} FROM cur18b WHERE tabname = ?", fields), {table}).at(0);
}

}  // namespace velmar::test
