// The windows in the language of the locale (this test runs in a Japanese
// and in an English one): every text, message and name for screen readers
// in that language, every caption fitting its control; each main-window
// button and lock box tells its shortcut, also after the settings change it.
#include <string>
#include <vector>

#include "tests/support/forms_fixture.h"

namespace {

bool English() { return vcl::WindowLanguage() == vcl::TLanguage::English; }

// A text in UTF-8 with a character of the Japanese scripts (kana, kanji,
// full-width forms, the ideographic punctuation).
bool HoldsJapanese(const std::string& utf8) {
    for (std::size_t i = 0; i + 2 < utf8.size(); ++i) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead == 0xE3 || (lead >= 0xE4 && lead <= 0xE9) || lead == 0xEF) return true;
    }
    return false;
}

class WindowLanguage : public FormsFixture {
protected:
    void ExpectTextsOf(const char* window) {
        SCOPED_TRACE(window);
        const std::vector<std::string> texts = qt_access::TextsOfWindow(window);
        ASSERT_FALSE(texts.empty());
        bool japanese = false;
        for (const std::string& text : texts) {
            japanese = japanese || HoldsJapanese(text);
            if (English()) {
                EXPECT_FALSE(HoldsJapanese(text)) << text;
            }
        }
        if (!English()) {
            EXPECT_TRUE(japanese);
        }
        EXPECT_EQ(qt_access::TextsThatDoNotFit(window), std::vector<std::string>{});
    }

    // The text in the language of the windows.
    static std::string Text(const std::string& japanese, const std::string& english) {
        return English() ? english : japanese;
    }
};

TEST_F(WindowLanguage, EveryWindowSpeaksTheLanguageAndEveryCaptionFits) {
    Form1->Show();
    Form1->Button1Click();  // stopped: Start
    ExpectTextsOf("Form1");
    Form1->ToggleEditMode();  // Stop
    ExpectTextsOf("Form1");
    Form1->ToggleEditMode();

    OpenSettings();
    for (int page = 0; page < 3; ++page) {
        SCOPED_TRACE(page);
        Form3->PageControl1.SetActivePageIndex(page);
        ExpectTextsOf("Form3");
    }
    // Three slots: the data tab names three files.
    Form3->PageControl1.SetActivePageIndex(1);
    Form1->SlotCount = 3;
    Form1->PrepareSettingsWindow();
    ExpectTextsOf("Form3");
    Form1->SlotCount = 2;
    Form1->PrepareSettingsWindow();

    Form3->OpenWordListEditor(1);
    ASSERT_NE(Form4, nullptr);
    Form4->SetModified(true);
    ExpectTextsOf("Form4");
    Form4->modified = false;
    Form4->Close();
}

// At any moment no two controls of a window answer one Alt key: each
// window, each page of the settings window (with two slots and three), the
// editor. The Japanese captions carry no mnemonics; in English Alt with the
// marked letter of "Restore defaults" restores the defaults from anywhere
// on the General tab.
TEST_F(WindowLanguage, NoTwoMnemonicsOfAWindowAreOneKey) {
    int mnemonics = 0;
    auto expectNoCollision = [&mnemonics](const char* window) {
        SCOPED_TRACE(window);
        EXPECT_EQ(qt_access::MnemonicsThatCollide(window), std::vector<std::string>{});
        mnemonics += qt_access::MnemonicCount(window);
    };
    Form1->Show();
    expectNoCollision("Form1");
    Form1->ToggleEditMode();
    expectNoCollision("Form1");
    Form1->ToggleEditMode();

    for (std::uint32_t slots : {2u, 3u}) {
        Form1->SlotCount = slots;
        OpenSettings();
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(page);
            Form3->PageControl1.SetActivePageIndex(page);
            expectNoCollision("Form3");
        }
    }
    Form1->SlotCount = 2;
    OpenSettings();
    if (English()) {
        Form3->PageControl1.SetActivePageIndex(0);
        qt_access::ActivateWindow("Form3");
        Form3->editedShortCuts[Stop] = {0, 'A'};
        Form3->RadioButton5.SetFocus();
        ASSERT_TRUE(qt_access::PressMnemonicOf("Form3", "Button8"));
        EXPECT_EQ(Form3->PageControl1.ActivePageIndex(), 0);
        EXPECT_EQ(Form3->editedShortCuts[Stop], (ShortCutRecord{0, 'S'}));
    }

    Form3->OpenWordListEditor(1);
    ASSERT_NE(Form4, nullptr);
    expectNoCollision("Form4");
    Form4->Close();
    DeleteClosedWindows();
    EXPECT_EQ(mnemonics > 0, English());
}

TEST_F(WindowLanguage, MessagesAndQuestionsInTheLanguage) {
    OpenSettings();
    Form3->OpenWordListEditor(1);
    ASSERT_NE(Form4, nullptr);
    // A word already listed.
    Form4->Edit1.SetText(Form4->ListBox1.Item(0));
    dialogs.Expect(
        vcl::DialogRequest{Text("けさみん！", "Kessamin"),
                           Text("既に登録されています。", "It is already in the list."), false, 0},
        vcl::IDOK);
    Form4->Button1Click();
    // The close question of a changed list.
    Form4->SetModified(true);
    ExpectQuestion(Text("確認", "Confirm"),
                   Text("内容が変更されています。\r\nデータを保存しますか？",
                        "The list has been changed.\nSave the data?"),
                   vcl::IDNO, vcl::MB_ICONQUESTION, true);
    Form4->Close();
    DeleteClosedWindows();
    EXPECT_EQ(Form4, nullptr);
    // A word typed into a slot, offered to its list: the word stands as typed.
    Form1->ToggleEditMode();
    Form1->Edit1.SetText("新語%2");
    ExpectQuestion(Text("警告", "Warning"),
                   Text("「新語%2」を単語データに追加しますか？", "Add “新語%2” to the word list?"),
                   vcl::IDNO, vcl::MB_ICONWARNING);
    Form1->AddWordFromEdit(Form1->Edit1);
    Form1->ToggleEditMode();
}

TEST_F(WindowLanguage, TheSettingsPagesAndTheSlotCountBoxAreNamedAsTheyRead) {
    // In English the tabs carry mnemonics; a screen reader hears the word.
    // The slot-count box is named by its label, whatever it has chosen.
    OpenSettings();
    const struct {
        const char* control;
        std::string name;
    } named[] = {
        {"TabSheet1", Text("全般", "General")},
        {"TabSheet2", Text("データ", "Data")},
        {"TabSheet3", Text("バージョン情報", "About")},
        {"ComboBox1", Text("スロット数", "Slots")},
    };
    for (const auto& c : named) {
        SCOPED_TRACE(c.control);
        EXPECT_EQ(qt_access::AccessibleNameOf("Form3", c.control), c.name);
    }
    EXPECT_EQ(qt_access::AccessibleValueOf("Form3", "ComboBox1"), Text("スロット２", "2 slots"));
}

// A shortcut box tells a screen reader what a key does there, and which
// actions share its key; OK's question names them; the line that explains
// the mark fits.
TEST_F(WindowLanguage, SharedKeysAreToldInTheLanguage) {
    OpenSettings();
    const std::string box =
        Text("次に押したキーがショートカットになります。Tab キーでこの欄を離れます。",
             "The next key you press becomes the shortcut. Tab leaves the box.");
    EXPECT_EQ(Form3->Edit6.AccessibleDescription(), box);
    Form3->editedShortCuts[Stop] = {0, 27};
    Form3->ShowEditedShortCuts();
    ExpectTextsOf("Form3");
    EXPECT_EQ(Form3->Edit6.AccessibleDescription(),
              Text("「終了」と同じキーです。" + box, "The same key as “Exit”. " + box));
    EXPECT_EQ(Form3->Edit7.AccessibleDescription(), box);
    ExpectQuestion(
        Text("確認", "Confirm"),
        Text("次の操作に同じキーが割り当てられています。\r\nEsc：「ｽﾀｰﾄ/ｽﾄｯﾌﾟ」、「終了」\r\n"
             "このまま設定しますか？",
             "These actions have the same key:\nEsc: “Start/Stop”, “Exit”\r\nKeep the keys as they "
             "are?"),
        vcl::IDNO, vcl::MB_ICONQUESTION);
    Form3->Button1Click();
}

TEST_F(WindowLanguage, ButtonsAndLockBoxesTellTheirShortcutsInTheLanguage) {
    struct Control {
        const char* name;
        std::string accessibleName;
        std::string binding;
    };
    const std::vector<Control> controls{
        {"Button1", Text("ストップ", "Stop"), "S"},
        {"Button2", Text("設定", "Config"), "C"},
        {"Button5", Text("コレクションに追加", "Save"), "W"},
        {"CheckBox1", Text("スロット1をロック", "Lock slot 1"), "1"},
        {"CheckBox2", Text("スロット2をロック", "Lock slot 2"), "2"},
    };
    Form1->Show();
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        EXPECT_EQ(qt_access::AccessibleNameOf("Form1", control.name), control.accessibleName);
        EXPECT_EQ(qt_access::KeyBindingOf("Form1", control.name), control.binding);
    }
    EXPECT_EQ(Form1->Button1.Hint(), Text("ショートカットキー: S", "Shortcut: S"));
    // Stopped, Start/Stop is named after its caption.
    Form1->Button1Click();
    EXPECT_EQ(qt_access::AccessibleNameOf("Form1", "Button1"), English() ? "Start" : "スタート");

    // The settings give Start/Stop Ctrl + X and the first lock F5.
    OpenSettings();
    Form3->editedShortCuts[Stop] = {2, 'X'};
    Form3->editedShortCuts[Lock1] = {0, 116};
    Form3->Button1Click();
    EXPECT_EQ(qt_access::KeyBindingOf("Form1", "Button1"), "Ctrl+X");
    EXPECT_EQ(qt_access::KeyBindingOf("Form1", "CheckBox1"), "F5");
    EXPECT_EQ(Form1->Button1.Hint(), Text("ショートカットキー: Ctrl + X", "Shortcut: Ctrl + X"));
    EXPECT_EQ(Form1->CheckBox1.Hint(), Text("ショートカットキー: F5", "Shortcut: F5"));
}

}  // namespace
