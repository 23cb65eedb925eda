// Every window by keyboard alone: Tab and Shift+Tab reach every enabled
// control of the page on top in reading order, OK and Cancel included;
// Enter is OK and Escape Cancel except in a shortcut box, which takes them
// as shortcuts; Ctrl+Tab and Ctrl+PgDown switch the tabs; a focused button
// answers Enter as it answers Space; Escape and Ctrl+W close the editor
// through its own close question.
#include <string>
#include <vector>

#include "tests/support/forms_fixture.h"

namespace {

using Names = std::vector<std::string>;

class Keyboard : public FormsFixture {
protected:
    // The settings window open with the focus on OK.
    void OpenSettingsOnOk() {
        Form1->SetRollNumber(3);  // "超高速"
        OpenSettings();
        Form3->Button1.SetFocus();
        qt_access::ProcessEvents();
        ASSERT_EQ(qt_access::FocusedWidget(), "Button1");
    }

    // From the focus, Tab round the window once: the controls visited, the
    // start not repeated; and the same backwards must be its reverse.
    static Names Round(std::size_t expected) {
        Names forth = qt_access::TabCycle(static_cast<int>(expected));
        EXPECT_EQ(forth.front(), forth.back()) << "Tab comes back to where it started";
        forth.pop_back();
        Names back = qt_access::TabCycle(static_cast<int>(expected), true);
        back.pop_back();
        Names reversed(forth.rbegin(), forth.rend() - 1);
        reversed.insert(reversed.begin(), forth.front());
        EXPECT_EQ(back, reversed) << "Shift+Tab goes the same way back";
        return forth;
    }
};

TEST_F(Keyboard, TabReachesEveryControlOfTheSettingsPageOnTopInReadingOrder) {
    OpenSettingsOnOk();
    // A group of radio buttons is one stop, at its checked button; the
    // shortcut boxes go column by column (slot actions, locks, window
    // actions), each column a group of its own.
    ASSERT_TRUE(Form3->RadioButton6.Checked());  // the speed of the main window
    const Names general{"Button1", "Button2", "tabbar", "RadioButton1", "RadioButton6",
                        "Edit6",   "Edit7",   "Edit8",  "Edit9",        "Edit10",
                        "Edit12",  "Edit13",  "Edit14", "Button8"};
    EXPECT_EQ(Round(general.size()), general);

    Form3->PageControl1.SetActivePageIndex(1);
    Form3->Button1.SetFocus();
    const Names data{"Button1", "Button2", "tabbar",   "ComboBox1", "Edit1",   "Edit2",
                     "Button9", "Edit3",   "Button10", "Edit5",     "Button12"};
    EXPECT_EQ(Round(data.size()), data);

    Form3->PageControl1.SetActivePageIndex(2);
    Form3->Button1.SetFocus();
    const Names version{"Button1", "Button2", "tabbar"};
    EXPECT_EQ(Round(version.size()), version);
}

TEST_F(Keyboard, TabIntoTheSpeedGroupFocusesTheCheckedSpeed) {
    // RollNumber and the button checked for it, from the fastest at the left
    // to the slowest at the right: Tab lands on the checked one, whichever
    // it is, and so does Shift+Tab coming back from the first shortcut box.
    const struct {
        unsigned rollNumber;
        const char* checked;
    } cases[] = {{3, "RadioButton6"}, {2, "RadioButton5"}, {1, "RadioButton4"},
                 {0, "RadioButton3"}, {4, "RadioButton7"}, {5, "RadioButton8"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.checked);
        Form1->SetRollNumber(c.rollNumber);
        OpenSettings();
        qt_access::ActivateWindow("Form3");
        Form3->RadioButton1.SetFocus();
        EXPECT_EQ(qt_access::TabCycle(1), (Names{"RadioButton1", c.checked}));
        Form3->Edit6.SetFocus();
        EXPECT_EQ(qt_access::TabCycle(1, true), (Names{"Edit6", c.checked}));
        // A speed chosen in the window, not yet applied, is the stop too.
        Form3->RadioButton8.SetChecked(true);
        Form3->RadioButton1.SetFocus();
        EXPECT_EQ(qt_access::TabCycle(1), (Names{"RadioButton1", "RadioButton8"}));
        Form3->Button2Click();
    }
}

TEST_F(Keyboard, EnterIsOkAndEscapeIsCancelOutsideTheShortcutBoxes) {
    struct Case {
        const char* key;
        const char* focus;  // where the key is pressed
        bool applied;       // OK ran (the speed chosen reached the main window)
    };
    const Case cases[] = {
        {"Return", "RadioButton6", true}, {"Esc", "RadioButton6", false}, {"Return", "Edit2", true},
        {"Esc", "ComboBox1", false},      {"Esc", "Button8", false},      {"Enter", "tabbar", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " in " + c.focus);
        Form1->SetRollNumber(2);
        OpenSettings();
        Form3->RadioButton6.SetChecked(true);  // 3
        const std::string focus = c.focus;
        qt_access::ActivateWindow("Form3");
        if (focus == "Edit2" || focus == "ComboBox1") Form3->PageControl1.SetActivePageIndex(1);
        if (focus == "RadioButton6") Form3->RadioButton6.SetFocus();
        if (focus == "Edit2") Form3->Edit2.SetFocus();
        if (focus == "ComboBox1") Form3->ComboBox1.SetFocus();
        if (focus == "Button8") Form3->Button8.SetFocus();
        if (focus == "tabbar") {
            Form3->Button2.SetFocus();
            ASSERT_EQ(qt_access::TabCycle(1), (Names{"Button2", "tabbar"}));
        }
        ASSERT_EQ(qt_access::TabCycle(0).front(), focus);
        ASSERT_TRUE(qt_access::PressKeys(c.key));
        EXPECT_FALSE(Form3->Showing());
        EXPECT_EQ(Form1->RollNumber == 3, c.applied);
        Form3->PageControl1.SetActivePageIndex(0);
    }
}

TEST_F(Keyboard, AShortcutBoxTakesEnterEscapeAndAltKeysAsShortcuts) {
    struct Case {
        const char* key;
        const char* shown;
    };
    const Case cases[] = {
        {"Return", "Enter"}, {"Esc", "Esc"}, {"Alt+O", "Alt + O"}, {"Alt+C", "Alt + C"}};
    OpenSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Form3->Edit6.SetFocus();
        ASSERT_TRUE(qt_access::PressKeys(c.key));
        EXPECT_TRUE(Form3->Showing());
        EXPECT_EQ(Form3->Edit6.Text(), c.shown);
        // The capture ends on OK, as the shortcut boxes do.
        EXPECT_EQ(qt_access::FocusedWidget(), "Button1");
    }
}

TEST_F(Keyboard, CtrlTabAndCtrlPageKeysSwitchTheTabs) {
    OpenSettings();
    struct Step {
        const char* key;
        int page;
    };
    const Step steps[] = {{"Ctrl+Tab", 1},      {"Ctrl+Tab", 2},  {"Ctrl+Tab", 0},
                          {"Ctrl+PgDown", 1},   {"Ctrl+PgUp", 0}, {"Ctrl+PgUp", 2},
                          {"Ctrl+Shift+Tab", 1}};
    Form3->RadioButton4.SetFocus();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.key);
        ASSERT_TRUE(qt_access::PressKeys(step.key));
        EXPECT_EQ(Form3->PageControl1.ActivePageIndex(), step.page);
    }
}

TEST_F(Keyboard, AFocusedButtonAnswersEnterAsSpace) {
    OpenSettings();
    // "初期設定に戻す" with the focus: Enter restores the defaults, the
    // window stays open.
    Form3->editedShortCuts[Stop] = {2, 65};
    Form3->ShowEditedShortCuts();
    Form3->Button8.SetFocus();
    ASSERT_TRUE(qt_access::PressKeys("Return"));
    EXPECT_TRUE(Form3->Showing());
    EXPECT_EQ(Form3->Edit6.Text(), "S");
    Form3->Button2Click();

    // The main window's Start/Stop with the focus, after S twice.
    Form1->Show();
    Form1->Button1.SetFocus();
    const bool stopped = Form1->stopped;
    ASSERT_TRUE(qt_access::PressKeys("Return"));
    EXPECT_NE(Form1->stopped, stopped);
    ASSERT_TRUE(qt_access::PressKeys("Space"));
    EXPECT_EQ(Form1->stopped, stopped);
}

class EditorKeyboard : public Keyboard {
protected:
    void OpenEditor() {
        OpenSettings();
        Form3->PageControl1.SetActivePageIndex(1);
        Form3->Button9.SetFocus();
        ASSERT_TRUE(qt_access::PressKeys("Return"));  // "編集" of the first file
        ASSERT_NE(Form4, nullptr);
        ASSERT_TRUE(Form4->Showing());
    }
};

TEST_F(EditorKeyboard, TabGoesRoundTheEditor) {
    OpenEditor();
    Form4->ListBox1.SetFocus();
    const Names order{"ListBox1", "Edit1", "Button1", "Button2", "Button3", "Button4"};
    EXPECT_EQ(Round(order.size()), order);
}

TEST_F(EditorKeyboard, EscapeAndCtrlWCloseThroughTheCloseQuestion) {
    struct Case {
        const char* key;
        bool modified;
        int answer;  // to the save question, when asked
        bool closes;
    };
    const Case cases[] = {{"Esc", false, 0, true},
                          {"Ctrl+W", false, 0, true},
                          {"Esc", true, vcl::IDNO, true},
                          // Escape in the question calls the close off.
                          {"Ctrl+W", true, vcl::IDCANCEL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        OpenEditor();
        Form4->Edit1.SetFocus();
        if (c.modified) {
            Form4->SetModified(true);
            // In the language of the windows (this test runs in both).
            ExpectQuestion(vcl::Tr("確認"),
                           vcl::Tr("内容が変更されています。\r\nデータを保存しますか？"), c.answer,
                           vcl::MB_ICONQUESTION, true);
        }
        ASSERT_TRUE(qt_access::PressKeys(c.key));
        EXPECT_EQ(Form4 == nullptr, c.closes);
        if (Form4 != nullptr) {
            EXPECT_TRUE(Form4->modified);
            Form4->modified = false;
            Form4->Close();
        }
        DeleteClosedWindows();
        Form3->Button2Click();
    }
}

// --- Single-line boxes hold no line break --------------------------------------

// A line copied from a terminal carries its line end: a single-line box takes
// the pasted text up to its first CR or LF, as on the other desktops, and
// changes no other character.
TEST_F(Keyboard, ASingleLineBoxTakesPastedTextUpToItsFirstLineBreak) {
    struct Case {
        const char* before;  // the box's text, the caret at its end after `caretBack`
        int caretBack;
        std::u16string pasted;
        const char* after;
    };
    const Case cases[] = {
        {"", 0, u"words.txt\n", "words.txt"}, {"my", 0, u"\nRollNumber=5", "my"},
        {"abcdef", 3, u"x\r\ny", "abcxdef"},  {"", 0, u"a\tb c\rd", "a\tb c"},
        {"表", 0, u"示\n", "表示"},           {"", 0, u"plain", "plain"},
    };
    OpenSettings();
    Form3->PageControl1.SetActivePageIndex(1);
    qt_access::ActivateWindow("Form3");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        Form3->Edit2.SetText(c.before);
        Form3->Edit2.SetFocus();
        qt_access::PressKeys("End");
        for (int i = 0; i < c.caretBack; ++i) qt_access::PressKeys("Left");
        qt_access::SetClipboardText(c.pasted);
        ASSERT_TRUE(qt_access::PressKeys("Ctrl+V"));
        EXPECT_EQ(Form3->Edit2.Text(), c.after);
    }
    // Committed by an input method: the same.
    ASSERT_TRUE(qt_access::CommitText("Form3", "Edit5", u"abc\ndef"));
    EXPECT_EQ(Form3->Edit5.Text(), "abc");
}

// The editor's entry: a pasted "abc<LF>def" is added as the one word abc.
TEST_F(Keyboard, TheEditorAddsNoPastedLineBreak) {
    OpenSettings();
    Form3->OpenWordListEditor(1);
    ASSERT_NE(Form4, nullptr);
    qt_access::ActivateWindow("Form4");
    Form4->Edit1.SetFocus();
    qt_access::SetClipboardText(u"abc\ndef");
    ASSERT_TRUE(qt_access::PressKeys("Ctrl+V"));
    Form4->Button1Click();
    EXPECT_EQ(Form4->ListBox1.Item(Form4->ListBox1.Count() - 1), "abc");
    Form4->modified = false;
    Form4->Close();
}

}  // namespace
