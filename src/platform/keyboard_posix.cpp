#include "platform/keyboard.h"

namespace velmar {

// Here the layout belongs to the desktop: a switch would reach every other program, and Wayland allows none.
void switch_keyboard(KeyboardLayout /*layout*/) {}

}  // namespace velmar
