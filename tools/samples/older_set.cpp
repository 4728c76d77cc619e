#include "samples/older_set.h"

#include <algorithm>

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

}  // namespace

OlderSet::OlderSet(const SampleOptions& options, std::string_view folder, std::span<const Derived> files)
    : as_tables_(options.as_tables) {
    SampleOptions sound = options;
    sound.faults = false;
    f43::members(sound).load_into(database_);
    // Empty when that day lies past the period.
    database_.define_function("week_after", 1, Purity::pure, [last = options.to](const Arguments& arguments) {
        const Date day = text2date(arguments.text(0)).plus_days(7);
        return Value(day <= last ? d2c(day) : "");
    });
    for (const Derived& file : files) {
        derive(folder, file);
    }
}

void OlderSet::derive(std::string_view folder, const Derived& file) {
    install::TabFile(installed_path(fmt::format("{}/st_{}.tsv", folder, file.table))).load_into(database_, "structure");
    database_.create_table(older(file.table), fields_of_structure(database_, "structure"));
    database_.execute(fmt::format("CREATE TABLE derived AS SELECT '{0}' AS pcucode, '{0}' AS hcode, * FROM ({1})",
                                  sample_unit, file.query));
    database_.append(older(file.table), "derived");
    database_.drop_table("derived");
    tables_.emplace_back(file.table);
}

void OlderSet::plant(const Slip& slip) {
    const TableName table = older(slip.table);
    std::int64_t row = 1 + std::ranges::count(planted_, slip.table, &PlantedFault::table);
    if (row > database_.count(table)) {
        throw Error(fmt::format("Too few rows in {} for the faults", slip.table));
    }
    if (*slip.change == '\0') {
        database_.execute(fmt::format("INSERT INTO {0} SELECT * FROM {0} WHERE rowid = ?", table), {row});
        row = database_.count(table);
    } else {
        database_.execute(fmt::format("UPDATE {} SET {} WHERE rowid = ?", table, slip.change), {row});
    }
    planted_.push_back({slip.table, row, slip.code});
}

std::string OlderSet::text_of(const std::string& table) {
    const Strings fields = names_of(database_.fields(older(table)));
    std::string text = upper(join(fields, "|")) + "\r\n";
    for (Statement row = database_.prepare(Selection{older(table)}.query()); row.next();) {
        for (std::size_t column = 0; column < fields.size(); ++column) {
            text.append(row.text_view(static_cast<int>(column))) += column + 1 < fields.size() ? "|" : "\r\n";
        }
    }
    return to_thai_code_page(text);
}

Sample OlderSet::write(const Path& zip) {
    Sample sample{.rows = 0, .faults = planted_};
    ZipWriter writer(zip);
    for (const std::string& table : tables_) {
        sample.rows += database_.count(older(table));
        if (as_tables_) {
            Statement rows = database_.prepare(Selection{older(table)}.query());
            writer.add(upper(table) + ".DBF", dbf_bytes(rows));
        } else {
            writer.add(upper(table) + ".txt", text_of(table));
        }
    }
    writer.commit();
    return sample;
}

}  // namespace velmar::samples
