// What the start-up rewrite makes of each kind of word list file: the words
// the slot gets, and the file's bytes afterwards.
#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "platform/win32/seams.h"
#include "tests/support/main_window_fixture.h"

namespace {

using namespace std::string_literals;

std::string U8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

const std::string kBom = "\xEF\xBB\xBF";
constexpr std::size_t kBuiltInSlot0 = 311;

// `count` lines "w0" ... of CR LF, with a NUL after line `nulAfter`.
std::string NumberedLines(std::size_t count, std::size_t nulAfter) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += 'w';
        bytes += std::to_string(i);
        bytes += "\r\n";
        if (i + 1 == nulAfter) bytes += '\0';
    }
    return bytes;
}

struct FileCase {
    const char* name;
    std::string bytes;
    // Slot 0's words (CP932), or empty for the built-in words.
    WordList words;
    // The file after start-up; "same" stands for the bytes it had.
    std::string after;
};

const std::string kSame = "same";

const FileCase kFileCases[] = {
    {"LastLineWithoutLineEnd", "a\r\nb\r\nc", {"a", "b", "c"}, "a\r\nb\r\nc\r\n"},
    {"OldMacLineEnds", "a\rb\rc\r", {"a", "b", "c"}, "a\r\nb\r\nc\r\n"},
    {"DocumentedNormalisation", " a b\t\r\n\r\nc\n", {"ab", "c"}, "ab\r\nc\r\n"},
    {"NulAfterWordTen",
     NumberedLines(100'010, 10),
     {"w0", "w1", "w2", "w3", "w4", "w5", "w6", "w7", "w8", "w9"},
     kSame},
    {"NulFirst", "\0a\r\nb\r\n"s, {}, kSame},
    {"Utf16",
     "\xFF\xFE"
     "a\0\r\0\n\0b\0\r\0\n\0"s,
     {},
     kSame},
    {"BlankLinesAlone", "\r\n \r\n\t\r\n", {}, kSame},
    {"AsciiAlone", "tea\ncake", {"tea", "cake"}, "tea\r\ncake\r\n"},
    {"Cp932", "天ぷら\nそば", {"天ぷら", "そば"}, "天ぷら\r\nそば\r\n"},
    // A UTF-8 list keeps its own line ends, those of its first line.
    {"Utf8Lf", U8(u8"天ぷら\nそば\n"), {"天ぷら", "そば"}, kSame},
    {"Utf8LfSpacesDropped", U8(u8" 天ぷら\nそば\r\n"), {"天ぷら", "そば"}, U8(u8"天ぷら\nそば\n")},
    {"Utf8CrLf", U8(u8"天ぷら\r\nそば\r\n"), {"天ぷら", "そば"}, kSame},
    {"Utf8WithByteOrderMarkLf",
     kBom + U8(u8" 天ぷら\nそば"),
     {"天ぷら", "そば"},
     kBom + U8(u8"天ぷら\nそば\n")},
    {"Utf8WithByteOrderMarkCrLf", kBom + U8(u8"天ぷら\r\nそば\r\n"), {"天ぷら", "そば"}, kSame},
    {"Utf8WithACharacterCp932CannotHold",
     U8(u8"天ぷら\n𠮷野家\nそば\n"),
     {"天ぷら", "そば"},
     kSame},
    {"InvalidUtf8AfterByteOrderMark",
     kBom + U8(u8"天\n") + "\xFF\n" + U8(u8"そば\n"),
     {"天", "そば"},
     kSame},
    // ﾎｱ in CP932 are the bytes of α in UTF-8, ﾃｽ those of ý: 2-byte
    // sequences alone never make a file UTF-8, so the slot shows ﾎｱ.
    {"Cp932ThatIsValidUtf8ByChance", "\xCE\xB1\r\n", {"\xCE\xB1"}, kSame},
    // A file the reading cannot take whole (bytes dropped, a lead byte cut
    // off, a line end taken into a word) is left as it is; its words spin.
    {"Cp932StrayByteDropped", "tea\r\n\xC3\x80\xBD\n", {"tea", "\xC3\xBD"}, kSame},
    {"Cp932ThatWouldReadAsUtf8Rewritten", "\xE3\x81\x80\x81\x40\n", {"\xE3\x81\x81\x40"}, kSame},
    {"Cp932WithInvalidBytes",
     "\x81\r\n\xFF\xFE\r\nok\r\n\x82\r\n\xA0\xA0\r\n",
     {"\x81\r", "ok", "\x82\r"},
     kSame},
    {"Latin1", "caf\xE9\r\n", {"caf\xE9\r"}, kSame},
    {"ControlByte",
     "a\x01"
     "b\r\nc\r\n",
     {"ab", "c"},
     kSame},
    {"LeadByteCutOffAtTheEnd", "a\r\nb\x81\n", {"a", "b"}, kSame},
    // UTF-8 that cannot be CP932 (a byte no CP932 character begins with, a
    // lead byte without its trail byte) is UTF-8 without kana or kanji too.
    // Letters CP932 lacks (à, Ü) are lines left out: the file stays.
    {"Utf8LatinLettersCp932Lacks", U8(u8"voilà\nÜ\nja\n"), {"ja"}, kSame},
    {"Utf8Cyrillic", U8(u8"привет\nмир\n"), {"привет", "мир"}, kSame},
    {"Utf8CyrillicNormalisedInUtf8",
     U8(u8"мир \nпривет"),
     {"мир", "привет"},
     U8(u8"мир\nпривет\n")},
    // Valid both ways with 2-byte sequences alone: CP932, as ﾃｽ.
    {"HalfWidthKatakanaThatIsUtf8Too", "\xC3\xBD\n", {"\xC3\xBD"}, "\xC3\xBD\r\n"},
};

void PrintTo(const FileCase& c, std::ostream* out) { *out << c.name; }

class StartUpRewrite : public MainWindowTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(StartUpRewrite, SlotWordsAndFileBytes) {
    const FileCase& c = GetParam();
    TempTree::MakeDir(InProgram("2buttons"));
    const std::string file = InProgram("2buttons/data1.txt");
    TempTree::WriteBytes(file, c.bytes);
    TForm1& f = StartForm();
    if (c.words.empty()) {
        EXPECT_EQ(f.wordLists[0].size(), kBuiltInSlot0);
    } else {
        EXPECT_EQ(f.wordLists[0], c.words);
    }
    const std::string after = TempTree::ReadBytes(file);
    if (c.after == kSame) {
        EXPECT_TRUE(after == c.bytes) << "the file changed";
    } else {
        EXPECT_EQ(after, c.after);
    }
    // The other slot's list, missing before, is written as always.
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(InProgram("2buttons/data2.txt"))).size(), 330u);
}

INSTANTIATE_TEST_SUITE_P(Files, StartUpRewrite, ::testing::ValuesIn(kFileCases),
                         [](const auto& p) { return std::string(p.param.name); });

using StartUpFiles = MainWindowTest;

TEST_F(StartUpFiles, UnreadableFileIsKeptAndItsSlotTakesTheBuiltInWords) {
    TempTree::MakeDir(InProgram("2buttons"));
    TempTree::WriteBytes(InProgram("2buttons/data1.txt"), "a b\r\n");
    win32seams::FailCall(win32seams::Call::Read, EIO);
    TForm1& f = StartForm();
    EXPECT_EQ(f.wordLists[0].size(), kBuiltInSlot0);
    EXPECT_EQ(TempTree::ReadBytes(InProgram("2buttons/data1.txt")), "a b\r\n");
}

// An empty list whose file cannot be deleted ends only its own rewrite.
TEST_F(StartUpFiles, UndeletableEmptyListDoesNotStopTheNextRewrite) {
    TempTree::MakeDir(InProgram("2buttons"));
    TempTree::WriteBytes(InProgram("2buttons/data1.txt"), "");
    TempTree::WriteBytes(InProgram("2buttons/data2.txt"), "x y\n");
    win32seams::FailCall(win32seams::Call::Delete, EACCES);
    TForm1& f = StartForm();
    EXPECT_TRUE(f.wordLists[0].empty());
    EXPECT_TRUE(TempTree::Exists(InProgram("2buttons/data1.txt")));
    EXPECT_EQ(TempTree::ReadBytes(InProgram("2buttons/data2.txt")), "xy\r\n");
}

// `count` lines "w0" ... ending in LF, which the start-up rewrites with CR
// LF: more than a megabyte from 120,000 lines on.
std::string LfLines(std::size_t count) {
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i) {
        bytes += 'w';
        bytes += std::to_string(i);
        bytes += '\n';
    }
    return bytes;
}

std::string WithCrLf(const std::string& lfLines) {
    std::string bytes;
    for (const char c : lfLines) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return bytes;
}

// A list too large to be written between two steps of the spin is
// written aside once the window stands on screen: the same bytes, through
// the same temporary copy, and waited for before anything else writes.
TEST_F(StartUpFiles, LargeRewriteAfterThePaintIsWrittenAsideWithTheSameBytes) {
    TempTree::MakeDir(InProgram("2buttons"));
    const std::string lines = LfLines(150'000);
    TempTree::WriteBytes(InProgram("2buttons/data1.txt"), lines);
    TForm1& f = MakeForm();
    f.InitializeMainWindow();
    f.StartSavingAwaitedWordListFiles();  // as the first paint does
    f.SaveAwaitedWordListFiles();
    EXPECT_TRUE(TempTree::ReadBytes(InProgram("2buttons/data1.txt")) == WithCrLf(lines));
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(InProgram("2buttons/data2.txt"))).size(), 330u);
    EXPECT_EQ(TempTree::List(InProgram("2buttons")),
              (std::vector<std::string>{"data1.txt", "data2.txt"}));
}

TEST_F(StartUpFiles, LargeRewriteAsideThatFailsKeepsTheOldFile) {
    TempTree::MakeDir(InProgram("2buttons"));
    const std::string lines = LfLines(150'000);
    TempTree::WriteBytes(InProgram("2buttons/data1.txt"), lines);
    TForm1& f = MakeForm();
    f.InitializeMainWindow();
    win32seams::FailCall(win32seams::Call::Write, ENOSPC);
    f.StartSavingAwaitedWordListFiles();
    f.SaveAwaitedWordListFiles();
    win32seams::ClearFailures();
    EXPECT_TRUE(TempTree::ReadBytes(InProgram("2buttons/data1.txt")) == lines);
    EXPECT_EQ(TempTree::List(InProgram("2buttons")),
              (std::vector<std::string>{"data1.txt", "data2.txt"}));
}

// Stopping or starting the slots reorders a list: the rewrite of the lists
// is over once the click is served.
TEST_F(StartUpFiles, AClickOnStartStopWaitsForTheRewriteAside) {
    TempTree::MakeDir(InProgram("2buttons"));
    const std::string lines = LfLines(150'000);
    TempTree::WriteBytes(InProgram("2buttons/data1.txt"), lines);
    TForm1& f = MakeForm();
    f.InitializeMainWindow();
    f.StartSavingAwaitedWordListFiles();
    f.Button1Click();
    EXPECT_TRUE(TempTree::ReadBytes(InProgram("2buttons/data1.txt")) == WithCrLf(lines));
    f.Button1Click();
    EXPECT_TRUE(TempTree::ReadBytes(InProgram("2buttons/data1.txt")) == WithCrLf(lines));
}

}  // namespace
