/*
 * Turns the 43-file sample into the files of an older standard by way of a database. The sample is
 * loaded first, then come the SQL functions and the preparation script, which the queries may rely
 * on. Each query fills a table with the installed structure of its file, the slips are planted in
 * those tables, and the tables are written to the zip as DBF or text. The order is fixed, as each
 * step reads what the earlier ones made.
 */
#include "samples/older_set.h"

#include <algorithm>
#include <array>

#include "core/zetudf/tables.h"
#include "install/tab_file.h"
#include "platform/table_files.h"
#include "platform/thai_code_page.h"
#include "platform/zip.h"
#include "samples/f43_hospital.h"

namespace velmar::samples {
namespace {

/// Both standards have a PERSON, a SERVICE and more.
TableName older(std::string_view table) {
    return fmt::format("older_{}", table);
}

void define_functions(Database& database, Date last_day) {
    database.define_function("title", 1, Purity::pure, [](const Arguments& code) {
        // Code 001 is the first title, at index 0. A code outside 1 to 5 makes at() throw.
        constexpr std::array titles{"ด.ช.", "ด.ญ.", "นาย", "น.ส.", "นาง"};
        return Value(titles.at(static_cast<std::size_t>(leading_number(code.text(0))) - 1));
    });
    database.define_function("week_after", 1, Purity::pure, [last_day](const Arguments& date) {
        const Date day = text2date(date.text(0)).plus_days(7);
        // The last day itself still counts: with a period ending on the 30th, the 23rd gives the
        // 30th and the 24th gives an empty text.
        return Value(day <= last_day ? d2c(day) : "");
    });
}

void derive(Database& database, std::string_view folder, const Derived& file) {
    install::TabFile(installed_path(fmt::format("{}/st_{}.tsv", folder, file.table))).load_into(database, "structure");
    database.create_table(older(file.table), fields_of_structure(database, "structure"));
    // The unit code is offered under both names. Standing before the columns of the query, it wins
    // over a pcucode or hcode that the query gives.
    database.execute(fmt::format("CREATE TABLE derived AS SELECT '{0}' AS pcucode, '{0}' AS hcode, * FROM ({1})",
                                 sample_unit, file.query));
    database.append(older(file.table), "derived");
    // The next file creates a table of the same name.
    database.drop_table("derived");
}

void plant(Database& database, const Slip& slip, std::vector<PlantedFault>& planted) {
    const TableName table = older(slip.table);
    // One past the slips already planted in this table, so the third slip goes to row 3 and no two
    // updates hit the same row.
    std::int64_t row = 1 + std::ranges::count(planted, slip.table, &PlantedFault::table);
    // Without this check, an update past the end would change nothing and still be reported as a
    // fault.
    if (row > database.count(table)) {
        throw Error(fmt::format("Too few rows in {} for the faults", slip.table));
    }
    // An empty string asks for the copy; a null pointer is not allowed here.
    if (*slip.change == '\0') {
        database.execute(fmt::format("INSERT INTO {0} SELECT * FROM {0} ORDER BY rowid DESC LIMIT 1", table));
        // The copy was added at the end, so the new count is its row number.
        row = database.count(table);
    } else {
        database.execute(fmt::format("UPDATE {} SET {} WHERE rowid = ?", table, slip.change), {row});
    }
    planted.push_back({slip.table, row, slip.code});
}

std::string text_of(Statement& rows) {
    const Strings fields = names_of(rows.fields());
    std::string text = upper(join(fields, "|")) + "\r\n";
    while (rows.next()) {
        for (std::size_t column = 0; column < fields.size(); ++column) {
            text.append(rows.text_view(static_cast<int>(column))) += column + 1 < fields.size() ? "|" : "\r\n";
        }
    }
    return to_thai_code_page(text);
}

}  // namespace

Sample write_older_set(const Path& zip, const SampleOptions& options, const OlderStandard& standard) {
    Database database;
    SampleOptions sound = options;
    // The source sample is made without faults, so the slips planted below are the only ones
    // reported.
    sound.faults = false;
    f43::members(sound).load_into(database);
    define_functions(database, options.to);
    database.execute_script(standard.preparation);
    for (const Derived& file : standard.files) {
        derive(database, standard.folder, file);
    }

    Sample sample;
    for (const Slip& slip : standard.slips.first(options.faults ? standard.slips.size() : 0)) {
        plant(database, slip, sample.faults);
    }
    ZipWriter writer(zip);
    for (const Derived& file : standard.files) {
        // Counted after planting, so that rows written twice are included.
        sample.rows += database.count(older(file.table));
        Statement rows = database.prepare(Selection{older(file.table)}.query());
        writer.add(upper(file.table) + (options.as_tables ? ".DBF" : ".txt"),
                   options.as_tables ? dbf_bytes(rows) : text_of(rows));
    }
    writer.commit();
    return sample;
}

}  // namespace velmar::samples
