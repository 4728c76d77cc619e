/*
 * Declares the functions that make the store and export screens, each returning a newly allocated
 * screen for the given shell.
 */
#pragma once

#include "core/ui/shell.h"

namespace velmar::store_export {

ui::Screen* store21_screen(ui::Shell& shell);
ui::Screen* store43_screen(ui::Shell& shell);

ui::Screen* export21_screen(ui::Shell& shell);
ui::Screen* export21_province_screen(ui::Shell& shell);
ui::Screen* export43_screen(ui::Shell& shell);
ui::Screen* export43_without_errors_screen(ui::Shell& shell);

}  // namespace velmar::store_export
