// The settings window's behaviour: filling the data tab, applying the window
// to the main window on OK, Cancel, file name completion and the opening of
// the word list editor.
#include "forms/unit3.h"

#include "app/unit1.h"
#include "forms/key_names.h"
#include "forms/unit4.h"
#include "graywick/error_code.h"
#include "settings/folder_resolution.h"
#include "settings/messages.h"
#include "settings/path_helpers.h"

TForm3* Form3 = nullptr;

void CreateSettingsWindow() {
    if (Form3 == nullptr) vcl::Application->CreateForm(Form3);
}

namespace {

// The speed choices, by RollNumber (kSpinSpeeds).
constexpr vcl::TRadioButton TForm3::*kSpeedButtons[] = {
    &TForm3::RadioButton3, &TForm3::RadioButton4, &TForm3::RadioButton5,
    &TForm3::RadioButton6, &TForm3::RadioButton7, &TForm3::RadioButton8,
};
// SpeedButton indexes the table without a check and OK walks it up to kSpinSpeeds.size(), so a
// speed added without its button would read past the end.
static_assert(std::size(kSpeedButtons) == kSpinSpeeds.size());

}  // namespace

TForm3::TForm3() : vcl::TForm("Form3", "ＭＳ Ｐゴシック", 12) {
    DesignControls();
    ConnectEvents();
}

TForm3::~TForm3() {
    // An editor still open when the program ends goes with this window.
    delete Form4;
    Form4 = nullptr;
    if (Form3 == this) Form3 = nullptr;
}

// The caller keeps rollNumber below the table's size. The table order decides, not the button's
// place in the window: 2 gives RadioButton5.
vcl::TRadioButton& TForm3::SpeedButton(std::uint32_t rollNumber) {
    return this->*kSpeedButtons[rollNumber];
}

// Form1 must exist by now, since its shortcut table is copied here into the working copy.
void TForm3::FormCreate() {
    for (vcl::TEdit* box : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5, &Edit6, &Edit7, &Edit8, &Edit9,
                            &Edit10, &Edit11, &Edit12, &Edit13, &Edit14}) {
        box->SetText("");
    }
    ComboBox1.SetItemIndex(0);
    // A record whose key is 0 shows an empty box.
    editedShortCuts = Form1->ShortCuts;
    ShowEditedShortCuts();
}

// Lays out the data tab for the slot mode the main window was in when the
// window was opened, and shows that mode's names. Nothing is stored here, so
// an opening changes no entry the user did not edit.
void TForm3::ComboBox1Change() {
    // Three slots give mode 0 and two give mode 1. OK later stores the boxes under this index, so
    // it has to change together with what the boxes show.
    dataTabMode = SettingsModel::ModeOfSlotCount(editedSlotCount);
    const bool threeSlots = dataTabMode == 0;

    ComboBox1.Clear();
    ComboBox1.Add(threeSlots ? TR("スロット３") : TR("スロット２"));
    ComboBox1.SetItemIndex(0);

    for (vcl::TControl* control :
         {static_cast<vcl::TControl*>(&Label5), static_cast<vcl::TControl*>(&Edit4),
          static_cast<vcl::TControl*>(&Button11)}) {
        control->SetVisible(threeSlots);
        control->SetEnabled(threeSlots);
    }
    Button6.SetVisible(threeSlots);
    if (threeSlots) {
        Label3.SetCaption(TR("ファイル１"));
        Label4.SetCaption(TR("ファイル２"));
        Label5.SetCaption(TR("ファイル３"));
    } else {
        Label3.SetCaption(TR("上の句"));
        Label4.SetCaption(TR("下の句"));
        Label5.SetCaption("");
    }
    NameDataRowButtons();
    // While an editor is open the "編集" buttons stay disabled.
    if (Form4 != nullptr) Button11.SetEnabled(false);

    for (vcl::TEdit* box : {&Edit1, &Edit2, &Edit3, &Edit4, &Edit5}) box->SetText("");
    // A list too short to have an entry for this mode leaves its box empty, as cleared above.
    if (editedDataFolders.size() > dataTabMode) Edit1.SetText(editedDataFolders[dataTabMode]);
    if (editedDataFiles.size() > dataTabMode) {
        const std::vector<std::string>& names = editedDataFiles[dataTabMode];
        vcl::TEdit* boxes[] = {&Edit2, &Edit3, &Edit4};
        // The second limit keeps i inside boxes and away from the hidden third box: at most three
        // names in mode 0, two in mode 1. Further names are not shown.
        for (std::size_t i = 0; i < names.size() && i < SettingsModel::SlotCountOfMode(dataTabMode);
             ++i) {
            boxes[i]->SetText(names[i]);
        }
    }
    if (editedCollectFiles.size() > dataTabMode) Edit5.SetText(editedCollectFiles[dataTabMode]);
}

// Expects two modes in editedDataFiles, which Button1Click checks before calling. A mode with too
// few edited names is skipped, while too few applied names count as a change. Only the names a
// mode uses are compared, so a third name in the two-slot mode makes no difference.
bool TForm3::WordFilesOrFoldersChanged() const {
    for (unsigned mode = 0; mode < 2; ++mode) {
        const std::size_t count = SettingsModel::SlotCountOfMode(mode);
        if (editedDataFiles[mode].size() < count) continue;
        if (appliedDataFiles.size() <= mode || appliedDataFiles[mode].size() < count) return true;
        for (std::size_t i = 0; i < count; ++i) {
            if (editedDataFiles[mode][i] != appliedDataFiles[mode][i]) return true;
        }
    }
    // The same file name in another folder is another file, so a folder change alone is enough.
    return editedDataFolders != appliedDataFolders;
}

// OK: hands the window to the main window, then hides it. Any failure ends
// it silently with the steps done so far applied and the window still open.
void TForm3::Button1Click() {
    try {
        // Both questions come before the first assignment, so a refusal leaves Form1 untouched.
        // The shared keys are asked about only once the names have passed.
        if (RefuseNameThatBreaksTheRules() || !KeepSharedKeysAsked()) return;
        if (RadioButton1.Checked()) {
            editedSlotCount = 2;
        } else if (RadioButton2.Checked()) {
            editedSlotCount = 3;
        }
        // With no button checked, editedRollNumber keeps its value. With RadioButton5 checked it
        // becomes 2.
        for (std::uint32_t rollNumber = 0; rollNumber < kSpinSpeeds.size(); ++rollNumber) {
            if (SpeedButton(rollNumber).Checked()) editedRollNumber = rollNumber;
        }

        Form1->SlotCount = editedSlotCount;
        Form1->SetRollNumber(editedRollNumber);
        const bool threeSlots = editedSlotCount == 3;
        Form1->Edit3.SetVisible(threeSlots);
        Form1->CheckBox3.SetVisible(threeSlots);

        // The data tab's boxes belong to the mode it shows.
        if (editedDataFolders.size() >= 2) editedDataFolders[dataTabMode] = Edit1.Text();
        Form1->DataFolders = editedDataFolders;
        MakeWordFileFolders(*Form1);

        if (editedCollectFiles.size() >= 2) {
            editedCollectFiles[dataTabMode] = Edit5.Text();
            if (editedCollectFiles != appliedCollectFiles) Form1->CollectFiles = editedCollectFiles;
        }

        bool changed = false;
        if (editedDataFiles.size() >= 2) {
            std::vector<std::string>& names = editedDataFiles[dataTabMode];
            // A list too short for its mode is left as it is, since writing names[1] or names[2]
            // would go past its end.
            if (names.size() >= SettingsModel::SlotCountOfMode(dataTabMode)) {
                names[0] = Edit2.Text();
                names[1] = Edit3.Text();
                if (dataTabMode == 0) names[2] = Edit4.Text();
            }
            changed = WordFilesOrFoldersChanged();
            if (changed) Form1->DataFiles = editedDataFiles;
        }
        // Only new names, folders or another slot count prepare the lists again; a change of
        // speed, shortcut or collection file does not. Form1 has its new slot count, folders and
        // files by this point.
        if (changed || editedSlotCount != appliedSlotCount) {
            Form1->PrepareWordLists(TForm1::WordListsMoment::Running);
            Form1->ArrangeControls();
        }

        Form1->ShortCuts = editedShortCuts;
        Form1->ShowShortCutsOnControls();

        // The applied copies move on only after all steps above succeeded. If one throws, they
        // still differ from the edited ones, so the next OK finds the change and tries again.
        appliedDataFiles = editedDataFiles;
        appliedCollectFiles = editedCollectFiles;
        appliedDataFolders = editedDataFolders;
        appliedSlotCount = editedSlotCount;
        Hide();
    } catch (...) {
    }
}

bool TForm3::RefuseNameThatBreaksTheRules() {
    struct NameBox {
        vcl::TEdit& box;
        vcl::TLabel& label;
    };
    const NameBox boxes[] = {
        {Edit1, Label2}, {Edit2, Label3}, {Edit3, Label4}, {Edit4, Label5}, {Edit5, Label6}};
    // Checks the boxes from top to bottom and stops at the first bad one, so the user sees one
    // message at a time.
    for (const NameBox& name : boxes) {
        if (&name.box == &Edit4 && dataTabMode != 0) continue;  // not shown with two slots
        const std::string boxName = vcl::TrWords(name.label.Caption());
        // A character CP932 lacks is reported first; zero means there is none, and only then is
        // the path rule tested.
        if (const char32_t foreign = name.box.CharacterNotInCp932()) {
            ShowForeignCharacter(foreign,
                                 vcl::TrFormat(TR("「%1」の名前を直してください。"), {boxName}));
        } else if (!IsNameBelowFolder(name.box.Text())) {
            ShowMessage(vcl::TrFormat(
                TR("「%1」の名前は使えません。\r\nプログラムのフォルダーの中を指す名前を、"
                   "先頭の区切り記号やドライブ名、「..」を使わずに入れてください。"),
                {boxName}));
        } else {
            // A box that passes skips the focus and the return below, which serve both kinds of
            // refusal.
            continue;
        }
        name.box.SetFocus();
        return true;
    }
    return false;
}

// Nothing is handed to Form1, and the working copies are not reset here.
void TForm3::Button2Click() { Hide(); }

void TForm3::CompleteFileName(vcl::TEdit& box) {
    const std::string completed = AppendDefaultExtension(box.Text(), "txt");
    // An empty result leaves the box as the user typed it.
    if (!completed.empty()) box.SetText(completed);
}

void TForm3::Edit2Exit() { CompleteFileName(Edit2); }
void TForm3::Edit3Exit() { CompleteFileName(Edit3); }
void TForm3::Edit4Exit() { CompleteFileName(Edit4); }
void TForm3::Edit5Exit() { CompleteFileName(Edit5); }

// Entries are loaded before the window is shown, so a failed read never brings up an empty editor.
// The buttons are disabled last and stay usable if an earlier step throws.
void TForm3::OpenWordListEditor(std::uint8_t kind) {
    try {
        Form4 = new TForm4();
        Form4->fileKind = kind;
        Form4->LoadEntries();
        Form4->Show();
        for (vcl::TButton* button : {&Button9, &Button10, &Button11, &Button12}) {
            button->SetEnabled(false);
        }
    } catch (ErrorCodeNum code) {
        ShowMessage(code == ErrRead ? TR("データを読み込めませんでした。")
                                    : TR("編集ウィンドウを作成できません。"));
        // The user has had the message by now; this tells the caller that no editor opened.
        // Exceptions other than ErrorCodeNum pass through with no message.
        throw ErrEditorOpen;
    }
}

void TForm3::EnableEditorButtons() {
    Button9.SetEnabled(true);
    Button10.SetEnabled(true);
    Button12.SetEnabled(true);
    // The slot count in use in Form1 decides, not the mode the data tab shows. With two slots the
    // button's state is left alone.
    if (Form1 != nullptr && Form1->SlotCount == 3) Button11.SetEnabled(true);
}

// The handler swallows the error OpenWordListEditor throws after its message, so it goes no
// further than the click; the three handlers below do the same.
void TForm3::Button9Click() {
    try {
        OpenWordListEditor(1);
    } catch (...) {
    }
}

void TForm3::Button10Click() {
    try {
        OpenWordListEditor(2);
    } catch (...) {
    }
}

void TForm3::Button11Click() {
    try {
        OpenWordListEditor(3);
    } catch (...) {
    }
}

void TForm3::Button12Click() {
    try {
        OpenWordListEditor(4);
    } catch (...) {
    }
}

void TForm3::TabSheet3MouseMove() {
    Label16.SetFontColor(vcl::clBlack);
    Label17.SetFontColor(vcl::clBlack);
}

void TForm3::Label16Click() {}
void TForm3::Label17Click() {}
void TForm3::Label16MouseMove() {}
void TForm3::Label17MouseMove() {}
