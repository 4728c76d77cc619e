#include "datacentre/loaded_table.h"

#include "datacentre/texts.h"

namespace velmar::datacentre {
namespace {

/// Gives the number of lines.
std::int64_t write_load_file(Statement& rows, const Path& path) {
    SafeFile file(path);
    std::int64_t lines = 0;
    for (std::string line; rows.next(); line.clear(), ++lines) {
        append_load_line(line, rows.values());
        file.write(line);
    }
    file.commit();
    return lines;
}

}  // namespace

LoadedTable::LoadedTable(MysqlConnection& centre, std::string name, std::string_view definition)
    : centre_(centre), name_(std::move(name)) {
    centre_.execute(fmt::format("CREATE TEMPORARY TABLE {} {}", mysql_name(name_), definition));
}

LoadedTable::~LoadedTable() {
    try {
        centre_.execute("DROP TEMPORARY TABLE " + name());
    } catch (const Error&) {
        // The connection is gone, and the table with it.
    }
}

void LoadedTable::load(Database& workspace, const Selection& rows, const Strings& columns, std::string_view file_name) {
    const TemporaryFolder folder(private_temporary_folders());
    Statement source = workspace.prepare(rows.query(quote_names(columns)));
    const std::int64_t lines = write_load_file(source.bind(rows.parameters), folder / file_name);
    const MysqlLoad loaded = centre_.load_file(folder / file_name, name_, columns);
    // Each repeated key accounts for one warning.
    if (loaded.warnings > lines - loaded.rows) {
        throw Error(texts::values_changed);
    }
}

}  // namespace velmar::datacentre
