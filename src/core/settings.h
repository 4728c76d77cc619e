#pragma once

#include "core/program_folder.h"
#include "platform/text.h"

// Settings files: lines of KEY=value in the Thai code page, in the program folder, or in UTF-8 where they hold what the
// code page lacks. A file that an editor saved in UTF-8 is read as such.
namespace velmar {

constexpr std::size_t settings_line_width = 100;

/// The file's lines as they stand; none when it does not exist.
Strings read_settings(const Path& file);
/// Replaces the file.
void write_settings(const Path& file, const Strings& lines);

/// What stands before a line's first comma, or within the double quotes with which the line begins.
std::string_view first_field(std::string_view line);
/// The value of `key`, which ends in "=". Of a line only the first 100 characters before its first comma count,
/// and the first line that begins with the key wins. Empty when there is none.
std::string settings_value(const Strings& lines, std::string_view key);

/// The value of a key that must have one; otherwise an Error that names the key and the file.
std::string required_setting(const ProgramFolder& folder, std::string_view file_name, std::string_view key);
/// A host, namespace or shared text of the web services: a required setting of services.ini.
std::string service_setting(const ProgramFolder& folder, std::string_view key);
/// The value of the first line that begins with `key`, read whole: a protected value is longer than the part of a
/// line that `settings_value` reads.
std::string whole_setting_value(const Strings& lines, std::string_view key);
/// A password that must be set. Where the user wrote it in the clear, the file is given its protected form, which
/// only this user on this machine can read.
std::string secret_setting(const ProgramFolder& folder, std::string_view file_name, std::string_view key);

}  // namespace velmar
