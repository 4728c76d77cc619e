#pragma once

#include "core/ui/shell.h"

namespace velmar::ui {

Screen* main_menu(Shell& shell);
Screen* report_menu(Shell& shell);
Screen* drug_menu(Shell& shell);
Screen* claims_menu(Shell& shell);

Screen* unit_settings_screen(Shell& shell);
/// Hands back a row of `list_pcu`.
Screen* unit_search_screen(Shell& shell);

/// Shows `x_error`.
Screen* related_records_dialog(Shell& shell);
/// Shows `pb_help`.
Screen* help_dialog(Shell& shell);
/// Opens a plain window on any open table, with all its columns. Its name is "browse", its grid's "rows".
void browse(Shell& shell, const Selection& rows);
/// The same as a modal window; returns when the user has closed it.
void inspect(Shell& shell, const Selection& rows);

}  // namespace velmar::ui
