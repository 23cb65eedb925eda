// The main window's keyboard shortcuts. The form sees every key before the
// focused control (key preview); the key reaches the control afterwards.
#include "app/unit1.h"

namespace {

// Ctrl wins over Alt, and Alt over Shift.
ModifierCode ModifierOf(vcl::TShiftState shift) {
    ModifierCode code = NoModifier;
    if (shift.Contains(vcl::ssShift)) {
        code = ShiftModifier;
    }
    if (shift.Contains(vcl::ssAlt)) {
        code = AltModifier;
    }
    if (shift.Contains(vcl::ssCtrl)) {
        code = CtrlModifier;
    }
    return code;
}

// A record's key 0 matches any key.
bool Matches(const ShortCutRecord& record, ModifierCode modifier, std::uint16_t key) {
    return record.Modify == modifier && (record.Key == 0 || record.Key == key);
}

// Acts as a click on the slot's lock box: the mark turns to its opposite and
// the box's click handler runs. Unlike a mouse click this also works on a
// disabled box (a slot of one word); a hidden box is left alone.
void ClickLockBoxByKey(TForm1& form, unsigned slot) {
    vcl::TCheckBox& box = form.SlotLockBox(slot);
    if (!box.Visible()) {
        return;
    }
    box.SetChecked(!box.Checked());
    switch (slot) {
    case 0: form.CheckBox1Click(); break;
    case 1: form.CheckBox2Click(); break;
    default: form.CheckBox3Click(); break;
    }
}

}  // namespace

void TForm1::FormKeyDown(std::uint16_t& key, vcl::TShiftState shift) {
    const ModifierCode modifier = ModifierOf(shift);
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
                ClickLockBoxByKey(*this, slot);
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
        return;
    }
    // Ctrl+C that no record took copies the phrase; in the edit mode the
    // key stays the focused edit's own.
    if (!editMode && modifier == CtrlModifier && key == 'C') {
        CopyPhrase();
    }
}
