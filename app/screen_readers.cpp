// What screen readers hear of the main window: each control named by what a
// sighted user reads beside it, and the phrase once the slots stop.
#include "app/unit1.h"

#include <string>

void TForm1::NameControlsForScreenReaders() {
    for (unsigned slot = 0; slot < 3; ++slot) {
        const std::string name = "スロット" + std::to_string(slot + 1);
        SlotEdit(slot).SetAccessibleName(name);
        SlotLockBox(slot).SetAccessibleName(name + "をロック");
    }
}

void TForm1::ShowSpinStateToScreenReaders() {
    const bool spinning = !stopped;
    for (unsigned slot = 0; slot < 3; ++slot) SlotEdit(slot).SetAccessibleSilent(spinning);
    // Emptied while the slots spin, so that each stop is a change that is
    // read out, even on the same phrase as the last one.
    SetAccessibleDescription(spinning ? std::string() : Phrase());
}
