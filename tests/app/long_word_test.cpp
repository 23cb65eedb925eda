// Words longer than anyone reads in a slot: the slot shows the word's
// beginning, cut between characters, while every use of the word keeps all
// of its bytes.
#include <string>

#include "tests/support/main_window_fixture.h"
#include "tests/support/qt_access.h"
#include "words/shown_word.h"

namespace {

std::string Repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

struct CutCase {
    const char* name;
    std::string word;
    std::size_t shownBytes;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class ShownWordLengthTest : public ::testing::TestWithParam<CutCase> {};

TEST_P(ShownWordLengthTest, CutsAfterAThousandCharacters) {
    EXPECT_EQ(ShownWordLength(GetParam().word), GetParam().shownBytes);
}

const CutCase kCutCases[] = {
    {"ShortWordWhole", "abc", 3},
    {"EmptyWord", "", 0},
    {"ExactlyAThousand", std::string(1000, 'a'), 1000},
    {"OneMore", std::string(1001, 'a'), 1000},
    {"DoubleByteCharacters", Repeated("あ", 1500), 2000},
    {"PairAcrossTheCutStaysWhole", std::string(999, 'a') + "あb", 1001},
    {"HalfWidthKatakanaAreSingle", std::string(1200, '\xB1'), 1000},
    {"LoneLeadByteAtTheEnd", "ab\x82", 3},
};

INSTANTIATE_TEST_SUITE_P(Words, ShownWordLengthTest, ::testing::ValuesIn(kCutCases),
                         [](const auto& testParam) { return std::string(testParam.param.name); });

class LongWord : public MainWindowTest {
protected:
    // "あ" and a megabyte of letters, then a short word; the other slot has
    // two short words.
    const std::string word = "あ" + std::string(std::size_t{1} << 20, 'x');

    TForm1& StartedWithTheLongWordShown() {
        TempTree::MakeDir(InProgram("2buttons"));
        TempTree::WriteBytes(InProgram("2buttons/data1.txt"), word + "\r\nshort\r\n");
        TempTree::WriteBytes(InProgram("2buttons/data2.txt"), "b\r\nc\r\n");
        TForm1& f = StartForm();
        f.slotPositions[0] = 1;
        f.StepSlot(0);
        f.StepSlot(1);
        return f;
    }
};

TEST_F(LongWord, SlotShowsItsBeginningAndHandsBackTheWholeWord) {
    TForm1& f = StartedWithTheLongWordShown();
    f.Show();
    EXPECT_EQ(qt_access::ShownLength("Form1", "Edit1"), 1000);
    // The shown text, in UTF-8: "あ" and 999 letters.
    EXPECT_EQ(qt_access::ShownText("Form1", "Edit1"), "\xE3\x81\x82" + std::string(999, 'x'));
    EXPECT_EQ(f.Edit1.Text(), word);
    // The file is rewritten with the whole word.
    EXPECT_EQ(TempTree::ReadBytes(InProgram("2buttons/data1.txt")), word + "\r\nshort\r\n");
}

TEST_F(LongWord, CollectionLineClipboardAndAddingUseTheWholeWord) {
    TForm1& f = StartedWithTheLongWordShown();
    f.Button1Click();  // stop
    ASSERT_TRUE(f.stopped);
    const std::string line = word + "　" + f.Edit2.Text() + "\r\n";
    // The message shows what a slot shows of it; the file gets it whole.
    dialogs.Expect("けさみん！", line.substr(0, ShownWordLength(line)) + "…\r\n登録完了。",
                   vcl::IDOK);
    f.Button5Click();
    EXPECT_EQ(TempTree::ReadBytes(InProgram("2buttons/collection.txt")), line);
    // The phrase for the clipboard holds the whole word too.
    EXPECT_EQ(f.Phrase().substr(0, word.size()), word);

    // The shown word is in the list already: adding it says so, with the
    // whole word, and writes nothing.
    f.ToggleEditMode();
    dialogs.Expect(
        {"警告", "「" + word + "」を単語データに追加しますか？", true, vcl::MB_ICONWARNING},
        vcl::IDYES);
    dialogs.Expect("けさみん！", "「" + word + "」はすでに登録されています。", vcl::IDOK);
    f.AddWordFromEdit(f.Edit1);
    EXPECT_EQ(f.wordLists[0].size(), 2u);
    EXPECT_EQ(TempTree::ReadBytes(InProgram("2buttons/data1.txt")), word + "\r\nshort\r\n");
}

}  // namespace
