// The file-name utilities.
#include "platform/win32/sysutils.h"
#include "platform/win32/seams.h"
#include "tests/support/temp_tree.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <iterator>

namespace {

// In each case path followed by file gives the name back, so no byte is lost or doubled at the
// cut. The extension is always the tail of the file part.
TEST(SysutilsTest, PartsOfAName) {
    struct Case {
        std::string name, path, file, ext, drive;
    };
    // The dot in "dir.d\\noext" belongs to the folder, so there is no extension. A colon ends the
    // path part as a backslash does, yet "c:" is no drive. A slash does not split a name, though
    // one at the front still gives the drive "\\".
    const Case cases[] = {
        {"\\home\\u\\words.txt", "\\home\\u\\", "words.txt", ".txt", "\\"},
        {"\\kessamin", "\\", "kessamin", "", "\\"},
        {"2buttons\\data1.txt", "2buttons\\", "data1.txt", ".txt", ""},
        {"data1.txt", "", "data1.txt", ".txt", ""},
        {"archive.tar.gz", "", "archive.tar.gz", ".gz", ""},
        {"dir.d\\noext", "dir.d\\", "noext", "", ""},
        {"words.", "", "words.", ".", ""},
        {".hidden", "", ".hidden", ".hidden", ""},
        {"folder\\", "folder\\", "", "", ""},
        {"c:words.txt", "c:", "words.txt", ".txt", ""},
        {"/home/u/a.b", "", "/home/u/a.b", ".b", "\\"},
        {"", "", "", "", ""},
        // The second byte of 表, ソ, 十 is 0x5C, the code of '\'.
        {"\\d\\表", "\\d\\", "表", "", "\\"},
        {"表", "", "表", "", ""},
        {"表\\ソ.txt", "表\\", "ソ.txt", ".txt", ""},
        {"a\\十能ソ", "a\\", "十能ソ", "", ""},
        {"ソ.十", "", "ソ.十", ".十", ""},
        {"\\表\\", "\\表\\", "", "", "\\"},
        {"十:表", "十:", "表", "", ""},
        {"ｶﾅ\\a.txt", "ｶﾅ\\", "a.txt", ".txt", ""},  // single-byte kana
        {"a\\\x81", "a\\", "\x81", "", ""},          // a lead byte alone at the end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sysutils::ExtractFilePath(c.name), c.path);
        EXPECT_EQ(sysutils::ExtractFileName(c.name), c.file);
        EXPECT_EQ(sysutils::ExtractFileExt(c.name), c.ext);
        EXPECT_EQ(sysutils::ExtractFileDrive(c.name), c.drive);
    }
}

TEST(SysutilsTest, SeparatorsBothWays) {
    // A slash that is already there stays, so a name of mixed style comes out with slashes alone.
    EXPECT_EQ(sysutils::ToSystemPath("\\a\\b/c\\"), "/a/b/c/");
    EXPECT_EQ(sysutils::FromSystemPath("/a/b\\c/"), "\\a\\b\\c\\");
    // Bytes other than the separators stay as they are.
    const std::string cp932 = "\x95\x5c\x8e\xa6";
    // The 0x5C here is the second byte of a character. Changed to a slash, it would leave the lead
    // byte 0x95 with a wrong partner.
    EXPECT_EQ(sysutils::FromSystemPath(cp932), cp932);
    EXPECT_EQ(sysutils::ToSystemPath("\\表\\ソ十\\"), "/表/ソ十/");
    EXPECT_EQ(sysutils::ToSystemPath(cp932), cp932);
}

TEST(SysutilsTest, DelimitersAreCharactersNotSecondBytes) {
    const std::string name = "a\\表\\ソ";  // a \ 0x95 0x5C \ 0x83 0x5C
    ASSERT_EQ(name.size(), 7u);
    // Eight answers for seven bytes: index 7 lies just past the end and must give false. Bytes 3
    // and 6 are 0x5C too, but they belong to 表 and ソ.
    const bool expected[] = {false, true, false, false, true, false, false, false};
    for (std::size_t index = 0; index < std::size(expected); ++index)
        EXPECT_EQ(sysutils::IsDelimiterAt(name, index), expected[index]) << index;

    struct Case {
        std::string name;
        const char* delimiters;
        // A byte index, not a count of characters; npos when no delimiter is found.
        std::size_t last;
    };
    // "ソ.十" is 83 5C 2E 8F 5C. The search must pass over the 0x5C at 4 and stop at the dot at 2.
    const Case cases[] = {
        {name, "\\", 4},      {name, ".\\:", 4},  {"表", "\\", std::string::npos},
        {"ソ.十", ".\\:", 2}, {"x:十", "\\:", 1}, {"", "\\", std::string::npos},
        {"\\", "\\", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sysutils::LastDelimiter(c.name, c.delimiters), c.last)
            << testing::PrintToString(c.name) << " " << c.delimiters;
}

TEST(SysutilsTest, ExistenceTellsFilesAndFoldersApart) {
    TempTree tree;
    const std::string file = tree.program + "/a.txt";
    TempTree::WriteBytes(file, "x");
    EXPECT_TRUE(sysutils::FileExists(TempTree::Bs(file)));
    EXPECT_FALSE(sysutils::DirectoryExists(TempTree::Bs(file)));
    EXPECT_FALSE(sysutils::FileExists(TempTree::Bs(tree.program)));
    EXPECT_TRUE(sysutils::DirectoryExists(TempTree::Bs(tree.program)));
    // A name that ends in a backslash, as ExtractFilePath returns it, still finds the folder.
    EXPECT_TRUE(sysutils::DirectoryExists(TempTree::Bs(tree.program) + "\\"));
    EXPECT_FALSE(sysutils::FileExists(TempTree::Bs(tree.program) + "\\none"));
    EXPECT_FALSE(sysutils::DirectoryExists(TempTree::Bs(tree.program) + "\\none"));
    EXPECT_FALSE(sysutils::FileExists(""));

    // The file is still there, so the false below can come only from the failing call.
    win32seams::FailCall(win32seams::Call::Stat, EACCES);
    EXPECT_FALSE(sysutils::FileExists(TempTree::Bs(file))) << "a failed look finds nothing";
}

TEST(SysutilsTest, CreateDirMakesOneLevel) {
    TempTree tree;
    const std::string base = TempTree::Bs(tree.program);
    // The order matters: "x" does not exist yet, so "x\\y" must fail, and the same call succeeds
    // once "x" is made.
    EXPECT_FALSE(sysutils::CreateDir(base + "\\x\\y"));
    EXPECT_TRUE(sysutils::CreateDir(base + "\\x"));
    EXPECT_TRUE(sysutils::CreateDir(base + "\\x\\y"));
    EXPECT_TRUE(TempTree::Exists(tree.program + "/x/y"));
    EXPECT_FALSE(sysutils::CreateDir(base + "\\x")) << "already there";
    // The parent exists and "z" is new, so the failing call is the only thing in the way.
    win32seams::FailCall(win32seams::Call::MakeFolder, EACCES);
    EXPECT_FALSE(sysutils::CreateDir(base + "\\z"));
    EXPECT_FALSE(TempTree::Exists(tree.program + "/z"));
}

}  // namespace
