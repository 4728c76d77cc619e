/*
 * Reads a member's first line as field names and settles whether it is the usual header, one to be
 * mapped name by name, or none. read_header tries the fields' own order first. Only where that
 * fails does it compare the names with those of other known files, which may end in a
 * MemberOfAnotherFile, and then map them. The known files come from tables in the program folder,
 * read at the first comparison and kept for later ones.
 */
#include "core/member_header.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <utility>

#include "core/import_texts.h"
#include "platform/table_files.h"

namespace velmar {
namespace {

/// A claim set is a later form of the 12-file set, with more fields: its files are the same files.
bool is_sibling(FileSet a, FileSet b) {
    const auto family = [](FileSet set) { return set == FileSet::claims ? FileSet::f12 : set; };
    return family(a) == family(b);
}

/// How many characters to change, insert or remove, or pairs of neighbours to swap, to make one name the other.
std::size_t edit_distance(std::string_view a, std::string_view b) {
    // Three rows of the table: the one two characters of `a` back is where a swap comes from.
    std::vector<std::size_t> before(b.size() + 1);
    std::vector<std::size_t> last(b.size() + 1);
    std::vector<std::size_t> row(b.size() + 1);
    // An empty name becomes the first j characters of `b` by j insertions.
    std::iota(row.begin(), row.end(), 0);
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Shifts the table by one row: the old `last` moves to `before`, and `row` is copied, not
        // moved, so that it keeps its length while it is filled again.
        before = std::exchange(last, row);
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            row[j] = std::min({last[j] + 1, row[j - 1] + 1, last[j - 1] + (a[i - 1] != b[j - 1])});
            // For brith and birth, i = 3 and j = 3 find the crossed pair, and before[1] + 1 = 1
            // beats the 2 that two changes cost.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                row[j] = std::min(row[j], before[j - 2] + 1);
            }
        }
    }
    return row.back();
}

/// A misspelling, such as villname for villaname or brith for birth; not another field, such as mobile for cid.
bool is_like(std::string_view name, std::string_view field) {
    // Fields of up to seven characters allow one edit. villaname has nine, so 9 / 4 = 2 are
    // allowed, and villname needs one.
    return edit_distance(name, field) <= std::max<std::size_t>(1, field.size() / 4);
}

// Counts a name as often as it is given, and compares exactly, so both lists must agree in case.
std::size_t named_fields(const Strings& names, const Strings& fields) {
    return static_cast<std::size_t>(std::ranges::count_if(
        names, [&](const std::string& name) { return std::ranges::find(fields, name) != fields.end(); }));
}

/// Most of a line's values, and at least two, are among the names.
bool names_most(std::size_t named, const Strings& names) {
    const auto filled =
        static_cast<std::size_t>(std::ranges::count_if(names, [](const auto& n) { return !n.empty(); }));
    // Of six filled names three are too few, as 3 * 2 is not above 6; four are enough.
    return named >= 2 && named * 2 > filled;
}

/// The usual header, perhaps of the first fields only, or with fields of a later version appended.
HeaderNames usual_header(const Strings& names, const Strings& fields, std::size_t in_order) {
    // `in_order` is the length of the shorter list, so at most one of left_out and skipped gets
    // entries: ten names over eight fields leave two names out, six names skip the last two
    // fields.
    HeaderNames header{.kind = HeaderNames::Kind::usual, .appended = names.size() - in_order};
    header.left_out.assign(names.begin() + static_cast<std::ptrdiff_t>(in_order), names.end());
    header.skipped.assign(fields.begin() + static_cast<std::ptrdiff_t>(in_order), fields.end());
    return header;
}

/// Each name goes to the field of that name, or of a like name that the header names nowhere else and that stands
/// in that place; any other name is left out.
class ColumnMap {
public:
    ColumnMap(const Strings& names, const Strings& fields)
        : names_(names), fields_(fields), named_(fields.size(), false) {
        header_.kind = HeaderNames::Kind::mapped;
        header_.columns.assign(names.size(), HeaderNames::no_field);
    }

    HeaderNames made() && {
        // Same names go first, so that a like name cannot take a field that a later column names
        // exactly.
        map_same_names();
        map_like_names();
        for (std::size_t field = 0; field < fields_.size(); ++field) {
            if (!named_[field]) {
                header_.unnamed.push_back(fields_[field]);
            }
        }
        note_skipped_fields();
        return std::move(header_);
    }

private:
    void map_same_names() {
        for (std::size_t column = 0; column < names_.size(); ++column) {
            const auto field = std::ranges::find(fields_, names_[column]);
            if (field == fields_.end()) {
                continue;
            }
            if (named_[field - fields_.begin()]) {
                // The first column of a name keeps the field; this one stays at no_field, and its
                // values are left out.
                header_.repeated.push_back(names_[column]);
            } else {
                map(column, static_cast<std::size_t>(field - fields_.begin()));
            }
        }
    }

    void map_like_names() {
        for (std::size_t column = 0; column < names_.size(); ++column) {
            // A repeated name has no field either, and without the test against header_.repeated
            // it would be told a second time as left out.
            if (header_.columns[column] != HeaderNames::no_field || names_[column].empty() ||
                std::ranges::find(header_.repeated, names_[column]) != header_.repeated.end()) {
                continue;
            }
            if (column < fields_.size() && !named_[column] && is_like(names_[column], fields_[column])) {
                map(column, column);
                header_.taken_for.push_back(names_[column] + "=" + fields_[column]);
            } else {
                header_.left_out.push_back(names_[column]);
            }
        }
    }

    void map(std::size_t column, std::size_t field) {
        header_.columns[column] = field;
        named_[field] = true;
    }

    /// Where every name goes to a field after the field of the name before it, the fields that it passes over.
    void note_skipped_fields() {
        const std::vector<std::size_t>& columns = header_.columns;
        // Columns 0, 2, 3 pass and note field 1 as skipped; 0, 3, 2 do not, nor does a line with a
        // column that has no field.
        if (std::ranges::find(columns, HeaderNames::no_field) != columns.end() ||
            std::ranges::adjacent_find(columns, std::ranges::greater_equal()) != columns.end()) {
            return;
        }
        header_.in_fields_order = true;
        // There is a last column, since a header is mapped only with two or more names matched.
        // Fields after it are told in unnamed alone.
        for (std::size_t field = 0; field < columns.back(); ++field) {
            if (!named_[field]) {
                header_.skipped.push_back(fields_[field]);
            }
        }
    }

    // These refer to the lists of read_header, so the map must not outlive that call.
    const Strings& names_;
    const Strings& fields_;
    std::vector<bool> named_;
    HeaderNames header_;
};

// Where a set keeps its list of files and their structures. The table of a structure is the prefix
// followed by the file's name in the list.
struct SetFiles {
    FileSet set;
    Folder list_folder;
    std::string_view list;
    Folder structures;
    std::string_view prefix;
};

// The order decides ties in likeliest_other, which keeps the earlier file: a 12-file table is
// preferred to its claims form.
constexpr std::array<SetFiles, 4> set_files{{
    {FileSet::f43, folders::struc43_23, "tfile23", folders::struc43_23, "st23_"},
    {FileSet::f21, folders::flowdata, "cur18", folders::struc18_2556, "st_"},
    {FileSet::f12, folders::flowdata, "cur12", folders::struc12_2553, "st_"},
    {FileSet::claims, folders::flowdata, "cur12", folders::struc12, "s12t_"},
}};

// Gives no names where the file or the table is missing, which leaves that set or file out instead
// of failing the import.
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
        // Keeps the first word in lower case, as the names are later compared exactly.
        name = lower(split(trim(name), ' ').front());
    }
    return names;
}

void add_files_of(const SetFiles& set, Workspace& workspace, const ProgramFolder& folder,
                  std::vector<KnownFile>& files) {
    for (const std::string& file : stored_names(workspace, folder, set.list_folder, set.list, "tabname")) {
        Strings fields = stored_names(workspace, folder, set.structures, std::string(set.prefix) + file, "name");
        if (!fields.empty()) {
            files.push_back({set.set, file, std::move(fields)});
        }
    }
}

}  // namespace

const std::vector<KnownFile>& KnownFiles::files() const {
    // Set even where no set is found, so that later calls do not search the folder again.
    if (!files_) {
        files_.emplace();
        for (const SetFiles& set : set_files) {
            add_files_of(set, workspace_, folder_, *files_);
        }
    }
    return *files_;
}

std::optional<std::pair<KnownFile, std::size_t>> KnownFiles::likeliest_other(const Strings& names,
                                                                             std::string_view file) const {
    std::optional<std::pair<KnownFile, std::size_t>> likeliest;
    for (const KnownFile& known : files()) {
        // Without this, a header of the member's own file would be matched with its own entry, or
        // with that of the sibling set.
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

void KnownFiles::refuse_another(const Strings& names, std::size_t own, std::string_view file) const {
    const auto other = likeliest_other(names, lower(file));
    // With eight filled names, six of another file's against five of its own refuse the member: 6
    // > 5 and 6 * 2 > 8. Equal counts do not.
    if (other && other->second > own && names_most(other->second, names)) {
        throw MemberOfAnotherFile(own_, other->first);
    }
}

MemberOfAnotherFile::MemberOfAnotherFile(FileSet own, const KnownFile& file)
    : Error(import_texts::another_file(file.name, file.set)), own(own), set(file.set) {}

bool MemberOfAnotherFile::of_another_set() const {
    return !is_sibling(set, own);
}

HeaderNames read_header(Strings names, const Strings& fields, const KnownFiles* known_files, std::string_view file) {
    // Empty values at the end would otherwise count as names appended by a later version.
    while (!names.empty() && names.back().empty()) {
        names.pop_back();
    }
    const std::size_t in_order = std::ranges::mismatch(names, fields).in1 - names.begin();
    // One agreeing name is enough if either list ends there. Such a header returns before the
    // other files are looked at.
    if (in_order == std::min(names.size(), fields.size()) && in_order >= 1) {
        return usual_header(names, fields, in_order);
    }
    const std::size_t own = named_fields(names, fields);
    if (known_files != nullptr) {
        known_files->refuse_another(names, own, file);
    }
    // Checked after the refusal, so that a header of another file that shares few names with this
    // one is refused, not taken for a row of data.
    if (!names_most(own, names)) {
        return {};
    }
    return ColumnMap(names, fields).made();
}

}  // namespace velmar
