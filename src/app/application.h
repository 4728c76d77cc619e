#pragma once

#include <string_view>

namespace velmar::app {

constexpr std::string_view main_menu = "56_mainmenu";

/// Starts up in the working folder, opens the main menu and, over it, the screen or program `first`, if one is named.
/// Returns the exit status when the user quits.
int run(char* program_name, std::string_view first = {});

}  // namespace velmar::app
