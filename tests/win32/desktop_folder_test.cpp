// SHGetSpecialFolderPathA(CSIDL_DESKTOP): the XDG desktop folder.
#include "platform/win32/seams.h"
#include "platform/win32/win32.h"
#include "tests/support/temp_tree.h"
#include "tests/support/win32_helpers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace {

class DesktopFolderTest : public ::testing::Test {
protected:
    TempTree tree;  // HOME is tree.home
    ScopedEnv configHome{"XDG_CONFIG_HOME", nullptr};
    std::string config = tree.home + "/.config";

    void SetUp() override {
        // TestFolderStandsInForTheRealOne leaves its folder set in this seam, so every test sets
        // it anew before the first lookup.
        win32seams::SetDesktopFolder("");
        TempTree::MakeDir(config);
    }
    // The reported folder, or "<none>".
    static std::string Desktop() {
        char buffer[520] = {};
        if (!SHGetSpecialFolderPathA(nullptr, buffer, CSIDL_DESKTOP, FALSE)) return "<none>";
        return buffer;
    }
};

TEST_F(DesktopFolderTest, UserDirsFileChoosesTheFolder) {
    const std::string home = TempTree::Bs(tree.home);
    struct Case {
        const char* dirs;  // user-dirs.dirs, null: no file
        std::string expected;
    };
    // Of two entries, for a and then b, the last one wins. An entry of $HOME/ gives the home
    // folder itself, without a closing backslash. $HOMEWORK must not be read as $HOME followed by
    // WORK. A value that is unquoted, unclosed or relative leaves the default Desktop.
    const Case cases[] = {
        {nullptr, home + "\\Desktop"},
        {"XDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n", home + "\\Schreibtisch"},
        {"# written by xdg-user-dirs-update\nXDG_DOWNLOAD_DIR=\"$HOME/dl\"\n"
         "XDG_DESKTOP_DIR=\"$HOME/desk\"\nXDG_MUSIC_DIR=\"$HOME/m\"\n",
         home + "\\desk"},
        {"XDG_DESKTOP_DIR=\"/srv/desk/\"\n", "\\srv\\desk"},
        {"  XDG_DESKTOP_DIR = \"$HOME/spaced\"\n", home + "\\spaced"},
        {"XDG_DESKTOP_DIR=\"$HOME/a\"\nXDG_DESKTOP_DIR=\"$HOME/b\"\n", home + "\\b"},
        {"XDG_DESKTOP_DIR=\"$HOME/\"\n", home},
        {"XDG_DESKTOP_DIR=\"$HOME/with \\\"quote\\\"\"\n", home + "\\with \"quote\""},
        // The file is UTF-8; the name is handed up in CP932.
        {"XDG_DESKTOP_DIR=\"$HOME/\xe3\x83\x87\xe3\x82\xb9\xe3\x82\xaf\"\r\n", home + "\\デスク"},
        // Only a real '/' at the end goes, not the 0x5C that ends 表.
        {"XDG_DESKTOP_DIR=\"$HOME/\xe8\xa1\xa8/\"\n", home + "\\表"},
        // Lines that do not count.
        {"#XDG_DESKTOP_DIR=\"$HOME/commented\"\n", home + "\\Desktop"},
        {"XDG_DESKTOP_DIR=\"relative/desk\"\n", home + "\\Desktop"},
        {"XDG_DESKTOP_DIR=$HOME/unquoted\n", home + "\\Desktop"},
        {"XDG_DESKTOP_DIR=\"$HOME/unclosed\n", home + "\\Desktop"},
        {"XDG_DESKTOP_DIR=\"$HOMEWORK/x\"\n", home + "\\Desktop"},
        {"XDG_DESKTOP_DIRECTORY=\"$HOME/x\"\n", home + "\\Desktop"},
        {"", home + "\\Desktop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dirs == nullptr ? "(no file)" : c.dirs);
        ::unlink((config + "/user-dirs.dirs").c_str());
        // The unlink before this lets a null row run with no file, not with the one an earlier row
        // wrote.
        if (c.dirs != nullptr) TempTree::WriteBytes(config + "/user-dirs.dirs", c.dirs);
        EXPECT_EQ(Desktop(), c.expected);
    }
    EXPECT_FALSE(TempTree::Exists(tree.home + "/Schreibtisch")) << "nothing is made";
}

// A user-dirs.dirs that is no regular file neither holds up the start nor
// names the folder: the Desktop is the default one.
TEST_F(DesktopFolderTest, UserDirsThatIsNoRegularFileIsPassedOver) {
    const std::string dirs = config + "/user-dirs.dirs";
    ::unlink(dirs.c_str());
    // Opening a FIFO for reading normally waits for a writer, and none comes here, so a lookup
    // that opened it plainly would hang.
    ASSERT_EQ(::mkfifo(dirs.c_str(), 0600), 0);
    EXPECT_EQ(Desktop(), TempTree::Bs(tree.home) + "\\Desktop");
    ::unlink(dirs.c_str());
    TempTree::MakeDir(dirs);
    EXPECT_EQ(Desktop(), TempTree::Bs(tree.home) + "\\Desktop");
}

TEST_F(DesktopFolderTest, ConfigHomeVariableIsHonoured) {
    const std::string other = tree.root + "/config";
    TempTree::MakeDir(other);
    // Both places get a file with a different answer, so the result tells which one was read.
    TempTree::WriteBytes(other + "/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/fromother\"\n");
    TempTree::WriteBytes(config + "/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/fromhome\"\n");
    ScopedEnv set("XDG_CONFIG_HOME", other.c_str());
    EXPECT_EQ(Desktop(), TempTree::Bs(tree.home) + "\\fromother");
}

TEST_F(DesktopFolderTest, HomeWithTrailingSlash) {
    ScopedEnv home("HOME", (tree.home + "/").c_str());
    EXPECT_EQ(Desktop(), TempTree::Bs(tree.home) + "\\Desktop");
}

TEST_F(DesktopFolderTest, NoHomeNoDesktop) {
    {
        // The block puts HOME back before the second case empties it. Neither case may fall back
        // on another source for the home folder.
        ScopedEnv unset("HOME", nullptr);
        EXPECT_EQ(Desktop(), "<none>");
    }
    ScopedEnv empty("HOME", "");
    EXPECT_EQ(Desktop(), "<none>");
}

TEST_F(DesktopFolderTest, TooLongForTheBufferFails) {
    // A slash and MAX_PATH letters, one character more than MAX_PATH. That would fit the 520 bytes
    // in Desktop(), so the refusal comes from the call's own limit; it is not told the buffer's
    // size.
    const std::string longName(MAX_PATH, 'd');
    TempTree::WriteBytes(config + "/user-dirs.dirs", "XDG_DESKTOP_DIR=\"/" + longName + "\"\n");
    EXPECT_EQ(Desktop(), "<none>");
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ENAMETOOLONG));
}

TEST_F(DesktopFolderTest, OnlyTheDesktopIsKnown) {
    char buffer[520] = {};
    EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, buffer, 5, FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));
}

TEST_F(DesktopFolderTest, JapaneseDesktopHoldsTheProgramsFiles) {
    const std::string onDisk = tree.home + Utf8(u8"/デスクトップ");
    TempTree::MakeDir(onDisk);
    TempTree::WriteBytes(config + "/user-dirs.dirs",
                         "XDG_DESKTOP_DIR=\"$HOME/" + Utf8(u8"デスクトップ") + "\"\n");
    const std::string desktop = Desktop();
    EXPECT_EQ(desktop, TempTree::Bs(tree.home) + "\\デスクトップ");

    // In CP932 the second byte of 表 is 0x5C, so turning backslashes into slashes byte by byte
    // would split this name in two.
    HandleGuard file(OpenFile(desktop + "\\表.txt", kReadWrite, CREATE_NEW));
    EXPECT_TRUE(file.valid()) << GetLastError();
    EXPECT_EQ(TempTree::List(onDisk), std::vector<std::string>{Utf8(u8"表.txt")});
}

TEST_F(DesktopFolderTest, DesktopCp932CannotNameHoldsTheProgramsFilesUnderAnAlias) {
    const std::string onDisk = tree.home + Utf8(u8"/Bureau-\u00e9t\u00e9");
    TempTree::MakeDir(onDisk);
    TempTree::MakeDir(tree.home + "/Bureau-t~1");  // taken: the next number serves
    TempTree::WriteBytes(config + "/user-dirs.dirs",
                         "XDG_DESKTOP_DIR=\"$HOME/" + Utf8(u8"Bureau-\u00e9t\u00e9") + "\"\n");
    const std::string desktop = Desktop();
    // CP932 has no é, so both drop out of Bureau-été and leave Bureau-t. A tilde and a number make
    // the alias unique: 1 is taken by a real folder, so 2 is used.
    EXPECT_EQ(desktop, TempTree::Bs(tree.home) + "\\Bureau-t~2");

    ASSERT_TRUE(CreateDirectoryA((desktop + "\\kessamin").c_str(), nullptr)) << GetLastError();
    HandleGuard file(OpenFile(desktop + "\\kessamin\\表.txt", kReadWrite, CREATE_NEW));
    EXPECT_TRUE(file.valid()) << GetLastError();
    EXPECT_EQ(TempTree::List(onDisk + "/kessamin"), std::vector<std::string>{Utf8(u8"表.txt")});
    EXPECT_TRUE(TempTree::List(tree.home + "/Bureau-t~1").empty());
}

TEST_F(DesktopFolderTest, TestFolderStandsInForTheRealOne) {
    // No such folder is made, yet it is reported, with the closing slash dropped.
    win32seams::SetDesktopFolder(tree.root + "/elsewhere/");
    EXPECT_EQ(Desktop(), TempTree::Bs(tree.root) + "\\elsewhere");
}

}  // namespace
