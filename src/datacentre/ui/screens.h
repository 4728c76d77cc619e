/*
 * Makes the two data-centre screens, handed out as plain Screen pointers.
 */
#pragma once

#include "core/ui/shell.h"

namespace velmar::datacentre {

ui::Screen* collection_screen(ui::Shell& shell);
ui::Screen* check_screen(ui::Shell& shell);

}  // namespace velmar::datacentre
