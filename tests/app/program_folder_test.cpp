// The program folder whatever its name: longer than the 260 bytes of the
// other platform, or holding characters CP932 cannot spell. The user's lists,
// settings and collection stay in it; nothing lands in the folder the
// program was started from. And a program folder that cannot be told is
// never taken to be the current directory.
#include <string>
#include <vector>

#include "platform/win32/seams.h"
#include "settings/settings_place.h"
#include "tests/support/main_window_fixture.h"

namespace {

const char* const kSaved = "登録完了。";

struct FolderCase {
    const char* name;
    std::string (*below)();  // the program folder below the test tree
};

std::string LongName() {
    // Six 75-byte folders: 456 bytes below the tree.
    std::string folder;
    for (char c = 'a'; c < 'g'; ++c) folder += "/" + std::string(75, c);
    return folder;
}
std::string AccentName() { return "/pr\xC3\xA9/kessamin"; }              // pré, in UTF-8
std::string JapaneseAndAccent() { return "/\xE8\xA1\xA8-jos\xC3\xA9"; }  // 表-josé

void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }

class ProgramFolderName : public MainWindowTest, public ::testing::WithParamInterface<FolderCase> {
protected:
    std::string folder;  // on disk

    void SetUp() override {
        folder = tree.root + GetParam().below();
        std::string made = tree.root;
        for (std::size_t at = tree.root.size() + 1; at <= folder.size(); ++at) {
            if (at == folder.size() || folder[at] == '/') {
                made = folder.substr(0, at);
                TempTree::MakeDir(made);
            }
        }
        win32seams::SetProgramFile(folder + "/kessamin");
        TempTree::MakeDir(folder + "/2buttons");
        TempTree::MakeDir(folder + "/config");
        TempTree::WriteBytes(folder + "/2buttons/data1.txt", "山\r\n川\r\n");
        TempTree::WriteBytes(folder + "/2buttons/data2.txt", "空\r\n海\r\n");
        TempTree::WriteBytes(folder + "/config/setup.ini", "RollNumber=1\r\n");
    }
};

TEST_P(ProgramFolderName, ListsSettingsAndCollectionStayInTheFolder) {
    TForm1& f = StartForm();
    EXPECT_EQ(f.wordLists[0], (WordList{"山", "川"})) << "the user's list, not the built-in";
    EXPECT_EQ(f.wordLists[1], (WordList{"空", "海"}));
    EXPECT_EQ(f.RollNumber, 1u);

    f.Timer1.SetEnabled(false);
    f.stopped = true;
    f.Button5.SetEnabled(true);
    f.Edit1.SetText("川");
    f.Edit2.SetText("空");
    dialogs.Expect("けさみん！", "川　空\r\n" + std::string(kSaved), vcl::IDOK);
    f.Button5Click();
    vcl::TCloseAction action = vcl::TCloseAction::caFree;
    f.FormClose(action);

    EXPECT_EQ(TempTree::ReadBytes(folder + "/2buttons/collection.txt"), "川　空\r\n");
    EXPECT_EQ(TempTree::ReadBytes(folder + "/2buttons/data1.txt"), "山\r\n川\r\n");
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(folder + "/config/setup.ini")).at(3), "RollNumber=1");
    EXPECT_TRUE(TempTree::List(startDirectory()).empty());
    EXPECT_FALSE(TempTree::Exists(tree.desktop + "/kessamin"));
    EXPECT_FALSE(TempTree::Exists(tree.temp + "/kessamin"));
}

INSTANTIATE_TEST_SUITE_P(Folders, ProgramFolderName,
                         ::testing::Values(FolderCase{"LongerThan400Bytes", LongName},
                                           FolderCase{"Accented", AccentName},
                                           FolderCase{"JapaneseAndAccented", JapaneseAndAccent}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// A program file whose folder cannot be told (a name that is not from the
// root stands for it): settings go to the temporary folder, the lists are the
// built-in ones, and nothing is read from or made in the current directory.
TEST_F(MainWindowTest, UnknownProgramFolderIsNeverTheCurrentDirectory) {
    win32seams::SetProgramFile("kessamin");
    TempTree::MakeDir(startDirectory() + "/2buttons");
    TempTree::WriteBytes(startDirectory() + "/2buttons/data1.txt", "cwd\r\n");
    EXPECT_EQ(SettingsFilePath(), "");
    TForm1& f = StartForm();
    EXPECT_NE(f.wordLists[0], WordList{"cwd"});
    vcl::TCloseAction action = vcl::TCloseAction::caFree;
    f.FormClose(action);
    EXPECT_EQ(TempTree::List(startDirectory()), std::vector<std::string>{"2buttons"});
    EXPECT_EQ(TempTree::List(startDirectory() + "/2buttons"),
              std::vector<std::string>{"data1.txt"});
    EXPECT_EQ(TempTree::ReadBytes(startDirectory() + "/2buttons/data1.txt"), "cwd\r\n");
    EXPECT_TRUE(TempTree::Exists(FallbackSettingsFile()));

    // Nor is an unknown temporary folder: then there is no place at all.
    win32seams::SetTempFolder("temp");
    EXPECT_EQ(FallbackSettingsFilePath(), "");
    EXPECT_EQ(TempTree::List(startDirectory()), std::vector<std::string>{"2buttons"});
}

}  // namespace
