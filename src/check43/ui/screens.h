/*
 * Declares functions that take the shell and return a screen pointer.
 */
#pragma once

#include "core/ui/shell.h"

namespace velmar::ui {

Screen* import43_screen(Shell& shell);
Screen* organisation_check_screen(Shell& shell);
Screen* stricter_check_screen(Shell& shell);

}  // namespace velmar::ui
