/*
 * Makes the import screen and the check screen for a shell.
 */
#pragma once

#include "core/ui/shell.h"

namespace velmar::check21 {

ui::Screen* import_screen(ui::Shell& shell);
ui::Screen* check_screen(ui::Shell& shell);

}  // namespace velmar::check21
