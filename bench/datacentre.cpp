/*
 * Fills a MariaDB server with sample hospitals, then times collecting their rows, exporting a
 * package, checking and saving the results. The work goes through two connections in turn, one
 * opened for the package and one for the check, and each opens its own table list in the
 * workspace. The row number of these phases is summed from cur18b after the work, while the
 * yardstick counts the lines that the server's client writes. Each step uses what the earlier ones
 * left, so the phases can't be reordered freely.
 */
#include "bench/commands.h"
#include "core/unit_config.h"
#include "datacentre/collection.h"
#include "datacentre/package_export.h"
#include "datacentre/rule_check.h"
#include "datacentre/write_back.h"
#include "samples/data_centre.h"
#include "samples/sample.h"
#include "support/command.h"
#include "support/mariadb_server.h"

namespace velmar::bench {
namespace {

using namespace velmar::datacentre;

// Each is filled from the same zip, under the codes 99001 to 99010.
constexpr int hospitals = 10;
/// A sample's out-patient rows, by which its size is given, are about this share of all its rows.
constexpr double outpatient_share = 0.73;
/// Takes in every row of a sample.
const Criteria all_years{"01/01/2500", "31/12/2570", Basis::update_date};

// `rows` is the wanted total over all hospitals and tables. For 1,000,000 the sample gets
// 1,000,000 * 0.73 / 10 = 73,000 out-patient rows, which stand for about 100,000 rows in each
// hospital.
void fill(Context& context, const MysqlSettings& settings, double rows) {
    const Path zip = context.dfPath.file("hospital.zip");
    samples::write_f43(zip, {.rows = static_cast<std::int64_t>(rows * outpatient_share / hospitals), .faults = true});
    MysqlConnection server(settings);
    samples::create_data_centre(context, server);
    for (int number = 1; number <= hospitals; ++number) {
        samples::add_hospital(server, std::to_string(99000 + number), zip);
    }
}

/// The yardstick: the server's own client writes the listed tables to a pipe.
std::int64_t dump(Database& workspace, const MysqlSettings& server) {
    std::string script;
    for (const ListedTable& table : listed_tables(workspace)) {
        script += fmt::format("SELECT * FROM {};\n", mysql_name(table.name()));
    }
    // The second "sh" becomes $0 of the script, so that "$@" holds just the client's options, each
    // kept as one word whatever characters it has. In batch mode without column names the client
    // writes one line for a row, so wc gives the row count.
    const Strings command{"sh",
                          "-c",
                          R"(mariadb --no-defaults --batch --quick --skip-column-names "$@" | wc -l)",
                          "sh",
                          "--host=" + server.host,
                          fmt::format("--port={}", server.port),
                          "--user=" + server.user,
                          "--password=" + server.password,
                          server.database};
    return Value(test::run_command(command, script)).integer();
}

// The table list must be open before the connection is made, and the tables are ticked last, once
// both have succeeded. None of this is inside a phase, so connecting isn't timed.
ConnectionHandle open_and_connect(Context& context, const MysqlSettings& server, Purpose purpose) {
    const Login login{server.host, server.database, server.user, server.password, std::to_string(server.port)};
    ConnectionHandle centre;
    if (!open_table_list(context, purpose) || !connect(context, centre, login, purpose)) {
        throw Error("No connection");
    }
    tick_all_tables(context.workspace, true);
    return centre;
}

}  // namespace

void datacentre(const CommandLine& line) {
    Program program(line.path(0), line);
    Context& context = program.context;
    // Declared before the connection handle, so that the handle is destroyed first, while the
    // server still exists.
    const test::MariaDbServer server("hdc", {"--innodb-buffer-pool-size=1G", "--innodb-log-file-size=256M"});
    save_unit_config(context, {.code = samples::sample_office, .name = "bench"});
    fill(context, server.settings(), leading_number(line.value_of("--rows").value_or("1000000")));

    // `count` is the column of cur18b to sum. The query runs inside the phase, so its small cost
    // is part of the printed time.
    const auto timed = [&](std::string_view name, std::string_view count, const std::function<void()>& work) {
        phase(name, [&] {
            work();
            return context.workspace.value(fmt::format("SELECT sum({}) FROM cur18b", count)).integer();
        });
    };
    ConnectionHandle centre = open_and_connect(context, server.settings(), Purpose::package);
    // Stands after the first connection because dump takes its tables from the list that was
    // opened there.
    phase("B", [&] { return dump(context.workspace, server.settings()); });
    timed("collect", "rec_all", [&] { collect(context, centre, all_years, program.progress); });
    timed("export", "rec_new", [&] { export_package(context, {.folder = context.dfPath.path()}, program.progress); });
    timed("collect_again", "rec_all", [&] { collect(context, centre, all_years, program.progress); });

    // The new connection is made before the assignment replaces the old one, so for a moment both
    // are open.
    centre = open_and_connect(context, server.settings(), Purpose::check);
    timed("check", "rec_all", [&] { collect_and_check(context, centre, all_years, program.progress); });
    timed("save", "rec_new", [&] { save_results(context, centre, program.progress); });
    timed("save_again", "rec_all", [&] { save_results(context, centre, program.progress); });
}

}  // namespace velmar::bench
