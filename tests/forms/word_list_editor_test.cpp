// The word list editor opened from the settings window: adding, changing,
// deleting, saving and the question on closing.
#include <cerrno>
#include <cstdio>

#include "platform/win32/seams.h"
#include "tests/support/forms_fixture.h"
#include "words/word_list_file.h"

namespace {

const std::string kIdeographicSpace = "\x81\x40";
const std::string kSaveFailed =
    "データを保存できません。\r\n"
    "データファイルが存在しないか、データファイルやフォルダが\r\n"
    "読み込み専用になっている可能性があります。";
const std::string kCloseQuestion = "内容が変更されています。\r\nデータを保存しますか？";
const std::string kChangedElsewhere =
    "このファイルは、開いた後にほかで書き換えられています。\r\n"
    "ファイルを読み込み直しますか？\r\n"
    "（「いいえ」で、この内容のまま編集を続けます。"
    "もう一度保存すると、この内容で上書きします。）";
const std::string kOfferRecovery =
    "前回の終了時に保存されなかった編集内容があります。\r\n"
    "読み込みますか？\r\n"
    "（「いいえ」を選ぶと、その内容は削除されます。）";

class WordListEditor : public FormsFixture {
protected:
    // Opens the editor on slot 1's word file holding exactly `content`.
    void OpenOn(const std::string& content, std::uint8_t kind = 1) {
        tree.WriteBytes(kind == 4 ? WordFile("collection.txt") : WordFile("data1.txt"), content);
        OpenSettings();
        Form3->OpenWordListEditor(kind);
        ASSERT_NE(Form4, nullptr);
        editor = Form4;
    }

    void Type(const std::string& text) { editor->Edit1.SetText(text); }

    void CloseEditor() {
        editor->Close();
        DeleteClosedWindows();
    }

    std::vector<std::string> Entries() const { return editor->ListBox1.Items(); }

    // The question on closing with unsaved entries: Yes, No and Cancel.
    void ExpectCloseQuestion(int answer) {
        ExpectQuestion("確認", kCloseQuestion, answer, vcl::MB_ICONQUESTION, true);
    }

    TForm4* editor = nullptr;
};

TEST_F(WordListEditor, OpensWithTheFileLayoutAndCaption) {
    OpenOn("a\r\nb c\r\n\r\nd\r\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "bc", "d"}));
    EXPECT_EQ(editor->Caption(), "編集ウィンドウ");
    EXPECT_FALSE(editor->modified);
    EXPECT_EQ(editor->Button1.Caption(), "追加");
    EXPECT_EQ(editor->Button4.Caption(), "保存");

    // The button row ends at the bottom of the client area, at every size.
    for (int width : {500, 640}) {
        editor->SetWidth(width);
        editor->SetHeight(width - 100);
        editor->LayoutEditor();
        EXPECT_EQ(editor->ListBox1.Width(), editor->ClientWidth());
        EXPECT_EQ(editor->Edit1.Top(), editor->ListBox1.Top() + editor->ListBox1.Height() + 5);
        EXPECT_EQ(editor->Button4.Top() + editor->Button4.Height(), editor->ClientHeight());
        EXPECT_EQ(editor->Button2.Left(), editor->Button1.Left() + editor->Button1.Width() + 5);
    }
}

TEST_F(WordListEditor, AddNormalisesAndRefusesWhatIsThereAsTyped) {
    OpenOn("abc\r\n");
    struct AddCase {
        const char* label;
        std::string typed;
        std::vector<std::string> entries;
        bool duplicateMessage;
    };
    const AddCase cases[] = {
        {"blank ideographic spaces", kIdeographicSpace + kIdeographicSpace, {"abc"}, false},
        {"blank spaces and tabs", " \t ", {"abc"}, false},
        {"empty", "", {"abc"}, false},
        {"already there", "abc", {"abc"}, true},
        {"trailing space passes the test", "abc ", {"abc", "abc"}, false},
        {"ideographic spaces around",
         kIdeographicSpace + "xyz" + kIdeographicSpace,
         {"abc", "abc", "xyz"},
         false},
        // A trail byte 0x40 at the end is part of its character.
        {"trail byte 0x40", "\x83\x40", {"abc", "abc", "xyz", "\x83\x40"}, false},
    };
    for (const AddCase& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.duplicateMessage) ExpectMessage("既に登録されています。");
        Type(c.typed);
        editor->Button1.Click();
        EXPECT_EQ(Entries(), c.entries);
    }
    EXPECT_EQ(editor->Edit1.Text(), "\x83\x40");
    EXPECT_EQ(editor->ListBox1.ItemIndex(), 3);
    EXPECT_TRUE(editor->modified);
    EXPECT_EQ(editor->Caption(), "編集ウィンドウ *");
    ExpectCloseQuestion(vcl::IDNO);
    CloseEditor();
}

TEST_F(WordListEditor, ChangeAndDelete) {
    OpenOn("a\r\nb\r\nc\r\n");
    // Nothing selected: no change.
    Type("z");
    editor->Button2.Click();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_FALSE(editor->modified);

    editor->ListBox1.SetItemIndex(2);
    editor->ListBox1.OnClick();
    EXPECT_EQ(editor->Edit1.Text(), "c");
    Type(kIdeographicSpace + "a ");
    editor->Button2.Click();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b", "a"}));
    EXPECT_EQ(editor->Edit1.Text(), "a");
    EXPECT_TRUE(editor->modified);

    // A blank text changes nothing.
    Type(" ");
    editor->Button2.Click();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b", "a"}));

    // Deleting selects the entry before; the first leaves none selected.
    editor->ListBox1.SetItemIndex(1);
    editor->Button3.Click();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(editor->ListBox1.ItemIndex(), 0);
    EXPECT_EQ(editor->Edit1.Text(), "");
    std::uint16_t key = vcl::VK_DELETE;
    editor->ListBox1.OnKeyDown(key, vcl::TShiftState{});
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(editor->ListBox1.ItemIndex(), -1);
    Type("q");
    editor->Button2.Click();
    editor->Button3.Click();
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a"}));
    std::uint16_t other = 'A';
    editor->ListBox1.SetItemIndex(0);
    editor->ListBox1.OnKeyDown(other, vcl::TShiftState{});
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a"}));
    ExpectCloseQuestion(vcl::IDNO);
    CloseEditor();
    EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), "a\r\nb\r\nc\r\n");
}

TEST_F(WordListEditor, SaveWritesTheListAndReloadsTheSlots) {
    OpenOn("old\r\nlonger-old-entry\r\n");
    editor->ListBox1.SetItemIndex(1);
    editor->Button3.Click();
    Type("new word");
    editor->Button1.Click();
    ExpectMessage("保存しました。");
    editor->Button4.Click();
    EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), "old\r\nnew word\r\n");
    EXPECT_FALSE(editor->modified);
    EXPECT_EQ(editor->Caption(), "編集ウィンドウ");
    // The reader drops the inner space.
    EXPECT_EQ(Form1->wordLists[0], (WordList{"old", "newword"}));
    // Saved: closing asks nothing.
    CloseEditor();
    EXPECT_EQ(Form4, nullptr);
}

TEST_F(WordListEditor, SavingTheCollectionLeavesTheSlotsAlone) {
    OpenOn("a b\r\n", 4);
    const WordList before = Form1->wordLists[0];
    Form1->wordLists[0].push_back("marker");
    Type("c");
    editor->Button1.Click();
    ExpectMessage("保存しました。");
    editor->Button4.Click();
    EXPECT_EQ(tree.ReadBytes(WordFile("collection.txt")), "a b\r\nc\r\n");
    EXPECT_EQ(Form1->wordLists[0].back(), "marker");
    CloseEditor();
}

// The collection holds phrases: each line is an entry with its bytes as they
// are, split at CR LF and LF only; saving writes every line back as it was
// (an empty line stays at its place, every line ends in CR LF, or in LF
// in a UTF-8 file whose lines end so).
TEST_F(WordListEditor, CollectionLinesKeepTheirBytes) {
    const std::string smile = "\xF0\x9F\x98\x80";  // no CP932 character
    struct LinesCase {
        const char* label;
        std::string content;
        std::vector<std::string> entries;
        std::string saved;  // after the entry "z" is added
    };
    const LinesCase cases[] = {
        {"spaces and tabs",
         "New York" + kIdeographicSpace + "Big Apple\r\nfoo\tbar\r\n",
         {"New York" + kIdeographicSpace + "Big Apple", "foo\tbar"},
         "New York" + kIdeographicSpace + "Big Apple\r\nfoo\tbar\r\nz\r\n"},
        {"blanks at either end",
         "  a \t\r\n" + kIdeographicSpace + "b\r\n",
         {"  a \t", kIdeographicSpace + "b"},
         "  a \t\r\n" + kIdeographicSpace + "b\r\nz\r\n"},
        {"LF ends, an empty line, no last line end", "a\n\nb", {"a", "b"}, "a\r\n\r\nb\r\nz\r\n"},
        {"a CR alone stays in its line", "x\ry\r\n", {"x\ry"}, "x\ry\r\nz\r\n"},
        {"bytes no CP932 character is made of",
         "\x80\xA0 \xFD\r\n",
         {"\x80\xA0 \xFD"},
         "\x80\xA0 \xFD\r\nz\r\n"},
        {"UTF-8 with its byte order mark",
         "\xEF\xBB\xBF"
         "a  b\r\n",
         {"a  b"},
         "\xEF\xBB\xBF"
         "a  b\r\nz\r\n"},
        {"UTF-8, a line CP932 cannot hold kept at its place",
         "\xE6\x9D\xB1 \xE4\xBA\xAC\n" + smile + " x\n",
         {"東 京"},
         "\xE6\x9D\xB1 \xE4\xBA\xAC\n" + smile + " x\nz\n"},
    };
    for (const LinesCase& c : cases) {
        SCOPED_TRACE(c.label);
        OpenOn(c.content, 4);
        EXPECT_EQ(Entries(), c.entries);
        Type("z");
        editor->Button1.Click();
        ExpectMessage("保存しました。");
        editor->Button4.Click();
        EXPECT_EQ(tree.ReadBytes(WordFile("collection.txt")), c.saved);
        CloseEditor();
    }
}

TEST_F(WordListEditor, FailedSaveKeepsFileEntriesAndMark) {
    OpenOn("a\r\n");
    Type("b");
    editor->Button1.Click();
    win32seams::FailCall(win32seams::Call::Write, ENOSPC, 0, 0);
    ExpectMessage(kSaveFailed);
    editor->Button4.Click();
    win32seams::ClearFailures();
    EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), "a\r\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(editor->modified);
    EXPECT_EQ(editor->Caption(), "編集ウィンドウ *");
    ExpectCloseQuestion(vcl::IDNO);
    CloseEditor();
}

TEST_F(WordListEditor, EmptiedListIsNeverSaved) {
    OpenOn("a\r\n");
    editor->ListBox1.SetItemIndex(0);
    editor->Button3.Click();
    editor->Button4.Click();  // no message, nothing written
    EXPECT_TRUE(editor->modified);
    EXPECT_EQ(editor->Caption(), "編集ウィンドウ *");
    ExpectCloseQuestion(vcl::IDYES);
    CloseEditor();
    EXPECT_EQ(Form4, nullptr);
    EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), "a\r\n");
}

TEST_F(WordListEditor, CloseQuestionAnswers) {
    OpenOn("a\r\n");
    Type("b");
    editor->Button1.Click();
    // Cancel (Escape too): the editor stays open with its entries, the file
    // untouched, and the next close asks again.
    ExpectCloseQuestion(vcl::IDCANCEL);
    CloseEditor();
    ASSERT_EQ(Form4, editor);
    EXPECT_TRUE(editor->Showing());
    EXPECT_FALSE(editor->closing);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(editor->modified);
    EXPECT_FALSE(Form3->Button9.Enabled());
    EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), "a\r\n");
    // A save after it shows its message, as any save from the window.
    ExpectMessage("保存しました。");
    editor->Button4.Click();
    EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), "a\r\nb\r\n");
    Type("c");
    editor->Button1.Click();

    // No: the file stays as last saved.
    ExpectCloseQuestion(vcl::IDNO);
    CloseEditor();
    EXPECT_EQ(Form4, nullptr);
    EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), "a\r\nb\r\n");

    // Yes: saved without the "保存しました。" message.
    Form3->OpenWordListEditor(1);
    editor = Form4;
    Type("c");
    editor->Button1.Click();
    ExpectCloseQuestion(vcl::IDYES);
    CloseEditor();
    EXPECT_EQ(Form4, nullptr);
    EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(Form1->wordLists[0], (WordList{"a", "b", "c"}));
}

TEST_F(WordListEditor, FailedSaveOnClosingKeepsTheEditorOpen) {
    OpenOn("a\r\n");
    Type("b");
    editor->Button1.Click();
    win32seams::FailCall(win32seams::Call::Write, EIO, 0, 0);
    ExpectCloseQuestion(vcl::IDYES);
    ExpectMessage(kSaveFailed);
    CloseEditor();
    win32seams::ClearFailures();
    ASSERT_EQ(Form4, editor);
    EXPECT_TRUE(editor->Showing());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(Form3->Button9.Enabled());

    // Once the file can be written the save goes through; a manual save
    // shows its message again.
    ExpectMessage("保存しました。");
    editor->Button4.Click();
    EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), "a\r\nb\r\n");
    CloseEditor();
    EXPECT_EQ(Form4, nullptr);
}

// Another copy of the program (or anyone) writes the file while the editor
// holds it: a save never writes over that unasked. Reading again drops the
// editor's entries; keeping them on makes the next save write them.
TEST_F(WordListEditor, FileWrittenSinceOpeningIsNotOverwrittenUnasked) {
    struct ChangedCase {
        const char* label;
        std::string secondWriter;  // the file's content after the other writer; empty: deleted
        int answer;
        std::vector<std::string> entries;  // after the save was asked for
        bool modified;
    };
    const ChangedCase cases[] = {
        {"read again", "a\r\nfrom-A\r\n", vcl::IDYES, {"a", "from-A"}, false},
        {"keep editing", "a\r\nfrom-A\r\n", vcl::IDNO, {"a", "b"}, true},
        {"removed, nothing to read again", "", vcl::IDYES, {"a", "b"}, true},
    };
    for (const ChangedCase& c : cases) {
        SCOPED_TRACE(c.label);
        OpenOn("a\r\n");
        Type("b");
        editor->Button1.Click();
        if (c.secondWriter.empty()) {
            std::remove(WordFile("data1.txt").c_str());
        } else {
            tree.WriteBytes(WordFile("data1.txt"), c.secondWriter);
        }
        ExpectQuestion("警告", kChangedElsewhere, c.answer, vcl::MB_ICONWARNING);
        if (c.secondWriter.empty()) ExpectMessage("データを読み込めませんでした。");
        editor->Button4.Click();
        dialogs.VerifyAllShown();
        EXPECT_EQ(tree.Exists(WordFile("data1.txt")), !c.secondWriter.empty());
        if (!c.secondWriter.empty()) {
            EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), c.secondWriter);
        }
        EXPECT_EQ(Entries(), c.entries);
        EXPECT_EQ(editor->modified, c.modified);
        if (c.modified) {
            // Kept on after being told, the next save writes the entries; a
            // reading again that failed asks once more first.
            if (c.answer == vcl::IDYES) {
                ExpectQuestion("警告", kChangedElsewhere, vcl::IDNO, vcl::MB_ICONWARNING);
                editor->Button4.Click();
            }
            ExpectMessage("保存しました。");
            editor->Button4.Click();
            EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), "a\r\nb\r\n");
        }
        CloseEditor();
        ASSERT_EQ(Form4, nullptr);
    }

    // Asked at the close: the editor stays open with its entries.
    OpenOn("a\r\n");
    Type("b");
    editor->Button1.Click();
    tree.WriteBytes(WordFile("data1.txt"), "a\r\nfrom-A\r\n");
    ExpectCloseQuestion(vcl::IDYES);
    ExpectQuestion("警告", kChangedElsewhere, vcl::IDNO, vcl::MB_ICONWARNING);
    CloseEditor();
    ASSERT_EQ(Form4, editor);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), "a\r\nfrom-A\r\n");
    ExpectCloseQuestion(vcl::IDNO);
    CloseEditor();
}

// The program ends (a signal or the session's end close the main window)
// while the editor holds unsaved entries: they are kept beside the file,
// never over it, and the next opening on that file offers them.
TEST_F(WordListEditor, UnsavedEntriesAtTheProgramsEndAreOfferedAtTheNextOpening) {
    struct RecoveryCase {
        const char* label;
        std::uint8_t kind;
        const char* name;
        int answer;
        std::vector<std::string> entries;  // after the next opening
        std::string saved;                 // the file after a save then
    };
    const RecoveryCase cases[] = {
        {"word file, taken", 1, "data1.txt", vcl::IDYES, {"a", "b c"}, "a\r\nb c\r\n"},
        {"collection, taken", 4, "collection.txt", vcl::IDYES, {"a", "b c"}, "a\r\nb c\r\n"},
        {"word file, given up", 1, "data1.txt", vcl::IDNO, {"a"}, "a\r\n"},
    };
    for (const RecoveryCase& c : cases) {
        SCOPED_TRACE(c.label);
        OpenOn("a\r\n", c.kind);
        Type("b c");
        editor->Button1.Click();
        const std::string recovery = WordFile(c.name) + ".recovery";

        Form1->Close();  // what SIGTERM and the session's end do
        EXPECT_EQ(tree.ReadBytes(WordFile(c.name)), "a\r\n");
        const std::string kept = tree.ReadBytes(recovery);
        EXPECT_TRUE(kept.starts_with("#kessamin-recovery 1 ")) << kept;
        EXPECT_TRUE(kept.ends_with("\r\na\r\nb c\r\n")) << kept;
        delete Form4;  // the program is gone
        ASSERT_EQ(Form4, nullptr);

        ExpectQuestion("確認", kOfferRecovery, c.answer, vcl::MB_ICONQUESTION);
        Form3->OpenWordListEditor(c.kind);
        editor = Form4;
        dialogs.VerifyAllShown();
        EXPECT_EQ(Entries(), c.entries);
        EXPECT_EQ(editor->modified, c.answer == vcl::IDYES);
        EXPECT_EQ(tree.Exists(recovery), c.answer == vcl::IDYES);
        if (c.answer == vcl::IDYES) {
            ExpectMessage("保存しました。");
            editor->Button4.Click();
            EXPECT_FALSE(tree.Exists(recovery));
        }
        EXPECT_EQ(tree.ReadBytes(WordFile(c.name)), c.saved);
        CloseEditor();
        ASSERT_EQ(Form4, nullptr);
        tree.WriteBytes(WordFile(c.name), "a\r\n");
    }

    // Another copy wrote the file after the entries were kept: taking them
    // back, the first save asks before it writes over that word.
    OpenOn("a\r\n");
    Type("b");
    editor->Button1.Click();
    Form1->Close();
    delete Form4;
    tree.WriteBytes(WordFile("data1.txt"), "a\r\nfrom-A\r\n");
    ExpectQuestion("確認", kOfferRecovery, vcl::IDYES, vcl::MB_ICONQUESTION);
    Form3->OpenWordListEditor(1);
    editor = Form4;
    EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b"}));
    ExpectQuestion("警告", kChangedElsewhere, vcl::IDNO, vcl::MB_ICONWARNING);
    editor->Button4.Click();
    EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), "a\r\nfrom-A\r\n");
    ExpectMessage("保存しました。");
    editor->Button4.Click();
    EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), "a\r\nb\r\n");
    EXPECT_FALSE(tree.Exists(WordFile("data1.txt.recovery")));
    CloseEditor();
    ASSERT_EQ(Form4, nullptr);
    tree.WriteBytes(WordFile("data1.txt"), "a\r\n");

    // A UTF-8 file's line CP932 cannot hold comes back at its place, and
    // its byte order mark stays first.
    const std::string smile = "\xF0\x9F\x98\x80";
    const std::string bom = "\xEF\xBB\xBF";
    for (const std::string& start : {std::string(), bom}) {
        SCOPED_TRACE(start.empty() ? "no byte order mark" : "byte order mark");
        OpenOn(start + "\xE6\x9D\xB1\r\n" + smile + "\r\n");
        Type("b");
        editor->Button1.Click();
        Form1->Close();
        delete Form4;
        ExpectQuestion("確認", kOfferRecovery, vcl::IDYES, vcl::MB_ICONQUESTION);
        Form3->OpenWordListEditor(1);
        editor = Form4;
        EXPECT_EQ(Entries(), (std::vector<std::string>{"東", "b"}));
        ExpectMessage("保存しました。");
        editor->Button4.Click();
        EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")),
                  start + "\xE6\x9D\xB1\r\n" + smile + "\r\nb\r\n");
        CloseEditor();
        ASSERT_EQ(Form4, nullptr);
    }
    tree.WriteBytes(WordFile("data1.txt"), "a\r\n");

    // Nothing unsaved, nothing kept; entries given up at the close take
    // their recovery copy with them.
    OpenOn("a\r\n");
    Form1->Close();
    EXPECT_FALSE(tree.Exists(WordFile("data1.txt.recovery")));
    Type("b");
    editor->Button1.Click();
    Form1->Close();
    ASSERT_TRUE(tree.Exists(WordFile("data1.txt.recovery")));
    ExpectCloseQuestion(vcl::IDNO);
    CloseEditor();
    EXPECT_FALSE(tree.Exists(WordFile("data1.txt.recovery")));
    EXPECT_EQ(tree.ReadBytes(WordFile("data1.txt")), "a\r\n");
}

}  // namespace
