#include "core/settings.h"

#include <algorithm>

#include "core/texts.h"
#include "platform/error.h"
#include "platform/secrets.h"
#include "platform/thai_code_page.h"

namespace velmar {
namespace {

constexpr char end_of_file_byte = '\x1A';

// Editors save Thai as UTF-8, with or without a byte-order mark, which would hide the first key and garble the
// values. The program itself writes the code page, which decides where the file does not tell.
std::string decode(std::string_view bytes) {
    if (has_byte_order_mark(bytes)) {
        return repair_utf8(without_byte_order_mark(bytes));
    }
    return from_utf8_or_thai_code_page(std::string(bytes), Encoding::thai_code_page);
}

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
    Strings lines = split(replace_all(decode(bytes.substr(0, bytes.find(end_of_file_byte))), "\r", ""), '\n');
    if (lines.back().empty()) {
        lines.pop_back();
    }
    return lines;
}

void write_settings(const Path& file, const Strings& lines) {
    write_file(file, to_thai_code_page(join(lines, "\r\n") + "\r\n"));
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
    if (*secret == stored) {
        *first_line_of(lines, key) = std::string(key) + protect(stored);
        write_settings(file, lines);
    }
    return *secret;
}

}  // namespace velmar
