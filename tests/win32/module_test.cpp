// GetModuleFileNameA and the program file name built on it.
#include "platform/win32/seams.h"
#include "platform/win32/sysutils.h"
#include "platform/win32/win32.h"
#include "tests/support/temp_tree.h"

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

}  // namespace
