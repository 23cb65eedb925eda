/*
 * Turns a shortcut record into display text and puts that text in an edit box. ShortCutText asks
 * KeyName first and adds the result of ModifierPrefix only when the key has a name.
 */
#include "forms/key_names.h"

#include "platform/vcl/controls.h"

std::string KeyName(std::uint16_t key) {
    // Each range turns into a name by its offset from the first code: 101 gives "Numpad5" (101 -
    // 96), 116 gives "F5" (116 - 111).
    if (key >= 48 && key <= 57) return std::string(1, static_cast<char>('0' + (key - 48)));
    if (key >= 65 && key <= 90) return std::string(1, static_cast<char>('A' + (key - 65)));
    if (key >= 96 && key <= 105) return std::string("Numpad").append(std::to_string(key - 96));
    if (key >= 112 && key <= 123) return std::string("F").append(std::to_string(key - 111));
    switch (key) {
    case 8: return "BackSpace";
    case 9: return "Tab";
    case 13: return "Enter";
    case 16: return "Shift";
    case 17: return "Ctrl";
    case 18: return "Alt";
    case 19: return "Pause";
    case 27: return "Esc";
    case 32: return "Space";
    case 33: return "PageUp";
    case 34: return "PageDown";
    case 35: return "End";
    case 36: return "Home";
    case 37: return "←";
    case 38: return "↑";
    case 39: return "→";
    case 40: return "↓";
    case 44: return "PrtScr";
    case 45: return "Insert";
    case 46: return "Delete";
    case 106: return "*";
    case 107: return "+";
    case 109: return "-";
    case 111: return "/";
    default: return {};
    }
}

std::string ModifierPrefix(std::uint8_t modify) {
    // The code is compared whole, not as a set of bits, so at most one prefix comes back.
    switch (modify) {
    case AltModifier: return "Alt + ";
    case CtrlModifier: return "Ctrl + ";
    case ShiftModifier: return "Shift + ";
    default: return {};
    }
}

std::string ShortCutText(const ShortCutRecord& record) {
    std::string name = KeyName(record.Key);
    // Without this test a nameless key with CtrlModifier would show a bare "Ctrl + ".
    if (name.empty()) return {};
    return ModifierPrefix(record.Modify) + name;
}

void ShowShortCut(vcl::TEdit& box, const ShortCutRecord& record) {
    box.SetText(ShortCutText(record));
}
