// The main window's keyboard shortcuts. The form sees every key before the
// focused control (key preview); the key reaches the control afterwards.
#include "app/unit1.h"

namespace {

// 0 none, 1 Alt, 2 Ctrl, 3 Shift: Ctrl wins over Alt, and Alt over Shift.
std::uint8_t ModifierCode(vcl::TShiftState shift) {
    std::uint8_t code = 0;
    if (shift.Contains(vcl::ssShift)) {
        code = 3;
    }
    if (shift.Contains(vcl::ssAlt)) {
        code = 1;
    }
    if (shift.Contains(vcl::ssCtrl)) {
        code = 2;
    }
    return code;
}

// A record's key 0 matches any key.
bool Matches(const ShortCutRecord& record, std::uint8_t modifier, std::uint16_t key) {
    return record.Modify == modifier && (record.Key == 0 || record.Key == key);
}

}  // namespace

void TForm1::FormKeyDown(std::uint16_t& key, vcl::TShiftState shift) {
    const std::uint8_t modifier = ModifierCode(shift);
    const auto matches = [&](ShortCutAction action) {
        return Matches(ShortCuts[action], modifier, key);
    };

    // In the edit mode only the Edit shortcut counts, so that letters can be
    // typed into the slot edits.
    if (!editMode) {
        if (matches(Stop)) {
            Button1Click();
            return;
        }
        if (matches(Config)) {
            Button2Click();
            return;
        }
        // While the slots spin there is no phrase to save: the key goes on
        // to the other shortcuts.
        if (matches(Save) && stopped) {
            Button5Click();
            return;
        }
        const ShortCutAction locks[] = {Lock1, Lock2, Lock3};
        for (unsigned slot = 0; slot < 3; ++slot) {
            if (matches(locks[slot])) {
                vcl::TCheckBox& box = SlotLockBox(slot);
                if (box.Visible()) {
                    box.Click();
                }
                return;
            }
        }
        if (matches(Minimize)) {
            SetWindowState(vcl::TWindowState::wsMinimized);
            return;
        }
        if (matches(Exit)) {
            Close();
            return;
        }
    }
    if (matches(Edit)) {
        ToggleEditMode();
    }
}
