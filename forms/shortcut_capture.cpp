// The nine shortcut boxes of the settings window: a key pressed in a box
// (with at most one modifier) is captured on its release, shown by name and
// stored in the window's working table.
#include "forms/key_names.h"
#include "forms/unit3.h"

namespace {

// The code of the modifier key itself, for a modifier pressed alone.
std::uint16_t ModifierKeyCode(std::uint8_t modify) {
    switch (modify) {
        case 1: return vcl::VK_MENU;
        case 2: return vcl::VK_CONTROL;
        case 3: return vcl::VK_SHIFT;
        default: return 0;
    }
}

bool IsModifierKey(std::uint16_t key) {
    return key == vcl::VK_SHIFT || key == vcl::VK_CONTROL || key == vcl::VK_MENU;
}

constexpr std::array<ShortCutRecord, ShortCutActionCount> kDefaultShortCuts{{
    {0, 83},  // Stop: S
    {0, 67},  // Config: C
    {0, 87},  // Save: W
    {0, 49},  // Lock1: 1
    {0, 50},  // Lock2: 2
    {0, 51},  // Lock3: 3
    {2, 69},  // Edit: Ctrl + E
    {0, 27},  // Exit: Esc
    {0, 77},  // Minimize: M
}};

}  // namespace

vcl::TEdit& TForm3::ShortCutBox(ShortCutAction action) {
    switch (action) {
        case Stop: return Edit6;
        case Config: return Edit7;
        case Save: return Edit8;
        case Lock1: return Edit9;
        case Lock2: return Edit10;
        case Lock3: return Edit11;
        case Edit: return Edit12;
        case Exit: return Edit14;
        case Minimize:
        default: return Edit13;
    }
}

void TForm3::ShowEditedShortCuts() {
    for (unsigned i = 0; i < ShortCutActionCount; ++i) {
        auto action = static_cast<ShortCutAction>(i);
        ShowShortCut(ShortCutBox(action), editedShortCuts[i]);
    }
}

void TForm3::BeginShortCutCapture(vcl::TEdit& box, std::uint16_t key, vcl::TShiftState shift) {
    if (captureModify != 0) {
        // A modifier was taken in this press already: this is the key that
        // goes with it, or the auto-repeat of a held modifier.
        captureKey = IsModifierKey(key) ? 0 : key;
        return;
    }
    captureModify = 0;
    captureKey = 0;
    box.SetText("");
    // One modifier only: Ctrl before Alt before Shift.
    if (shift.Contains(vcl::ssShift)) {
        box.SetText("Shift + ");
        captureModify = 3;
    }
    if (shift.Contains(vcl::ssAlt)) {
        box.SetText("Alt + ");
        captureModify = 1;
    }
    if (shift.Contains(vcl::ssCtrl)) {
        box.SetText("Ctrl + ");
        captureModify = 2;
    }
    if (box.Text().empty()) {
        captureKey = key;
    } else {
        box.SetSelStart(static_cast<int>(box.Text().size()));
    }
}

void TForm3::EndShortCutCapture(vcl::TEdit& box, std::uint16_t releasedKey, unsigned index) {
    if (captureKey != 0) {
        std::string name = KeyName(releasedKey);
        if (!name.empty()) {
            box.SetText(ModifierPrefix(captureModify) + name);
            editedShortCuts[index] = {captureModify, releasedKey};
        } else {
            box.SetText(textBeforeCapture);
        }
    } else {
        if (captureModify == 0) return;  // no capture under way
        std::uint16_t modifierKey = ModifierKeyCode(captureModify);
        editedShortCuts[index] = {0, modifierKey};
        box.SetText(KeyName(modifierKey));
    }
    captureModify = 0;
    captureKey = 0;
    // A still-held modifier is then released on OK, not in the box.
    Button1.SetFocus();
}

void TForm3::CancelShortCutCapture(vcl::TEdit& box) {
    if (captureModify == 0 && captureKey == 0) return;
    // The focus left the box before the key came up (Shift+Tab, a click
    // elsewhere): the box shows what it showed before and no record changes,
    // so the release, wherever it lands, completes nothing.
    box.SetText(textBeforeCapture);
    captureModify = 0;
    captureKey = 0;
}

void TForm3::Button8Click() {
    editedShortCuts = kDefaultShortCuts;
    ShowEditedShortCuts();
}

// Each box keeps its text for a key without a name, then shares the capture.
#define SHORTCUT_BOX_HANDLERS(box, action)                                       \
    void TForm3::box##KeyDown(std::uint16_t& key, vcl::TShiftState shift) {      \
        textBeforeCapture = box.Text();                                          \
        BeginShortCutCapture(box, key, shift);                                   \
    }                                                                            \
    void TForm3::box##KeyUp(std::uint16_t& key, vcl::TShiftState) {              \
        EndShortCutCapture(box, key, action);                                    \
    }

SHORTCUT_BOX_HANDLERS(Edit6, Stop)
SHORTCUT_BOX_HANDLERS(Edit7, Config)
SHORTCUT_BOX_HANDLERS(Edit8, Save)
SHORTCUT_BOX_HANDLERS(Edit9, Lock1)
SHORTCUT_BOX_HANDLERS(Edit10, Lock2)
SHORTCUT_BOX_HANDLERS(Edit11, Lock3)
SHORTCUT_BOX_HANDLERS(Edit12, Edit)
SHORTCUT_BOX_HANDLERS(Edit13, Minimize)
SHORTCUT_BOX_HANDLERS(Edit14, Exit)

#undef SHORTCUT_BOX_HANDLERS
