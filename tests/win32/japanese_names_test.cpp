// Names in CP932 reach the system as UTF-8, and a second byte 0x5C (表, ソ,
// 十, 能) is never taken for a '\'.
#include "platform/win32/seams.h"
#include "platform/win32/sysutils.h"
#include "platform/win32/win32.h"
#include "tests/support/temp_tree.h"
#include "tests/support/win32_helpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// GoogleTest builds a new fixture object for each test, so a tree is not shared between them. The
// names given to the calls are built on program, with backslashes and CP932 bytes, while the
// checks look at the disk through tree.program in UTF-8. The expected names on disk are spelled
// out on their own, not converted from the CP932 ones.
class JapaneseNamesTest : public ::testing::Test {
protected:
    TempTree tree;
    // Must stay declared below tree: members are initialised in order of declaration, and this one
    // reads tree.program.
    std::string program = TempTree::Bs(tree.program);  // plain ASCII

    // Reads with a single call of at most 64 bytes, so it suits only the short contents used here.
    // EXPECT is used because ASSERT returns without a value and does not compile in a function
    // that returns a string.
    static std::string ReadAll(const std::string& name) {
        HandleGuard file(OpenFile(name, GENERIC_READ, OPEN_EXISTING));
        EXPECT_TRUE(file.valid()) << GetLastError();
        std::string bytes(64, '\0');
        DWORD got = 0;
        EXPECT_TRUE(ReadFile(file.get(), bytes.data(), 64, &got, nullptr));
        // Cuts the buffer to what was read. For "words" that leaves 5 bytes; without it the
        // comparison would see 59 NULs as well.
        bytes.resize(got);
        return bytes;
    }
    // CREATE_NEW refuses a name that is already there, so true means that this call made the file.
    // A short write counts as a failure too.
    static bool Make(const std::string& name, const std::string& bytes) {
        HandleGuard file(OpenFile(name, GENERIC_WRITE, CREATE_NEW));
        if (!file.valid()) return false;
        DWORD put = 0;
        return WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &put,
                         nullptr) != FALSE &&
               put == bytes.size();
    }
};

TEST_F(JapaneseNamesTest, FileLivesUnderItsUtf8NameThroughEveryCall) {
    // The plain literals hold CP932 only when the compiler's execution character set is CP932; the
    // u8 ones are UTF-8 whatever it is.
    struct Case {
        const char* name;  // CP932
        const char8_t* onDisk;
    };
    // The 0x5C byte stands at different places. "a表b" is 61 95 5C 62: read as a separator, it
    // would mean a file "b" in a folder "a\x95".
    const Case cases[] = {
        {"表.txt", u8"表.txt"}, {"a表b", u8"a表b"}, {"ソフト十能", u8"ソフト十能"},
        {"ｶﾅ.txt", u8"ｶﾅ.txt"},  // single-byte kana
        {"―", u8"―"},            // 0x81 0x5C
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.onDisk));
        const std::string name = program + "\\" + c.name;
        ASSERT_TRUE(Make(name, "words")) << GetLastError();
        // The list must hold exactly this one name, which works only because each round deletes
        // its file at the end.
        EXPECT_EQ(TempTree::List(tree.program), Names{Utf8(c.onDisk)});
        EXPECT_EQ(GetFileAttributesA(name.c_str()), FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(ReadAll(name), "words");

        // The new name ends in 十 (0x8F 0x5C), so even the cases without a final 0x5C get one here.
        const std::string moved = program + "\\" + c.name + "十";
        ASSERT_TRUE(MoveFileExA(name.c_str(), moved.c_str(), MOVEFILE_WRITE_THROUGH));
        EXPECT_EQ(TempTree::List(tree.program), Names{Utf8(c.onDisk) + Utf8(u8"十")});
        ASSERT_TRUE(DeleteFileA(moved.c_str()));
        EXPECT_TRUE(TempTree::List(tree.program).empty());
    }
}

TEST_F(JapaneseNamesTest, FolderEndingInA5CByteHoldsFiles) {
    const std::string folder = program + "\\能力表";
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << GetLastError();
    const std::string onDisk = tree.program + Utf8(u8"/能力表");
    EXPECT_TRUE(TempTree::Exists(onDisk));
    EXPECT_TRUE(sysutils::DirectoryExists(folder));
    // The folder is there already. The error code is the errno value, not the number Windows has
    // for this case.
    EXPECT_FALSE(CreateDirectoryA(folder.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EEXIST));

    // The name of a file inside, built as the program builds it.
    char buffer[MAX_PATH] = {};
    std::memcpy(buffer, folder.c_str(), folder.size() + 1);
    ASSERT_NE(PathAddBackslashA(buffer), nullptr);
    const std::string inside = std::string(buffer) + "ソ.txt";
    // The last byte of 表 is 0x5C already. Were it taken for a backslash, none would be added and
    // the file would become "能力表ソ.txt" beside the folder.
    EXPECT_EQ(inside, folder + "\\ソ.txt");
    ASSERT_TRUE(Make(inside, "x"));
    EXPECT_EQ(TempTree::ReadBytes(onDisk + Utf8(u8"/ソ.txt")), "x");
    // The cut belongs after the real backslash, not after the second byte of ソ.
    EXPECT_EQ(sysutils::ExtractFilePath(inside), folder + "\\");

    const std::string out = program + "\\十.txt";
    ASSERT_TRUE(MoveFileExA(inside.c_str(), out.c_str(),
                            MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH));
    // The parentheses keep the macro from splitting its arguments at the comma inside the braces.
    // 十 comes before 能 because its UTF-8 form starts with E5 and the other with E8.
    EXPECT_EQ(TempTree::List(tree.program), (Names{Utf8(u8"十.txt"), Utf8(u8"能力表")}));
    EXPECT_TRUE(TempTree::List(onDisk).empty());
    // The folder is empty by now, so its contents cannot be the reason for the refusal.
    EXPECT_FALSE(DeleteFileA(folder.c_str())) << "a folder is no file";
}

TEST_F(JapaneseNamesTest, NameThatIsNotCp932FailsBeforeTheDisk) {
    // Written through TempTree and not through the calls under test, since the counts at the end
    // must still be zero.
    TempTree::WriteBytes(tree.program + "/ok.txt", "keep");
    const std::string ok = program + "\\ok.txt";
    const char* const badNames[] = {
        "a\x81",         // a lead byte without its second byte
        "\x81\x20.txt",  // a lead byte with a byte that cannot follow it
        "a\x80.txt",    "a\xa0.txt", "a\xfd.txt", "a\xff.txt",
        "\xff\\in.txt",  // in the folder part
    };
    for (const char* bad : badNames) {
        const std::string name = program + "\\" + bad;
        // PrintToString escapes the bytes, which would not be readable text in the trace.
        SCOPED_TRACE(testing::PrintToString(name));
        HandleGuard file(OpenFile(name, kReadWrite, CREATE_ALWAYS));
        EXPECT_FALSE(file.valid());
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EILSEQ));
        EXPECT_FALSE(CreateDirectoryA(name.c_str(), nullptr));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EILSEQ));
        EXPECT_EQ(GetFileAttributesA(name.c_str()), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EILSEQ));
        EXPECT_FALSE(DeleteFileA(name.c_str()));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EILSEQ));
        // The bad name is tried as the target and then as the source. With
        // MOVEFILE_REPLACE_EXISTING an accepted name could cost ok.txt its place or its contents,
        // which the last two checks would show.
        EXPECT_FALSE(MoveFileExA(ok.c_str(), name.c_str(), MOVEFILE_REPLACE_EXISTING));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EILSEQ));
        EXPECT_FALSE(MoveFileExA(name.c_str(), ok.c_str(), MOVEFILE_REPLACE_EXISTING));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(EILSEQ));
    }
    using win32seams::Call;
    // A zero count shows that the name was turned down while it was being converted, not by the
    // system after a call.
    for (const Call call : {Call::Open, Call::MakeFolder, Call::Stat, Call::Delete, Call::Rename})
        EXPECT_EQ(win32seams::CallCount(call), 0u) << static_cast<int>(call);
    EXPECT_EQ(TempTree::List(tree.program), Names{"ok.txt"});
    EXPECT_EQ(TempTree::ReadBytes(tree.program + "/ok.txt"), "keep");
}

}  // namespace
