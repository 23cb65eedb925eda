// setup.ini at start-up and close: read defaults, range checks, the file and
// folder rules, the 32 lines of a save and the fall-back place.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <utility>
#include <vector>

#include "graywick/error_code.h"
#include "platform/win32/seams.h"
#include "settings/settings_file.h"
#include "tests/support/main_window_fixture.h"

namespace {

const std::vector<std::string> kDefaultLinesAfterTheWindowPosition = {
    "PlayButton=2",
    "RollNumber=2",
    "ButtonType=2",
    "DataFolder3Words=3buttons",
    "DataFolder2Words=2buttons",
    "DataFile3Words1=data1.txt",
    "DataFile3Words2=data2.txt",
    "DataFile3Words3=data3.txt",
    "DataFile2Words1=data1.txt",
    "DataFile2Words2=data2.txt",
    "CollectFile3Words=collection.txt",
    "CollectFile2Words=collection.txt",
    "ShortCutStopModify=0",
    "ShortCutStopKey=83",
    "ShortCutConfigModify=0",
    "ShortCutConfigKey=67",
    "ShortCutSaveModify=0",
    "ShortCutSaveKey=87",
    "ShortCutLock1Modify=0",
    "ShortCutLock1Key=49",
    "ShortCutLock2Modify=0",
    "ShortCutLock2Key=50",
    "ShortCutLock3Modify=0",
    "ShortCutLock3Key=51",
    "ShortCutEditModify=2",
    "ShortCutEditKey=69",
    "ShortCutExitModify=0",
    "ShortCutExitKey=27",
    "ShortCutMinimizeModify=0",
    "ShortCutMinimizeKey=77",
};

class SettingsFile : public MainWindowTest {
protected:
    std::string SettingsPath() const { return InProgram("config/setup.ini"); }

    void WriteSettings(const std::string& text) {
        if (!TempTree::Exists(InProgram("config"))) TempTree::MakeDir(InProgram("config"));
        TempTree::WriteBytes(SettingsPath(), text);
    }

    // Starts a window that stands at 100, 50 before the settings are read.
    TForm1& StartAt100x50() {
        TForm1& f = MakeForm();
        f.SetLeft(100);
        f.SetTop(50);
        f.InitializeMainWindow();
        f.SaveAwaitedWordListFiles();  // as once it stands on screen
        return f;
    }

    void Close(TForm1& f) {
        vcl::TCloseAction action = vcl::TCloseAction::caFree;
        f.FormClose(action);
    }
};

TEST_F(SettingsFile, NoFileGivesTheDefaultsAndKeepsTheDesignedSpeed) {
    TForm1& f = StartAt100x50();
    EXPECT_EQ(f.SlotCount, 2u);
    EXPECT_EQ(f.RollNumber, 2u);
    EXPECT_EQ(f.Timer1.Interval(), 10u);
    EXPECT_EQ(f.Left(), 100);
    EXPECT_EQ(f.Top(), 50);
    EXPECT_EQ(f.DataFolders, (std::vector<std::string>{"3buttons", "2buttons"}));
    EXPECT_EQ(f.ShortCuts[Edit], (ShortCutRecord{2, 69}));
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(SettingsFile, EmptyFileTakesEveryReadDefault) {
    WriteSettings("");
    TForm1& f = StartAt100x50();
    EXPECT_EQ(f.Left(), 0);
    EXPECT_EQ(f.Top(), 0);
    EXPECT_EQ(f.Timer1.Interval(), 50u);
    EXPECT_TRUE(TempTree::Exists(InProgram("2buttons")));
    EXPECT_FALSE(TempTree::Exists(InProgram("3buttons")));
    // The word folder is made below the program folder, never in the
    // directory the program was started from.
    EXPECT_EQ(TempTree::List(startDirectory()), std::vector<std::string>{});
    EXPECT_EQ(f.DataFiles[1], (std::vector<std::string>{"data1.txt", "data2.txt"}));
    EXPECT_EQ(f.CollectFiles, (std::vector<std::string>{"collection.txt", "collection.txt"}));
    EXPECT_EQ(f.ShortCuts[Stop], (ShortCutRecord{0, 83}));
    EXPECT_EQ(f.ShortCuts[Minimize], (ShortCutRecord{0, 77}));
}

struct KeyCase {
    const char* text;
    std::vector<std::pair<std::string, std::string>> files;  // made first, below the program folder
    std::function<void(TForm1&)> check;
};

TEST_F(SettingsFile, KeyValuesAreParsedAndChecked) {
    const KeyCase cases[] = {
        {"WindowLeft=010\r\n", {}, [](TForm1& f) { EXPECT_EQ(f.Left(), 8); }},
        {"WindowLeft=0x20\r\n", {}, [](TForm1& f) { EXPECT_EQ(f.Left(), 32); }},
        {"WindowLeft=-30\r\nWindowTop=-1\r\n",
         {},
         [](TForm1& f) {
             EXPECT_EQ(f.Left(), 0);
             EXPECT_EQ(f.Top(), 0);
         }},
        {"WindowTop=25\r\nWindowLeft=40\r\n",
         {},
         [](TForm1& f) {
             EXPECT_EQ(f.Left(), 40);
             EXPECT_EQ(f.Top(), 25);
         }},
        {"PlayButton=4\r\n", {}, [](TForm1& f) { EXPECT_EQ(f.SlotCount, 2u); }},
        {"PlayButton=-1\r\n", {}, [](TForm1& f) { EXPECT_EQ(f.SlotCount, 2u); }},
        {"PlayButton=3\r\n",
         {},
         [](TForm1& f) {
             EXPECT_EQ(f.SlotCount, 3u);
             EXPECT_TRUE(f.Edit3.Visible());
             EXPECT_EQ(f.Button1.Top(), 100);
             EXPECT_EQ(f.wordLists[2].size(), 6u);
         }},
        {"RollNumber=6\r\n",
         {},
         [](TForm1& f) {
             EXPECT_EQ(f.RollNumber, 2u);
             EXPECT_EQ(f.Timer1.Interval(), 50u);
         }},
        {"RollNumber=5\r\n",
         {},
         [](TForm1& f) {
             EXPECT_EQ(f.RollNumber, 5u);
             EXPECT_EQ(f.Timer1.Interval(), 3000u);
         }},
        {"ShortCutSaveModify=258\r\nShortCutSaveKey=\r\n",
         {},
         [](TForm1& f) {
             EXPECT_EQ(f.ShortCuts[Save], (ShortCutRecord{2, 0}));
         }},
        {"ShortCutStopKey=0x10053\r\nShortCutExitKey=-1\r\n",
         {},
         [](TForm1& f) {
             EXPECT_EQ(f.ShortCuts[Stop].Key, 83);
             EXPECT_EQ(f.ShortCuts[Exit].Key, 0xFFFF);
         }},
        {"DataFolder2Words=\r\n", {}, [](TForm1& f) { EXPECT_EQ(f.DataFolders[1], "2buttons"); }},
        {"DataFolder2Words=mine\r\nDataFile2Words1=first.txt\r\n",
         {{"mine/first.txt", "one\r\ntwo\r\n"}},
         [](TForm1& f) {
             EXPECT_EQ(f.DataFolders[1], "mine");
             EXPECT_EQ(f.DataFiles[1][0], "first.txt");
             EXPECT_EQ(f.wordLists[0], (WordList{"one", "two"}));
         }},
        {"DataFile2Words1=missing.txt\r\n",
         {},
         [](TForm1& f) { EXPECT_EQ(f.DataFiles[1][0], "data1.txt"); }},
        {"CollectFile3Words=mine.txt\r\nCollectFile2Words=\r\n",
         {},
         [](TForm1& f) {
             EXPECT_EQ(f.CollectFiles,
                       (std::vector<std::string>{"collection.txt", "collection.txt"}));
         }},
        {"CollectFile3Words=mine.txt\r\n",
         {{"3buttons/mine.txt", ""}},
         [](TForm1& f) { EXPECT_EQ(f.CollectFiles[0], "mine.txt"); }},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "case " << index++ << ": " << c.text);
        // A fresh program folder for every case.
        std::vector<std::string> made;
        for (const auto& [path, bytes] : c.files) {
            const std::string folder = InProgram(path.substr(0, path.find('/')));
            if (!TempTree::Exists(folder)) TempTree::MakeDir(folder);
            TempTree::WriteBytes(InProgram(path), bytes);
        }
        WriteSettings(c.text);
        c.check(StartAt100x50());
        form.reset();
        for (const auto& name : TempTree::List(tree.program)) {
            std::filesystem::remove_all(InProgram(name));
        }
    }
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(SettingsFile, CloseWritesThirtyTwoLinesInOrder) {
    TForm1& f = StartAt100x50();
    Close(f);
    std::vector<std::string> expected = {"WindowTop=50", "WindowLeft=100"};
    expected.insert(expected.end(), kDefaultLinesAfterTheWindowPosition.begin(),
                    kDefaultLinesAfterTheWindowPosition.end());
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(SettingsPath())), expected);
}

TEST_F(SettingsFile, CloseDropsUnknownLinesAndTheStoredButtonType) {
    WriteSettings("Foo=bar\r\n[Section]\r\nButtonType=7\r\nPlayButton=3\r\nRollNumber=4\r\n");
    TForm1& f = StartAt100x50();
    Close(f);
    const std::string saved = TempTree::ReadBytes(SettingsPath());
    const auto lines = CrLfLines(saved);
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(saved.find("Foo"), std::string::npos);
    EXPECT_EQ(saved.find("Section"), std::string::npos);
    EXPECT_EQ(lines[2], "PlayButton=3");
    EXPECT_EQ(lines[3], "RollNumber=4");
    EXPECT_EQ(lines[4], "ButtonType=2");
}

TEST_F(SettingsFile, SavedSettingsLoadBackUnchanged) {
    WriteSettings(
        "WindowLeft=12\r\nWindowTop=34\r\nRollNumber=0\r\nShortCutLock2Modify=3\r\n"
        "ShortCutLock2Key=113\r\nDataFolder3Words=three\r\n");
    TForm1& first = StartAt100x50();
    const SettingsModel model = first;
    Close(first);
    form.reset();
    TForm1& second = StartAt100x50();
    EXPECT_EQ(second.Left(), 12);
    EXPECT_EQ(second.Top(), 34);
    EXPECT_EQ(second.RollNumber, model.RollNumber);
    EXPECT_EQ(second.DataFolders, model.DataFolders);
    EXPECT_EQ(second.DataFiles, model.DataFiles);
    EXPECT_EQ(second.CollectFiles, model.CollectFiles);
    EXPECT_EQ(second.ShortCuts, model.ShortCuts);
    EXPECT_EQ(second.ShortCuts[Lock2], (ShortCutRecord{3, 113}));
}

TEST_F(SettingsFile, AFailedSaveKeepsTheOldFileWhole) {
    // Each step of the save fails in turn: the file holds the old settings
    // byte for byte, whatever failed.
    const std::string old = "RollNumber=1\r\nPlayButton=2\r\n";
    for (const auto& [call, err] :
         std::vector<std::pair<win32seams::Call, int>>{{win32seams::Call::Write, ENOSPC},
                                                       {win32seams::Call::Flush, EIO},
                                                       {win32seams::Call::Rename, EACCES}}) {
        WriteSettings(old);
        TForm1& f = StartAt100x50();
        f.SetRollNumber(4);
        win32seams::FailCall(call, err);  // once: the fallback's save goes through
        Close(f);
        form.reset();
        EXPECT_EQ(TempTree::ReadBytes(SettingsPath()), old);
        EXPECT_EQ(TempTree::List(InProgram("config")), std::vector<std::string>{"setup.ini"});
        std::filesystem::remove_all(tree.temp + "/kessamin");
    }
}

TEST_F(SettingsFile, SettingsTheFallbackKeptAreReadAtTheNextStart) {
    WriteSettings("RollNumber=1\r\n");
    TForm1& first = StartAt100x50();
    first.SetRollNumber(4);
    // The new settings file cannot take its place in the settings folder.
    win32seams::FailCall(win32seams::Call::Rename, EACCES);
    Close(first);
    form.reset();
    EXPECT_EQ(TempTree::ReadBytes(SettingsPath()), "RollNumber=1\r\n");
    const std::string fallback = FallbackSettingsFile();
    ASSERT_TRUE(TempTree::Exists(fallback));
    const auto lines = CrLfLines(TempTree::ReadBytes(fallback));
    ASSERT_EQ(lines.size(), 32u);
    EXPECT_EQ(lines[3], "RollNumber=4");
    EXPECT_TRUE(dialogs.Shown().empty());

    // The next start reads what the fallback kept; its close, at the normal
    // place again, retires the fallback file.
    TForm1& second = StartAt100x50();
    EXPECT_EQ(second.RollNumber, 4u);
    second.SetRollNumber(5);
    Close(second);
    form.reset();
    EXPECT_FALSE(TempTree::Exists(fallback));
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(SettingsPath()))[3], "RollNumber=5");
    TForm1& third = StartAt100x50();
    EXPECT_EQ(third.RollNumber, 5u);
}

TEST_F(SettingsFile, AReadOnlySettingsFileIsLeftAloneAndTheSettingsGoToTheFallback) {
    WriteSettings("RollNumber=1\r\n");
    ASSERT_EQ(::chmod(SettingsPath().c_str(), 0444), 0);
    TForm1& first = StartAt100x50();
    first.SetRollNumber(3);
    Close(first);
    form.reset();
    EXPECT_EQ(TempTree::ReadBytes(SettingsPath()), "RollNumber=1\r\n");
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(FallbackSettingsFile()))[3], "RollNumber=3");
    TForm1& second = StartAt100x50();
    EXPECT_EQ(second.RollNumber, 3u);
}

TEST_F(SettingsFile, CloseEndsQuietlyWhenNoPlaceCanBeWritten) {
    TForm1& f = StartAt100x50();
    win32seams::FailCall(win32seams::Call::Open, ENOSPC, 0, 0);
    Close(f);
    EXPECT_FALSE(TempTree::Exists(SettingsPath()));
    EXPECT_FALSE(TempTree::Exists(FallbackSettingsFile()));
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST(SettingsFileAlone, DefaultsWithoutAWindow) {
    SettingsModel model;
    ApplyDefaultSettings(model);
    EXPECT_EQ(model.SlotCount, 2u);
    EXPECT_EQ(model.DataFiles,
              (std::vector<std::vector<std::string>>{{"data1.txt", "data2.txt", "data3.txt"},
                                                     {"data1.txt", "data2.txt"}}));
    EXPECT_EQ(model.ShortCuts[Exit], (ShortCutRecord{0, 27}));
}

}  // namespace

namespace {

// Settings kept at the fallback place belong to one program folder: two
// copies of the program in two folders, one home.
class FallbackOwner : public SettingsFile {
protected:
    std::string otherProgram;

    void SetUp() override {
        otherProgram = tree.root + "/other";
        TempTree::MakeDir(otherProgram);
        TempTree::MakeDir(otherProgram + "/config");
    }
    void UseProgramFolder(const std::string& folder) {
        win32seams::SetProgramFile(folder + "/kessamin");
    }
};

TEST_F(FallbackOwner, AnotherProgramFoldersFallbackIsNeverReadNorRemoved) {
    // Copy A cannot write its settings folder: its close falls back.
    WriteSettings("RollNumber=1\r\n");
    TForm1& a = StartAt100x50();
    a.SetRollNumber(4);
    win32seams::FailCall(win32seams::Call::Rename, EACCES);
    Close(a);
    form.reset();
    const std::string fallbackOfA = FallbackSettingsFile();
    ASSERT_TRUE(TempTree::Exists(fallbackOfA));
    const std::string keptForA = TempTree::ReadBytes(fallbackOfA);

    // Copy B, in another folder of the same home, has settings of its own.
    UseProgramFolder(otherProgram);
    TempTree::WriteBytes(otherProgram + "/config/setup.ini",
                         "WindowLeft=400\r\nWindowTop=300\r\nRollNumber=0\r\n");
    EXPECT_NE(FallbackSettingsFile(), fallbackOfA);
    TForm1& b = MakeForm();
    b.InitializeMainWindow();
    EXPECT_EQ(b.RollNumber, 0u);
    EXPECT_EQ(b.Left(), 400);
    EXPECT_EQ(b.Top(), 300);
    Close(b);
    form.reset();
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(otherProgram + "/config/setup.ini"))[3],
              "RollNumber=0");
    EXPECT_EQ(TempTree::ReadBytes(fallbackOfA), keptForA);

    // A still finds what its close kept.
    UseProgramFolder(tree.program);
    TForm1& again = StartAt100x50();
    EXPECT_EQ(again.RollNumber, 4u);
}

// A fallback file of an earlier version (one name for every program
// folder) cannot tell whose it is: it is never read, never removed.
TEST_F(FallbackOwner, TheSharedFallbackFileOfEarlierVersionsIsLeftAlone) {
    const std::string shared = tree.temp + "/kessamin/config/setup.ini";
    std::filesystem::create_directories(tree.temp + "/kessamin/config");
    TempTree::WriteBytes(shared, "RollNumber=5\r\n");
    WriteSettings("RollNumber=1\r\n");
    TForm1& f = StartAt100x50();
    EXPECT_EQ(f.RollNumber, 1u);
    Close(f);
    EXPECT_EQ(TempTree::ReadBytes(shared), "RollNumber=5\r\n");
}

// The fallback stands in for the settings file only while it is the newer
// of the two: a settings file edited by hand since then is read.
TEST_F(FallbackOwner, ASettingsFileWrittenAfterTheFallbackIsRead) {
    WriteSettings("RollNumber=1\r\n");
    TForm1& first = StartAt100x50();
    first.SetRollNumber(4);
    win32seams::FailCall(win32seams::Call::Rename, EACCES);
    Close(first);
    form.reset();
    ASSERT_TRUE(TempTree::Exists(FallbackSettingsFile()));

    WriteSettings("RollNumber=3\r\n");
    const auto fallbackTime = std::filesystem::last_write_time(FallbackSettingsFile());
    std::filesystem::last_write_time(SettingsPath(), fallbackTime + std::chrono::seconds(1));
    TForm1& second = StartAt100x50();
    EXPECT_EQ(second.RollNumber, 3u);
    Close(second);
    form.reset();
    EXPECT_FALSE(TempTree::Exists(FallbackSettingsFile()));
    EXPECT_EQ(CrLfLines(TempTree::ReadBytes(SettingsPath()))[3], "RollNumber=3");
}

// A settings file that is there but cannot be read at start is never
// replaced at close by what was not read from it: the user is told, the
// defaults are used, and the close keeps the settings at the fallback
// place, marked as standing in for the file only while it cannot be read.
struct UnreadCase {
    const char* name;
    std::function<void(const std::string& settingsFile)> obstruct;
    std::function<void()> clear;        // before the next start
    std::uint32_t nextStartRollNumber;  // the file's (5) again, or the fallback's (4)
};

void PrintTo(const UnreadCase& c, std::ostream* out) { *out << c.name; }

int heldSettings = -1;

const UnreadCase kUnreadCases[] = {
    // Held by another program for longer than the start waits.
    {"Held",
     [](const std::string& file) {
         heldSettings = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
         ASSERT_GE(heldSettings, 0);
         ASSERT_EQ(::flock(heldSettings, LOCK_EX | LOCK_NB), 0);
     },
     [] { ::close(heldSettings); }, 5},
    {"ReadError", [](const std::string&) { win32seams::FailCall(win32seams::Call::Read, EIO); },
     [] {}, 5},
    // Larger than any settings file can be (sparse: 3 GB of nothing after
    // the line): not read at all, and still not at the next start.
    {"FarTooLarge",
     [](const std::string& file) { std::filesystem::resize_file(file, 3'000'000'000ull); }, [] {},
     4},
};

class UnreadSettings : public SettingsFile, public ::testing::WithParamInterface<UnreadCase> {};

TEST_P(UnreadSettings, TheFileStaysAsItIsAndTheSettingsGoToTheFallback) {
    const UnreadCase& c = GetParam();
    const std::string told =
        "設定ファイル setup.ini を読み込めませんでした。\r\n"
        "このファイルは書き換えず、終了時の設定は一時フォルダーに保存します。";
    WriteSettings("RollNumber=5\r\n");
    c.obstruct(SettingsPath());
    const auto size = std::filesystem::file_size(SettingsPath());
    const auto time = std::filesystem::last_write_time(SettingsPath());

    dialogs.Expect("けさみん！", told, vcl::IDOK);
    TForm1& first = StartAt100x50();
    dialogs.VerifyAllShown();
    EXPECT_EQ(first.RollNumber, 2u);
    first.SetRollNumber(4);
    Close(first);
    form.reset();
    EXPECT_EQ(std::filesystem::file_size(SettingsPath()), size);
    EXPECT_EQ(std::filesystem::last_write_time(SettingsPath()), time);
    const std::string kept = TempTree::ReadBytes(FallbackSettingsFile());
    EXPECT_NE(kept.find("\r\nRollNumber=4\r\n"), std::string::npos) << kept;
    EXPECT_NE(kept.find("\r\nKeptBesideUnreadFile=1\r\n"), std::string::npos) << kept;

    c.clear();
    if (c.nextStartRollNumber == 4) dialogs.Expect("けさみん！", told, vcl::IDOK);
    TForm1& second = StartAt100x50();
    EXPECT_EQ(second.RollNumber, c.nextStartRollNumber);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadSettings, ::testing::ValuesIn(kUnreadCases),
                         [](const ::testing::TestParamInfo<UnreadCase>& testParam) {
                             return std::string(testParam.param.name);
                         });

// A settings file held only for a moment (another copy saving it) is waited
// for and read.
TEST_F(SettingsFile, ASettingsFileHeldForAMomentIsWaitedFor) {
    WriteSettings("RollNumber=5\r\n");
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        const int fd = ::open(SettingsPath().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0) ::_exit(1);
        (void)!::write(ready[1], "x", 1);
        ::usleep(300'000);
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    TForm1& f = StartAt100x50();
    EXPECT_EQ(f.RollNumber, 5u);
    EXPECT_TRUE(dialogs.Shown().empty());
    int status = 0;
    ::waitpid(holder, &status, 0);
    ::close(ready[0]);
    ::close(ready[1]);
}

}  // namespace

namespace {

// A home without a cache folder, as on a fresh account: the temporary
// folder is ~/.cache, not there yet, and the fallback place of the settings
// below it is made, cache folder and all, by the first close that needs it.
struct NoCacheCase {
    const char* name;
    std::function<void(const std::string& settingsFile)> obstruct;
    bool toldAtStart;  // the settings file could not be read at start
};

void PrintTo(const NoCacheCase& c, std::ostream* out) { *out << c.name; }

const NoCacheCase kNoCacheCases[] = {
    {"ReadOnlySettingsFile",
     [](const std::string& file) { ASSERT_EQ(::chmod(file.c_str(), 0444), 0); }, false},
    {"SecondHardLink",
     [](const std::string& file) { ASSERT_EQ(::link(file.c_str(), (file + ".link").c_str()), 0); },
     false},
    {"OverOneMegabyte",
     [](const std::string& file) { std::filesystem::resize_file(file, kLargestSettingsFile + 1); },
     true},
};

class SettingsWithoutACacheFolder : public SettingsFile,
                                    public ::testing::WithParamInterface<NoCacheCase> {
protected:
    std::string cache = tree.home + "/.cache";

    void SetUp() override { win32seams::SetTempFolder(""); }
};

TEST_P(SettingsWithoutACacheFolder, TheCloseMakesTheFallbackPlaceAndTheNextStartReadsIt) {
    const NoCacheCase& c = GetParam();
    const std::string told =
        "設定ファイル setup.ini を読み込めませんでした。\r\n"
        "このファイルは書き換えず、終了時の設定は一時フォルダーに保存します。";
    ASSERT_FALSE(TempTree::Exists(cache));
    WriteSettings("RollNumber=1\r\n");
    c.obstruct(SettingsPath());
    const std::string before = TempTree::ReadBytes(SettingsPath());

    if (c.toldAtStart) dialogs.Expect("けさみん！", told, vcl::IDOK);
    TForm1& first = StartAt100x50();
    dialogs.VerifyAllShown();
    first.SetRollNumber(4);
    Close(first);
    form.reset();
    EXPECT_EQ(TempTree::ReadBytes(SettingsPath()), before);
    const std::vector<std::string> kept = TempTree::Exists(cache + "/kessamin/config")
                                              ? TempTree::List(cache + "/kessamin/config")
                                              : std::vector<std::string>{};
    ASSERT_EQ(kept.size(), 1u) << "the settings were kept nowhere";
    const std::string fallback = TempTree::ReadBytes(cache + "/kessamin/config/" + kept[0]);
    EXPECT_NE(fallback.find("\r\nRollNumber=4\r\n"), std::string::npos) << fallback;

    if (c.toldAtStart) dialogs.Expect("けさみん！", told, vcl::IDOK);
    TForm1& second = StartAt100x50();
    EXPECT_EQ(second.RollNumber, 4u);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsWithoutACacheFolder, ::testing::ValuesIn(kNoCacheCases),
                         [](const ::testing::TestParamInfo<NoCacheCase>& testParam) {
                             return std::string(testParam.param.name);
                         });

}  // namespace
