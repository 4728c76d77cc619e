#pragma once

#include <map>

#include "core/context.h"

namespace velmar {

/// What a layout may print beside its rows, by name.
using LayoutValues = std::map<std::string, std::string>;

/// Fills the layout `reports/<layout>.html` and shows its preview. docs/architecture.md tells what a layout can use.
void print_layout(Context& context, std::string_view layout, const Selection& rows, const LayoutValues& values = {});

}  // namespace velmar
