// Word work on a list of millions of words gives up once the end of the
// session is asked for, so that the request is served at once; what it
// leaves is whole: a list refused as unread, a file as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <unistd.h>

#include "graywick/error_code.h"
#include "platform/win32/seams.h"
#include "platform/win32/session_end.h"
#include "tests/support/bytes_read.h"
#include "tests/support/temp_tree.h"
#include "words/word_list_text.h"
#include "words/word_list_file.h"

namespace {

// Four million distinct words of LF lines, about 40 MB: several pieces of
// every kind of word work.
std::string ManyWords() {
    std::string bytes;
    for (unsigned i = 0; i < 4'000'000; ++i) {
        bytes += 'w';
        bytes += std::to_string(i);
        bytes += '\n';
    }
    return bytes;
}

class EndOfSession : public ::testing::Test {
protected:
    void SetUp() override { win32session::ForgetEnd(); }
    void TearDown() override { win32session::ForgetEnd(); }
    TempTree tree;
    std::string file = tree.program + "/words.txt";
};

// The reading stops after its first piece: a UTF-8 list (read whole, past
// its NUL) of a gigabyte of holes costs one piece of 16 MiB.
TEST_F(EndOfSession, ReadingStopsAfterItsFirstPiece) {
    TempTree::WriteBytes(file,
                         "\xEF\xBB\xBF"
                         "a\n");
    ASSERT_EQ(truncate(file.c_str(), static_cast<off_t>(std::uint64_t{1} << 30)), 0);
    win32session::AskEnd();
    WordList words;
    const std::uint64_t readBefore = BytesReadSoFar();
    EXPECT_THROW(ReadWordListFile(TempTree::Bs(file).c_str(), words, nullptr), ErrorCodeNum);
    EXPECT_LE(BytesReadSoFar() - readBefore, (std::uint64_t{16} << 20) + 4096);
}

// The encoding, the split (CP932 and UTF-8) and the count of the lines are
// given up in bytes already read; the list is then refused as unread.
TEST_F(EndOfSession, SplittingGivesUp) {
    const std::string cp932 = ManyWords();
    const std::string utf8 = "\xEF\xBB\xBF" + cp932;
    for (const std::string* bytes : {&cp932, &utf8}) {
        WordList words;
        win32session::ForgetEnd();
        EXPECT_EQ(AppendWordsFromFileBytes(*bytes, words).format.encoding,
                  bytes == &cp932 ? TextEncoding::Cp932 : TextEncoding::Utf8);
        EXPECT_EQ(words.size(), 4'000'000u);
        win32session::AskEnd();
        WordList more;
        EXPECT_THROW(AppendWordsFromFileBytes(*bytes, more), ErrorCodeNum);
    }
}

// A rewrite gives up before its first megabyte: the file stays as it was,
// and no temporary copy is left beside it.
TEST_F(EndOfSession, RewriteGivesUpAndKeepsTheFile) {
    const std::string before = ManyWords();
    TempTree::WriteBytes(file, before);
    WordList words;
    const WordFileRecord record = ReadWordListFile(TempTree::Bs(file).c_str(), words, nullptr);
    ASSERT_TRUE(record.mayRewrite);
    win32session::AskEnd();
    EXPECT_THROW(RewriteWordListFile(TempTree::Bs(file).c_str(), words, record.format),
                 ErrorCodeNum);
    EXPECT_TRUE(TempTree::ReadBytes(file) == before);
    EXPECT_EQ(TempTree::List(tree.program), std::vector<std::string>{"words.txt"});
    // The settings and the editor's recovery copy are still written whole.
    win32session::AskEnd();
    RewriteWordListFile(TempTree::Bs(file).c_str(), WordList{"a", "b"});
    EXPECT_EQ(TempTree::ReadBytes(file), "a\r\nb\r\n");
}

// The refusal of a list too large for memory counts its lines and what
// the duplicate check can take for them: two megabytes of one-letter
// lines, which three bytes a byte would let through, are refused.
TEST_F(EndOfSession, RefusalCountsTheDuplicateCheck) {
    std::string bytes;
    for (int i = 0; i < 1'000'000; ++i) bytes += "a\n";
    TempTree::WriteBytes(file, bytes);
    struct Case {
        std::uint64_t available;
        bool read;
    };
    for (const Case c :
         {Case{std::uint64_t{10} << 20, false}, Case{std::uint64_t{64} << 20, true}}) {
        win32seams::SetAvailableMemory(c.available);
        WordList words;
        try {
            ReadWordListFile(TempTree::Bs(file).c_str(), words, nullptr);
            EXPECT_TRUE(c.read) << c.available;
            EXPECT_EQ(words.size(), 1'000'000u);
        } catch (ErrorCodeNum code) {
            EXPECT_FALSE(c.read) << c.available;
            EXPECT_EQ(code, ErrRead);
        }
    }
    win32seams::SetAvailableMemory(0);
}

}  // namespace
