// A program folder installed for everyone: an ordinary user who cannot write
// it runs the program twice. Each run is a process of its own, as that user,
// with the real main window on the offscreen platform; the session's
// runtime folder is emptied between the runs, as a logout does. What the
// user did in the first run (settings, a saved phrase, an added word) is
// there in the second, and the program folder is the same byte for byte.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/unit1.h"
#include "platform/vcl/application.h"
#include "platform/vcl/dialogs.h"
#include "platform/win32/layer.h"
#include "platform/win32/seams.h"
#include "tests/support/other_user.h"
#include "tests/support/temp_tree.h"

namespace {

namespace fs = std::filesystem;

// Every file and folder below `folder` with its bytes and mode.
std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        struct stat entryStat {};
        ::lstat(entry.path().c_str(), &entryStat);
        std::string what = std::to_string(entryStat.st_mode) + ":";
        if (entry.is_regular_file()) what += TempTree::ReadBytes(entry.path().string());
        found[fs::relative(entry.path(), folder).string()] = what;
    }
    return found;
}

// Gives the folder and everything below it to `uid`.
void GiveAway(const std::string& folder, uid_t uid, gid_t gid) {
    ASSERT_EQ(::chown(folder.c_str(), uid, gid), 0);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        ASSERT_EQ(::lchown(entry.path().c_str(), uid, gid), 0);
}

class ReadOnlyProgramFolder : public ::testing::Test {
protected:
    TempTree tree;
    std::string runtime = tree.root + "/run";
    std::string store = tree.home + "/.local/share/kessamin";
    std::map<std::string, std::string> installed;

    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as a second user";
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr) GTEST_SKIP() << "no user nobody";
        // As installed: lists in 2buttons, no settings, nothing writable.
        TempTree::MakeDir(tree.program + "/2buttons");
        TempTree::WriteBytes(tree.program + "/2buttons/data1.txt", "山\r\n川\r\n");
        TempTree::WriteBytes(tree.program + "/2buttons/data2.txt", "空\r\n海\r\n");
        TempTree::WriteBytes(tree.programFile, "program");
        for (const std::string& folder : {tree.program, tree.program + "/2buttons"})
            MakeFolderReadOnly(folder);
        OpenFolderToEveryone(tree.root);
        // The user's own home and session folder.
        TempTree::MakeDir(runtime);
        ::chmod(runtime.c_str(), 0700);
        GiveAway(tree.home, nobody->pw_uid, nobody->pw_gid);
        GiveAway(runtime, nobody->pw_uid, nobody->pw_gid);
        // The real Desktop and temporary folder of that user, not stand-ins.
        win32seams::SetDesktopFolder("");
        win32seams::SetTempFolder("");
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        installed = Snapshot(tree.program);
    }
    void TearDown() override { ::unsetenv("XDG_RUNTIME_DIR"); }

    // One run of the program as the other user: start-up, `actions`, close.
    // Returns what `actions` reported and every message box shown.
    static std::optional<std::string> RunOnce(const std::function<std::string(TForm1&)>& actions) {
        return RunAsOtherUser([&actions] {
            static char name[] = "kessamin";
            static char* argv[] = {name, nullptr};
            int argc = 1;
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            vcl::TApplication application(argc, argv);
            vcl::Application->SetTitle("けさみん！");
            std::string boxes;
            vcl::SetDialogAnswerer([&boxes](const vcl::DialogRequest& box) {
                boxes += "[" + box.text + "]";
                return box.yesNo ? vcl::IDYES : vcl::IDOK;
            });
            auto form = std::make_unique<TForm1>();
            Form1 = form.get();
            form->InitializeMainWindow();
            form->SaveAwaitedWordListFiles();  // as once it stands on screen
            form->Timer1.SetEnabled(false);
            std::string report = actions(*form);
            vcl::TCloseAction action = vcl::TCloseAction::caFree;
            form->FormClose(action);
            form.reset();
            Form1 = nullptr;
            vcl::SetDialogAnswerer({});
            return report + boxes;
        });
    }

    static void SavePhrase(TForm1& form) {
        form.stopped = true;
        form.Button5.SetEnabled(true);
        form.Edit1.SetText("山");
        form.Edit2.SetText("海");
        form.Button5Click();
    }

    void EmptyRuntimeFolder() {
        for (const auto& entry : fs::directory_iterator(runtime)) fs::remove_all(entry.path());
    }
};

TEST_F(ReadOnlyProgramFolder, SecondRunHasTheFirstRunsSettingsPhrasesAndWords) {
    const auto first = RunOnce([](TForm1& form) {
        form.SetRollNumber(4);
        form.ShortCuts.at(0) = {2, 'Q'};
        SavePhrase(form);
        form.ToggleEditMode();
        form.Edit1.SetText("犬");
        std::uint16_t key = vcl::VK_RETURN;
        form.Edit1KeyDown(key, {});
        return std::string();
    });
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(*first,
              "[山　海\r\n登録完了。][「犬」を単語データに追加しますか？][「犬」を登録しました。]");

    EmptyRuntimeFolder();
    const auto second = RunOnce([](TForm1& form) {
        std::ostringstream seen;
        seen << "roll " << form.RollNumber << ", stop " << int{form.ShortCuts.at(0).Modify} << "+"
             << form.ShortCuts.at(0).Key << ", words";
        for (const auto word : form.wordLists.at(0)) seen << " " << word;
        SavePhrase(form);
        return seen.str();
    });
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(*second, "roll 4, stop 2+81, words 山 川 犬[山　海\r\n登録完了。]");

    // One collection file, appended to by both runs; all in the store, in
    // this program folder's own places there.
    const std::string own = "/folders/" + win32layer::OwnStoreFolderName(tree.program);
    EXPECT_EQ(TempTree::ReadBytes(store + own + "/2buttons/collection.txt"),
              "山　海\r\n山　海\r\n");
    EXPECT_EQ(TempTree::ReadBytes(store + own + "/2buttons/data1.txt"), "山\r\n川\r\n犬\r\n");
    EXPECT_NE(TempTree::ReadBytes(tree.home + "/.config/kessamin" + own + "/setup.ini")
                  .find("RollNumber=4\r\n"),
              std::string::npos);
    EXPECT_EQ(Snapshot(tree.program), installed) << "the program folder is untouched";
    EXPECT_FALSE(TempTree::Exists(tree.desktop + "/kessamin"));
    EXPECT_FALSE(TempTree::Exists(tree.home + "/Desktop/kessamin"));
}

// A program folder of the user's own (unpacked into their home, say) whose
// config/ and 2buttons/ belong to someone else: the settings and the lists
// go to the per-user store, the rest of the folder is the user's.
class PartlyWritableProgramFolder : public ReadOnlyProgramFolder {
protected:
    const passwd* nobody = nullptr;

    void SetUp() override {
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as a second user";
        nobody = ::getpwnam("nobody");
        if (nobody == nullptr) GTEST_SKIP() << "no user nobody";
        MakeProgramFolder(tree.program);
        OpenFolderToEveryone(tree.root);
        GiveHomeAway();
        win32seams::SetDesktopFolder("");
        win32seams::SetTempFolder("");
    }
    void TearDown() override {}

    void MakeProgramFolder(const std::string& folder) const {
        if (!TempTree::Exists(folder)) TempTree::MakeDir(folder);
        TempTree::MakeDir(folder + "/2buttons");
        TempTree::MakeDir(folder + "/config");
        TempTree::WriteBytes(folder + "/2buttons/data1.txt", "a b\n\nc\r\n");
        TempTree::WriteBytes(folder + "/2buttons/data2.txt", "x\n y\n");
        TempTree::WriteBytes(folder + "/kessamin", "program");
        ASSERT_EQ(::chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
        for (const std::string& own : {folder + "/2buttons", folder + "/config"})
            MakeFolderReadOnly(own);
    }
    // Hands the home, with what the test planted in it, to the user.
    void GiveHomeAway() const { GiveAway(tree.home, nobody->pw_uid, nobody->pw_gid); }

    // Every temporary copy below `folder`.
    static std::vector<std::string> TemporaryCopies(const std::string& folder) {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const std::string name = entry.path().filename().string();
            if (name.find(".~") != std::string::npos) found.push_back(name);
        }
        return found;
    }
};

// Copies of a rewrite killed midway lie in the store, where the files are
// written: the next start and close remove them there.
TEST_F(PartlyWritableProgramFolder, CopiesAKilledRunLeftInTheStoreGoAtTheNextRun) {
    // Where the user's first run put the files (the store noted as this
    // folder's), and the copies a killed second run left beside them.
    const auto planted = RunOnce([](TForm1&) { return std::string(); });
    ASSERT_TRUE(planted.has_value());
    std::string dataFolder;
    std::string settingsFolder;
    for (const auto& entry : fs::recursive_directory_iterator(tree.home)) {
        if (entry.path().filename() == "data1.txt") dataFolder = entry.path().parent_path();
        if (entry.path().filename() == "setup.ini") settingsFolder = entry.path().parent_path();
    }
    ASSERT_FALSE(dataFolder.empty());
    ASSERT_FALSE(settingsFolder.empty());
    const std::vector<std::string> leftovers = {
        dataFolder + "/data1.txt.~0123456789abcdef.tmp",
        dataFolder + "/data2.txt.~fedcba9876543210.tmp",
        settingsFolder + "/setup.ini.~00112233445566aa.tmp"};
    for (const std::string& leftover : leftovers) TempTree::WriteBytes(leftover, "half");
    TempTree::WriteBytes(dataFolder + "/data1.txt", "a b\n");
    GiveHomeAway();

    const auto next = RunOnce([](TForm1& form) {
        form.SetRollNumber(3);
        return std::string();
    });
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(TemporaryCopies(tree.home), std::vector<std::string>{});
    EXPECT_EQ(TempTree::ReadBytes(dataFolder + "/data1.txt"), "ab\r\n");
    EXPECT_NE(TempTree::ReadBytes(settingsFolder + "/setup.ini").find("\r\nRollNumber=3\r\n"),
              std::string::npos);
}

// Two unpacked copies of the program (prog/, prog2/) whose config/ the user
// cannot write: each keeps its own settings in the store, so each comes
// back where it was closed.
TEST_F(PartlyWritableProgramFolder, TwoProgramFoldersKeepTheirOwnSettings) {
    const std::string second = tree.root + "/prog2";
    MakeProgramFolder(second);
    const auto closeAt = [this](const std::string& folder, int left) {
        win32seams::SetProgramFile(folder + "/kessamin");
        return RunOnce([left](TForm1& form) {
            const std::string found = std::to_string(form.Left());
            form.SetLeft(left);
            return found;
        });
    };
    ASSERT_EQ(closeAt(tree.program, 111), std::optional<std::string>("0"));
    ASSERT_EQ(closeAt(second, 222), std::optional<std::string>("0"));
    EXPECT_EQ(closeAt(tree.program, 0), std::optional<std::string>("111"));
    EXPECT_EQ(closeAt(second, 0), std::optional<std::string>("222"));
}

}  // namespace
