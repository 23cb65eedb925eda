// The settings window: opening it from the main window, OK and its change
// detection, Cancel, file name completion, the three-slot data tab and the
// "編集" buttons.
#include <unistd.h>

#include <climits>
#include <memory>

#include "platform/win32/seams.h"
#include "settings/messages.h"
#include "words/word_list_file.h"
#include "tests/support/forms_fixture.h"

namespace {

// No word file the tests write holds this text, so it can be in a list only because a test pushed
// it there.
const std::string kMarker = "marker-of-the-test";

// Adds two helpers to the forms fixture: a way to tell whether OK rebuilt the word lists, and a
// way to leave an edit box. The rebuild check plants a word in memory only. An OK that keeps the
// lists keeps the word, while one that reads the files again loses it.
class SettingsWindow : public FormsFixture {
protected:
    // A word only the test put into the main window's list of slot 0: it
    // goes when the word lists are rebuilt from the files.
    void MarkWordList() { Form1->wordLists[0].push_back(kMarker); }
    // Means something only after MarkWordList; without the marker it is true from the start.
    bool WordListsRebuilt() const { return !ListContainsWord(Form1->wordLists[0], kMarker); }

    // Sets the text and then calls the exit handler directly, since the completion of file names
    // hangs on that event and not on the text change. No focus moves. Edit1 has no such handler,
    // so tests of the folder set its text themselves.
    static void Leave(vcl::TEdit& box, const std::string& text) {
        box.SetText(text);
        box.OnExit();
    }
};

TEST_F(SettingsWindow, OpensFilledFromTheMainWindow) {
    // The speed buttons run three ahead of the roll number: 4 checks RadioButton7 here, and
    // RadioButton6 gives 3 in the tests below.
    Form1->SetRollNumber(4);
    // A record is a modifier and a key code: 2 is Ctrl and 83 the S key, so Edit6 must show "Ctrl
    // + S". Set before the opening, because the window copies the records when it opens.
    Form1->ShortCuts[Stop] = {2, 83};
    OpenSettings();
    EXPECT_TRUE(Form3->Showing());
    EXPECT_EQ(Form3->Caption(), "設定ウィンドウ");
    EXPECT_EQ(Form3->ClientWidth(), 592);
    EXPECT_EQ(Form3->ClientHeight(), 373);
    EXPECT_TRUE(Form3->RadioButton1.Checked());
    EXPECT_FALSE(Form3->RadioButton2.Enabled());
    EXPECT_TRUE(Form3->RadioButton7.Checked());
    EXPECT_EQ(Form3->ComboBox1.Text(), "スロット２");
    EXPECT_EQ(Form3->Edit1.Text(), "2buttons");
    EXPECT_EQ(Form3->Edit2.Text(), "data1.txt");
    EXPECT_EQ(Form3->Edit3.Text(), "data2.txt");
    EXPECT_EQ(Form3->Edit5.Text(), "collection.txt");
    EXPECT_EQ(Form3->Label3.Caption(), "上の句");
    EXPECT_EQ(Form3->Label4.Caption(), "下の句");
    // Edit4 and Button11 belong to the third slot, so they stay hidden while the main window has
    // two.
    EXPECT_FALSE(Form3->Edit4.Visible());
    EXPECT_FALSE(Form3->Button11.Visible());
    EXPECT_EQ(Form3->Edit6.Text(), "Ctrl + S");
    EXPECT_EQ(Form3->Edit13.Text(), "M");
    EXPECT_EQ(Form3->Edit14.Text(), "Esc");
    EXPECT_EQ(Form3->editedShortCuts, Form1->ShortCuts);
}

// The program makes its settings window once the main window is first
// painted; an opening that comes sooner makes it then, filled as always.
TEST_F(SettingsWindow, OpeningBeforeTheWindowIsMadeMakesIt) {
    DropSettingsWindow();
    ASSERT_EQ(Form3, nullptr);
    OpenSettings();
    ASSERT_NE(Form3, nullptr);
    // The application's; deleting it takes it from the application too.
    std::unique_ptr<TForm3> made(Form3);
    EXPECT_TRUE(made->Showing());
    EXPECT_EQ(made->Edit2.Text(), "data1.txt");
    EXPECT_EQ(made->Edit3.Text(), "data2.txt");
    EXPECT_EQ(made->editedShortCuts, Form1->ShortCuts);
    // Made once: a later opening and the program's own call find it.
    CreateSettingsWindow();
    OpenSettings();
    EXPECT_EQ(Form3, made.get());
    // The test never assigns Form3 itself, so the null pointer checked next shows that deleting
    // the window clears it.
    made.reset();
    EXPECT_EQ(Form3, nullptr);
}

TEST_F(SettingsWindow, OkWithNothingChangedAppliesWithoutRebuild) {
    OpenSettings();
    MarkWordList();
    // The speed is changed on purpose: it proves that OK really applied something, while the
    // folders, the files and the marked list stay as they were.
    Form3->RadioButton6.SetChecked(true);
    const auto folders = Form1->DataFolders;
    const auto files = Form1->DataFiles;
    Form3->Button1.Click();
    EXPECT_FALSE(Form3->Showing());
    EXPECT_EQ(Form1->RollNumber, 3u);
    EXPECT_EQ(Form1->Timer1.Interval(), 10u);
    EXPECT_EQ(Form1->DataFolders, folders);
    EXPECT_EQ(Form1->DataFiles, files);
    EXPECT_FALSE(WordListsRebuilt());

    // A second opening changes no entry either, the three-slot folder
    // included.
    OpenSettings();
    Form3->Button1.Click();
    EXPECT_EQ(Form1->DataFolders, folders);
    EXPECT_FALSE(WordListsRebuilt());
}

TEST_F(SettingsWindow, CollectionNameAloneIsAppliedWithoutRebuild) {
    OpenSettings();
    MarkWordList();
    Leave(Form3->Edit5, "mine");
    EXPECT_EQ(Form3->Edit5.Text(), "mine.txt");
    Form3->Button1.Click();
    // Index 1 holds the names of the two-slot mode and index 0 those of the three-slot mode. Only
    // the entry of the mode in use may change. DataFolders and DataFiles are indexed the same way.
    EXPECT_EQ(Form1->CollectFiles[1], "mine.txt");
    EXPECT_EQ(Form1->CollectFiles[0], "collection.txt");
    EXPECT_FALSE(WordListsRebuilt());
}

TEST_F(SettingsWindow, ChangedWordFileRebuildsTheWordLists) {
    // Written before OK, because the rebuild reads it. The second x is what makes the rebuild ask
    // about a duplicate.
    tree.WriteBytes(WordFile("other.txt"), "x\r\ny\r\nx\r\n");
    OpenSettings();
    MarkWordList();
    Leave(Form3->Edit2, "other");
    // The duplicate question of the rebuild.
    ExpectQuestion("ダブりはっけん", "xがダブってます。\r\nけしますか？", vcl::IDYES);
    Form3->Button1.Click();
    EXPECT_TRUE(WordListsRebuilt());
    EXPECT_EQ(Form1->DataFiles[1][0], "other.txt");
    // Yes removes the later x and keeps the first, so x, y, x becomes x, y in the original order,
    // in memory as well as in the file.
    EXPECT_EQ(Form1->wordLists[0], (WordList{"x", "y"}));
    // Rewritten without the copy the user removed.
    EXPECT_EQ(tree.ReadBytes(WordFile("other.txt")), "x\r\ny\r\n");
    EXPECT_FALSE(Form3->Showing());
}

TEST_F(SettingsWindow, ChangedFolderRebuildsAndMakesNoFolderInTheWorkingDirectory) {
    char saved[PATH_MAX];
    ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
    // With the working directory at the root of the tree, a folder made from the bare name "mine"
    // would turn up there and not under the program folder, and the last check would find it.
    ASSERT_EQ(chdir(tree.root.c_str()), 0);
    OpenSettings();
    MarkWordList();
    Form3->Edit1.SetText("mine");
    Form3->Button1.Click();
    // Restored before the checks: the working directory belongs to the whole process and would
    // otherwise stay inside the temporary tree for the tests that follow.
    EXPECT_EQ(chdir(saved), 0);
    EXPECT_TRUE(WordListsRebuilt());
    EXPECT_EQ(Form1->DataFolders[1], "mine");
    EXPECT_EQ(Form1->DataFolders[0], "3buttons");
    EXPECT_TRUE(tree.Exists(tree.program + "/mine/data1.txt"));
    EXPECT_FALSE(tree.Exists(tree.root + "/mine"));
}

TEST_F(SettingsWindow, CapturedShortCutReachesTheMainWindowOnlyWithOk) {
    OpenSettings();
    std::uint16_t key = 83;
    vcl::TShiftState ctrl{vcl::ssCtrl};
    // No key-down of Ctrl itself is sent, only S with Ctrl held. The first key-down then captures
    // just the held Ctrl, and the second, standing for auto-repeat, adds the S. With a single one
    // the result would be {0, 17}, "Ctrl", instead of {2, 83}.
    Form3->Edit6.OnKeyDown(key, ctrl);
    Form3->Edit6.OnKeyDown(key, ctrl);
    Form3->Edit6.OnKeyUp(key, ctrl);
    EXPECT_EQ(Form3->Edit6.Text(), "Ctrl + S");
    // Button2 is Cancel. The capture lives in the settings window's own copy of the records, so
    // the main window still has the plain S.
    Form3->Button2.Click();
    EXPECT_FALSE(Form3->Showing());
    EXPECT_EQ(Form1->ShortCuts[Stop], (ShortCutRecord{0, 83}));

    // Opening again refills the boxes from the main window, so the cancelled capture is gone and
    // the box shows "S".
    OpenSettings();
    EXPECT_EQ(Form3->Edit6.Text(), "S");
    Form3->Edit6.OnKeyDown(key, ctrl);
    Form3->Edit6.OnKeyDown(key, ctrl);
    Form3->Edit6.OnKeyUp(key, ctrl);
    Form3->Button1.Click();
    EXPECT_EQ(Form1->ShortCuts[Stop], (ShortCutRecord{2, 83}));
}

TEST_F(SettingsWindow, CloseRequestOnlyHides) {
    OpenSettings();
    Form3->RadioButton6.SetChecked(true);
    Form3->Close();
    EXPECT_FALSE(Form3->Showing());
    // Still the roll number from before the opening: closing the window drops the checked speed
    // just as Cancel does.
    EXPECT_EQ(Form1->RollNumber, 2u);
}

TEST_F(SettingsWindow, CompletesFileNamesOnLeavingTheBoxes) {
    OpenSettings();
    // A name without a dot gets ".txt", one that ends in a dot gets only "txt", and one with an
    // extension is kept. An empty box is no exception and becomes ".txt".
    const struct {
        const char* typed;
        const char* completed;
    } cases[] = {{"data4", "data4.txt"},
                 {"data4.", "data4.txt"},
                 {"list.dat", "list.dat"},
                 {"", ".txt"},
                 {"しりとり", "しりとり.txt"}};
    for (vcl::TEdit* box : {&Form3->Edit2, &Form3->Edit3, &Form3->Edit5}) {
        for (const auto& c : cases) {
            Leave(*box, c.typed);
            EXPECT_EQ(box->Text(), c.completed) << box->Name() << " " << c.typed;
        }
    }
    // The folder box has no completion.
    EXPECT_FALSE(static_cast<bool>(Form3->Edit1.OnExit));
}

TEST_F(SettingsWindow, ThreeSlotsShowAndEditTheirOwnNames) {
    Form1->SlotCount = 3;
    // Setting SlotCount alone does not lay out the main window again. Both steps come before the
    // opening, which takes the mode from the main window.
    Form1->ArrangeControls();
    OpenSettings();
    EXPECT_TRUE(Form3->RadioButton2.Checked());
    EXPECT_EQ(Form3->ComboBox1.Text(), "スロット３");
    // The casts give the list one pointer type; a label, an edit box and a button have no type in
    // common that the loop could deduce.
    for (vcl::TControl* control :
         {static_cast<vcl::TControl*>(&Form3->Label5), static_cast<vcl::TControl*>(&Form3->Edit4),
          static_cast<vcl::TControl*>(&Form3->Button11)}) {
        EXPECT_TRUE(control->Visible()) << control->Name();
        EXPECT_TRUE(control->Enabled()) << control->Name();
    }
    EXPECT_EQ(Form3->Edit1.Text(), "3buttons");
    EXPECT_EQ(Form3->Edit2.Text(), "data1.txt");
    EXPECT_EQ(Form3->Edit3.Text(), "data2.txt");
    EXPECT_EQ(Form3->Edit4.Text(), "data3.txt");
    EXPECT_EQ(Form3->Edit5.Text(), "collection.txt");

    // OK without edits keeps every name; the slot count change rebuilds.
    const auto folders = Form1->DataFolders;
    const auto files = Form1->DataFiles;
    Form3->Button1.Click();
    EXPECT_EQ(Form1->DataFolders, folders);
    EXPECT_EQ(Form1->DataFiles, files);
    EXPECT_EQ(Form1->SlotCount, 3u);

    // Put in place before OK so that the rebuild finds a list for the third slot; its single word
    // then shows that this very file was read.
    tree.WriteBytes(tree.program + "/3buttons/third.txt", "z\r\n");
    OpenSettings();
    Leave(Form3->Edit4, "third");
    Leave(Form3->Edit5, "bag.txt");
    Form3->Button1.Click();
    EXPECT_EQ(Form1->DataFiles[0],
              (std::vector<std::string>{"data1.txt", "data2.txt", "third.txt"}));
    // The two-slot names must survive an edit made in the three-slot mode.
    EXPECT_EQ(Form1->DataFiles[1], files[1]);
    EXPECT_EQ(Form1->CollectFiles[0], "bag.txt");
    EXPECT_EQ(Form1->CollectFiles[1], "collection.txt");
    EXPECT_EQ(Form1->wordLists[2], (WordList{"z"}));
}

// Started in the three-slot mode from the settings file, with word lists of
// one word in both modes' folders.
class StartedWithThreeSlots : public SettingsWindow {
protected:
    // The files are written before the base SetUp, which starts the program: the start reads the
    // mode and the lists from them. Each list has a different word, so a test can tell which
    // folder and which slot a list came from.
    void SetUp() override {
        TempTree::MakeDir(tree.program + "/config");
        TempTree::WriteBytes(tree.program + "/config/setup.ini", "PlayButton=3\r\n");
        TempTree::MakeDir(tree.program + "/3buttons");
        TempTree::WriteBytes(tree.program + "/3buttons/data1.txt", "山\r\n");
        TempTree::WriteBytes(tree.program + "/3buttons/data2.txt", "川\r\n");
        TempTree::WriteBytes(tree.program + "/3buttons/data3.txt", "谷\r\n");
        TempTree::MakeDir(tree.program + "/2buttons");
        TempTree::WriteBytes(WordFile("data1.txt"), "空\r\n");
        TempTree::WriteBytes(WordFile("data2.txt"), "海\r\n");
        SettingsWindow::SetUp();
    }
};

TEST_F(StartedWithThreeSlots, ChoosingTwoSlotsRebuildsTheMainWindow) {
    ASSERT_EQ(Form1->SlotCount, 3u);
    ASSERT_EQ(Form1->ClientHeight(), 135);
    OpenSettings();
    // Goes through the widget, not the form object, so the whole path from a user's click to the
    // rebuilt main window is exercised.
    ASSERT_TRUE(qt_access::Click("Form3", "RadioButton1"));
    EXPECT_TRUE(Form3->RadioButton1.Checked());
    qt_access::Click("Form3", "Button1");
    EXPECT_FALSE(Form3->Showing());

    EXPECT_EQ(Form1->SlotCount, 2u);
    EXPECT_EQ(Form1->ClientWidth(), 335);
    EXPECT_EQ(Form1->ClientHeight(), 105);
    EXPECT_FALSE(Form1->Edit3.Visible());
    EXPECT_EQ(Form1->wordLists[0], WordList{"空"});
    EXPECT_EQ(Form1->wordLists[1], WordList{"海"});
    // The third list has to be emptied, or the word of the three-slot mode would linger in a slot
    // that is no longer shown.
    EXPECT_TRUE(Form1->wordLists[2].empty());

    // S stops, W saves the phrase of the two-slot lists in their folder.
    ExpectMessage("空　海\r\n登録完了。");
    // S must come first, as the phrase is saved once the lists have stopped. With one word in each
    // list the phrase is the same whenever the stop comes.
    for (qt_access::Key key : {qt_access::Key::S, qt_access::Key::W}) {
        qt_access::SendKey("Form1", "Button1", true, key, false);
        qt_access::SendKey("Form1", "Button1", false, key, false);
    }
    EXPECT_EQ(tree.ReadBytes(WordFile("collection.txt")), "空　海\r\n");
    EXPECT_FALSE(tree.Exists(tree.program + "/3buttons/collection.txt"));
}

TEST_F(SettingsWindow, EditButtonOpensTheEditorOnTheAppliedFile) {
    OpenSettings();
    // Neither left nor confirmed with OK, so the new name exists only in the box. The editor must
    // open data1.txt, the file the main window is using.
    Form3->Edit2.SetText("renamed.txt");
    Form3->Button9.Click();
    ASSERT_NE(Form4, nullptr);
    EXPECT_TRUE(Form4->Showing());
    EXPECT_EQ(Form4->filePath, TempTree::Bs(WordFile("data1.txt")));
    EXPECT_EQ(Form4->ListBox1.Items(), Form1->wordLists[0]);
    // While the editor is open all four buttons are locked, so no second editor can be started
    // from here.
    for (vcl::TButton* button :
         {&Form3->Button9, &Form3->Button10, &Form3->Button11, &Form3->Button12}) {
        EXPECT_FALSE(button->Enabled()) << button->Name();
    }
    Form4->Close();
    // Close alone does not delete the editor; the deletion waits for this call, and only then is
    // Form4 null.
    DeleteClosedWindows();
    EXPECT_EQ(Form4, nullptr);
    EXPECT_TRUE(Form3->Button9.Enabled());
    EXPECT_TRUE(Form3->Button10.Enabled());
    EXPECT_TRUE(Form3->Button12.Enabled());
    // The button of the third slot is not enabled along with the others, since the mode has two
    // slots.
    EXPECT_FALSE(Form3->Button11.Enabled());
}

TEST_F(SettingsWindow, UnreadableFileShowsTheMessageAndLeavesNoEditor) {
    OpenSettings();
    // Makes the reading of the file fail with an I/O error, though the file itself is there. The
    // failure stays set until ClearFailures, so it is cleared before anything else runs.
    win32seams::FailCall(win32seams::Call::Read, EIO, 0, 0);
    ExpectMessage("データを読み込めませんでした。");
    Form3->Button10.Click();
    win32seams::ClearFailures();
    DeleteClosedWindows();
    EXPECT_EQ(Form4, nullptr);
    EXPECT_TRUE(Form3->Button9.Enabled());
    EXPECT_TRUE(Form3->Button10.Enabled());
    EXPECT_TRUE(Form3->Button12.Enabled());
}

TEST_F(SettingsWindow, VersionTab) {
    EXPECT_EQ(Form3->TabSheet3.Caption(), "バージョン情報");
    EXPECT_EQ(Form3->Image1.PictureWidth(), 480);
    EXPECT_EQ(Form3->Image1.PictureHeight(), 200);
    EXPECT_EQ(Form3->Label16.Hint(), "公式サイトへ");
    EXPECT_EQ(Form3->Label17.Hint(), "ご意見・ご要望・バグ報告などはこちらへ");
    // The link shows only in a build that was given a home page, so the expected value is taken
    // from the same build setting.
    EXPECT_EQ(Form3->Label16.Visible(), std::string(KESSAMIN_TEST_HOME_PAGE) != "");
    EXPECT_FALSE(Form3->Label18.Caption().empty());
    EXPECT_EQ(Form3->Label19.Caption(),
              std::string("けさみん！ バージョン ") + KESSAMIN_TEST_VERSION);
    EXPECT_TRUE(Form3->Label19.Visible());
    Form3->TabSheet3.OnMouseMove(vcl::TShiftState{}, 5, 5);
    EXPECT_EQ(Form3->Label16.FontColor(), vcl::clBlack);
    EXPECT_EQ(Form3->Label17.FontColor(), vcl::clBlack);
}

}  // namespace

namespace {

// The names of the data tab follow the rules the start reads them by. A name
// that breaks them is refused at OK with a message naming its box; the
// window stays open and nothing is applied or written.
TEST_F(SettingsWindow, ANameTheStartWouldRefuseIsRefusedAtOk) {
    const std::string outsideRule =
        "の名前は使えません。\r\nプログラムのフォルダーの中を指す名前を、"
        "先頭の区切り記号やドライブ名、「..」を使わずに入れてください。";
    // The box is a pointer to a member, so the table names a box without tying itself to a window
    // object; box and boxName must name the same one. The character is the one the message is
    // about, or 0 when the name breaks the path rule instead.
    struct Case {
        vcl::TEdit TForm3::*box;
        const char* boxName;
        std::u16string typed;  // committed as typed, so any character goes in
        std::string message;
        char32_t character;
    };
    // The cases are a step up, an absolute path, a drive name and a path that leaves the folder
    // only in its middle: "sub/../../c.txt" enters sub, goes back and then climbs one more. The
    // last has a sound path but a character that is refused.
    const Case cases[] = {
        {&TForm3::Edit1, "Edit1", u"../outside", "「フォルダ」" + outsideRule, 0},
        {&TForm3::Edit1, "Edit1", u"/tmp/words", "「フォルダ」" + outsideRule, 0},
        {&TForm3::Edit2, "Edit2", u"c:data1.txt", "「上の句」" + outsideRule, 0},
        {&TForm3::Edit5, "Edit5", u"sub/../../c.txt", "「コレクション」" + outsideRule, 0},
        {&TForm3::Edit3, "Edit3", u"caf\u00E9.txt",
         ForeignCharacterText(0xE9) + "\r\n「下の句」の名前を直してください。", 0xE9},
    };
    const std::vector<std::string> folders = Form1->DataFolders;
    const std::vector<std::vector<std::string>> files = Form1->DataFiles;
    const std::vector<std::string> collections = Form1->CollectFiles;
    // Compared after every case, so a folder or file made before the refusal would be noticed.
    const std::vector<std::string> programFolder = TempTree::List(tree.program);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boxName);
        OpenSettings();
        Form3->RadioButton3.SetChecked(true);  // another speed: not applied either
        (Form3->*c.box).SetText("");
        ASSERT_TRUE(qt_access::CommitText("Form3", c.boxName, c.typed));
        ExpectMessage(c.message);
        Form3->Button1.Click();
        dialogs.VerifyAllShown();
        // Stops the test here if no dialog was recorded, as back() on an empty list is undefined.
        ASSERT_FALSE(dialogs.Shown().empty());
        EXPECT_EQ(dialogs.Shown().back().character, c.character);
        EXPECT_TRUE(Form3->Showing());
        EXPECT_EQ(Form1->RollNumber, 2u);
        EXPECT_EQ(Form1->DataFolders, folders);
        EXPECT_EQ(Form1->DataFiles, files);
        EXPECT_EQ(Form1->CollectFiles, collections);
        EXPECT_EQ(TempTree::List(tree.program), programFolder);
        // The place "../outside" leads to from the program folder; the listing above would not
        // show it.
        EXPECT_FALSE(TempTree::Exists(tree.root + "/outside"));
        // Cancel hides the window, so the next case opens it afresh with the applied names and not
        // with the refused one.
        Form3->Button2.Click();
    }
}

}  // namespace
