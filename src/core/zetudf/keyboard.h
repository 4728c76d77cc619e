#pragma once

#include <string_view>

#include "platform/keyboard.h"

namespace velmar {

/// Switches the keyboard to Thai for a text that begins with "t", and to English for any other but the empty one.
inline void setkey(std::string_view layout) {
    if (!layout.empty()) {
        switch_keyboard(layout.starts_with('t') ? KeyboardLayout::thai : KeyboardLayout::english);
    }
}

}  // namespace velmar
