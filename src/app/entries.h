#pragma once

#include "core/ui/shell.h"

namespace velmar::app {

/// Every screen and every hand-started program, by name.
std::vector<ui::Entry> entries();

}  // namespace velmar::app
