#pragma once

#include <utility>

#include "platform/files.h"
#include "platform/text.h"

// Zip archives made and read by other programs than ours.
namespace velmar::test {

/// Each member is a name and its bytes.
void make_zip(const Path& archive, const std::vector<std::pair<std::string, std::string>>& members);

/// The members' names, in the archive's order. Throws when the archive is not sound.
Strings unzip_names(const Path& archive);
std::string unzip(const Path& archive, const std::string& member);

}  // namespace velmar::test
