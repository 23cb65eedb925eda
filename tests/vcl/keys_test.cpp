// Qt keys and modifiers to Windows virtual-key codes.
#include <gtest/gtest.h>

#include <Qt>

#include "platform/vcl/keys.h"

namespace {

// Checks the two translations that stand between a Qt key event and a handler with Windows
// arguments: key plus modifiers to a virtual-key code, and modifiers to a shift state. The first
// is driven by a table whose rows are independent of each other, so their order carries no
// meaning. The second is checked by a few direct calls. Both take plain integers and no event
// object, so neither test needs a window or an application.
struct KeyCase {
    int qtKey;
    // Part of the input, since one Qt key can give different codes: Key_At is 50 with Shift but
    // 192 without, and Key_Plus is 107 from the keypad but 187 with Shift.
    Qt::KeyboardModifiers modifiers;
    // 0 stands for a key without a virtual-key code, as for F25 and the volume key.
    std::uint16_t expected;
};

// Runs of keys count up from their first code: F1 is 112, so F13 is 112 + 12 = 124, and keypad 9
// is 96 + 9 = 105. The rows at both ends of a run guard its limits.
const KeyCase kKeyCases[] = {
    {Qt::Key_A, Qt::NoModifier, 65},
    {Qt::Key_Z, Qt::ShiftModifier, 90},
    {Qt::Key_S, Qt::ControlModifier, 83},
    {Qt::Key_0, Qt::NoModifier, 48},
    {Qt::Key_9, Qt::NoModifier, 57},
    // Shifted digits arrive as their characters and give their key.
    {Qt::Key_Exclam, Qt::ShiftModifier, 49},
    {Qt::Key_At, Qt::ShiftModifier, 50},
    {Qt::Key_AsciiCircum, Qt::ShiftModifier, 54},
    {Qt::Key_ParenRight, Qt::ShiftModifier, 48},
    {Qt::Key_ParenLeft, Qt::ShiftModifier, 57},
    // The keypad, told apart by its modifier.
    {Qt::Key_0, Qt::KeypadModifier, 96},
    {Qt::Key_9, Qt::KeypadModifier, 105},
    {Qt::Key_Plus, Qt::KeypadModifier, 107},
    {Qt::Key_Plus, Qt::ShiftModifier, 187},
    {Qt::Key_Minus, Qt::KeypadModifier, 109},
    {Qt::Key_Minus, Qt::NoModifier, 189},
    {Qt::Key_Asterisk, Qt::KeypadModifier, 106},
    {Qt::Key_Slash, Qt::KeypadModifier, 111},
    {Qt::Key_Period, Qt::KeypadModifier, 110},
    {Qt::Key_Enter, Qt::KeypadModifier, 13},
    {Qt::Key_Home, Qt::KeypadModifier, 36},
    // Function keys, F13 and F24 included.
    {Qt::Key_F1, Qt::NoModifier, 112},
    {Qt::Key_F12, Qt::NoModifier, 123},
    {Qt::Key_F13, Qt::NoModifier, 124},
    {Qt::Key_F24, Qt::NoModifier, 135},
    {Qt::Key_F25, Qt::NoModifier, 0},
    // Punctuation, plain and shifted.
    {Qt::Key_Semicolon, Qt::NoModifier, 186},
    {Qt::Key_Colon, Qt::ShiftModifier, 186},
    {Qt::Key_Equal, Qt::NoModifier, 187},
    {Qt::Key_Comma, Qt::NoModifier, 188},
    {Qt::Key_Less, Qt::ShiftModifier, 188},
    {Qt::Key_Underscore, Qt::ShiftModifier, 189},
    {Qt::Key_Period, Qt::NoModifier, 190},
    {Qt::Key_Slash, Qt::NoModifier, 191},
    {Qt::Key_Question, Qt::ShiftModifier, 191},
    {Qt::Key_QuoteLeft, Qt::NoModifier, 192},
    {Qt::Key_AsciiTilde, Qt::ShiftModifier, 192},
    {Qt::Key_BracketLeft, Qt::NoModifier, 219},
    {Qt::Key_Backslash, Qt::NoModifier, 220},
    {Qt::Key_BracketRight, Qt::NoModifier, 221},
    {Qt::Key_Apostrophe, Qt::NoModifier, 222},
    {Qt::Key_QuoteDbl, Qt::ShiftModifier, 222},
    // Keys of the Japanese layout.
    {Qt::Key_At, Qt::NoModifier, 192},
    {Qt::Key_AsciiCircum, Qt::NoModifier, 222},
    {Qt::Key_yen, Qt::NoModifier, 220},
    {Qt::Key_Henkan, Qt::NoModifier, 28},
    {Qt::Key_Muhenkan, Qt::NoModifier, 29},
    {Qt::Key_Zenkaku_Hankaku, Qt::NoModifier, 243},
    // Modifiers, named and editing keys.
    {Qt::Key_Shift, Qt::ShiftModifier, 16},
    {Qt::Key_Control, Qt::ControlModifier, 17},
    {Qt::Key_Alt, Qt::AltModifier, 18},
    {Qt::Key_Escape, Qt::NoModifier, 27},
    {Qt::Key_Return, Qt::NoModifier, 13},
    {Qt::Key_Enter, Qt::NoModifier, 13},
    {Qt::Key_Tab, Qt::NoModifier, 9},
    {Qt::Key_Backtab, Qt::ShiftModifier, 9},
    {Qt::Key_Space, Qt::NoModifier, 32},
    {Qt::Key_Backspace, Qt::NoModifier, 8},
    {Qt::Key_Insert, Qt::NoModifier, 45},
    {Qt::Key_Delete, Qt::NoModifier, 46},
    {Qt::Key_Home, Qt::NoModifier, 36},
    {Qt::Key_End, Qt::NoModifier, 35},
    {Qt::Key_PageUp, Qt::NoModifier, 33},
    {Qt::Key_PageDown, Qt::NoModifier, 34},
    {Qt::Key_Left, Qt::NoModifier, 37},
    {Qt::Key_Up, Qt::NoModifier, 38},
    {Qt::Key_Right, Qt::NoModifier, 39},
    {Qt::Key_Down, Qt::NoModifier, 40},
    {Qt::Key_Pause, Qt::NoModifier, 19},
    {Qt::Key_Print, Qt::NoModifier, 44},
    {Qt::Key_unknown, Qt::NoModifier, 0},
    {Qt::Key_VolumeUp, Qt::NoModifier, 0},
};

// EXPECT_EQ lets the loop go on after a mismatch, so one run reports each wrong row.
TEST(VirtualKeyFromQt, TranslatesTheKeyTable) {
    for (const KeyCase& c : kKeyCases) {
        // std::hex stays in force for the rest of the message, so the modifiers print in hex too.
        EXPECT_EQ(vcl::VirtualKeyFromQt(c.qtKey, c.modifiers.toInt()), c.expected)
            << "Qt key 0x" << std::hex << c.qtKey << " modifiers 0x" << c.modifiers.toInt();
    }
}

TEST(ShiftStateFromQt, TakesShiftAltAndCtrlOnly) {
    using vcl::TShiftState;
    EXPECT_EQ(vcl::ShiftStateFromQt(Qt::NoModifier), TShiftState{});
    EXPECT_EQ(vcl::ShiftStateFromQt(Qt::ShiftModifier), TShiftState{vcl::ssShift});
    // Combined flags form a QFlags object, hence toInt(). The keypad flag must drop out here,
    // though it decides codes in the table above.
    EXPECT_EQ(
        vcl::ShiftStateFromQt((Qt::ControlModifier | Qt::AltModifier | Qt::KeypadModifier).toInt()),
        TShiftState{vcl::ssCtrl | vcl::ssAlt});
    // Meta has no counterpart in the result, so alone it equals no modifiers.
    EXPECT_EQ(vcl::ShiftStateFromQt(Qt::MetaModifier), TShiftState{});
}

}  // namespace
