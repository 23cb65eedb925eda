// The Desktop and temporary folders as the helpers hand them out: always with
// one trailing backslash, or empty when the system gives none.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/win32/seams.h"
#include "settings/system_folders.h"
#include "tests/support/temp_tree.h"

namespace {

TEST(SystemFoldersTest, FoldersEndInOneBackslash) {
    TempTree tree;
    EXPECT_EQ(GetDesktopFolder(), TempTree::Bs(tree.desktop) + "\\");
    EXPECT_EQ(GetTempFolder(), TempTree::Bs(tree.temp) + "\\");

    win32seams::SetDesktopFolder(tree.home + "/other/");
    win32seams::SetTempFolder(tree.home + "/tmp/");
    EXPECT_EQ(GetDesktopFolder(), TempTree::Bs(tree.home) + "\\other\\");
    EXPECT_EQ(GetTempFolder(), TempTree::Bs(tree.home) + "\\tmp\\");
}

TEST(SystemFoldersTest, NoDesktopGivesAnEmptyString) {
    TempTree tree;  // restores $HOME
    win32seams::SetDesktopFolder("");
    ::unsetenv("HOME");
    EXPECT_EQ(GetDesktopFolder(), "");
}

TEST(SystemFoldersTest, FolderNamesTooLongForTheBufferGiveAnEmptyString) {
    TempTree tree;
    win32seams::SetDesktopFolder("/" + std::string(300, 'd'));
    win32seams::SetTempFolder("/" + std::string(600, 't'));
    EXPECT_EQ(GetDesktopFolder(), "");
    EXPECT_EQ(GetTempFolder(), "");
}

}  // namespace
