#pragma once

#include "core/context.h"

// A failure of the archive is an Error. A name that is missing gives a notice and false.
namespace velmar {

/// Adds the file to the archive under its bare name, creating the archive when it is missing.
bool azip(Context& context, const Path& archive, const Path& file);
/// Extracts every member into the folder, replacing files of the same name.
bool aunzip(Context& context, const Path& archive, const Path& folder);

}  // namespace velmar
