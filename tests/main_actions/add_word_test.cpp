// Adding a typed word to a slot's word list and its file.
#include <cerrno>

#include "graywick/error_code.h"
#include "platform/win32/seams.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/only_temp_folder.h"
#include "tests/support/typing.h"
#include "settings/messages.h"

namespace {

using win32seams::Call;
using win32seams::FailCall;

constexpr const char* kAddFailed = "登録に失敗しました。";

std::string Question(const std::string& word) {
    return "「" + word + "」を単語データに追加しますか？";
}
std::string Added(const std::string& word) { return "「" + word + "」を登録しました。"; }
std::string Already(const std::string& word) {
    return "「" + word + "」はすでに登録されています。";
}

std::string CrLfJoined(const WordList& list) {
    std::string bytes;
    for (const auto& word : list) bytes.append(word).append("\r\n");
    return bytes;
}

class AddWord : public MainWindowTest {
protected:
    std::string wordFile1;

    void ExpectQuestion(const std::string& word, int answer) {
        dialogs.Expect({"警告", Question(word), true, vcl::MB_ICONWARNING}, answer);
    }
    void ExpectBox(const std::string& text) { dialogs.Expect("けさみん！", text, vcl::IDOK); }

    // Two stopped slots in the edit mode; slot 0's word file holds its list.
    TForm1& InEditMode() {
        TForm1& f = StartForm();
        f.Timer1.SetEnabled(false);
        f.ToggleEditMode();
        wordFile1 = InProgram("2buttons/data1.txt");
        return f;
    }

    static void EnterIn(TForm1& f, vcl::TEdit& edit) {
        std::uint16_t key = vcl::VK_RETURN;
        if (&edit == &f.Edit1) f.Edit1KeyDown(key, {});
        if (&edit == &f.Edit2) f.Edit2KeyDown(key, {});
    }
};

TEST_F(AddWord, YesAppendsToTheListAndTheExistingFile) {
    TForm1& f = InEditMode();
    const std::string before = TempTree::ReadBytes(wordFile1);
    const std::size_t count = f.wordLists[0].size();
    f.Edit1.SetText("犬");
    ExpectQuestion("犬", vcl::IDYES);
    ExpectBox(Added("犬"));
    EnterIn(f, f.Edit1);

    EXPECT_EQ(TempTree::ReadBytes(wordFile1), before + "犬\r\n");
    ASSERT_EQ(f.wordLists[0].size(), count + 1);
    EXPECT_EQ(f.wordLists[0].back(), "犬");
    EXPECT_TRUE(f.editMode);
}

TEST_F(AddWord, NoChangesNothing) {
    TForm1& f = InEditMode();
    const std::string before = TempTree::ReadBytes(wordFile1);
    const WordList list = f.wordLists[0];
    f.Edit1.SetText("犬");
    ExpectQuestion("犬", vcl::IDNO);
    EnterIn(f, f.Edit1);

    EXPECT_EQ(TempTree::ReadBytes(wordFile1), before);
    EXPECT_EQ(f.wordLists[0], list);
}

TEST_F(AddWord, ListedWordIsRefusedAndOtherCaseOrWidthIsNew) {
    TForm1& f = InEditMode();
    f.wordLists[1] = {"a", "Ａ"};
    TempTree::WriteBytes(InProgram("2buttons/data2.txt"), "a\r\nＡ\r\n");

    f.Edit2.SetText("a");
    ExpectQuestion("a", vcl::IDYES);
    ExpectBox(Already("a"));
    EnterIn(f, f.Edit2);
    EXPECT_EQ(TempTree::ReadBytes(InProgram("2buttons/data2.txt")), "a\r\nＡ\r\n");
    EXPECT_EQ(f.wordLists[1], (WordList{"a", "Ａ"}));

    f.Edit2.SetText("A");
    ExpectQuestion("A", vcl::IDYES);
    ExpectBox(Added("A"));
    EnterIn(f, f.Edit2);
    EXPECT_EQ(TempTree::ReadBytes(InProgram("2buttons/data2.txt")), "a\r\nＡ\r\nA\r\n");
}

TEST_F(AddWord, MissingFileIsWrittenWholeWithTheNewWordLast) {
    TForm1& f = InEditMode();
    ASSERT_EQ(std::remove(InProgram("2buttons/data2.txt").c_str()), 0);
    f.Edit2.SetText("猫");
    ExpectQuestion("猫", vcl::IDYES);
    ExpectBox(Added("猫"));
    EnterIn(f, f.Edit2);

    ASSERT_EQ(f.wordLists[1].back(), "猫");
    EXPECT_EQ(TempTree::ReadBytes(InProgram("2buttons/data2.txt")), CrLfJoined(f.wordLists[1]));
}

// A word added before the checked lists are written (they wait for the
// main window's first paint) goes after them: the list is written first, in
// its checked form, then the word; the paint that comes later writes nothing.
TEST_F(AddWord, WordAddedBeforeTheListsAreWrittenGoesAfterThem) {
    TempTree::MakeDir(InProgram("2buttons"));
    TempTree::WriteBytes(InProgram("2buttons/data1.txt"), "a\nb\n");
    TForm1& f = MakeForm();
    f.InitializeMainWindow();
    f.Timer1.SetEnabled(false);
    f.ToggleEditMode();
    ASSERT_FALSE(TempTree::Exists(InProgram("2buttons/data2.txt")));
    f.Edit1.SetText("犬");
    ExpectQuestion("犬", vcl::IDYES);
    ExpectBox(Added("犬"));
    EnterIn(f, f.Edit1);

    EXPECT_EQ(TempTree::ReadBytes(InProgram("2buttons/data1.txt")), "a\r\nb\r\n犬\r\n");
    EXPECT_EQ(TempTree::ReadBytes(InProgram("2buttons/data2.txt")), CrLfJoined(f.wordLists[1]));
    TempTree::WriteBytes(InProgram("2buttons/data1.txt"), "kept\r\n");
    f.SaveAwaitedWordListFiles();
    EXPECT_EQ(TempTree::ReadBytes(InProgram("2buttons/data1.txt")), "kept\r\n");
}

TEST_F(AddWord, WordIsStoredExactlyAsTyped) {
    TForm1& f = InEditMode();
    const std::string before = TempTree::ReadBytes(wordFile1);
    // Spaces, a tab, double-byte characters whose trail byte is a backslash.
    const std::string word = " 表\tソ ";
    f.Edit1.SetText(word);
    ExpectQuestion(word, vcl::IDYES);
    ExpectBox(Added(word));
    EnterIn(f, f.Edit1);
    EXPECT_EQ(TempTree::ReadBytes(wordFile1), before + word + "\r\n");
    EXPECT_EQ(f.wordLists[0].back(), word);
}

TEST_F(AddWord, EmptyEditFailsWithoutAQuestion) {
    TForm1& f = InEditMode();
    f.Edit1.SetText("");
    EXPECT_THROW(f.AddWordFromEdit(f.Edit1), ErrorCodeNum);
    ExpectBox(kAddFailed);
    EnterIn(f, f.Edit1);
}

TEST_F(AddWord, EnterWhileSpinningOrOtherKeysDoNothing) {
    TForm1& f = InEditMode();
    f.Edit1.SetText("犬");
    std::uint16_t key = 'A';
    f.Edit1KeyDown(key, {});
    f.stopped = false;
    EnterIn(f, f.Edit1);
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(AddWord, FailedWriteKeepsTheFileAndTheWordInMemory) {
    TForm1& f = InEditMode();
    const std::string before = TempTree::ReadBytes(wordFile1);
    FailCall(Call::Flush, EIO);
    f.Edit1.SetText("犬");
    ExpectQuestion("犬", vcl::IDYES);
    try {
        f.AddWordFromEdit(f.Edit1);
        ADD_FAILURE() << "no failure reported";
    } catch (ErrorCodeNum code) {
        EXPECT_EQ(code, ErrWrite);
    }
    EXPECT_EQ(TempTree::ReadBytes(wordFile1), before);
    EXPECT_EQ(f.wordLists[0].back(), "犬");
}

TEST_F(AddWord, UnwritableProgramFolderSendsTheWordToTheDesktop) {
    TForm1& f = InEditMode();
    const std::string before = TempTree::ReadBytes(wordFile1);
    FailCall(Call::Open, EACCES);  // the probe's open of the existing word file
    f.Edit1.SetText("犬");
    ExpectQuestion("犬", vcl::IDYES);
    ExpectBox(Added("犬"));
    EnterIn(f, f.Edit1);
    EXPECT_EQ(TempTree::ReadBytes(wordFile1), before);
    EXPECT_EQ(TempTree::ReadBytes(tree.desktop + "/kessamin/2buttons/data1.txt"),
              CrLfJoined(f.wordLists[0]));
}

// A word whose list only a folder emptied at logout could take: the message
// says so and names the file in the user's own characters.
TEST_F(AddWord, WordKeptOnlyInAFolderThatDoesNotLastSaysSoAndWhere) {
    if (TempTree::Exists("/kessamin")) GTEST_SKIP() << "/kessamin exists";
    TForm1& f = InEditMode();
    const std::string before = TempTree::ReadBytes(wordFile1);
    OnlyTheTemporaryFolder only(tree, wordFile1, "2buttons", false);
    const std::string kept = only.keptFolder + "/data1.txt";
    f.Edit1.SetText("犬");
    ExpectQuestion("犬", vcl::IDYES);
    dialogs.Expect("けさみん！", Added("犬") + "\r\n" + kPassingFolderNote, vcl::SystemText{kept},
                   vcl::IDOK);
    EnterIn(f, f.Edit1);
    EXPECT_EQ(TempTree::ReadBytes(wordFile1), before);
    EXPECT_EQ(TempTree::ReadBytes(kept), CrLfJoined(f.wordLists[0]));
    EXPECT_FALSE(TempTree::Exists("/kessamin"));
}

TEST_F(AddWord, NoUsableFolderReportsTheFailure) {
    if (TempTree::Exists("/kessamin")) GTEST_SKIP() << "/kessamin exists";
    TForm1& f = InEditMode();
    FailCall(Call::Open, EACCES, 0, 0);
    FailCall(Call::MakeFolder, EACCES, 0, 0);
    f.Edit1.SetText("犬");
    ExpectQuestion("犬", vcl::IDYES);
    ExpectBox(kAddFailed);
    EnterIn(f, f.Edit1);
    EXPECT_TRUE(f.editMode);
    EXPECT_FALSE(TempTree::Exists("/kessamin"));
}

TEST_F(AddWord, OtherControlIsRefused) {
    TForm1& f = InEditMode();
    vcl::TEdit stranger(f, "Stranger");
    stranger.SetText("犬");
    ExpectQuestion("犬", vcl::IDYES);
    EXPECT_THROW(f.AddWordFromEdit(stranger), ErrorCodeNum);
}

// Typed through the window system: the form sees the keys first and lets
// them through to the edit in the edit mode.
TEST_F(AddWord, TypedLettersReachTheEditAndEnterAddsThem) {
    TForm1& f = InEditMode();
    f.Show();
    ASSERT_TRUE(WaitForActiveMainWindow());
    f.Edit1.SetText("");
    f.Edit1.SetFocus();

    ASSERT_TRUE(TypeText("Edit1", u"sw"));
    EXPECT_EQ(f.Edit1.Text(), "sw");
    EXPECT_TRUE(f.editMode);
    EXPECT_TRUE(f.stopped);
    EXPECT_TRUE(dialogs.Shown().empty());

    ExpectQuestion("sw", vcl::IDYES);
    ExpectBox(Added("sw"));
    ASSERT_TRUE(PressEnter("Edit1"));
    EXPECT_EQ(f.wordLists[0].back(), "sw");

    ASSERT_TRUE(PressCtrlLetter("Edit1", 'E'));
    EXPECT_FALSE(f.editMode);
    f.Hide();
}

// A slot shows a readable beginning of a word over a thousand characters;
// in the edit mode the whole word stands in the slot, so what the user edits
// and adds is the whole word. Leaving the edit mode shows the beginning again.
TEST_F(AddWord, LongWordIsEditedAndAddedWhole) {
    const std::string word(1500, 'w');
    TempTree::MakeDir(InProgram("2buttons"));
    TempTree::WriteBytes(InProgram("2buttons/data1.txt"), word + "\r\nshort\r\n");
    TForm1& f = StartForm();
    f.Timer1.SetEnabled(false);
    f.slotPositions[0] = 1;
    f.StepSlot(0);  // the long word, shown cut
    f.Show();
    ASSERT_TRUE(WaitForActiveMainWindow());
    f.ToggleEditMode();
    f.Edit1.SetFocus();
    ASSERT_TRUE(PressEnd("Edit1"));
    ASSERT_TRUE(TypeText("Edit1", u"x"));
    EXPECT_EQ(f.Edit1.Text(), word + "x");
    ExpectQuestion(word + "x", vcl::IDYES);
    ExpectBox(Added(word + "x"));
    ASSERT_TRUE(PressEnter("Edit1"));
    EXPECT_EQ(f.wordLists[0].back(), word + "x");
    EXPECT_EQ(TempTree::ReadBytes(InProgram("2buttons/data1.txt")),
              word + "\r\nshort\r\n" + word + "x\r\n");

    ASSERT_TRUE(PressCtrlLetter("Edit1", 'E'));
    EXPECT_FALSE(f.editMode);
    EXPECT_EQ(f.Edit1.Text(), word + "x");
    f.Hide();
}

// A typed character CP932 cannot hold is never stored as "?": the word is
// refused with a message that shows the character, and nothing is asked or
// written.
TEST_F(AddWord, CharacterCp932CannotHoldIsRefusedByName) {
    TForm1& f = InEditMode();
    f.Show();
    ASSERT_TRUE(WaitForActiveMainWindow());
    const std::string before = TempTree::ReadBytes(wordFile1);
    const WordList listBefore = f.wordLists[0];
    struct Case {
        std::u16string typed;
        char32_t refused;
    };
    const Case cases[] = {
        {u"\uD55C", 0xD55C},             // a Hangul syllable
        {u"\u72AC\U00020BB7", 0x20BB7},  // 犬 and a character beyond 16 bits
        {u"a\U0001F363b", 0x1F363},      // an emoji between letters
    };
    for (const Case& c : cases) {
        f.Edit1.SetText("");
        f.Edit1.SetFocus();
        ASSERT_TRUE(TypeText("Edit1", c.typed));
        ExpectBox(ForeignCharacterText(c.refused));
        ASSERT_TRUE(PressEnter("Edit1"));
        dialogs.VerifyAllShown();
        ASSERT_FALSE(dialogs.Shown().empty());
        EXPECT_EQ(dialogs.Shown().back().character, c.refused);
        EXPECT_EQ(dialogs.Shown().back().characterAt, kForeignCharacterAt);
    }
    EXPECT_EQ(ForeignCharacterText(0x20BB7), "「」(U+20BB7)はこのプログラムでは扱えない文字です。");
    EXPECT_EQ(f.wordLists[0], listBefore);
    EXPECT_EQ(TempTree::ReadBytes(wordFile1), before);
    f.Hide();
}

}  // namespace
