// What screen readers hear of the main window: each control named by what a
// sighted user reads beside it, and the phrase once the slots stop.
#include "app/unit1.h"

#include <string>

#include "forms/key_names.h"

void TForm1::NameControlsForScreenReaders() {
    for (unsigned slot = 0; slot < 3; ++slot) {
        const std::string number = std::to_string(slot + 1);
        SlotEdit(slot).SetAccessibleName(vcl::TrFormat(TR("スロット%1"), {number}));
        SlotLockBox(slot).SetAccessibleName(vcl::TrFormat(TR("スロット%1をロック"), {number}));
    }
    // The captions are English in both languages; the names are not.
    Button2.SetAccessibleName(TR("設定"));
    Button5.SetAccessibleName(TR("コレクションに追加"));
}

void TForm1::SetStartStopCaption(const std::string& caption) {
    Button1.SetCaption(caption);
    Button1.SetAccessibleName(caption == stopCaption ? TR("ストップ") : TR("スタート"));
}

void TForm1::ShowShortCutsOnControls() {
    struct Bound {
        vcl::TControl& control;
        ShortCutAction action;
    };
    const Bound bound[] = {{Button1, Stop},    {Button2, Config},  {Button5, Save},
                           {CheckBox1, Lock1}, {CheckBox2, Lock2}, {CheckBox3, Lock3}};
    for (const Bound& each : bound) {
        const std::string keys = ShortCutText(ShortCuts[each.action]);
        each.control.SetHint(keys.empty() ? std::string()
                                          : vcl::TrFormat(TR("ショートカットキー: %1"), {keys}));
        // "Ctrl + E" as key bindings are written: "Ctrl+E".
        std::string binding;
        for (std::size_t from = 0;;) {
            const std::size_t at = keys.find(" + ", from);
            binding.append(keys, from, at == std::string::npos ? std::string::npos : at - from);
            if (at == std::string::npos) break;
            binding += '+';
            from = at + 3;
        }
        each.control.SetAccessibleKeyBinding(binding);
    }
}

void TForm1::ShowSpinStateToScreenReaders() {
    const bool spinning = !stopped;
    for (unsigned slot = 0; slot < 3; ++slot) SlotEdit(slot).SetAccessibleSilent(spinning);
    // Emptied while the slots spin, so that each stop is a change that is
    // read out, even on the same phrase as the last one.
    const std::string phrase = spinning ? std::string() : Phrase();
    SetAccessibleDescription(phrase);
    // A screen reader tells of a new description only where the focus is,
    // and the focus stays on Start/Stop: the phrase also appears as the
    // window's notice, which is read out wherever the focus is.
    SetAccessibleNotice(phrase);
}
