#include "core/member_loader.h"

#include <algorithm>
#include <array>
#include <limits>
#include <numeric>
#include <utility>

#include "core/import_texts.h"
#include "core/working_tables.h"
#include "platform/table_files.h"
#include "platform/thai_code_page.h"

namespace velmar {
namespace {

/// Blanks, the CR of a CR LF and the end-of-file byte.
constexpr std::string_view line_padding = " \r\x1A";

void note(FaultyLines& lines, std::int64_t line) {
    if (lines.count++ == 0) {
        lines.first = line;
    }
}

/// Where the quotes close that open at the start of `line`; npos when none open, or they never close.
std::size_t closing_quote(std::string_view line, char separator) {
    if (!line.starts_with('"')) {
        return std::string_view::npos;
    }
    std::size_t quote = 0;
    do {
        quote = line.find('"', quote + 1);
    } while (quote != std::string_view::npos && quote + 1 < line.size() && line[quote + 1] != separator);
    return quote;
}

void store(std::string& cell, std::string_view value, const Field& field) {
    switch (field.type) {
    case FieldType::number: cell = fixed(written_number(value), field.decimals); break;
    case FieldType::date: cell = d2c(c2d_me(trim_view(value))); break;
    case FieldType::date_time: cell = ttot(text2datetime(trim_view(value))); break;
    default: cell = cut_to_width(value, field.width);
    }
}

/// A claim set is a later form of the 12-file set, with more fields: its files are the same files.
bool is_sibling(FileSet a, FileSet b) {
    const auto family = [](FileSet set) { return set == FileSet::claims ? FileSet::f12 : set; };
    return family(a) == family(b);
}

/// Thrown where most of a text turns out to be in another encoding than its first line with other than ASCII said,
/// so that it is read again in that one.
struct ReadAgain {
    Encoding encoding;
};

constexpr std::size_t no_field = std::numeric_limits<std::size_t>::max();

/// How UTF-8 begins the Thai letters, U+0E00 to U+0E7F.
constexpr std::array<std::string_view, 2> thai_in_utf8{"\xE0\xB8", "\xE0\xB9"};

/// How many characters to change, insert or remove to make one name the other.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = std::exchange(row[0], i);
        for (std::size_t j = 1; j <= b.size(); ++j) {
            diagonal = std::exchange(row[j], std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])}));
        }
    }
    return row.back();
}

/// A misspelling, such as villname for villaname; not another field, such as mobile for cid.
bool is_like(std::string_view name, std::string_view field) {
    return edit_distance(name, field) <= std::max<std::size_t>(1, field.size() / 4);
}

std::size_t named_fields(const Strings& names, const Strings& fields) {
    return static_cast<std::size_t>(std::ranges::count_if(
        names, [&](const std::string& name) { return std::ranges::find(fields, name) != fields.end(); }));
}

/// Most of a line's values, and at least two, are among the names.
bool names_most(std::size_t named, const Strings& names) {
    const auto filled =
        static_cast<std::size_t>(std::ranges::count_if(names, [](const auto& n) { return !n.empty(); }));
    return named >= 2 && named * 2 > filled;
}

class Loader {
public:
    Loader(Database& workspace, const TableName& table, const LoadOptions& options,
           std::optional<Encoding> encoding = std::nullopt)
        : options_(options),
          table_(table),
          fields_(file_fields(workspace, table)),
          transaction_(workspace),
          insert_(workspace.prepare_insert(table, names_of(fields_))),
          cells_(fields_.size()),
          encoding_(encoding.value_or(options.encoding)),
          encoding_known_(encoding.has_value() || !options.tells_encoding) {}

    /// A block may end anywhere, also within a character.
    void take_block(std::string_view block) {
        for (std::size_t end = 0; (end = block.find('\n')) != std::string_view::npos; block.remove_prefix(end + 1)) {
            take_line(unfinished_.empty() ? block.substr(0, end) : unfinished_.append(block, 0, end));
            unfinished_.clear();
        }
        unfinished_ += block;
    }

    void take_table(DbfReader& file) {
        std::vector<const Field*> sources;
        for (const Field& field : fields_) {
            sources.push_back(dbf_source_of(field, fields_, file.fields()));
        }
        while (const std::optional<Values> row = file.next()) {
            for (std::size_t column = 0; column < fields_.size(); ++column) {
                const Field* source = sources[column];
                take_cell(column, source == nullptr ? "" : (*row)[source - file.fields().data()].text());
            }
            if (is_wanted()) {
                insert_cells();
            }
        }
    }

    LoadResult finish() {
        take_line(unfinished_);
        if (!encoding_known_ && mostly_in() != encoding_) {
            throw ReadAgain{mostly_in()};
        }
        transaction_.commit();
        if (options_.encoding_is_chosen && seen_other_than_ascii_ && encoding_ != options_.encoding) {
            result_.overruled_by = encoding_;
        }
        return result_;
    }

private:
    void take_line(std::string_view line) {
        if (++line_number_ == 1 && has_byte_order_mark(line)) {
            line = without_byte_order_mark(line);
        }
        line = line.substr(0, line.find_last_not_of(line_padding) + 1);
        if (line.empty()) {
            return;
        }
        const std::string_view text = decoded(line);
        if (std::exchange(at_first_row_, false) && is_header(text)) {
            return;
        }
        std::string_view rest = columns_.empty() ? fill_cells(text) : fill_named_cells(text);
        if (!is_wanted()) {
            return;
        }
        for (std::size_t named = 0; named < appended_names_ && !rest.empty(); ++named) {
            take_value(rest);
        }
        // Separators alone lose nothing, and many exports end each line with one.
        if (std::ranges::any_of(rest, [&](char c) { return c != options_.separator && c != ' '; })) {
            note(result_.extra_values, line_number_);
        }
        insert_cells();
    }

    /// Decides, on the first line, whether it is a header, and where the values of the lines after it go. An Error
    /// when it is the header of another file.
    bool is_header(std::string_view line) {
        if (!options_.reads_header_names) {
            fill_cells(line);
            return options_.is_header && options_.is_header(cells_);
        }
        Strings names;
        for (std::string_view rest = line; !rest.empty();) {
            names.push_back(lower(trim_view(take_value(rest))));
        }
        while (!names.empty() && names.back().empty()) {
            names.pop_back();
        }
        const Strings fields = names_of(fields_);
        const std::size_t in_order = std::ranges::mismatch(names, fields).in1 - names.begin();
        if (in_order == std::min(names.size(), fields.size()) && in_order >= 1) {
            // The usual header, perhaps of the first fields only, or with fields of a later version appended.
            appended_names_ = names.size() - in_order;
            result_.left_out.assign(names.begin() + static_cast<std::ptrdiff_t>(in_order), names.end());
            return true;
        }
        const std::size_t own = named_fields(names, fields);
        refuse_another_file(names, own);
        if (!names_most(own, names)) {
            fill_cells(line);
            return options_.is_header && options_.is_header(cells_);
        }
        map_columns(names, fields);
        return true;
    }

    void refuse_another_file(const Strings& names, std::size_t own) const {
        if (options_.known_files == nullptr) {
            return;
        }
        const auto other = options_.known_files->likeliest_other(names, lower(table_.name));
        if (other && other->second > own && names_most(other->second, names)) {
            throw MemberOfAnotherFile(options_.known_files->own(), other->first);
        }
    }

    /// Each name goes to the field of that name, or of a like name that the header names nowhere else and that
    /// stands in that place; any other name is left out.
    void map_columns(const Strings& names, const Strings& fields) {
        columns_.assign(names.size(), no_field);
        std::vector<bool> named(fields.size(), false);
        for (std::size_t column = 0; column < names.size(); ++column) {
            const auto field = std::ranges::find(fields, names[column]);
            if (field != fields.end() && !named[field - fields.begin()]) {
                columns_[column] = static_cast<std::size_t>(field - fields.begin());
                named[columns_[column]] = true;
            }
        }
        for (std::size_t column = 0; column < names.size(); ++column) {
            if (columns_[column] != no_field || names[column].empty()) {
                continue;
            }
            if (column < fields.size() && !named[column] && is_like(names[column], fields[column])) {
                columns_[column] = column;
                named[column] = true;
                result_.taken_for.push_back(names[column] + "=" + fields[column]);
            } else {
                result_.left_out.push_back(names[column]);
            }
        }
        for (std::size_t field = 0; field < fields.size(); ++field) {
            if (!named[field]) {
                result_.unnamed.push_back(fields[field]);
            }
        }
        empty_cells_.resize(fields_.size());
        for (std::size_t field = 0; field < fields_.size(); ++field) {
            store(empty_cells_[field], "", fields_[field]);
        }
    }

    /// Gives what is left of the line after the header's last column.
    std::string_view fill_named_cells(std::string_view line) {
        std::ranges::copy(empty_cells_, cells_.begin());
        for (const std::size_t field : columns_) {
            const std::string_view value = take_value(line);
            if (field != no_field) {
                store(cells_[field], value, fields_[field]);
            }
        }
        return line;
    }

    void take_cell(std::size_t column, std::string value) {
        const auto dropped = options_.dropped_characters.find(fields_[column].name);
        if (dropped != options_.dropped_characters.end()) {
            std::erase(value, dropped->second);
        }
        store(cells_[column], value, fields_[column]);
    }

    std::string_view decoded(std::string_view line) {
        if (is_ascii(line)) {
            return line;
        }
        const bool valid = (encoding_known_ && encoding_ == Encoding::thai_code_page) || is_valid_utf8(line);
        if (!encoding_known_) {
            tally(line, valid);
        }
        if (!std::exchange(seen_other_than_ascii_, true) && !encoding_known_) {
            // The first line that is not plain ASCII decides, until the lines after it show otherwise.
            encoding_ = valid ? Encoding::utf8 : Encoding::thai_code_page;
        }
        if (encoding_ == Encoding::thai_code_page) {
            return decoded_ = from_thai_code_page(line);
        }
        if (valid) {
            return line;
        }
        note(result_.invalid_text, line_number_);
        return decoded_ = repair_utf8(line);
    }

    /// A line in the Thai code page is hardly ever valid UTF-8, and when it is, it reads as other letters than Thai;
    /// a line in UTF-8 fails only where it was cut within a character.
    void tally(std::string_view line, bool valid) {
        if (!valid) {
            ++other_lines_;
        } else if (line.find(thai_in_utf8[0]) != std::string_view::npos ||
                   line.find(thai_in_utf8[1]) != std::string_view::npos) {
            ++utf8_lines_;
        }
    }

    Encoding mostly_in() const {
        if (utf8_lines_ == other_lines_) {
            return encoding_;
        }
        return utf8_lines_ > other_lines_ ? Encoding::utf8 : Encoding::thai_code_page;
    }

    /// Gives what is left of the line after the last field.
    std::string_view fill_cells(std::string_view line) {
        for (std::size_t column = 0; column < fields_.size(); ++column) {
            store(cells_[column], take_value(line), fields_[column]);
        }
        return line;
    }

    std::string_view take_value(std::string_view& line) const {
        const std::size_t quote =
            options_.quoted_values ? closing_quote(line, options_.separator) : std::string_view::npos;
        const bool quoted = quote != std::string_view::npos;
        const std::size_t end = quoted ? quote + 1 : std::ranges::find(line, options_.separator) - line.begin();
        const std::string_view value = quoted ? line.substr(1, quote - 1) : line.substr(0, end);
        line.remove_prefix(std::min(end + 1, line.size()));
        return value;
    }

    bool is_wanted() {
        if (std::exchange(at_first_row_, false) && options_.is_header && options_.is_header(cells_)) {
            return false;
        }
        return std::ranges::all_of(options_.filters, [&](const RowTest& accepts) { return accepts(cells_); });
    }

    void insert_cells() {
        for (std::size_t column = 0; column < cells_.size(); ++column) {
            insert_.bind_view(static_cast<int>(column), cells_[column]);
        }
        result_.rows += insert_.run();
    }

    const LoadOptions& options_;
    const TableName table_;
    const Fields fields_;
    Transaction transaction_;
    Statement insert_;
    Strings cells_;
    std::string unfinished_;
    std::string decoded_;
    std::int64_t line_number_ = 0;
    bool at_first_row_ = true;
    Encoding encoding_;
    bool encoding_known_;
    bool seen_other_than_ascii_ = false;
    /// Lines that are valid UTF-8 and hold Thai, and lines that are not valid UTF-8.
    std::int64_t utf8_lines_ = 0;
    std::int64_t other_lines_ = 0;
    /// For each value of a line, the field it goes to; empty while the values go to the fields in their order.
    std::vector<std::size_t> columns_;
    Strings empty_cells_;
    /// Values that a header names after the last field, which are left out.
    std::size_t appended_names_ = 0;
    LoadResult result_;
};

/// Reads the text again where most of it turned out to be in another encoding than its first lines said.
LoadResult load_telling_encoding(Database& workspace, const TableName& table, const LoadOptions& options,
                                 const std::function<void(Loader&)>& read) {
    try {
        Loader loader(workspace, table, options);
        read(loader);
        return loader.finish();
    } catch (const ReadAgain& again) {
        Loader loader(workspace, table, options, again.encoding);
        read(loader);
        return loader.finish();
    }
}

std::size_t column_of(const Fields& fields, std::string_view name) {
    const Field* field = find_field(fields, name);
    if (field == nullptr) {
        throw Error(import_texts::field_missing(name));
    }
    return static_cast<std::size_t>(field - fields.data());
}

}  // namespace

RowTest data_rows(const Fields& fields, std::string_view unit_field) {
    const std::size_t unit = column_of(fields, unit_field);
    const std::size_t updated = column_of(fields, find_field(fields, "d_update") != nullptr ? "d_update" : unit_field);
    return [unit, updated, heading = left(unit_field, fields[unit].width)](Cells cells) {
        return !(cells[unit].empty() && cells[updated].empty()) && !equals_ignoring_case(cells[unit], heading);
    };
}

RowTest rows_within(const Period& period, const Fields& fields, std::string_view date_field) {
    return [period, column = column_of(fields, date_field)](Cells cells) {
        return period.contains(text2date(cells[column]));
    };
}

LoadResult load_member(Database& workspace, const TableName& table, const ZipReader& archive, const ZipMember& member,
                       const LoadOptions& options) {
    return load_telling_encoding(workspace, table, options, [&](Loader& loader) {
        archive.read_blocks(member, [&](std::string_view block) { loader.take_block(block); });
    });
}

LoadResult load_text(Database& workspace, const TableName& table, std::string_view bytes, const LoadOptions& options) {
    return load_telling_encoding(workspace, table, options, [&](Loader& loader) { loader.take_block(bytes); });
}

LoadResult load_table(Database& workspace, const TableName& table, DbfReader& file, const LoadOptions& options) {
    Loader loader(workspace, table, options);
    loader.take_table(file);
    return loader.finish();
}

void load_delimited_file(Database& workspace, const TableName& table, const Fields& fields, const Path& file,
                         char separator) {
    const std::string bytes = read_file(file);
    workspace.create_table(table, fields);
    load_text(workspace, table, bytes,
              {.encoding = is_valid_utf8(bytes) ? Encoding::utf8 : Encoding::thai_code_page,
               .separator = separator,
               .quoted_values = true});
}

bool LoadFaults::watch(std::string_view file, const std::function<LoadResult()>& load) {
    ++watched_;
    try {
        const LoadResult result = load();
        if (result.overruled_by) {
            notes_.push_back(import_texts::encoding_overruled(file, *result.overruled_by));
        }
        if (!result.left_out.empty() || !result.taken_for.empty() || !result.unnamed.empty()) {
            notes_.push_back(import_texts::header_names(file, result.left_out, result.taken_for, result.unnamed));
        }
        if (const auto [count, first] = result.invalid_text; count > 0) {
            notes_.push_back(import_texts::invalid_text(file, count, first));
        }
        if (const auto [count, first] = result.extra_values; count > 0) {
            notes_.push_back(import_texts::extra_values(file, count, first));
        }
        return true;
    } catch (const MemberOfAnotherFile& refusal) {
        refused_.push_back(refusal);
        notes_.push_back(import_texts::file_not_loaded(file, refusal.what()));
        return false;
    } catch (const Error& failure) {
        notes_.push_back(import_texts::file_not_loaded(file, failure.what()));
        return false;
    }
}

bool LoadFaults::is_another_set() const {
    const auto of_another_set = [](const MemberOfAnotherFile& each) { return !is_sibling(each.set, each.own); };
    return !refused_.empty() && std::ssize(refused_) == watched_ && std::ranges::all_of(refused_, of_another_set);
}

void LoadFaults::tell(Dialogs& dialogs) const {
    if (is_another_set()) {
        const FileSet other = refused_.front().set;
        const bool all_of_one_set = std::ranges::all_of(refused_, [&](const auto& each) { return each.set == other; });
        dialogs.tell(
            import_texts::not_a_set(refused_.front().own, all_of_one_set ? std::optional(other) : std::nullopt));
    }
    if (!notes_.empty()) {
        dialogs.tell(import_texts::load_faults(notes_));
    }
}

MemberOfAnotherFile::MemberOfAnotherFile(FileSet own, const KnownFile& file)
    : Error(import_texts::another_file(file.name, file.set)), own(own), set(file.set) {}

namespace {

struct SetFiles {
    FileSet set;
    Folder list_folder;
    std::string_view list;
    Folder structures;
    std::string_view prefix;
};

constexpr std::array<SetFiles, 4> set_files{{
    {FileSet::f43, folders::struc43_23, "tfile23", folders::struc43_23, "st23_"},
    {FileSet::f21, folders::flowdata, "cur18", folders::struc18_2556, "st_"},
    {FileSet::f12, folders::flowdata, "cur12", folders::struc12_2553, "st_"},
    {FileSet::claims, folders::flowdata, "cur12", folders::struc12, "s12t_"},
}};

Strings stored_names(Workspace& workspace, const ProgramFolder& folder, Folder where, std::string_view table,
                     std::string_view column) {
    const Path file = folder.tables(where);
    if (!file_exists(file)) {
        return {};
    }
    const StoredTables tables(workspace, file, Access::read);
    if (!tables.has(table)) {
        return {};
    }
    Strings names = workspace.texts(fmt::format("SELECT {} FROM {}", column, tables.table(table)));
    for (std::string& name : names) {
        name = lower(split(trim(name), ' ').front());
    }
    return names;
}

}  // namespace

const std::vector<KnownFile>& KnownFiles::files() const {
    if (!files_) {
        files_.emplace();
        for (const SetFiles& set : set_files) {
            for (const std::string& file : stored_names(workspace_, folder_, set.list_folder, set.list, "tabname")) {
                Strings fields =
                    stored_names(workspace_, folder_, set.structures, std::string(set.prefix) + file, "name");
                if (!fields.empty()) {
                    files_->push_back({set.set, file, std::move(fields)});
                }
            }
        }
    }
    return *files_;
}

std::optional<std::pair<KnownFile, std::size_t>> KnownFiles::likeliest_other(const Strings& names,
                                                                             std::string_view file) const {
    std::optional<std::pair<KnownFile, std::size_t>> likeliest;
    for (const KnownFile& known : files()) {
        if (is_sibling(known.set, own_) && known.name == file) {
            continue;
        }
        const std::size_t named = named_fields(names, known.fields);
        if (!likeliest || named > likeliest->second) {
            likeliest.emplace(known, named);
        }
    }
    return likeliest;
}

}  // namespace velmar
