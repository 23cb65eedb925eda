// GetModuleFileNameA and the program file name built on it.
#include "platform/win32/seams.h"
#include "platform/win32/sysutils.h"
#include "platform/win32/win32.h"
#include "tests/support/temp_tree.h"
#include "tests/win32/test_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

TEST(ModuleTest, RealPathOfTheRunningExecutable) {
    win32seams::Reset();
    char resolved[PATH_MAX];
    ASSERT_NE(::realpath("/proc/self/exe", resolved), nullptr);
    const std::string expected = TempTree::Bs(resolved);

    char buffer[PATH_MAX] = {};
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), expected.size());
    EXPECT_EQ(std::string(buffer), expected);
    EXPECT_EQ(sysutils::ProgramFileName(), expected);
    EXPECT_EQ(expected.find('/'), std::string::npos);
}

TEST(ModuleTest, ShortBufferIsCutAndTerminated) {
    TempTree tree;
    const std::string full = TempTree::Bs(tree.programFile);
    char buffer[8];
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), 8u);
    EXPECT_EQ(std::string(buffer), full.substr(0, 7));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERANGE));
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 0), 0u);
}

TEST(ModuleTest, OnlyTheProgramItselfIsKnown) {
    char buffer[64];
    int other = 0;
    EXPECT_EQ(GetModuleFileNameA(&other, buffer, sizeof buffer), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));
}

TEST(ModuleTest, LongNameReachesProgramFileName) {
    TempTree tree;
    const std::string longFile = tree.program + "/" + std::string(3 * MAX_PATH, 'k');
    win32seams::SetProgramFile(longFile);
    EXPECT_EQ(sysutils::ProgramFileName(), TempTree::Bs(longFile));
}

TEST(ModuleTest, JapaneseProgramFolderIsHandedUpInCp932) {
    TempTree tree;
    const std::string folder = tree.program + Utf8(u8"/表ソフト");
    TempTree::MakeDir(folder);
    win32seams::SetProgramFile(folder + "/kessamin");
    const std::string programFolder = TempTree::Bs(tree.program) + "\\表ソフト\\";
    EXPECT_EQ(sysutils::ProgramFileName(), programFolder + "kessamin");
    EXPECT_EQ(sysutils::ExtractFilePath(sysutils::ProgramFileName()), programFolder);

    // And names built on it reach the same folder.
    HandleGuard file(OpenFile(programFolder + "words.txt", kReadWrite, CREATE_NEW));
    EXPECT_TRUE(file.valid()) << GetLastError();
    EXPECT_TRUE(TempTree::Exists(folder + "/words.txt"));
}

TEST(ModuleTest, ProgramFolderCp932CannotNameIsNotReported) {
    TempTree tree;
    const std::string folders[] = {
        Utf8(u8"/絵文字\U0001F600"),
        Utf8(u8"/\u00A5"),  // ¥ would come back as '\'
        Utf8(u8"/\u2212"),  // − would come back as －, another file
        "/a\\b",           // the backslash would come back as '/'
        "/\xff",            // not UTF-8
    };
    for (const std::string& folder : folders) {
        SCOPED_TRACE(folder);
        win32seams::SetProgramFile(tree.program + folder + "/kessamin");
        char buffer[PATH_MAX] = {};
        EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), 0u);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EILSEQ));
        EXPECT_EQ(sysutils::ProgramFileName(), "");
    }
}

}  // namespace
