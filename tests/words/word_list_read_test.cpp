// Reading word list files: how bytes split into words.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unistd.h>

#include "graywick/error_code.h"
#include "graywick/file_class_win32.h"
#include "platform/win32/seams.h"
#include "tests/support/bytes_read.h"
#include "tests/support/temp_tree.h"
#include "words/word_list_file.h"

namespace {

using namespace std::string_literals;

struct ReadCase {
    const char* name;
    std::string bytes;
    WordList words;
};

// "Ａ", a double-byte letter, and "　", the full-width space.
const std::string kFullWidthA = "\x82\x60";
const std::string kFullWidthSpace = "\x81\x40";

const ReadCase kReadCases[] = {
    {"CrLfLines", "a\r\nb\r\n", {"a", "b"}},
    {"LastLineWithoutLineEnd", "a\nb", {"a", "b"}},
    {"LastCrLfLineWithoutLineEnd", "a\r\nb\r\nc", {"a", "b", "c"}},
    {"LastLineIsADoubleByteCharacter", "x\n\x93\xFA", {"x", "\x93\xFA"}},
    {"EmptyLines", "\r\n\r\n", {}},
    {"EmptyFile", "", {}},
    {"SpacesAndTabsVanish", " x y\t\r\n", {"xy"}},
    {"FullWidthSpaceStays", kFullWidthSpace + "\r\n", {kFullWidthSpace}},
    {"HalfWidthKatakanaStays", "\xB1\xB2\xDF\r\n", {"\xB1\xB2\xDF"}},
    {"InvalidBytesDropped",
     "\x80\xA0\xFD\xFE\xFF"
     "a\x7F\x01\x1B\n",
     {"a"}},
    {"CrAloneEndsALine", "a\rb\rc\r", {"a", "b", "c"}},
    {"CrAloneThenCrLf", "a\rb\r\n", {"a", "b"}},
    {"NulEndsTheBytesButNotTheLines", "ab\0cd\nef\n"s, {"ab"}},
    {"NulInTheLastLine", "x\nab\0cd"s, {"x", "ab"}},
    {"NulFirst", "\0ab\ncd\n"s, {}},
    {"LoneLeadByteAtTheEnd", "a\n\x82", {"a"}},
    {"LeadByteBeforeTheLastLf", "a\x82\n", {"a"}},
    {"PairTakesTheLfAsSecondByte", "\x82\nb\n", {"\x82\nb"}},
    {"PairTakesASpaceAsSecondByte", "\x82 b\n", {"\x82 b"}},
    {"PairTakesTheNul", "c\x82\0d\ne\n"s, {"c\x82\0"s}},
    {"DoubleByteWords",
     kFullWidthA + "\r\n\x93\xFA\x96\x7B\r\n",
     {kFullWidthA, "\x93\xFA\x96\x7B"}},
};

void PrintTo(const ReadCase& readCase, std::ostream* out) { *out << readCase.name; }

class ReadWordListFileTest : public ::testing::TestWithParam<ReadCase> {
protected:
    TempTree tree;
    std::string file = tree.program + "/words.txt";
};

TEST_P(ReadWordListFileTest, SplitsBytesIntoWords) {
    TempTree::WriteBytes(file, GetParam().bytes);
    WordList words;
    ReadWordListFile(TempTree::Bs(file).c_str(), words);
    EXPECT_EQ(words, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Bytes, ReadWordListFileTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& testParam) { return std::string(testParam.param.name); });

class ReadWordListFileFiles : public ::testing::Test {
protected:
    TempTree tree;
    std::string file = tree.program + "/words.txt";
};

TEST_F(ReadWordListFileFiles, AppendsToTheList) {
    TempTree::WriteBytes(file, "b\r\n");
    WordList words{"a"};
    ReadWordListFile(TempTree::Bs(file).c_str(), words);
    EXPECT_EQ(words, (WordList{"a", "b"}));
}

TEST_F(ReadWordListFileFiles, HugeLines) {
    const std::string longWord(3'000'000, 'x');
    // Every other byte a space: the word is built from many pieces.
    std::string spaced;
    for (int i = 0; i < 1'000'000; ++i) {
        spaced += "y ";
    }
    TempTree::WriteBytes(file, longWord + "\r\n" + spaced + "\n");
    WordList words;
    ReadWordListFile(TempTree::Bs(file).c_str(), words);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0], longWord);
    EXPECT_EQ(words[1], std::string(1'000'000, 'y'));
}

TEST_F(ReadWordListFileFiles, TenMegabyteLineWithoutLineEndIsOneWordWrittenBack) {
    const std::string word(10 * 1024 * 1024, 'x');
    TempTree::WriteBytes(file, word);
    WordList words;
    const WordFileRecord record = ReadWordListFile(TempTree::Bs(file).c_str(), words, nullptr);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_TRUE(words[0] == word);
    EXPECT_TRUE(record.mayRewrite);
    RewriteWordListFile(TempTree::Bs(file).c_str(), words, record.format);
    EXPECT_TRUE(TempTree::ReadBytes(file) == word + "\r\n");
}

// 4 GiB and 12 bytes, a hole after the first line: the whole size counts,
// not its low 32 bits, and a file that large is not read at all.
TEST_F(ReadWordListFileFiles, FileOfFourGigabytesIsErrReadNotItsFirstBytes) {
    TempTree::WriteBytes(file, "abc\r\ndef\r\n");
    const std::uint64_t size = (std::uint64_t{1} << 32) + 12;
    ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(size)), 0);
    {
        graywick::FileClassWin32 opened;
        opened.Open(TempTree::Bs(file).c_str(), graywick::ReadExisting);
        EXPECT_EQ(opened.FullSize(), size);
        EXPECT_EQ(opened.Size(), 12u);
    }
    WordList words;
    try {
        ReadWordListFile(TempTree::Bs(file).c_str(), words, nullptr);
        ADD_FAILURE() << "read";
    } catch (ErrorCodeNum code) {
        EXPECT_EQ(code, ErrRead);
    }
    EXPECT_TRUE(words.empty());
}

TEST_F(ReadWordListFileFiles, FailuresAreErrRead) {
    WordList words{"kept"};
    EXPECT_EQ(
        [&] {
            try {
                ReadWordListFile(TempTree::Bs(tree.program + "/missing.txt").c_str(), words);
            } catch (ErrorCodeNum code) {
                return static_cast<int>(code);
            }
            return 0;
        }(),
        ErrRead);

    TempTree::WriteBytes(file, "a\r\n");
    for (const auto call :
         {win32seams::Call::Size, win32seams::Call::Read, win32seams::Call::Lock}) {
        win32seams::FailCall(call, EIO);
        try {
            ReadWordListFile(TempTree::Bs(file).c_str(), words);
            ADD_FAILURE() << "no error for call " << static_cast<int>(call);
        } catch (ErrorCodeNum code) {
            EXPECT_EQ(code, ErrRead);
        }
        win32seams::ClearFailures();
    }
    EXPECT_EQ(words, WordList{"kept"});
}

// A CP932 list that is mostly one hole: nothing from its first NUL on is a
// word, so it is read no further than the piece that holds the NUL, and it
// is never written anew, which would lose what stands after the NUL.
TEST_F(ReadWordListFileFiles, Cp932ListIsReadUpToItsFirstNulOnly) {
    TempTree::WriteBytes(file, "天\r\nabc\r\n");
    ASSERT_EQ(truncate(file.c_str(), off_t{300} << 20), 0);
    WordList words;
    const std::uint64_t readBefore = BytesReadSoFar();
    const WordFileRecord record = ReadWordListFile(TempTree::Bs(file).c_str(), words, nullptr);
    EXPECT_LE(BytesReadSoFar() - readBefore, (std::uint64_t{16} << 20) + 4096);
    EXPECT_EQ(words, (WordList{"天", "abc"}));
    EXPECT_EQ(record.format.encoding, TextEncoding::Cp932);
    EXPECT_FALSE(record.mayRewrite);
    EXPECT_FALSE(record.allRead);
}

// A UTF-8 list's lines after a NUL are words as before: it is read whole,
// past the first piece.
TEST_F(ReadWordListFileFiles, Utf8ListIsReadPastItsNul) {
    std::string bytes = "\xE5\xA4\xA9\n\0\n\xE3\x81\x9D\xE3\x81\xB0\n"s;  // 天, NUL, そば
    const std::string line = std::string(1023, 'x') + "\n";
    while (bytes.size() < (std::size_t{17} << 20)) bytes += line;
    TempTree::WriteBytes(file, bytes + "end\n");
    WordList words;
    const WordFileRecord record = ReadWordListFile(TempTree::Bs(file).c_str(), words, nullptr);
    ASSERT_GE(words.size(), 3u);
    EXPECT_EQ(words[0], "天");
    EXPECT_EQ(words[1], "そば");
    EXPECT_EQ(words.back(), "end");
    EXPECT_EQ(record.format.encoding, TextEncoding::Utf8);
    EXPECT_FALSE(record.mayRewrite);
}

// A list whose words would take more memory than the system has available
// (three bytes a byte) is refused at once, before a byte of it is read,
// and its words are not given instead; one that fits is read.
TEST_F(ReadWordListFileFiles, ListLargerThanMemoryAllowsIsRefusedAtOnce) {
    TempTree::WriteBytes(file, "abc\r\n");
    const std::uint64_t size = std::uint64_t{100} << 20;
    ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(size)), 0);
    struct Case {
        std::uint64_t available;
        bool read;
    };
    for (const Case c : {Case{3 * size - 1, false}, Case{3 * size, true}}) {
        win32seams::ClearFailures();
        win32seams::SetAvailableMemory(c.available);
        WordList words;
        try {
            ReadWordListFile(TempTree::Bs(file).c_str(), words, nullptr);
            EXPECT_TRUE(c.read) << c.available;
            EXPECT_EQ(words, WordList{"abc"});
        } catch (ErrorCodeNum code) {
            EXPECT_FALSE(c.read) << c.available;
            EXPECT_EQ(code, ErrRead);
            EXPECT_EQ(win32seams::CallCount(win32seams::Call::Read), 0u);
            EXPECT_TRUE(words.empty());
        }
    }
}

TEST(ListContainsWord, ComparesBytes) {
    const WordList list{kFullWidthA, "a", ""};
    EXPECT_TRUE(ListContainsWord(list, kFullWidthA));
    EXPECT_FALSE(ListContainsWord(list, "A"));
    EXPECT_TRUE(ListContainsWord(list, "a"));
    EXPECT_FALSE(ListContainsWord(list, "a "));
    EXPECT_TRUE(ListContainsWord(list, ""));
    EXPECT_FALSE(ListContainsWord(WordList{}, ""));
}

}  // namespace
