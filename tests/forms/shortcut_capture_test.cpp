// Capturing shortcuts in the nine boxes of the settings window.
#include <set>
#include <string>
#include <vector>

#include "forms/key_names.h"
#include "tests/support/forms_fixture.h"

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
        {"Ctrl+S",
         {Down(17, ssCtrl), Down(83, ssCtrl), Up(83, ssCtrl), Up(17)},
         "Ctrl + S",
         {2, 83},
         true},
        {"Ctrl+Shift+X keeps Ctrl",
         {Down(17, ssCtrl), Down(16, ssCtrl | ssShift), Down(88, ssCtrl | ssShift), Up(88), Up(16),
          Up(17)},
         "Ctrl + X",
         {2, 88},
         true},
        {"Alt+Shift+X keeps Alt",
         {Down(18, ssAlt), Down(16, ssAlt | ssShift), Down(88, ssAlt | ssShift), Up(88)},
         "Alt + X",
         {1, 88},
         true},
        {"Shift released before A",
         {Down(16, ssShift), Down(65, ssShift), Up(16)},
         "Shift + Shift",
         {3, 16},
         true},
        {"Ctrl alone", {Down(17, ssCtrl), Up(17)}, "Ctrl", {0, 17}, true},
        {"Shift alone", {Down(16, ssShift), Up(16)}, "Shift", {0, 16}, true},
        {"Ctrl auto-repeat then alone",
         {Down(17, ssCtrl), Down(17, ssCtrl), Down(17, ssCtrl), Up(17)},
         "Ctrl",
         {0, 17},
         true},
        {"Ctrl held before, short S", {Down(83, ssCtrl), Up(83, ssCtrl)}, "Ctrl", {0, 17}, true},
        {"Ctrl held before, repeated S",
         {Down(83, ssCtrl), Down(83, ssCtrl), Up(83, ssCtrl)},
         "Ctrl + S",
         {2, 83},
         true},
        {"semicolon has no name", {Down(186), Up(186)}, "S", {0, 83}, true},
        {"F13 has no name", {Down(124), Up(124)}, "S", {0, 83}, true},
        // The box shows the record it holds again, not the held modifier.
        {"Ctrl with a nameless key",
         {Down(17, ssCtrl), Down(186, ssCtrl), Up(186)},
         "S",
         {0, 83},
         true},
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
        {&Form3->Edit6, Stop},  {&Form3->Edit7, Config},    {&Form3->Edit8, Save},
        {&Form3->Edit9, Lock1}, {&Form3->Edit10, Lock2},    {&Form3->Edit11, Lock3},
        {&Form3->Edit12, Edit}, {&Form3->Edit13, Minimize}, {&Form3->Edit14, Exit},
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
    EXPECT_EQ(Form3->Edit6.Text(), "S");
}

TEST_F(ShortCutCapture, ShowShortCutInABox) {
    const struct {
        ShortCutRecord record;
        const char* text;
    } cases[] = {{{2, 69}, "Ctrl + E"},
                 {{0, 27}, "Esc"},
                 {{3, 16}, "Shift + Shift"},
                 {{2, 0}, ""},
                 {{0, 0}, ""}};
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

// Ctrl+Tab and Ctrl+Shift+Tab in a box are shortcuts like any other: the
// page stays and the box shows the record it now holds. A capture the focus
// leaves (the page switched by a click) leaves the box showing its record.
TEST_F(ShortCutCaptureByKeys, EveryBoxShowsTheRecordItHolds) {
    const struct {
        const char* keys;
        ShortCutRecord record;
    } cases[] = {{"Ctrl+Tab", {2, 9}}, {"Ctrl+Shift+Tab", {3, 9}}, {"Ctrl+PgDown", {2, 34}}};
    qt_access::ActivateWindow("Form3");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Form3->Edit6.SetFocus();
        ASSERT_TRUE(qt_access::PressKeys(c.keys));
        EXPECT_EQ(Form3->PageControl1.ActivePageIndex(), 0);
        EXPECT_EQ(Form3->editedShortCuts[Stop], c.record);
        EXPECT_EQ(Form3->Edit6.Text(), ShortCutText(c.record));
        EXPECT_EQ(qt_access::ShownText("Form3", "Edit6"), ShortCutText(c.record));
    }

    Form3->Edit6.SetFocus();
    ASSERT_TRUE(qt_access::SendKeyToFocus(true, Key::Control));
    EXPECT_EQ(Form3->Edit6.Text(), "Ctrl + ");
    Form3->PageControl1.SetActivePageIndex(1);
    qt_access::ProcessEvents();
    EXPECT_NE(qt_access::FocusedWidget(), "Edit6");
    EXPECT_EQ(Form3->Edit6.Text(), "Ctrl + PageDown");
    EXPECT_EQ(Form3->captureModify, 0);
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
         {tabs, "ComboBox1", "Edit1", "Edit2", "Button9", "Edit3", "Button10", "Edit5", "Button12",
          "Button1", "Button2"}},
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

// --- Actions that share one key --------------------------------------------

const std::string kBoxDescription =
    "次に押したキーがショートカットになります。Tab キーでこの欄を離れます。";

// The boxes of actions with one key stand out, and each tells which other
// actions have it; the marks follow every change of the records.
TEST_F(ShortCutCapture, BoxesOfActionsSharingAKeyAreMarked) {
    struct MarkCase {
        const char* label;
        std::vector<std::pair<ShortCutAction, ShortCutRecord>> records;  // over the defaults
        std::vector<std::pair<ShortCutAction, std::string>> marked;      // with the others named
    };
    const MarkCase cases[] = {
        {"defaults", {}, {}},
        {"Start/Stop takes Esc", {{Stop, {0, 27}}}, {{Stop, "「終了」"}, {Exit, "「ｽﾀｰﾄ/ｽﾄｯﾌﾟ」"}}},
        {"three on W, the disabled third lock among them",
         {{Stop, {0, 87}}, {Lock3, {0, 87}}},
         {{Stop, "「ｺﾚｸｼｮﾝ」、「ﾛｯｸ3」"},
          {Save, "「ｽﾀｰﾄ/ｽﾄｯﾌﾟ」、「ﾛｯｸ3」"},
          {Lock3, "「ｽﾀｰﾄ/ｽﾄｯﾌﾟ」、「ｺﾚｸｼｮﾝ」"}}},
        {"another modifier is another key", {{Stop, {2, 67}}}, {}},
        {"empty boxes share nothing",
         {{Stop, {0, 0}}, {Save, {0, 0}}, {Lock1, {0, 186}}, {Lock2, {0, 186}}},
         {}},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(c.label);
        Form3->Button8Click();
        for (const auto& [action, record] : c.records) Form3->editedShortCuts[action] = record;
        Form3->ShowEditedShortCuts();
        for (unsigned i = 0; i < ShortCutActionCount; ++i) {
            const auto action = static_cast<ShortCutAction>(i);
            SCOPED_TRACE(i);
            vcl::TEdit& box = Form3->ShortCutBox(action);
            EXPECT_EQ(box.Text(), ShortCutText(Form3->editedShortCuts[i]));
            std::string others;
            for (const auto& [markedAction, names] : c.marked) {
                if (markedAction == action) others = names;
            }
            if (others.empty()) {
                EXPECT_EQ(box.Hint(), "");
                EXPECT_EQ(box.AccessibleDescription(), kBoxDescription);
                EXPECT_EQ(box.Color(), vcl::clWindow);
            } else {
                EXPECT_EQ(box.Hint(), others + "と同じキーです。");
                EXPECT_EQ(box.AccessibleDescription(),
                          others + "と同じキーです。" + kBoxDescription);
                EXPECT_EQ(box.Color(), vcl::clHighlight);
                EXPECT_EQ(box.FontColor(), vcl::clHighlightText);
            }
        }
        EXPECT_EQ(Form3->Label20.Visible(), !c.marked.empty());
    }

    // A capture that ends the sharing takes the marks away.
    Form3->Button8Click();
    Press(Form3->Edit6, {Down(27), Up(27)});
    EXPECT_EQ(Form3->Edit14.Color(), vcl::clHighlight);
    Press(Form3->Edit6, {Down(65), Up(65)});
    EXPECT_EQ(Form3->Edit6.Color(), vcl::clWindow);
    EXPECT_EQ(Form3->Edit14.Color(), vcl::clWindow);
    EXPECT_EQ(Form3->Edit14.Hint(), "");
}

// In a light and a dark theme a marked box stands apart from the others and
// its key reads well.
TEST_F(ShortCutCapture, AMarkedBoxStandsOutInEitherTheme) {
    Form3->editedShortCuts[Stop] = {0, 27};
    Form3->ShowEditedShortCuts();
    for (bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        dark ? qt_access::UseDarkPalette() : qt_access::UseLightPalette();
        Form3->Button1.SetFocus();
        qt_access::ProcessEvents();
        const unsigned marked = qt_access::BackgroundColour("Form3", "Edit6");
        const unsigned plain = qt_access::BackgroundColour("Form3", "Edit7");
        EXPECT_GE(qt_access::ContrastOf(marked, plain), 1.5);
        // The line that tells what the colour means reads as any label.
        EXPECT_GE(qt_access::TextContrast("Form3", "Label20"), 4.5);
    }
    qt_access::UseLightPalette();
}

// OK asks before it keeps two actions on one key, naming them: No keeps the
// window open at the first box of the shared key with nothing applied; Yes
// applies as usual.
TEST_F(ShortCutCapture, OkAsksBeforeItKeepsActionsOnOneKey) {
    const std::string question =
        "次の操作に同じキーが割り当てられています。\r\n"
        "Esc：「ｽﾀｰﾄ/ｽﾄｯﾌﾟ」、「終了」\r\n"
        "W：「ｺﾚｸｼｮﾝ」、「ﾛｯｸ1」、「最小化」\r\n"
        "このまま設定しますか？";
    const auto before = Form1->ShortCuts;
    Form3->editedShortCuts[Stop] = {0, 27};
    Form3->editedShortCuts[Lock1] = {0, 87};
    Form3->editedShortCuts[Minimize] = {0, 87};
    Form3->ShowEditedShortCuts();
    Form3->PageControl1.SetActivePageIndex(1);
    Form3->RadioButton6.SetChecked(true);

    ExpectQuestion("確認", question, vcl::IDNO, vcl::MB_ICONQUESTION);
    Form3->Button1Click();
    dialogs.VerifyAllShown();
    EXPECT_TRUE(Form3->Showing());
    EXPECT_EQ(Form1->ShortCuts, before);
    EXPECT_EQ(Form1->RollNumber, 2u);
    EXPECT_EQ(Form3->PageControl1.ActivePageIndex(), 0);
    EXPECT_TRUE(Form3->Edit6.Focused());

    ExpectQuestion("確認", question, vcl::IDYES, vcl::MB_ICONQUESTION);
    Form3->Button1Click();
    EXPECT_FALSE(Form3->Showing());
    EXPECT_EQ(Form1->ShortCuts, Form3->editedShortCuts);
    EXPECT_EQ(Form1->RollNumber, 3u);

    // Once no key is shared, OK asks nothing.
    OpenSettings();
    Form3->Button8Click();
    Form3->Button1Click();
    EXPECT_FALSE(Form3->Showing());
}

// The keyboard user: Esc pressed in the Start/Stop box to cancel is
// taken as the shortcut, and the Return that follows reaches OK, which asks.
TEST_F(ShortCutCaptureByKeys, EscapeInABoxThenReturnAsksFirst) {
    qt_access::ActivateWindow("Form3");
    Form3->Edit6.SetFocus();
    ASSERT_TRUE(qt_access::PressKeys("Esc"));
    EXPECT_EQ(Form3->Edit6.Text(), "Esc");
    EXPECT_EQ(Form3->Edit6.Color(), vcl::clHighlight);
    ExpectQuestion("確認",
                   "次の操作に同じキーが割り当てられています。\r\nEsc：「ｽﾀｰﾄ/ｽﾄｯﾌﾟ」、「終了」\r\n"
                   "このまま設定しますか？",
                   vcl::IDNO, vcl::MB_ICONQUESTION);
    ASSERT_TRUE(qt_access::PressKeys("Return"));
    EXPECT_TRUE(Form3->Showing());
    EXPECT_EQ(Form1->ShortCuts[Stop], (ShortCutRecord{0, 83}));
    EXPECT_EQ(qt_access::FocusedWidget(), "Edit6");
}

}  // namespace
