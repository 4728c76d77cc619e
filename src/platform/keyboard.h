#pragma once

namespace velmar {

enum class KeyboardLayout { thai, english };

/// Switches the layout for this program's windows, where the system lets a program do that.
void switch_keyboard(KeyboardLayout layout);

}  // namespace velmar
