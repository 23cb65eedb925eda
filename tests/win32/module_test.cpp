// GetModuleFileNameA and the program file name built on it.
#include "platform/win32/seams.h"
#include "platform/win32/sysutils.h"
#include "platform/win32/win32.h"
#include "tests/support/temp_tree.h"
#include "tests/support/win32_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

// Reset comes first because this test wants the real executable, and others in this file put their
// own name in its place with SetProgramFile. realpath resolves the /proc/self/exe link, so the
// expected name has no symlinks left in it.
TEST(ModuleTest, RealPathOfTheRunningExecutable) {
    win32seams::Reset();
    char resolved[PATH_MAX];
    ASSERT_NE(::realpath("/proc/self/exe", resolved), nullptr);
    const std::string expected = TempTree::Bs(resolved);

    char buffer[PATH_MAX] = {};
    // The length returned leaves out the terminating NUL.
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), expected.size());
    EXPECT_EQ(std::string(buffer), expected);
    EXPECT_EQ(sysutils::ProgramFileName(), expected);
    EXPECT_EQ(expected.find('/'), std::string::npos);
}

TEST(ModuleTest, ShortBufferIsCutAndTerminated) {
    TempTree tree;
    const std::string full = TempTree::Bs(tree.programFile);
    // Room for 7 characters and the NUL. The result is then 8, the size of the buffer, and not the
    // full length; together with ERANGE it tells a caller that the name was cut.
    char buffer[8];
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), 8u);
    EXPECT_EQ(std::string(buffer), full.substr(0, 7));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERANGE));
    // With size 0 there is no room even for the NUL, so the result is 0.
    EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, 0), 0u);
}

TEST(ModuleTest, OnlyTheProgramItselfIsKnown) {
    char buffer[64];
    // Its address serves as a module handle that is not null; null is the one that means the
    // program itself.
    int other = 0;
    EXPECT_EQ(GetModuleFileNameA(&other, buffer, sizeof buffer), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));
}

TEST(ModuleTest, LongNameReachesProgramFileName) {
    TempTree tree;
    // The last part alone is 3 * 260 = 780 characters, so a single buffer of MAX_PATH would cut
    // the name. No such file is made: the name is only set.
    const std::string longFile = tree.program + "/" + std::string(3 * MAX_PATH, 'k');
    win32seams::SetProgramFile(longFile);
    EXPECT_EQ(sysutils::ProgramFileName(), TempTree::Bs(longFile));
}

TEST(ModuleTest, JapaneseProgramFolderIsHandedUpInCp932) {
    TempTree tree;
    const std::string folder = tree.program + Utf8(u8"/表ソフト");
    TempTree::MakeDir(folder);
    win32seams::SetProgramFile(folder + "/kessamin");
    // Both 表 and ソ carry a 0x5C byte, so a search for plain backslashes would find separators
    // inside the folder name.
    const std::string programFolder = TempTree::Bs(tree.program) + "\\表ソフト\\";
    EXPECT_EQ(sysutils::ProgramFileName(), programFolder + "kessamin");
    EXPECT_EQ(sysutils::ExtractFilePath(sysutils::ProgramFileName()), programFolder);

    // And names built on it reach the same folder.
    HandleGuard file(OpenFile(programFolder + "words.txt", kReadWrite, CREATE_NEW));
    EXPECT_TRUE(file.valid()) << GetLastError();
    EXPECT_TRUE(TempTree::Exists(folder + "/words.txt"));
}

// /tmp/pré/kessamin stays the program folder: its name comes up as an alias
// (pr~1) that every call maps back to the real folder.
TEST(ModuleTest, ProgramFolderCp932CannotNameIsHandedUpUnderAnAlias) {
    TempTree tree;
    struct Case {
        std::string folder;  // below the program folder, as on disk
        std::string alias;
    };
    // The aliases keep what CP932 and the rules for names allow, then add a number. "back\slash"
    // loses its backslash and is cut to eight letters, "backslas"; "josé été" loses each é and the
    // space, giving "jost". Where nothing is left, the numbers count on from "~1" to "~4", so the
    // order of these cases matters. In the last case "pré" is still "pr~1", since a folder keeps
    // the alias it has.
    const Case cases[] = {
        {Utf8(u8"/pr\u00e9"), "pr~1"},
        {Utf8(u8"/絵文字\U0001F600"), "~1"},
        {Utf8(u8"/\u00A5"), "~2"},       // ¥ would come back as '\'
        {Utf8(u8"/\u2212"), "~3"},       // − would come back as －, another file
        {"/\xff", "~4"},                 // not UTF-8
        {"/back\\slash", "backslas~1"},  // a '\' in a Linux name
        {Utf8(u8"/pr\u00e9/jos\u00e9 \u00e9t\u00e9"), "pr~1\\jost~1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alias);
        const std::string onDisk = tree.program + c.folder;
        if (!TempTree::Exists(onDisk)) TempTree::MakeDir(onDisk);
        win32seams::SetProgramFile(onDisk + "/kessamin");
        const std::string expected = TempTree::Bs(tree.program) + "\\" + c.alias + "\\kessamin";
        char buffer[PATH_MAX] = {};
        EXPECT_EQ(GetModuleFileNameA(nullptr, buffer, sizeof buffer), expected.size());
        EXPECT_EQ(std::string(buffer), expected);
        EXPECT_EQ(sysutils::ProgramFileName(), expected);

        // From here on only the alias is used, as a program would use it, and the result is looked
        // up under the real name.
        const std::string folder = sysutils::ExtractFilePath(expected);
        // Each case has a folder of its own, so neither "config" nor the new file can be left over
        // from an earlier round.
        ASSERT_TRUE(CreateDirectoryA((folder + "config").c_str(), nullptr)) << GetLastError();
        HandleGuard file(OpenFile(folder + "config\\setup.ini", kReadWrite, CREATE_NEW));
        EXPECT_TRUE(file.valid()) << GetLastError();
        EXPECT_TRUE(TempTree::Exists(onDisk + "/config/setup.ini"));
        EXPECT_EQ(GetFileAttributesA((folder + "config\\setup.ini").c_str()),
                  FILE_ATTRIBUTE_NORMAL);
    }
}

}  // namespace
