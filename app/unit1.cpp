// The main window as designed: its controls, their design properties and
// event bindings, and the globals of the windows it hands around.
#include "app/unit1.h"

#include <stdexcept>
#include <string>

#include "resources/resources.h"

TForm1* Form1 = nullptr;

namespace {

// The list box is never seen: it keeps the built-in words that LoadSlotWordList copies when a
// slot's file yields none.
void FillListBox(vcl::TListBox& listBox, int builtInList) {
    listBox.SetVisible(false);
    listBox.SetItemHeight(12);
    for (const auto& word : BuiltInWords(builtInList)) listBox.Add(std::string(word));
}

}  // namespace

// Sets only the design state. The word lists, settings and final captions come later, in
// FormCreate, and the events are bound last, so no property set here can reach a handler.
TForm1::TForm1() : vcl::TForm("Form1", "ＭＳ Ｐゴシック", 12) {
    SetBorderStyle(vcl::TBorderStyle::bsSingle);
    SetBorderIcons(vcl::biSystemMenu | vcl::biMinimize);
    SetColor(vcl::clBtnFace);
    SetKeyPreview(true);
    const auto icon = ProgramIcon();
    SetIcon(icon.data, icon.size);

    for (vcl::TEdit* edit : {&Edit1, &Edit2, &Edit3}) edit->SetReadOnly(true);
    Edit3.SetEnabled(false);
    for (vcl::TCheckBox* box : {&CheckBox1, &CheckBox2, &CheckBox3}) {
        box->SetTabStop(false);
        box->SetCaption(TR("ロック"));
    }
    for (vcl::TButton* button : {&Button1, &Button2, &Button5}) button->SetTabStop(false);
    Button2.SetCaption("Button2");
    // Stays off while the slots spin: Button1Click enables it at a stop and disables it at the
    // next start.
    Button5.SetEnabled(false);
    Button5.SetCaption(TR("コレクションに追加"));

    FillListBox(ListBox1, 1);
    FillListBox(ListBox2, 2);
    FillListBox(ListBox3, 3);
    FillListBox(ListBox4, 4);
    FillListBox(ListBox5, 5);

    // InitializeMainWindow turns the timer on once the lists, positions and locks that a tick
    // indexes have been set up.
    Timer1.SetEnabled(false);
    // Holds until SetRollNumber gets a number within kSpinSpeeds; a number beyond the table leaves
    // the interval as it is.
    Timer1.SetInterval(10);

    CopyPhrase1.SetCaption(TR("フレーズをコピー"));
    NameControlsForScreenReaders();

    BindEvents();
}

// A rewrite running aside holds pointers to the elements of wordLists, so it must end before the
// members are destroyed.
TForm1::~TForm1() {
    Timer1.SetEnabled(false);
    wordListWriting.Wait();  // it writes from the lists
    // Another window's pointer is left alone.
    if (Form1 == this) Form1 = nullptr;
}

// The handlers capture this form by pointer, so they are valid only as long as it lives.
void TForm1::BindEvents() {
    OnCreate = [this] { FormCreate(); };
    OnClose = [this](vcl::TCloseAction& action) { FormClose(action); };
    OnKeyDown = [this](std::uint16_t& key, vcl::TShiftState shift) { FormKeyDown(key, shift); };
    Edit1.OnEnter = [this] { Edit1Enter(); };
    Edit2.OnEnter = [this] { Edit2Enter(); };
    Edit3.OnEnter = [this] { Edit3Enter(); };
    Edit1.OnKeyDown = [this](std::uint16_t& key, vcl::TShiftState shift) {
        Edit1KeyDown(key, shift);
    };
    Edit2.OnKeyDown = [this](std::uint16_t& key, vcl::TShiftState shift) {
        Edit2KeyDown(key, shift);
    };
    CheckBox1.OnClick = [this] { CheckBox1Click(); };
    CheckBox2.OnClick = [this] { CheckBox2Click(); };
    CheckBox3.OnClick = [this] { CheckBox3Click(); };
    Button1.OnClick = [this] { Button1Click(); };
    Button2.OnClick = [this] { Button2Click(); };
    Button5.OnClick = [this] { Button5Click(); };
    Timer1.OnTimer = [this] { Timer1Timer(); };
    PopupMenu1.OnPopup = [this] { PopupMenu1Popup(); };
    CopyPhrase1.OnClick = [this] { CopyPhrase1Click(); };
}

// Slots count from 0, and slot 2 has its edit even when SlotCount is 2, so loops over all three
// are valid; from 3 on it throws.
vcl::TEdit& TForm1::SlotEdit(unsigned slot) {
    switch (slot) {
    case 0: return Edit1;
    case 1: return Edit2;
    case 2: return Edit3;
    default: throw std::out_of_range("slot");
    }
}

vcl::TCheckBox& TForm1::SlotLockBox(unsigned slot) {
    switch (slot) {
    case 0: return CheckBox1;
    case 1: return CheckBox2;
    case 2: return CheckBox3;
    default: throw std::out_of_range("slot");
    }
}

// The roll number goes through SetRollNumber rather than straight into the field, so the timer's
// interval follows it. The result refers to this form and must not outlive it.
SettingsHost TForm1::SettingsTarget() {
    return SettingsHost{*this, *this,
                        [this](std::uint32_t rollNumber) { SetRollNumber(rollNumber); }};
}
