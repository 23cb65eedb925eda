// Writing word list files, in place and through a temporary copy.
#include <gtest/gtest.h>

#include <cerrno>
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
        return code;
    }
    return 0;
}

class WordListWriteTest : public ::testing::Test {
protected:
    TempTree tree;
    std::string file = tree.program + "/data1.txt";
    std::string path = TempTree::Bs(file);
};

TEST_F(WordListWriteTest, WriteOverwritesFromTheStartWithoutCutting) {
    TempTree::WriteBytes(file, "abcdef\r\n");
    WriteWordListFile(path.c_str(), {"ab"});
    EXPECT_EQ(TempTree::ReadBytes(file), "ab\r\nef\r\n");
}

TEST_F(WordListWriteTest, WriteOfAnEmptyListTouchesNothing) {
    WriteWordListFile(path.c_str(), {});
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
    EXPECT_EQ(TempTree::List(tree.program), std::vector<std::string>{"data1.txt"});
}

TEST_F(WordListWriteTest, RewriteCreatesAMissingFile) {
    RewriteWordListFile(path.c_str(), {"x"});
    EXPECT_EQ(TempTree::ReadBytes(file), "x\r\n");
}

TEST_F(WordListWriteTest, RewriteKeepsThePermissionBits) {
    TempTree::WriteBytes(file, "old\r\n");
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
    RewriteWordListFile(path.c_str(), {"new"});
    win32seams::ClearFailures();
    EXPECT_EQ(TempTree::ReadBytes(file), "new\r\n");
    EXPECT_EQ(TempTree::List(tree.program), std::vector<std::string>{"data1.txt"});
}

TEST_F(WordListWriteTest, RewriteOfAHeldFileFails) {
    TempTree::WriteBytes(file, "old\r\n");
    graywick::FileClassWin32 holder;
    holder.Open(path.c_str(), graywick::ReadExisting);
    EXPECT_EQ(ThrownCode([&] { RewriteWordListFile(path.c_str(), {"new"}); }), ErrWrite);
    holder.Close();
    EXPECT_EQ(TempTree::ReadBytes(file), "old\r\n");
    EXPECT_EQ(TempTree::List(tree.program), std::vector<std::string>{"data1.txt"});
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
