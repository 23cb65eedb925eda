// Writing word list files, in place and through a temporary copy.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <sys/stat.h>

#include "graywick/error_code.h"
#include "graywick/file_class_win32.h"
#include "platform/win32/seams.h"
#include "tests/support/temp_tree.h"
#include "words/word_list_file.h"

namespace {

using win32seams::Call;

// The code thrown by `action`, or 0.
template <typename Action>
int ThrownCode(Action action) {
    try {
        action();
    } catch (ErrorCodeNum code) {
        // Only this type is turned into a return value. An exception of another type passes
        // through to the test framework and fails the test.
        return code;
    }
    return 0;
}

class WordListWriteTest : public ::testing::Test {
protected:
    TempTree tree;
    // Members are initialised in the order they are declared: this one reads tree.program and the
    // next reads this one, so the three must stay in this order.
    std::string file = tree.program + "/data1.txt";
    std::string path = TempTree::Bs(file);
};

TEST_F(WordListWriteTest, WriteOverwritesFromTheStartWithoutCutting) {
    TempTree::WriteBytes(file, "abcdef\r\n");
    WriteWordListFile(path.c_str(), {"ab"});
    // The list is written as the four bytes "ab\r\n", which replace "abcd"; "ef\r\n" is what
    // remains of the old content.
    EXPECT_EQ(TempTree::ReadBytes(file), "ab\r\nef\r\n");
}

TEST_F(WordListWriteTest, WriteOfAnEmptyListTouchesNothing) {
    WriteWordListFile(path.c_str(), {});
    // Both starting states matter: a missing file must not be created, and an existing one must be
    // neither emptied nor deleted.
    EXPECT_FALSE(TempTree::Exists(file));
    TempTree::WriteBytes(file, "old\r\n");
    WriteWordListFile(path.c_str(), {});
    EXPECT_EQ(TempTree::ReadBytes(file), "old\r\n");
}

TEST_F(WordListWriteTest, EmptyWordsBecomeEmptyLinesThatReadingSkips) {
    WriteWordListFile(path.c_str(), {"a", "", "\x82\x60"});
    EXPECT_EQ(TempTree::ReadBytes(file), "a\r\n\r\n\x82\x60\r\n");
    WordList words;
    ReadWordListFile(path.c_str(), words);
    // Three entries come back as two, so a word's index is not kept over a write and a read when
    // the list holds empty words.
    EXPECT_EQ(words, (WordList{"a", "\x82\x60"}));
}

TEST_F(WordListWriteTest, WriteFailuresAreErrWrite) {
    const std::string noFolder = TempTree::Bs(tree.program + "/none/data1.txt");
    EXPECT_EQ(ThrownCode([&] { WriteWordListFile(noFolder.c_str(), {"a"}); }), ErrWrite);
    win32seams::FailCall(Call::Write, ENOSPC);
    EXPECT_EQ(ThrownCode([&] { WriteWordListFile(path.c_str(), {"a"}); }), ErrWrite);
}

TEST_F(WordListWriteTest, RewriteReplacesTheWholeFile) {
    TempTree::WriteBytes(file, "abcdef\r\nghi\r\n");
    RewriteWordListFile(path.c_str(), {"ab", "", "c"});
    EXPECT_EQ(TempTree::ReadBytes(file), "ab\r\n\r\nc\r\n");
    // The exact folder listing shows that no temporary copy is left beside the list.
    EXPECT_EQ(TempTree::List(tree.program), std::vector<std::string>{"data1.txt"});
}

TEST_F(WordListWriteTest, RewriteCreatesAMissingFile) {
    RewriteWordListFile(path.c_str(), {"x"});
    EXPECT_EQ(TempTree::ReadBytes(file), "x\r\n");
}

TEST_F(WordListWriteTest, RewriteKeepsThePermissionBits) {
    TempTree::WriteBytes(file, "old\r\n");
    // With the common umask 022 a new file would get 0644, so 0604 after the rewrite shows that
    // the bits were carried over from the old file.
    ASSERT_EQ(::chmod(file.c_str(), 0604), 0);
    RewriteWordListFile(path.c_str(), {"new"});
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0604u);
}

TEST_F(WordListWriteTest, RewriteOfAnEmptyListDeletesTheFile) {
    TempTree::WriteBytes(file, "old\r\n");
    RewriteWordListFile(path.c_str(), {});
    EXPECT_FALSE(TempTree::Exists(file));
    RewriteWordListFile(path.c_str(), {});  // nothing to delete: no error
    EXPECT_FALSE(TempTree::Exists(file));
}

TEST_F(WordListWriteTest, RewriteOfAnEmptyListFailsWhenTheFileStays) {
    TempTree::WriteBytes(file, "old\r\n");
    win32seams::FailCall(Call::Delete, EACCES);
    // An empty list takes the deleting path, so the refused delete has to reach the caller as
    // ErrWrite.
    EXPECT_EQ(ThrownCode([&] { RewriteWordListFile(path.c_str(), {}); }), ErrWrite);
    EXPECT_EQ(TempTree::ReadBytes(file), "old\r\n");
}

TEST_F(WordListWriteTest, RewriteRemovesTheLeftoverOfAKilledRewrite) {
    TempTree::WriteBytes(file, "old\r\n");
    TempTree::WriteBytes(file + ".~0.tmp", "stale");
    RewriteWordListFile(path.c_str(), {"new"});
    EXPECT_EQ(TempTree::ReadBytes(file), "new\r\n");
    EXPECT_EQ(TempTree::List(tree.program), std::vector<std::string>{"data1.txt"});
}

TEST_F(WordListWriteTest, RewriteLeavesAReadOnlyListAlone) {
    TempTree::WriteBytes(file, "old\r\n");
    // On POSIX, renaming over a file or deleting it depends on the folder's permissions and not on
    // the file's own, so the rewrite has to refuse a read-only list itself. Both the replacing and
    // the deleting path are tried.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    EXPECT_EQ(ThrownCode([&] { RewriteWordListFile(path.c_str(), {"new"}); }), ErrWrite);
    EXPECT_EQ(ThrownCode([&] { RewriteWordListFile(path.c_str(), {}); }), ErrWrite);
    EXPECT_EQ(TempTree::ReadBytes(file), "old\r\n");
    EXPECT_EQ(TempTree::List(tree.program), std::vector<std::string>{"data1.txt"});
}

TEST_F(WordListWriteTest, ACloseThatFailsAfterTheMoveKeepsTheNewFile) {
    // The copy is on the disk and in place before it is closed.
    TempTree::WriteBytes(file, "old\r\n");
    win32seams::FailCall(Call::Close, EIO);  // the copy is closed first
    // Called without ThrownCode, so a thrown code fails the test: the failed close must not be
    // reported once the new file is in place.
    RewriteWordListFile(path.c_str(), {"new"});
    win32seams::ClearFailures();
    EXPECT_EQ(TempTree::ReadBytes(file), "new\r\n");
    EXPECT_EQ(TempTree::List(tree.program), std::vector<std::string>{"data1.txt"});
}

TEST_F(WordListWriteTest, RewriteOfAHeldFileFails) {
    TempTree::WriteBytes(file, "old\r\n");
    graywick::FileClassWin32 holder;
    // An open descriptor alone does not stop a rename on POSIX, so the refusal tested here has to
    // come from the file layer. The holder stays open until the rewrite has been tried.
    holder.Open(path.c_str(), graywick::ReadExisting);
    EXPECT_EQ(ThrownCode([&] { RewriteWordListFile(path.c_str(), {"new"}); }), ErrWrite);
    holder.Close();
    EXPECT_EQ(TempTree::ReadBytes(file), "old\r\n");
    EXPECT_EQ(TempTree::List(tree.program), std::vector<std::string>{"data1.txt"});
}

struct WriteBackCase {
    const char* name;
    std::string bytes;
    bool dropLastCopy;  // the duplicate check dropped the last word
    // True when the file must keep its inode, which needs both bytes in written form and a word
    // list from which nothing was dropped.
    bool keptAsItIs;
};

// The two copy cases hold the same bytes, "ab", "cd", "ab", and differ only in the words passed
// on: all three leave the file alone, while "ab", "cd" must replace it although it was read in
// written form. LF alone forces a rewrite in CP932 but not in UTF-8, whose line ends are kept.
const WriteBackCase kWriteBackCases[] = {
    {"Cp932AsWritten", "ab\r\n\x82\xA0\r\n", false, true},
    {"Cp932Lf", "ab\n\x82\xA0\n", false, false},
    {"Cp932TrailingSpace", "ab \r\n\x82\xA0\r\n", false, false},
    {"Cp932CopyDropped", "ab\r\ncd\r\nab\r\n", true, false},
    {"Cp932CopyKept", "ab\r\ncd\r\nab\r\n", false, true},
    {"Utf8Lf", "\xE5\xA4\xA9\n\xE3\x81\x9D\xE3\x81\xB0\n", false, true},
    {"Utf8ByteOrderMarkCrLf", "\xEF\xBB\xBF\xE5\xA4\xA9\r\nab\r\n", false, true},
    {"Utf8BlankLine", "\xE5\xA4\xA9\n\nab\n", false, false},
    {"Utf8LastLineWithoutLineEnd", "\xE5\xA4\xA9\nab", false, false},
    {"Utf8CopyDropped", "\xE5\xA4\xA9\nab\n\xE5\xA4\xA9\n", true, false},
};

void PrintTo(const WriteBackCase& c, std::ostream* out) { *out << c.name; }

class WriteBackTest : public WordListWriteTest,
                      public ::testing::WithParamInterface<WriteBackCase> {
protected:
    // A renamed temporary copy brings its own inode, and it exists beside the old file, so the two
    // numbers differ. That makes a replacement visible even when the bytes are equal. A missing
    // file gives 0.
    static ino_t Inode(const std::string& name) {
        struct stat info {};
        return ::stat(name.c_str(), &info) == 0 ? info.st_ino : 0;
    }
};

// The bytes are those the rewrite from the words always gave; a file that
// holds them already is not written at all, and the copies an interrupted
// rewrite left beside it go all the same.
TEST_P(WriteBackTest, WritesWhatARewriteWritesAndKeepsAFileThatHoldsIt) {
    const WriteBackCase& c = GetParam();
    const std::string other = tree.program + "/data2.txt";
    TempTree::WriteBytes(file, c.bytes);
    // The second file is the reference: it gets the plain rewrite with the same words and format,
    // and both must end up with equal bytes.
    TempTree::WriteBytes(other, c.bytes);
    TempTree::WriteBytes(file + ".~0123456789abcdef.tmp", "half");
    WordList read;
    const WordFileRecord record = ReadWordListFile(path.c_str(), read, nullptr);
    ASSERT_TRUE(record.mayRewrite);
    WordList words;
    // The 1 is added to i and not taken from size(), which is unsigned and would wrap round for an
    // empty list. With three words read and the last one dropped, i takes the values 0 and 1.
    for (std::size_t i = 0; i + (c.dropLastCopy ? 1 : 0) < read.size(); ++i)
        words.push_back(read[i]);
    const ino_t before = Inode(file);

    WriteBackWordListFile(path.c_str(), words, record);
    RewriteWordListFile(TempTree::Bs(other).c_str(), words, record.format);

    EXPECT_EQ(TempTree::ReadBytes(file), TempTree::ReadBytes(other));
    EXPECT_EQ(Inode(file) == before, c.keptAsItIs);
    EXPECT_EQ(TempTree::List(tree.program), (std::vector<std::string>{"data1.txt", "data2.txt"}));
}

// The case name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, WriteBackTest, ::testing::ValuesIn(kWriteBackCases),
                         [](const auto& testParam) { return std::string(testParam.param.name); });

TEST_F(WordListWriteTest, WriteBackOfAFileThatCannotBeOpenedFails) {
    TempTree::WriteBytes(file, "ab\r\n");
    WordList words;
    const WordFileRecord record = ReadWordListFile(path.c_str(), words, nullptr);
    // Nothing would need writing for such a file, so the ErrWrite below shows that the write-back
    // still opens it and does not rely on the record alone.
    ASSERT_TRUE(record.inWrittenForm);
    ASSERT_EQ(std::remove(file.c_str()), 0);
    EXPECT_EQ(ThrownCode([&] { WriteBackWordListFile(path.c_str(), words, record); }), ErrWrite);
    EXPECT_FALSE(TempTree::Exists(file));
}

struct FailedStep {
    const char* name;
    Call call;
    int error;
    unsigned skip;  // calls of that kind let through first
};

// The old file is opened first and the temporary copy second.
const FailedStep kFailedSteps[] = {
    {"CreateTemporary", Call::Open, EACCES, 1},
    {"Write", Call::Write, ENOSPC, 0},
    {"Flush", Call::Flush, EIO, 0},
    {"Rename", Call::Rename, ENOSPC, 0},
};

void PrintTo(const FailedStep& step, std::ostream* out) { *out << step.name; }

class FailedRewriteTest : public WordListWriteTest,
                          public ::testing::WithParamInterface<FailedStep> {};

TEST_P(FailedRewriteTest, KeepsTheOldFileAndLeavesNoTemporaryFile) {
    // The old content is 19 bytes and the new list only 12, so even a partial write into the old
    // file would show in the comparison.
    const std::string old = "first\r\nsecond\r\n\x82\x60\r\n";
    TempTree::WriteBytes(file, old);
    win32seams::FailCall(GetParam().call, GetParam().error, GetParam().skip);
    EXPECT_EQ(ThrownCode([&] { RewriteWordListFile(path.c_str(), {"new", "words"}); }), ErrWrite);
    win32seams::ClearFailures();
    EXPECT_EQ(TempTree::ReadBytes(file), old);
    EXPECT_EQ(TempTree::List(tree.program), std::vector<std::string>{"data1.txt"});
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedRewriteTest, ::testing::ValuesIn(kFailedSteps),
                         [](const auto& testParam) { return std::string(testParam.param.name); });

}  // namespace
