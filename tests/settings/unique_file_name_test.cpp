// MakeUniqueFileName: the first free numbered name, each candidate path shown
// in a plain message box as it is tried.
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/win32/seams.h"
#include "settings/path_helpers.h"
#include "settings/system_folders.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/temp_tree.h"
#include "tests/support/win32_helpers.h"

namespace {

const char* const kTitle = "けさみん！";

class UniqueFileNameTest : public ::testing::Test {
protected:
    // ExpectCandidate expects this same title as every box's caption, so it has to be set before a
    // test body runs.
    void SetUp() override { vcl::Application->SetTitle(kTitle); }
    // The folder in the backslash form the program uses, with its separator.
    std::string Folder() const { return TempTree::Bs(tree.desktop) + "\\"; }
    // Queues one expected box, answered with OK. Call it once per candidate, in number order,
    // before MakeUniqueFileName runs.
    void ExpectCandidate(const std::string& name) {
        vcl::DialogRequest box;
        box.caption = kTitle;
        // Shown as the system writes paths, not in the program's own form.
        box.systemText = {tree.desktop + "/" + name};
        box.yesNo = false;
        dialogs.Expect(box, vcl::IDOK);
    }

    // Declared before the dialogs, so it is destroyed after them.
    TempTree tree;
    ScriptedDialogs dialogs;
};

TEST_F(UniqueFileNameTest, ShowsEachCandidateAndReturnsTheFirstFreeName) {
    // Numbers 0 and 1 are taken, so the search goes on to 2. The free name gets a box too, which
    // makes three boxes for two existing files.
    TempTree::WriteBytes(tree.desktop + "/collection0.txt", "");
    TempTree::WriteBytes(tree.desktop + "/collection1.txt", "");
    ExpectCandidate("collection0.txt");
    ExpectCandidate("collection1.txt");
    ExpectCandidate("collection2.txt");
    // The folder is given without its trailing backslash here, while other tests pass Folder()
    // with one; the expected paths have a single separator either way. The result is the bare
    // name, without the folder.
    EXPECT_EQ(MakeUniqueFileName(TempTree::Bs(tree.desktop), "collection", "txt"),
              "collection2.txt");
    EXPECT_EQ(dialogs.Shown().size(), 3u);
    // Nothing is made: the name is only chosen.
    EXPECT_FALSE(TempTree::Exists(tree.desktop + "/collection2.txt"));
}

// A folder CP932 cannot name reaches the program under a short alias
// (jos~1); the boxes name it as the user does.
TEST_F(UniqueFileNameTest, ShowsTheUsersOwnNameOfAFolderCp932CannotHold) {
    const std::string home = tree.root + Utf8(u8"/jos\u00e9");
    const std::string desktop = home + "/Desktop";
    TempTree::MakeDir(home);
    TempTree::MakeDir(desktop);
    TempTree::WriteBytes(desktop + "/collection0.txt", "");
    win32seams::SetDesktopFolder(desktop);
    const std::string folder = GetDesktopFolder();
    // Stops the test if no alias was handed out, since the check for "~1" in the boxes would then
    // prove nothing.
    ASSERT_NE(folder.find("\\jos~1\\"), std::string::npos) << folder;

    dialogs.Expect(kTitle, "", vcl::SystemText{desktop + "/collection0.txt"}, vcl::IDOK);
    dialogs.Expect(kTitle, "", vcl::SystemText{desktop + "/collection1.txt"}, vcl::IDOK);
    EXPECT_EQ(MakeUniqueFileName(folder, "collection", "txt"), "collection1.txt");
    for (const vcl::DialogRequest& box : dialogs.Shown()) {
        EXPECT_EQ(box.systemText.utf8.find("~1"), std::string::npos) << box.systemText.utf8;
    }
}

// Only a file takes a number: with a directory called collection0.txt in place, 0 is still
// returned.
TEST_F(UniqueFileNameTest, AFolderOfTheCandidateNameDoesNotCountAsAFile) {
    TempTree::MakeDir(tree.desktop + "/collection0.txt");
    ExpectCandidate("collection0.txt");
    EXPECT_EQ(MakeUniqueFileName(Folder(), "collection", "txt"), "collection0.txt");
}

TEST_F(UniqueFileNameTest, OnlyTheLeadingRunOfNameCharactersOfTheExtensionSurvives) {
    struct Case {
        std::string extension;
        std::string name;
    };
    // "t x" is cut at the space to "t", while the underscore and digit of "my_ext2" stay. ".txt"
    // fails at its first character, leaving the bare dot of "c0."; an empty extension adds no dot
    // at all. A run of 300 is cut to 255.
    const Case cases[] = {
        {"txt", "c0.txt"}, {"t x", "c0.t"}, {"my_ext2", "c0.my_ext2"},
        {".txt", "c0."},   {"", "c0"},      {std::string(300, 'e'), "c0." + std::string(255, 'e')},
    };
    // No file is created by a call, so each case starts again at number 0.
    for (const Case& c : cases) {
        ExpectCandidate(c.name);
        EXPECT_EQ(MakeUniqueFileName(Folder(), "c", c.extension), c.name) << c.extension;
    }
}

TEST_F(UniqueFileNameTest, EmptyFolderOrBaseNameGivesNothingAndShowsNothing) {
    EXPECT_EQ(MakeUniqueFileName("", "collection", "txt"), "");
    EXPECT_EQ(MakeUniqueFileName(Folder(), "", "txt"), "");
    EXPECT_TRUE(dialogs.Shown().empty());
}

// Does without the fixture because it installs its own answerer. The exception must not leave
// MakeUniqueFileName but turn into an empty name.
TEST(UniqueFileNameFailureTest, ABoxThatCannotBeShownGivesAnEmptyName) {
    TempTree tree;
    vcl::SetDialogAnswerer(
        [](const vcl::DialogRequest&) -> int { throw std::runtime_error("no display"); });
    EXPECT_EQ(MakeUniqueFileName(TempTree::Bs(tree.desktop), "collection", "txt"), "");
    // The answerer outlives this test unless it is cleared, and later boxes would throw as well.
    vcl::SetDialogAnswerer(nullptr);
}

}  // namespace
