/*
 * Builds the pipe-delimited files of a set in memory and writes them to a zip or loads them into a
 * database. The constructor reads the field names of each table from its installed structure and
 * starts its text with a header. Each add() then lays named values out in field order and appends
 * a row. A planted fault waits until the next row of its table, and is then noted with its row
 * number for the caller of write().
 */
#include "samples/members.h"

#include <algorithm>

#include <fmt/core.h>

#include "core/member_loader.h"
#include "install/tab_file.h"
#include "platform/zip.h"

namespace velmar::samples {
namespace {

// What to do with a cell whose field the table lacks. Shared cells serve several tables and may
// have extras; in a table's own cells or a fault's changes, an unknown name is an error.
enum class Unknown { ignored, refused };

// Row order in the structure file becomes column order in the member. Names are lowered here and
// compared exactly later, so cells must name their fields in lower case.
Strings field_names(const Path& structure) {
    Database database;
    install::TabFile(structure).load_into(database, "structure");
    return database.texts("SELECT lower(name) FROM structure ORDER BY rowid");
}

// A later cell for the same field overwrites an earlier one. The values are views into the cells,
// which must therefore live until the row is appended.
void place(const Cells& cells, const Strings& fields, Unknown unknown, std::vector<std::string_view>& values) {
    for (const Cell& cell : cells) {
        const auto field = std::ranges::find(fields, cell.field);
        if (field != fields.end()) {
            values[static_cast<std::size_t>(field - fields.begin())] = cell.value;
        } else if (unknown == Unknown::refused) {
            throw Error(fmt::format("The file has no field {}", cell.field));
        }
    }
}

}  // namespace

Path installed_path(std::string_view relative) {
    return installed_sources() / to_path(relative);
}

Path installed_sources() {
    return to_path(VELMAR_INSTALLED_FOLDER);
}

Cells with(Cells cells, const Cells& more) {
    cells.insert(cells.end(), more.begin(), more.end());
    return cells;
}

// Each value is followed by a bar, and the last bar then becomes the CR: a, nothing and b give
// a||b. There must be at least one value, or the end of the text before would be overwritten.
void Members::Member::append(const std::vector<std::string_view>& values) {
    for (const std::string_view value : values)
        text.append(value).push_back('|');
    text.back() = '\r';
    text.push_back('\n');
    ++rows;
}

Members::Members(std::string_view folder, std::string_view prefix) {
    for (const Path& file : files_in(installed_path(folder))) {
        const std::string name = to_text(file.stem());
        if (!name.starts_with(prefix))
            continue;
        Member& member = members_[name.substr(prefix.size())];
        member.fields = field_names(file);
        member.text = upper(join(member.fields, "|")) + "\r\n";
    }
}

void Members::add(std::string_view table, const Cells& shared, const Cells& own) {
    const auto found = members_.find(table);
    if (found == members_.end())
        throw Error(fmt::format("There is no structure of {}", table));
    Member& member = found->second;

    // Fields that no cell names keep an empty view and come out as empty columns.
    std::vector<std::string_view> values(member.fields.size());
    place(shared, member.fields, Unknown::ignored, values);
    place(own, member.fields, Unknown::refused, values);
    // A fault meant for another table keeps waiting and leaves this row as it is.
    if (!waiting_ || waiting_->table != table)
        return member.append(values);

    // Without changes the sound row goes in here and once more below. With 4 rows before, the
    // copies are rows 5 and 6, and the fault is noted at row 6.
    if (waiting_->changes.empty())
        member.append(values);
    place(waiting_->changes, member.fields, Unknown::refused, values);
    member.append(values);
    planted_.push_back({waiting_->table, member.rows, waiting_->code});
    waiting_.reset();
}

std::int64_t Members::count(std::string_view table) const {
    const auto found = members_.find(table);
    return found == members_.end() ? 0 : found->second.rows;
}

void Members::load_into(Database& database) const {
    for (const auto& [table, member] : members_) {
        database.create_table(table, parse_fields(join(member.fields, " C, ") + " C"));
        load_text(database, table, member.text, {.encoding = Encoding::utf8, .is_header = [](auto) { return true; }});
    }
}

Sample Members::write(const Path& zip) {
    // Takes the planted faults out of the object, just as the texts are moved out below, so a set
    // can be written only once.
    Sample sample{.rows = 0, .faults = std::move(planted_)};
    ZipWriter writer(zip);
    for (auto& [table, member] : members_) {
        sample.rows += member.rows;
        writer.add(upper(table) + ".txt", std::move(member.text));
    }
    writer.commit();
    members_.clear();
    return sample;
}

}  // namespace velmar::samples
