// The collection line, and appending to a file without leaving a partial
// line behind when the append fails.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <cerrno>
#include <ostream>
#include <csignal>

#include "graywick/error_code.h"
#include "platform/win32/seams.h"
#include "tests/support/temp_tree.h"
#include "words/collection_line.h"
#include "words/file_append.h"

namespace {

using win32seams::Call;
using win32seams::FailCall;

struct LineCase {
    const char* name;
    std::vector<WordList> lists;
    std::vector<std::string> shown;
    std::string expected;
};

// Test names and messages show the case by its name.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class CollectionLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CollectionLineTest, JoinsTheShownWordsOfSlotsWithWords) {
    const LineCase& c = GetParam();
    EXPECT_EQ(BuildCollectionLine(c.lists, c.shown), c.expected);
    // The phrase that is copied is the same line without its end.
    EXPECT_EQ(BuildPhrase(c.lists, c.shown) + "\r\n", c.expected);
}

const WordList kSomeWords{"x", "y"};

INSTANTIATE_TEST_SUITE_P(
    Cases, CollectionLineTest,
    ::testing::Values(
        LineCase{
            "TwoSlots", {kSomeWords, kSomeWords, {}}, {"青", "空", "残り"}, "青\x81\x40空\r\n"},
        LineCase{"ThreeSlots",
                 {kSomeWords, kSomeWords, kSomeWords},
                 {"青い", "男の", "大爆発"},
                 "青い\x81\x40男の\x81\x40大爆発\r\n"},
        LineCase{"EmptyFirstList",
                 {{}, kSomeWords, {}},
                 {"gone", "b", ""},
                 "\x81\x40"
                 "b\r\n"},
        LineCase{"EmptyMiddleList",
                 {kSomeWords, {}, kSomeWords},
                 {"a", "gone", "c"},
                 "a\x81\x40"
                 "c\r\n"},
        LineCase{"NoWordsAnywhere", {{}, {}, {}}, {"a", "b", "c"}, "\r\n"},
        LineCase{
            "TextTakenAsShown", {kSomeWords, kSomeWords, {}}, {" a\tb ", ""}, " a\tb \x81\x40\r\n"},
        LineCase{"FewerListsThanSlots", {kSomeWords}, {"a", "b", "c"}, "a\r\n"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class FileAppendTest : public ::testing::Test {
protected:
    TempTree tree;
    std::string path = tree.program + "/collection.txt";
    const std::string before = "first\x81\x40line\r\n";
    graywick::FileClassWin32 file;

    void SetUp() override {
        TempTree::WriteBytes(path, before);
        file.Open(TempTree::Bs(path).c_str(), graywick::ReadWriteExisting);
        // Start somewhere else than the end: the append finds the end itself.
        file.Seek(graywick::FromBegin, 2);
    }

    std::string Content() {
        file.Close();
        return TempTree::ReadBytes(path);
    }
};

TEST_F(FileAppendTest, AppendsAtTheEnd) {
    AppendToFile(file, "next\r\n");
    AppendToFile(file, "third\r\n");
    EXPECT_EQ(Content(), before + "next\r\nthird\r\n");
}

// Each failure after the file was opened leaves it exactly as it was.
struct AppendFailure {
    const char* name;
    Call call;
    int err;
};

// Test names and messages show the case by its name.
void PrintTo(const AppendFailure& c, std::ostream* os) { *os << c.name; }

class FileAppendFailureTest : public FileAppendTest,
                              public ::testing::WithParamInterface<AppendFailure> {};

TEST_P(FileAppendFailureTest, LeavesTheFileAsItWas) {
    FailCall(GetParam().call, GetParam().err);
    try {
        AppendToFile(file, "lost\r\n");
        FAIL() << "the append reported success";
    } catch (ErrorCodeNum) {
    }
    EXPECT_EQ(Content(), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileAppendFailureTest,
                         ::testing::Values(AppendFailure{"DiskFull", Call::Write, ENOSPC},
                                           AppendFailure{"WriteIoError", Call::Write, EIO},
                                           AppendFailure{"FlushIoError", Call::Flush, EIO},
                                           AppendFailure{"SeekFails", Call::Seek, EIO},
                                           AppendFailure{"SizeFails", Call::Size, EIO}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A real short write: the file size limit lets three bytes of the line in.
TEST_F(FileAppendTest, PartialWriteIsCutBack) {
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    limited.rlim_cur = before.size() + 3;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);

    bool failed = false;
    try {
        AppendToFile(file, "0123456789\r\n");
    } catch (ErrorCodeNum code) {
        failed = code == ErrWrite;
    }
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(failed);
    EXPECT_EQ(Content(), before);
}

TEST_F(FileAppendTest, FailedCutBackStillReportsTheFailure) {
    FailCall(Call::Flush, EIO);
    FailCall(Call::Truncate, EIO);
    EXPECT_THROW(AppendToFile(file, "kept\r\n"), ErrorCodeNum);
    // Nothing better is possible here: the bytes stay, but the caller knows.
    EXPECT_EQ(Content(), before + "kept\r\n");
}

}  // namespace
