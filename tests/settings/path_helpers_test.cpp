// The path and file-name helpers: separators, trailing backslashes, default
// extensions and one-level folder creation.
#include <cerrno>
#include <climits>
#include <string>

#include <gtest/gtest.h>

#include "graywick/error_code.h"
#include "platform/win32/seams.h"
#include "settings/path_helpers.h"
#include "tests/support/temp_tree.h"

namespace {

struct Mapping {
    std::string input;
    std::string expected;
};

// "表" and "ソ" end in the byte 0x5C, the same as a backslash.
const std::string kHyou = "\x95\x5C";
const std::string kSo = "\x83\x5C";

TEST(AddTrailingBackslashTest, Cases) {
    const Mapping cases[] = {
        {"a/b", "a\\b\\"},
        {"a\\", "a\\"},
        {"a", "a\\"},
        {"", ""},
        // The backslash is added before the slashes are turned, so a
        // trailing "/" ends up doubled.
        {"c:/x/", "c:\\x\\\\"},
        {"\\", "\\"},
        {"a\\\\", "a\\\\"},
        {std::string(257, 'p'), std::string(257, 'p') + "\\"},
        // A folder as long as the system takes; none longer.
        {std::string(600, 'p'), std::string(600, 'p') + "\\"},
        {std::string(PATH_MAX - 2, 'p'), std::string(PATH_MAX - 2, 'p') + "\\"},
        {std::string(PATH_MAX - 1, 'p'), ""},
    };
    for (const Mapping& c : cases) {
        EXPECT_EQ(AddTrailingBackslash(c.input), c.expected) << c.input;
    }
}

TEST(NormalizeFilePathTest, Cases) {
    const Mapping cases[] = {
        {"c:/x/y.txt", "c:\\x\\y.txt"},
        {"c:\\x\\\\", "c:\\x"},
        {"a/", "a\\"},
        {"\\\\\\", ""},
        {"", ""},
        {"a\\b", "a\\b"},
        {"a/b\\", "a\\b"},
        // A trail byte 0x5C belongs to its character and stays.
        {"data\\" + kHyou, "data\\" + kHyou},
        {"data\\" + kHyou + "\\\\", "data\\" + kHyou},
        {kSo + kSo, kSo + kSo},
        {"\x83\x74\x83\x48\x83\x8b\x83\x5f\\", "\x83\x74\x83\x48\x83\x8b\x83\x5f"},
    };
    for (const Mapping& c : cases) {
        EXPECT_EQ(NormalizeFilePath(c.input), c.expected) << c.input;
    }
}

TEST(IsNameBelowFolderTest, Cases) {
    struct Case {
        std::string name;
        bool below;
    };
    const Case cases[] = {
        {"data1.txt", true},
        {"mine\\data1.txt", true},
        {"mine/sub/data1.txt", true},
        {".\\data1.txt", true},
        {"...", true},
        {"a..b", true},
        {"..a\\b..", true},
        {"", true},
        {"..", false},
        {"..\\..\\victim\\notes.txt", false},
        {"a\\..\\..\\b", false},
        {"a/../b", false},
        {"a\\..", false},
        {"a/..", false},
        {"\\etc\\passwd", false},
        {"/etc/passwd", false},
        {"\\\\server\\share\\x", false},
        {"C:\\x.txt", false},
        {"c:x.txt", false},
        {"z:", false},
        {"1:x", true},  // not a drive
        // A trail byte 0x5C is part of its character, not a separator.
        {kHyou + "..", true},
        {kSo + "..\\x", true},
        {kHyou + "\\..\\x", false},
        {kHyou + "/..", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsNameBelowFolder(c.name), c.below) << testing::PrintToString(c.name);
    }
}

TEST(AppendDefaultExtensionTest, Cases) {
    struct Case {
        std::string name;
        std::string extension;
        std::string expected;
    };
    const Case cases[] = {
        {"words", "txt", "words.txt"},
        {"words.", "txt", "words.txt"},
        {"words.dat", "txt", ""},
        {"words", ".txt", "words.txt"},
        {"words", ".", ""},
        {"words", "", ""},
        {"", "txt", ".txt"},  // an empty name has no extension either
        {"words..", "txt", "words..txt"},
        // Only a dot after the last delimiter makes an extension.
        {"my.folder\\words", "txt", "my.folder\\words.txt"},
        {"c:words", "txt", "c:words.txt"},
        {"\x92\x50\x8c\xea", "txt", "\x92\x50\x8c\xea.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppendDefaultExtension(c.name, c.extension), c.expected)
            << c.name << " + " << c.extension;
    }
}

class EnsureFolderTest : public ::testing::Test {
protected:
    ErrorCodeNum* Thrown(const std::string& path) {
        try {
            EnsureFolder(path);
        } catch (ErrorCodeNum code) {
            thrown = code;
            return &thrown;
        }
        return nullptr;
    }
    std::string Bs(const std::string& leaf) const { return TempTree::Bs(tree.temp) + "\\" + leaf; }

    TempTree tree;
    ErrorCodeNum thrown{};
};

TEST_F(EnsureFolderTest, ExistingFolderIsLeftAlone) {
    TempTree::MakeDir(tree.temp + "/kept");
    TempTree::WriteBytes(tree.temp + "/kept/file.txt", "x");
    EXPECT_EQ(Thrown(Bs("kept")), nullptr);
    EXPECT_EQ(Thrown(Bs("kept\\")), nullptr);
    EXPECT_EQ(win32seams::CallCount(win32seams::Call::MakeFolder), 0u);
    EXPECT_EQ(TempTree::ReadBytes(tree.temp + "/kept/file.txt"), "x");
}

TEST_F(EnsureFolderTest, MakesOneMissingLevel) {
    EXPECT_EQ(Thrown(Bs("new")), nullptr);
    EXPECT_EQ(Thrown(Bs("new\\sub\\")), nullptr);
    EXPECT_TRUE(TempTree::Exists(tree.temp + "/new/sub"));
}

TEST_F(EnsureFolderTest, FailuresAreMakeFolder) {
    TempTree::WriteBytes(tree.temp + "/plain.txt", "x");
    const std::string cases[] = {
        Bs("missing\\child"),  // the parent does not exist
        Bs("plain.txt"),       // a file is in the way
        "",
    };
    for (const std::string& path : cases) {
        ASSERT_NE(Thrown(path), nullptr) << path;
        EXPECT_EQ(thrown, ErrMakeFolder) << path;
    }
    EXPECT_FALSE(TempTree::Exists(tree.temp + "/missing"));

    win32seams::FailCall(win32seams::Call::MakeFolder, EACCES);
    ASSERT_NE(Thrown(Bs("denied")), nullptr);
    EXPECT_EQ(thrown, ErrMakeFolder);
    EXPECT_FALSE(TempTree::Exists(tree.temp + "/denied"));
}

}  // namespace
