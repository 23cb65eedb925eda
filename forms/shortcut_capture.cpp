// The nine shortcut boxes of the settings window: a key pressed in a box
// (with at most one modifier) is captured on its release, shown by name and
// stored in the window's working table. Boxes whose actions share one key
// are marked.
#include "forms/key_names.h"
#include "forms/unit3.h"
#include "settings/messages.h"

namespace {

// Each action's box and the label that names it.
struct ShortCutRow {
    ShortCutAction action;
    vcl::TEdit TForm3::*box;
    vcl::TLabel TForm3::*label;
};
constexpr ShortCutRow kShortCutRows[] = {
    {Stop, &TForm3::Edit6, &TForm3::Label7},       {Config, &TForm3::Edit7, &TForm3::Label8},
    {Save, &TForm3::Edit8, &TForm3::Label9},       {Lock1, &TForm3::Edit9, &TForm3::Label10},
    {Lock2, &TForm3::Edit10, &TForm3::Label11},    {Lock3, &TForm3::Edit11, &TForm3::Label12},
    {Edit, &TForm3::Edit12, &TForm3::Label13},     {Exit, &TForm3::Edit14, &TForm3::Label15},
    {Minimize, &TForm3::Edit13, &TForm3::Label14},
};

constexpr const char* kBoxDescription =
    TR("次に押したキーがショートカットになります。Tab キーでこの欄を離れます。");

// The code of the modifier key itself, for a modifier pressed alone.
std::uint16_t ModifierKeyCode(ModifierCode modify) {
    switch (modify) {
    case AltModifier: return vcl::VK_MENU;
    case CtrlModifier: return vcl::VK_CONTROL;
    case ShiftModifier: return vcl::VK_SHIFT;
    default: return 0;
    }
}

bool IsModifierKey(std::uint16_t key) {
    return key == vcl::VK_SHIFT || key == vcl::VK_CONTROL || key == vcl::VK_MENU;
}

}  // namespace

vcl::TEdit& TForm3::ShortCutBox(ShortCutAction action) { return this->*kShortCutRows[action].box; }

std::string TForm3::ShortCutActionName(ShortCutAction action) const {
    return vcl::TrFormat(TR("「%1」"),
                         {vcl::TrWords((this->*kShortCutRows[action].label).Caption())});
}

std::string TForm3::ShortCutActionNames(const std::vector<ShortCutAction>& actions) const {
    std::string names;
    for (ShortCutAction action : actions) {
        if (!names.empty()) names += vcl::Tr(TR("、"));
        names += ShortCutActionName(action);
    }
    return names;
}

std::vector<std::vector<ShortCutAction>> TForm3::ActionsSharingAKey() const {
    std::vector<std::vector<ShortCutAction>> groups;
    std::array<bool, ShortCutActionCount> grouped{};
    for (unsigned first = 0; first < ShortCutActionCount; ++first) {
        // A record without a key name shows an empty box: no key to share.
        if (grouped[first] || ShortCutText(editedShortCuts[first]).empty()) continue;
        std::vector<ShortCutAction> group{static_cast<ShortCutAction>(first)};
        for (unsigned other = first + 1; other < ShortCutActionCount; ++other) {
            if (editedShortCuts[other] == editedShortCuts[first]) {
                group.push_back(static_cast<ShortCutAction>(other));
                grouped[other] = true;
            }
        }
        if (group.size() > 1) groups.push_back(std::move(group));
    }
    return groups;
}

void TForm3::ShowEditedShortCuts() {
    for (unsigned i = 0; i < ShortCutActionCount; ++i) {
        auto action = static_cast<ShortCutAction>(i);
        vcl::TEdit& box = ShortCutBox(action);
        ShowShortCut(box, editedShortCuts[i]);
        box.SetAccessibleDescription(vcl::Tr(kBoxDescription));
        box.SetHint("");
        box.SetColor(vcl::clWindow);
        box.SetFontColor(vcl::clWindowText);
    }
    // A box whose key another action has too stands out in the selection
    // colours of the theme, and says which actions those are; a line below
    // the boxes tells what the colour means.
    const std::vector<std::vector<ShortCutAction>> groups = ActionsSharingAKey();
    Label20.SetVisible(!groups.empty());
    for (const std::vector<ShortCutAction>& group : groups) {
        for (ShortCutAction action : group) {
            std::vector<ShortCutAction> others;
            for (ShortCutAction other : group) {
                if (other != action) others.push_back(other);
            }
            const std::string names = ShortCutActionNames(others);
            vcl::TEdit& box = ShortCutBox(action);
            box.SetAccessibleDescription(
                vcl::TrFormat(TR("%1と同じキーです。次に押したキーがショートカットになります。Tab "
                                 "キーでこの欄を離れます。"),
                              {names}));
            box.SetHint(vcl::TrFormat(TR("%1と同じキーです。"), {names}));
            box.SetColor(vcl::clHighlight);
            box.SetFontColor(vcl::clHighlightText);
        }
    }
}

bool TForm3::KeepSharedKeysAsked() {
    const std::vector<std::vector<ShortCutAction>> groups = ActionsSharingAKey();
    if (groups.empty()) return true;
    std::string lines;
    for (const std::vector<ShortCutAction>& group : groups) {
        lines += vcl::TrFormat(TR("%1：%2"), {ShortCutText(editedShortCuts[group[0]]),
                                              ShortCutActionNames(group)}) +
                 "\r\n";
    }
    const std::string question = vcl::TrFormat(
        TR("次の操作に同じキーが割り当てられています。\r\n%1このまま設定しますか？"), {lines});
    if (AskConfirmation(question)) return true;
    // Back to the boxes, at the first one to change.
    PageControl1.SetActivePageIndex(0);
    ShortCutBox(groups[0].front()).SetFocus();
    return false;
}

void TForm3::BeginShortCutCapture(vcl::TEdit& box, std::uint16_t key, vcl::TShiftState shift) {
    if (captureModify != NoModifier) {
        // A modifier was taken in this press already: this is the key that
        // goes with it, or the auto-repeat of a held modifier.
        captureKey = IsModifierKey(key) ? 0 : key;
        return;
    }
    captureModify = NoModifier;
    captureKey = 0;
    box.SetText("");
    // One modifier only: Ctrl before Alt before Shift.
    if (shift.Contains(vcl::ssShift)) {
        box.SetText("Shift + ");
        captureModify = ShiftModifier;
    }
    if (shift.Contains(vcl::ssAlt)) {
        box.SetText("Alt + ");
        captureModify = AltModifier;
    }
    if (shift.Contains(vcl::ssCtrl)) {
        box.SetText("Ctrl + ");
        captureModify = CtrlModifier;
    }
    if (box.Text().empty()) {
        captureKey = key;
    } else {
        box.SetSelStart(static_cast<int>(box.Text().size()));
    }
}

void TForm3::EndShortCutCapture(vcl::TEdit& /*box*/, std::uint16_t releasedKey, unsigned index) {
    if (captureKey != 0) {
        // A key without a name is not stored: the box shows its record again.
        if (!KeyName(releasedKey).empty()) editedShortCuts[index] = {captureModify, releasedKey};
    } else {
        if (captureModify == NoModifier) return;  // no capture under way
        editedShortCuts[index] = {NoModifier, ModifierKeyCode(captureModify)};
    }
    captureModify = NoModifier;
    captureKey = 0;
    // Every box shows the record it holds (the one a key went down in too,
    // when it came up in another) and whether its key is shared.
    ShowEditedShortCuts();
    // A still-held modifier is then released on OK, not in the box.
    Button1.SetFocus();
}

void TForm3::CancelShortCutCapture() {
    if (captureModify == NoModifier && captureKey == 0) return;
    // The focus left the box before the key came up (Shift+Tab, a click
    // elsewhere, a page switched): no record changes, so the release,
    // wherever it lands, completes nothing, and the box shows its record.
    captureModify = NoModifier;
    captureKey = 0;
    ShowEditedShortCuts();
}

void TForm3::Button8Click() {
    editedShortCuts = kDefaultShortCuts;
    ShowEditedShortCuts();
}

// Each box shares the one capture.
#define SHORTCUT_BOX_HANDLERS(box, action)                                  \
    void TForm3::box##KeyDown(std::uint16_t& key, vcl::TShiftState shift) { \
        BeginShortCutCapture(box, key, shift);                              \
    }                                                                       \
    void TForm3::box##KeyUp(std::uint16_t& key, vcl::TShiftState) {         \
        EndShortCutCapture(box, key, action);                               \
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
