/*
 * Declares the functions that build the screens for codes and catalogues. Each takes the shell and
 * returns a pointer to the general screen type, so a caller need not know the class behind it.
 */
#pragma once

#include "core/ui/shell.h"

namespace velmar::codes {

ui::Screen* approved_catalogue_screen(ui::Shell& shell);
ui::Screen* catalogue_editor_screen(ui::Shell& shell);

ui::Screen* tmt_search_screen(ui::Shell& shell);
ui::Screen* drug_code_search_screen(ui::Shell& shell);
/// The pickers by themselves, with no drug to map.
ui::Screen* tmt_picker_screen(ui::Shell& shell);
ui::Screen* drug_code_picker_screen(ui::Shell& shell);

ui::Screen* drug_list_import_screen(ui::Shell& shell);
ui::Screen* unit_import_screen(ui::Shell& shell);

ui::Screen* code_table_screen(ui::Shell& shell);
ui::Screen* lookup_browser_screen(ui::Shell& shell);
ui::Screen* structure_screen(ui::Shell& shell);

}  // namespace velmar::codes
