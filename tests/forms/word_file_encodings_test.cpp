// Word list and collection files in their own encoding, through the whole
// program: the file's bytes after start-up, after a word added in the edit
// mode and after a save in the editor; the collection file after a save.
#include <string>

#include "tests/support/forms_fixture.h"
#include "settings/messages.h"

namespace {

std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

const std::string kBom = "\xEF\xBB\xBF";

struct RoundTrip {
    const char* name;
    std::string file;  // slot 0's word list file before start-up
    std::string afterStart;
    std::string afterAdd;     // 犬 added in the edit mode
    std::string afterEditor;  // 猫 added in the editor, then saved
};

const RoundTrip kRoundTrips[] = {
    // A UTF-8 file keeps its line ends.
    {"Utf8Lf", U8(u8"天ぷら\nそば\n"), U8(u8"天ぷら\nそば\n"), U8(u8"天ぷら\nそば\n犬\n"),
     U8(u8"天ぷら\nそば\n犬\n猫\n")},
    {"Utf8CrLf", U8(u8"天ぷら\r\nそば\r\n"), U8(u8"天ぷら\r\nそば\r\n"),
     U8(u8"天ぷら\r\nそば\r\n犬\r\n"), U8(u8"天ぷら\r\nそば\r\n犬\r\n猫\r\n")},
    {"Utf8ByteOrderMarkLf", kBom + U8(u8"天ぷら\nそば"), kBom + U8(u8"天ぷら\nそば\n"),
     kBom + U8(u8"天ぷら\nそば\n犬\n"), kBom + U8(u8"天ぷら\nそば\n犬\n猫\n")},
    {"Utf8ByteOrderMarkCrLf", kBom + U8(u8"天ぷら\r\n"), kBom + U8(u8"天ぷら\r\n"),
     kBom + U8(u8"天ぷら\r\n犬\r\n"), kBom + U8(u8"天ぷら\r\n犬\r\n猫\r\n")},
    // ASCII alone is CP932 as much as UTF-8: what is added is CP932.
    {"AsciiAlone", "tea\ncake", "tea\r\ncake\r\n", "tea\r\ncake\r\n犬\r\n",
     "tea\r\ncake\r\n犬\r\n猫\r\n"},
    {"Cp932", "天ぷら\r\nそば\r\n", "天ぷら\r\nそば\r\n", "天ぷら\r\nそば\r\n犬\r\n",
     "天ぷら\r\nそば\r\n犬\r\n猫\r\n"},
    // The word with 𠮷 is not in the slot and not in the editor, and stays
    // in the file at its place; the start-up rewrite leaves the file alone,
    // and the added word goes on a line of its own.
    {"Utf8WithACharacterCp932CannotHold", U8(u8"天ぷら\n𠮷野家\nそば"),
     U8(u8"天ぷら\n𠮷野家\nそば"), U8(u8"天ぷら\n𠮷野家\nそば\n犬\n"),
     U8(u8"天ぷら\n𠮷野家\nそば\n犬\n猫\n")},
    // ﾎｱ in CP932 are the bytes of α in UTF-8, ﾃｽ those of ý: 2-byte
    // sequences alone never make a file UTF-8, so the file stays CP932
    // through every write.
    {"Cp932ThatIsValidUtf8ByChance", "\xCE\xB1\r\n", "\xCE\xB1\r\n", "\xCE\xB1\r\n犬\r\n",
     "\xCE\xB1\r\n犬\r\n猫\r\n"},
    {"AsciiAndHalfWidthKatakana", "tea\n\xC3\xBD\n", "tea\r\n\xC3\xBD\r\n",
     "tea\r\n\xC3\xBD\r\n犬\r\n", "tea\r\n\xC3\xBD\r\n犬\r\n猫\r\n"},
    // Cyrillic that CP932 cannot read (р holds 0x80) is UTF-8 without kana
    // or kanji: kept, added to and saved in UTF-8, without a byte order mark.
    {"Utf8Cyrillic", U8(u8"привет\nмир\n"), U8(u8"привет\nмир\n"), U8(u8"привет\nмир\n犬\n"),
     U8(u8"привет\nмир\n犬\n猫\n")},
    {"InvalidUtf8AfterByteOrderMark", kBom + U8(u8"天\n") + "\xFF\n",
     kBom + U8(u8"天\n") + "\xFF\n", kBom + U8(u8"天\n") + "\xFF\n" + U8(u8"犬\n"),
     kBom + U8(u8"天\n") + "\xFF\n" + U8(u8"犬\n猫\n")},
};

void PrintTo(const RoundTrip& c, std::ostream* out) { *out << c.name; }

class WordFileRoundTrip : public FormsFixture, public ::testing::WithParamInterface<RoundTrip> {
protected:
    void SetUp() override {
        TempTree::MakeDir(tree.program + "/2buttons");
        tree.WriteBytes(WordFile("data1.txt"), GetParam().file);
        FormsFixture::SetUp();
    }
    std::string Bytes() const { return TempTree::ReadBytes(WordFile("data1.txt")); }
};

TEST_P(WordFileRoundTrip, StartUpAddedWordAndEditorSave) {
    const RoundTrip& c = GetParam();
    EXPECT_TRUE(Bytes() == c.afterStart) << "after start-up";

    Form1->Edit1.SetText("犬");
    ExpectQuestion("警告", "「犬」を単語データに追加しますか？", vcl::IDYES, vcl::MB_ICONWARNING);
    ExpectMessage("「犬」を登録しました。");
    Form1->AddWordFromEdit(Form1->Edit1);
    EXPECT_TRUE(Bytes() == c.afterAdd) << "after the added word";

    OpenSettings();
    Form3->OpenWordListEditor(1);
    ASSERT_NE(Form4, nullptr);
    Form4->Edit1.SetText("猫");
    Form4->Button1Click();
    ExpectMessage("保存しました。");
    Form4->Button4Click();
    EXPECT_TRUE(Bytes() == c.afterEditor) << "after the editor's save";
    Form4->Close();
    DeleteClosedWindows();
}

INSTANTIATE_TEST_SUITE_P(Files, WordFileRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& p) { return std::string(p.param.name); });

struct CollectionCase {
    const char* name;
    bool exists;
    std::string before;
    std::string after;
    std::string wordList = "";  // slot 0's word list file, when not empty
};

const CollectionCase kCollectionCases[] = {
    {"NewFileIsCp932", false, "", "青　空\r\n"},
    {"EmptyFileIsCp932", true, "", "青　空\r\n"},
    {"Cp932", true, "前\r\n", "前\r\n青　空\r\n"},
    {"Utf8", true, U8(u8"前\r\n"), U8(u8"前\r\n青　空\r\n")},
    {"Utf8Lf", true, U8(u8"前\n"), U8(u8"前\n青　空\n")},
    {"Utf8ByteOrderMark", true, kBom + U8(u8"前\n"), kBom + U8(u8"前\n青　空\n")},
    {"Utf8LastLineWithoutLineEnd", true, U8(u8"前"), U8(u8"前\r\n青　空\r\n")},
    // Neither UTF-8 nor plausible CP932: appended in CP932, as always.
    {"NeitherEncoding", true, "\xFF\xFD\x80\r\n", "\xFF\xFD\x80\r\n青　空\r\n"},
    // Made new beside UTF-8 word lists: UTF-8 with their line ends; an
    // existing one keeps its own.
    {"NewFileBesideUtf8LfList", false, "", U8(u8"青　空\n"), U8(u8"天ぷら\nそば\n")},
    {"NewFileBesideUtf8CrLfList", false, "", U8(u8"青　空\r\n"), U8(u8"天ぷら\r\n")},
    {"Cp932BesideUtf8List", true, "前\r\n", "前\r\n青　空\r\n", U8(u8"天ぷら\n")},
};

void PrintTo(const CollectionCase& c, std::ostream* out) { *out << c.name; }

class CollectionEncoding : public FormsFixture,
                           public ::testing::WithParamInterface<CollectionCase> {
protected:
    void SetUp() override {
        TempTree::MakeDir(tree.program + "/2buttons");
        if (GetParam().exists) tree.WriteBytes(WordFile("collection.txt"), GetParam().before);
        if (!GetParam().wordList.empty())
            tree.WriteBytes(WordFile("data1.txt"), GetParam().wordList);
        FormsFixture::SetUp();
    }
};

TEST_P(CollectionEncoding, LineInTheFilesEncoding) {
    Form1->Button1Click();  // stop
    Form1->Edit1.SetText("青");
    Form1->Edit2.SetText("空");
    ExpectMessage("青　空\r\n登録完了。");
    Form1->Button5Click();
    EXPECT_TRUE(TempTree::ReadBytes(WordFile("collection.txt")) == GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Files, CollectionEncoding, ::testing::ValuesIn(kCollectionCases),
                         [](const auto& p) { return std::string(p.param.name); });

using ForeignCharacters = FormsFixture;

TEST_F(ForeignCharacters, EditorRefusesATypedCharacterCp932CannotHoldByName) {
    tree.WriteBytes(WordFile("data1.txt"), "abc\r\n");
    OpenSettings();
    Form3->OpenWordListEditor(1);
    ASSERT_NE(Form4, nullptr);
    const std::string before = TempTree::ReadBytes(WordFile("data1.txt"));

    ASSERT_TRUE(qt_access::CommitText("Form4", "Edit1", u"\U00020BB7\u91CE\u5BB6"));
    ExpectMessage(ForeignCharacterText(0x20BB7));
    Form4->Button1Click();  // Add
    ASSERT_FALSE(dialogs.Shown().empty());
    EXPECT_EQ(dialogs.Shown().back().character, U'\U00020BB7');

    Form4->ListBox1.SetItemIndex(0);
    ASSERT_TRUE(qt_access::CommitText("Form4", "Edit1", u"x\U0001F363"));
    ExpectMessage(ForeignCharacterText(0x1F363));
    Form4->Button2Click();  // Change
    dialogs.VerifyAllShown();

    EXPECT_EQ(Form4->ListBox1.Items(), (std::vector<std::string>{"abc"}));
    EXPECT_FALSE(Form4->modified);
    EXPECT_EQ(TempTree::ReadBytes(WordFile("data1.txt")), before);
    Form4->Close();
    DeleteClosedWindows();
}

TEST_F(ForeignCharacters, CollectionSaveRefusesATypedCharacterAndWritesNothing) {
    Form1->Button1Click();  // stop
    Form1->ToggleEditMode();
    ASSERT_TRUE(qt_access::CommitText("Form1", "Edit1", u"\uD55C"));
    Form1->ToggleEditMode();
    ExpectMessage(ForeignCharacterText(0xD55C));
    Form1->Button5Click();
    dialogs.VerifyAllShown();
    EXPECT_FALSE(TempTree::Exists(WordFile("collection.txt")));
}

// A file the editor could not show whole is not opened: a save would lose
// what it did not read (what follows a NUL; bytes of Latin-1 text that the
// CP932 reading drops or takes into a word with its line end).
TEST_F(ForeignCharacters, EditorDoesNotOpenAFileItCannotReadWhole) {
    using namespace std::string_literals;
    for (const std::string& bytes : {"a\r\n\0b\r\n"s, "caf\xE9\r\n\xA0la\r\n"s}) {
        tree.WriteBytes(WordFile("data1.txt"), bytes);
        OpenSettings();
        ExpectMessage("データを読み込めませんでした。");
        Form3->Button9Click();
        DeleteClosedWindows();
        EXPECT_EQ(Form4, nullptr);
        EXPECT_TRUE(TempTree::ReadBytes(WordFile("data1.txt")) == bytes);
    }
}

}  // namespace
