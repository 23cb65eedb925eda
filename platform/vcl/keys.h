// Translation of Qt key events into Windows virtual-key codes and shift
// states. Qt values are passed as plain ints so that this header stays free
// of Qt: `qtKey` is a Qt::Key, `qtModifiers` a Qt::KeyboardModifiers value.
#pragma once

#include <cstdint>

#include "types.h"

namespace vcl {

// Letters, digits, F1–F24, the keypad (told apart by Qt::KeypadModifier),
// arrows, editing keys, modifiers and punctuation (VK_OEM_*); 0 when the key
// has no code.
std::uint16_t VirtualKeyFromQt(int qtKey, unsigned qtModifiers);
TShiftState ShiftStateFromQt(unsigned qtModifiers);

}  // namespace vcl
