#include <windows.h>

#include "platform/keyboard.h"

namespace velmar {

void switch_keyboard(KeyboardLayout layout) {
    LoadKeyboardLayoutW(layout == KeyboardLayout::thai ? L"0000041E" : L"00000409", KLF_ACTIVATE);
}

}  // namespace velmar
