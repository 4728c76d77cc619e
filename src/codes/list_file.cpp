/*
 * Reads the release file of a list and loads it into a table. read_list_file takes the bytes from
 * a text file or an archive and decodes them. load_list then cuts that text into lines and values
 * with take, which shortens the view it is given, so the remaining view is the only reading
 * position. The table is replaced and filled in one transaction.
 */
#include "codes/list_file.h"

#include <algorithm>

#include "codes/stored_list.h"
#include "platform/thai_code_page.h"
#include "platform/zip.h"

namespace velmar::codes {
namespace {

constexpr auto none = std::string_view::npos;

std::optional<std::string> first_text_member(const Path& archive) {
    const ZipReader zip(archive);
    std::vector<ZipMember> members = zip.members();
    std::erase_if(members, [](const ZipMember& member) {
        // macOS packs a file's attributes as a twin whose name begins with "._".
        return !lower(member.base_name).ends_with(".txt") || member.base_name.starts_with("._");
    });
    if (members.empty()) {
        return std::nullopt;
    }
    // Choosing by name, in lower case, makes the result independent of the order of the members in
    // the archive.
    return zip.read(std::ranges::min(members, {}, [](const ZipMember& member) { return lower(member.base_name); }));
}

/// Takes what stands before `end` off the text, and the one character there.
std::string_view take(std::string_view& text, std::size_t end) {
    const std::string_view taken = text.substr(0, end);
    // end may be npos when nothing more is found: everything is taken and the view becomes empty,
    // which is what ends the loop in load_list.
    text.remove_prefix(end < text.size() ? end + 1 : text.size());
    return taken;
}

std::string_view take_line(std::string_view& text) {
    const std::string_view line = take(text, text.find('\n'));
    return line.ends_with('\r') ? line.substr(0, line.size() - 1) : line;
}

/// The quote that closes the value with which the line begins. A value such as `"A" brand` has none.
std::size_t closing_quote(std::string_view line, char separator) {
    if (!line.starts_with('"')) {
        return none;
    }
    std::size_t at = line.find('"', 1);
    // Two quotes in a row stand for one inside the value, so the search resumes behind the pair.
    // For "5"" tube" it passes the pair at 2 and stops at 9, and take_value gives 5" tube.
    while (at != none && line.substr(at).starts_with("\"\"")) {
        at = line.find('"', at + 2);
    }
    return at != none && (at + 1 == line.size() || line[at + 1] == separator) ? at : none;
}

std::string take_value(std::string_view& line, char separator) {
    // Tried before the separator is looked for, so a separator inside the quotes stays part of the
    // value.
    if (const std::size_t quote = closing_quote(line, separator); quote != none) {
        return replace_all(take(line, quote + 1).substr(1, quote - 1), "\"\"", "\"");
    }
    const std::string_view value = take(line, line.find(separator));
    // Reached by values whose inner quotes are not doubled: "A" brand "B" loses just its outer
    // pair. The length test keeps a lone quote from counting as both ends.
    const bool enclosed = value.size() > 1 && value.starts_with('"') && value.ends_with('"');
    return std::string(enclosed ? value.substr(1, value.size() - 2) : value);
}

}  // namespace

std::optional<std::string> read_list_file(const Path& file) {
    const bool is_text = lower(to_text(file.filename())).ends_with("txt");
    std::optional<std::string> bytes = is_text ? read_file(file) : first_text_member(file);
    return bytes ? std::optional(decoded_text(std::move(*bytes))) : std::nullopt;
}

void load_list(Database& database, const TableName& table, const Fields& fields, std::string_view text,
               char separator) {
    // Older programs end a text file with Ctrl-Z.
    text = text.substr(0, text.find_last_not_of("\r\n\x1A") + 1);
    // Drops the header. Line ends at the close of the text are already gone, so they add no empty
    // row, but a blank line between others still does.
    take_line(text);

    Transaction transaction(database);
    database.create_table(table, fields);
    Statement insert = database.prepare_insert(table, names_of(fields));
    Values values(fields.size());
    while (!text.empty()) {
        std::string_view line = take_line(text);
        // A line with too few values leaves the remaining fields empty, and values beyond the last
        // field are ignored.
        for (std::size_t column = 0; column < fields.size(); ++column) {
            values[column] = fitted(fields[column], take_value(line, separator));
        }
        insert.run(values);
    }
    transaction.commit();
}

}  // namespace velmar::codes
