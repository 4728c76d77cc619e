#pragma once

#include <optional>

#include "platform/files.h"
#include "platform/text.h"

// The container of an .xls file: a small file system of named streams in chains of sectors.
namespace velmar {

bool is_compound_file(std::string_view bytes);

/// The first of the named streams that the file holds; none when it holds none or is damaged.
std::optional<std::string> read_compound_stream(std::string_view bytes, const Strings& names);

/// Writes a file of one stream, which is the pieces one after the other.
void write_compound_file(const Path& file, std::string_view stream_name, const std::vector<std::string_view>& pieces);
/// The same into a draft that its owner commits.
void write_compound_file(SafeFile& output, std::string_view stream_name, const std::vector<std::string_view>& pieces);

}  // namespace velmar
