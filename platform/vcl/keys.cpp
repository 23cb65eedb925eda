#include "keys.h"

#include <Qt>

namespace vcl {
namespace {

constexpr std::uint16_t VK_CLEAR = 12, VK_CAPITAL = 20, VK_KANJI = 25, VK_CONVERT = 28,
                        VK_NONCONVERT = 29, VK_HELP = 47, VK_LWIN = 91, VK_RWIN = 92, VK_APPS = 93,
                        VK_NUMLOCK = 144, VK_SCROLL = 145, VK_OEM_1 = 186, VK_OEM_PLUS = 187,
                        VK_OEM_COMMA = 188, VK_OEM_MINUS = 189, VK_OEM_PERIOD = 190, VK_OEM_2 = 191,
                        VK_OEM_3 = 192, VK_OEM_4 = 219, VK_OEM_5 = 220, VK_OEM_6 = 221,
                        VK_OEM_7 = 222, VK_OEM_ATTN = 240, VK_OEM_COPY = 242, VK_OEM_AUTO = 243;

std::uint16_t Code(int value) { return static_cast<std::uint16_t>(value); }

// Keys of the numeric keypad (Qt::KeypadModifier set).
std::uint16_t KeypadKey(int qtKey) {
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return Code(VK_NUMPAD0 + (qtKey - Qt::Key_0));
    switch (qtKey) {
    case Qt::Key_Asterisk: return VK_MULTIPLY;
    case Qt::Key_Plus: return VK_ADD;
    case Qt::Key_Minus: return VK_SUBTRACT;
    case Qt::Key_Period:
    case Qt::Key_Comma: return VK_DECIMAL;
    case Qt::Key_Slash: return VK_DIVIDE;
    case Qt::Key_Enter:
    case Qt::Key_Return: return VK_RETURN;
    case Qt::Key_Clear: return VK_CLEAR;
    default: return 0;  // navigation keys with Num Lock off: as the main keys
    }
}

}  // namespace

// Ranges first, then the named keys, then "no code".
//
// Qt reports the character a key made, so a shifted digit or symbol arrives
// as its own key (Shift+1 is Qt::Key_Exclam). Windows reports the key itself,
// so the shifted characters of the US layout are mapped back to their key:
// "!" gives '1' (49), "+" gives VK_OEM_PLUS (187), "_" VK_OEM_MINUS (189).
// "@" and "^" are unshifted keys of the Japanese layout, so without Shift
// they give that layout's keys (VK_OEM_3, VK_OEM_7) and with Shift the US
// digits '2' and '6'.
std::uint16_t VirtualKeyFromQt(int qtKey, unsigned qtModifiers) {
    if ((qtModifiers & Qt::KeypadModifier) != 0) {
        if (const std::uint16_t key = KeypadKey(qtKey)) return key;
    }
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return Code('0' + (qtKey - Qt::Key_0));
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return Code('A' + (qtKey - Qt::Key_A));
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return Code(VK_F1 + (qtKey - Qt::Key_F1));
    const bool shift = (qtModifiers & Qt::ShiftModifier) != 0;
    switch (qtKey) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt:
    case Qt::Key_AltGr: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Kanji: return VK_KANJI;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Henkan: return VK_CONVERT;
    case Qt::Key_Muhenkan: return VK_NONCONVERT;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print:
    case Qt::Key_SysReq: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Meta:
    case Qt::Key_Super_L: return VK_LWIN;
    case Qt::Key_Super_R: return VK_RWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    // Shifted digits of the US layout.
    case Qt::Key_ParenRight: return Code('0');
    case Qt::Key_Exclam: return Code('1');
    case Qt::Key_At: return shift ? Code('2') : VK_OEM_3;
    case Qt::Key_NumberSign: return Code('3');
    case Qt::Key_Dollar: return Code('4');
    case Qt::Key_Percent: return Code('5');
    case Qt::Key_AsciiCircum: return shift ? Code('6') : VK_OEM_7;
    case Qt::Key_Ampersand: return Code('7');
    case Qt::Key_Asterisk: return Code('8');
    case Qt::Key_ParenLeft: return Code('9');
    // Punctuation, plain and shifted.
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Equal:
    case Qt::Key_Plus: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar:
    case Qt::Key_yen: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    // Japanese keyboard keys.
    case Qt::Key_Zenkaku_Hankaku:
    case Qt::Key_Zenkaku:
    case Qt::Key_Hankaku: return VK_OEM_AUTO;
    case Qt::Key_Hiragana_Katakana:
    case Qt::Key_Hiragana:
    case Qt::Key_Katakana: return VK_OEM_COPY;
    case Qt::Key_Eisu_toggle:
    case Qt::Key_Eisu_Shift: return VK_OEM_ATTN;
    case Qt::Key_Kana_Lock:
    case Qt::Key_Kana_Shift: return VK_OEM_COPY;
    default: return 0;
    }
}

TShiftState ShiftStateFromQt(unsigned qtModifiers) {
    TShiftState state;
    if ((qtModifiers & Qt::ShiftModifier) != 0) state.bits |= ssShift;
    if ((qtModifiers & Qt::AltModifier) != 0) state.bits |= ssAlt;
    if ((qtModifiers & Qt::ControlModifier) != 0) state.bits |= ssCtrl;
    return state;
}

}  // namespace vcl
