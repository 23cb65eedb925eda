// Plain types shared by the controls: CP932 byte strings, colours, the shift
// state, virtual-key codes and the event signatures. No Qt here.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace vcl {

// Every text crossing this layer is a CP932 byte string.
using String = std::string;

// 0x00BBGGRR for plain colours; system colours have the top bit set and
// follow the widget palette.
using TColor = std::uint32_t;
constexpr TColor RGB(unsigned r, unsigned g, unsigned b) {
    return (r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16);
}
constexpr TColor clBlack = RGB(0, 0, 0);
constexpr TColor clWhite = RGB(255, 255, 255);
constexpr TColor clBlue = RGB(0, 0, 255);
constexpr TColor clMenu = 0x80000004u;
constexpr TColor clWindow = 0x80000005u;
constexpr TColor clWindowText = 0x80000008u;
constexpr TColor clHighlight = 0x8000000Du;
constexpr TColor clHighlightText = 0x8000000Eu;
constexpr TColor clBtnFace = 0x8000000Fu;

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
struct TShiftState {
    unsigned bits = 0;
    bool Contains(TShiftFlag flag) const { return (bits & flag) != 0; }
    friend bool operator==(TShiftState, TShiftState) = default;
};

// Windows virtual-key codes the program names.
constexpr std::uint16_t VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17,
                        VK_MENU = 18, VK_PAUSE = 19, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33,
                        VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38,
                        VK_RIGHT = 39, VK_DOWN = 40, VK_SNAPSHOT = 44, VK_INSERT = 45,
                        VK_DELETE = 46, VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107,
                        VK_SEPARATOR = 108, VK_SUBTRACT = 109, VK_DECIMAL = 110, VK_DIVIDE = 111,
                        VK_F1 = 112, VK_F24 = 135;

using TNotifyEvent = std::function<void()>;
// The key may be set to 0 by the handler; the key still reaches the control.
using TKeyEvent = std::function<void(std::uint16_t& key, TShiftState shift)>;
using TMouseMoveEvent = std::function<void(TShiftState shift, int x, int y)>;

enum class TAlign { alNone, alTop, alClient };
enum class TCursor { crDefault, crHandPoint };

}  // namespace vcl
