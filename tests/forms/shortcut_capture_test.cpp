// Capturing shortcuts in the nine boxes of the settings window.
#include <set>
#include <string>
#include <vector>

#include "forms/key_names.h"
#include "tests/forms/forms_fixture.h"

namespace {

using vcl::ssAlt;
using vcl::ssCtrl;
using vcl::ssShift;

struct KeyStep {
    bool down;
    std::uint16_t key;
    unsigned shift = 0;
};
KeyStep Down(std::uint16_t key, unsigned shift = 0) { return {true, key, shift}; }
KeyStep Up(std::uint16_t key, unsigned shift = 0) { return {false, key, shift}; }

class ShortCutCapture : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        OpenSettings();
        Form3->Edit6.SetFocus();
        qt_access::ProcessEvents();
    }

    // Sends the steps through the box's key events, as the window delivers
    // them.
    static void Press(vcl::TEdit& box, const std::vector<KeyStep>& steps) {
        for (KeyStep step : steps) {
            std::uint16_t key = step.key;
            vcl::TShiftState shift{step.shift};
            if (step.down) {
                box.OnKeyDown(key, shift);
            } else {
                box.OnKeyUp(key, shift);
            }
        }
    }
};

struct CaptureCase {
    const char* label;
    std::vector<KeyStep> steps;
    const char* text;
    ShortCutRecord record;
    bool focusOnOk;
};

TEST_F(ShortCutCapture, SequencesInTheStopBox) {
    const CaptureCase cases[] = {
        {"plain key", {Down(65), Up(65)}, "A", {0, 65}, true},
        {"Ctrl+S", {Down(17, ssCtrl), Down(83, ssCtrl), Up(83, ssCtrl), Up(17)},
         "Ctrl + S", {2, 83}, true},
        {"Ctrl+Shift+X keeps Ctrl",
         {Down(17, ssCtrl), Down(16, ssCtrl | ssShift), Down(88, ssCtrl | ssShift), Up(88),
          Up(16), Up(17)},
         "Ctrl + X", {2, 88}, true},
        {"Alt+Shift+X keeps Alt",
         {Down(18, ssAlt), Down(16, ssAlt | ssShift), Down(88, ssAlt | ssShift), Up(88)},
         "Alt + X", {1, 88}, true},
        {"Shift released before A", {Down(16, ssShift), Down(65, ssShift), Up(16)},
         "Shift + Shift", {3, 16}, true},
        {"Ctrl alone", {Down(17, ssCtrl), Up(17)}, "Ctrl", {0, 17}, true},
        {"Shift alone", {Down(16, ssShift), Up(16)}, "Shift", {0, 16}, true},
        {"Ctrl auto-repeat then alone",
         {Down(17, ssCtrl), Down(17, ssCtrl), Down(17, ssCtrl), Up(17)}, "Ctrl", {0, 17}, true},
        {"Ctrl held before, short S", {Down(83, ssCtrl), Up(83, ssCtrl)}, "Ctrl", {0, 17}, true},
        {"Ctrl held before, repeated S",
         {Down(83, ssCtrl), Down(83, ssCtrl), Up(83, ssCtrl)}, "Ctrl + S", {2, 83}, true},
        {"semicolon has no name", {Down(186), Up(186)}, "S", {0, 83}, true},
        {"F13 has no name", {Down(124), Up(124)}, "S", {0, 83}, true},
        // The box goes back to its text of the latest key-down.
        {"Ctrl with a nameless key", {Down(17, ssCtrl), Down(186, ssCtrl), Up(186)}, "Ctrl + ",
         {0, 83}, true},
        {"key-up while idle", {Up(65)}, "S", {0, 83}, false},
    };
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.label);
        Form3->editedShortCuts[Stop] = {0, 83};
        Form3->Edit6.SetText("S");
        Form3->Edit6.SetFocus();
        qt_access::ProcessEvents();
        Press(Form3->Edit6, c.steps);
        qt_access::ProcessEvents();
        EXPECT_EQ(Form3->Edit6.Text(), c.text);
        EXPECT_EQ(Form3->editedShortCuts[Stop], c.record);
        EXPECT_EQ(Form3->Button1.Focused(), c.focusOnOk);
        EXPECT_EQ(Form3->Edit6.Focused(), !c.focusOnOk);
        EXPECT_EQ(Form3->captureModify, 0);
        EXPECT_EQ(Form3->captureKey, 0);
    }
}

TEST_F(ShortCutCapture, EachBoxEditsItsAction) {
    // Edit13 "最小化" carries Minimize and Edit14 "終了" Exit.
    struct BoxCase {
        vcl::TEdit* box;
        ShortCutAction action;
    };
    const BoxCase boxes[] = {
        {&Form3->Edit6, Stop},   {&Form3->Edit7, Config}, {&Form3->Edit8, Save},
        {&Form3->Edit9, Lock1},  {&Form3->Edit10, Lock2}, {&Form3->Edit11, Lock3},
        {&Form3->Edit12, Edit},  {&Form3->Edit13, Minimize}, {&Form3->Edit14, Exit},
    };
    std::uint16_t key = vcl::VK_F1;
    for (const BoxCase& c : boxes) {
        Press(*c.box, {Down(key, ssAlt), Down(key, ssAlt), Up(key)});
        EXPECT_EQ(Form3->editedShortCuts[c.action], (ShortCutRecord{1, key}));
        EXPECT_EQ(c.box->Text(), "Alt + " + KeyName(key));
        ++key;
    }
}

TEST_F(ShortCutCapture, KeyReleasedInAnotherBoxCompletesThere) {
    Press(Form3->Edit6, {Down(65)});
    Press(Form3->Edit7, {Up(65)});
    EXPECT_EQ(Form3->Edit7.Text(), "A");
    EXPECT_EQ(Form3->editedShortCuts[Config], (ShortCutRecord{0, 65}));
    EXPECT_EQ(Form3->editedShortCuts[Stop], (ShortCutRecord{0, 83}));
    EXPECT_EQ(Form3->Edit6.Text(), "");
}

TEST_F(ShortCutCapture, ShowShortCutInABox) {
    const struct {
        ShortCutRecord record;
        const char* text;
    } cases[] = {{{2, 69}, "Ctrl + E"}, {{0, 27}, "Esc"}, {{3, 16}, "Shift + Shift"},
                 {{2, 0}, ""},          {{0, 0}, ""}};
    for (const auto& c : cases) {
        Form3->Edit9.SetText("old");
        ShowShortCut(Form3->Edit9, c.record);
        EXPECT_EQ(Form3->Edit9.Text(), c.text);
    }
}

TEST_F(ShortCutCapture, DefaultsButtonRestoresTheBoxesOnly) {
    Press(Form3->Edit14, {Down(65), Up(65)});
    Press(Form3->Edit13, {Down(66), Up(66)});
    Press(Form3->Edit12, {Down(67), Up(67)});
    Form3->Button8.Click();
    const char* texts[] = {"S", "C", "W", "1", "2", "3", "Ctrl + E", "Esc", "M"};
    for (unsigned i = 0; i < ShortCutActionCount; ++i) {
        auto action = static_cast<ShortCutAction>(i);
        EXPECT_EQ(Form3->ShortCutBox(action).Text(), texts[i]) << i;
        EXPECT_EQ(Form3->editedShortCuts[i], Form1->ShortCuts[i]) << i;
    }
    EXPECT_EQ(Form3->Edit14.Text(), "Esc");
    EXPECT_EQ(Form3->Edit13.Text(), "M");
}

// The same captures through key events of the box's widget; the window
// delivers auto-repeat as key-downs without key-ups between them.
using ShortCutCaptureByKeys = ShortCutCapture;
using qt_access::Key;

bool SendToStopBox(bool press, Key key, bool ctrlHeld, bool autoRepeat = false) {
    return qt_access::SendKey("Form3", "Edit6", press, key, ctrlHeld, autoRepeat);
}

TEST_F(ShortCutCaptureByKeys, CtrlSTyped) {
    ASSERT_TRUE(SendToStopBox(true, Key::Control, false));
    SendToStopBox(true, Key::S, true);
    SendToStopBox(false, Key::S, true);
    SendToStopBox(false, Key::Control, false);
    EXPECT_EQ(Form3->Edit6.Text(), "Ctrl + S");
    EXPECT_EQ(Form3->editedShortCuts[Stop], (ShortCutRecord{2, 83}));
}

TEST_F(ShortCutCaptureByKeys, HeldCtrlWithShortAndRepeatedS) {
    // Ctrl went down before the box had the focus.
    ASSERT_TRUE(SendToStopBox(true, Key::S, true));
    SendToStopBox(false, Key::S, true);
    EXPECT_EQ(Form3->Edit6.Text(), "Ctrl");
    EXPECT_EQ(Form3->editedShortCuts[Stop], (ShortCutRecord{0, 17}));

    Form3->Edit6.SetFocus();
    SendToStopBox(true, Key::S, true);
    SendToStopBox(false, Key::S, true, true);
    SendToStopBox(true, Key::S, true, true);
    SendToStopBox(false, Key::S, true);
    EXPECT_EQ(Form3->Edit6.Text(), "Ctrl + S");
    EXPECT_EQ(Form3->editedShortCuts[Stop], (ShortCutRecord{2, 83}));
}

// Tab and Shift+Tab in a box move the focus as in any dialog: no box text
// and no record changes, and the release of a held Shift lands nowhere.
TEST_F(ShortCutCaptureByKeys, TabAndShiftTabMoveTheFocusOnly) {
    using qt_access::SendKeyToFocus;
    const auto records = Form3->editedShortCuts;
    ASSERT_EQ(qt_access::FocusedWidget(), "Edit6");

    SendKeyToFocus(true, Key::Tab);
    SendKeyToFocus(false, Key::Tab);
    EXPECT_EQ(qt_access::FocusedWidget(), "Edit7");

    SendKeyToFocus(true, Key::Shift, true);
    EXPECT_EQ(Form3->Edit7.Text(), "Shift + ");
    SendKeyToFocus(true, Key::Backtab, true);
    EXPECT_EQ(qt_access::FocusedWidget(), "Edit6");
    SendKeyToFocus(false, Key::Backtab, true);
    SendKeyToFocus(false, Key::Shift);
    EXPECT_EQ(qt_access::FocusedWidget(), "Edit6");

    EXPECT_EQ(Form3->Edit6.Text(), "S");
    EXPECT_EQ(Form3->Edit7.Text(), "C");
    EXPECT_EQ(Form3->editedShortCuts, records);
    EXPECT_EQ(Form3->captureModify, 0);
    EXPECT_EQ(Form3->captureKey, 0);
}

// The group a radio button belongs to: a group of radio buttons is one stop
// of the Tab key, and the arrow keys move within it.
std::string TabStopOf(const std::string& widget) {
    if (widget == "RadioButton1" || widget == "RadioButton2") return "GroupBox1";
    if (widget.rfind("RadioButton", 0) == 0) return "GroupBox2";
    return widget;
}

// Tab goes round every control of a page that can take the focus, the
// page's tabs and OK and Cancel included, and changes no shortcut.
TEST_F(ShortCutCaptureByKeys, TabReachesEveryControlOfEachPage) {
    const auto records = Form3->editedShortCuts;
    const char* const tabs = "qt_tabwidget_tabbar";
    const struct {
        int page;
        std::set<std::string> stops;
    } pages[] = {
        {0,
         {tabs, "GroupBox1", "GroupBox2", "Edit6", "Edit7", "Edit8", "Edit9", "Edit10", "Edit12",
          "Edit13", "Edit14", "Button8", "Button1", "Button2"}},
        {1,
         {tabs, "ComboBox1", "Edit1", "Edit2", "Button9", "Edit3", "Button10", "Edit5",
          "Button12", "Button1", "Button2"}},
        {2, {tabs, "Button1", "Button2"}},
    };
    for (const auto& page : pages) {
        SCOPED_TRACE(page.page);
        Form3->PageControl1.SetActivePageIndex(page.page);
        Form3->Button2.SetFocus();
        std::set<std::string> reached;
        for (int step = 0; step < 40; ++step) {
            qt_access::SendKeyToFocus(true, Key::Tab);
            qt_access::SendKeyToFocus(false, Key::Tab);
            const std::string focused = qt_access::FocusedWidget();
            reached.insert(TabStopOf(focused));
            if (focused == "Button2") break;
        }
        EXPECT_EQ(reached, page.stops);
    }
    EXPECT_EQ(Form3->editedShortCuts, records);
}

}  // namespace
