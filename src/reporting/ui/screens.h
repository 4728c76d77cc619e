/*
 * Declares functions that make the report screens and return them as plain ui::Screen, so that a
 * caller needs none of the report classes. Pairs such as population21_screen and
 * population43_screen make the same class for two generations of the data.
 */
#pragma once

#include "core/ui/shell.h"

namespace velmar::reporting {

ui::Screen* population21_screen(ui::Shell& shell);
ui::Screen* population43_screen(ui::Shell& shell);
ui::Screen* antibiotics_screen(ui::Shell& shell);
ui::Screen* earlier_antibiotics_screen(ui::Shell& shell);
ui::Screen* thai_medicine21_screen(ui::Shell& shell);
ui::Screen* thai_medicine43_screen(ui::Shell& shell);
ui::Screen* dental21_screen(ui::Shell& shell);
ui::Screen* dental43_screen(ui::Shell& shell);
ui::Screen* deliveries21_screen(ui::Shell& shell);
ui::Screen* deliveries43_screen(ui::Shell& shell);
ui::Screen* outpatients_screen(ui::Shell& shell);
ui::Screen* disease_groups_screen(ui::Shell& shell);
ui::Screen* filtered_disease_groups_screen(ui::Shell& shell);
ui::Screen* stored_visits_screen(ui::Shell& shell);
ui::Screen* checked_visits_screen(ui::Shell& shell);

}  // namespace velmar::reporting
