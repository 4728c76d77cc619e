/*
 * Reads and writes settings files as lists of lines and looks up values by the key that an entry
 * begins with. A missing file, a missing key and an empty value all come out as empty text, which
 * the functions that need a value turn into an Error. Reading a secret can also rewrite its file.
 */
#include "core/settings.h"

#include <algorithm>

#include "core/texts.h"
#include "platform/error.h"
#include "platform/secrets.h"
#include "platform/thai_code_page.h"

namespace velmar {
namespace {

constexpr char end_of_file_byte = '\x1A';

// As a template it searches a const list, and in a writable one gives an iterator through which
// the line can be replaced.
template <typename Lines>
auto first_line_of(Lines& lines, std::string_view key) {
    return std::ranges::find_if(lines, [&](const std::string& line) { return line.starts_with(key); });
}

}  // namespace

Strings read_settings(const Path& file) {
    if (!file_exists(file)) {
        return {};
    }
    const std::string bytes = read_file(file);
    Strings lines = split(replace_all(decoded_text(bytes.substr(0, bytes.find(end_of_file_byte))), "\r", ""), '\n');
    // Only the piece after the last line break is dropped; write_settings puts that break back, so
    // blank lines survive a read and a write.
    if (lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

void write_settings(const Path& file, const Strings& lines) {
    const std::string text = join(lines, "\r\n") + "\r\n";
    std::string bytes = to_thai_code_page(text);
    // A value that the code page cannot hold (D:\Données, a name in Greek) is kept in UTF-8, which the mark tells.
    write_file(file, from_thai_code_page(bytes) == text ? bytes : std::string(byte_order_mark) + text);
}

std::string_view first_field(std::string_view line) {
    if (line.starts_with('"')) {
        line.remove_prefix(1);
        return line.substr(0, line.find('"'));
    }
    return line.substr(0, line.find(','));
}

std::string settings_value(const Strings& lines, std::string_view key) {
    for (const std::string& line : lines) {
        // Here a quote stands before the key, and the entry is cut at settings_line_width;
        // whole_setting_value expects the key first and has no such limit.
        const std::string_view entry = left_view(first_field(line), settings_line_width);
        if (entry.starts_with(key)) {
            return trim(replace_all(entry, key, ""));
        }
    }
    return "";
}

std::string required_setting(const ProgramFolder& folder, std::string_view file_name, std::string_view key) {
    std::string value = settings_value(read_settings(folder.file(file_name)), key);
    if (value.empty()) {
        throw Error(core_texts::setting_missing(key, file_name));
    }
    return value;
}

std::string service_setting(const ProgramFolder& folder, std::string_view key) {
    return required_setting(folder, "services.ini", key);
}

std::string whole_setting_value(const Strings& lines, std::string_view key) {
    const auto line = first_line_of(lines, key);
    // The quote may follow the key: for the key name=, the line name="a,b" gives a,b, while
    // name=a,b gives a.
    return line == lines.end() ? "" : trim(first_field(std::string_view(*line).substr(key.size())));
}

std::string secret_setting(const ProgramFolder& folder, std::string_view file_name, std::string_view key) {
    const Path file = folder.file(file_name);
    Strings lines = read_settings(file);
    const std::string stored = whole_setting_value(lines, key);
    if (stored.empty()) {
        throw Error(core_texts::setting_missing(key, file_name));
    }
    const std::optional<std::string> secret = reveal(stored);
    if (!secret) {
        throw Error(core_texts::secret_unreadable(key, file_name));
    }
    // A value that reveal returns unchanged stands in the file as plain text. Its whole line is
    // replaced by the key and the protected value, so anything that followed the value on that
    // line is dropped.
    if (*secret == stored) {
        *first_line_of(lines, key) = std::string(key) + protect(stored);
        write_settings(file, lines);
    }
    return *secret;
}

}  // namespace velmar
