// Hostile names and files met at start-up, at Save and at close, each with
// what must come of it: names in setup.ini that lead out of the program
// folder, links another user could have planted, a FIFO at a word list's
// place, files the user made read-only, a sparse list of 4 GiB. Files
// outside the program folder stay byte for byte, and so do the hostile
// files themselves.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/main_window_fixture.h"

namespace {

// A file of someone else's, outside the program folder, that the start-up
// rewrite would change (spaces dropped, CR LF added) if it ever reached it.
const std::string kVictimBytes = " a b\r\nc\r\nlast";

// What a case plants and what it checks, apart from the fixture.
class Scene {
public:
    Scene(const TempTree& tree, ScriptedDialogs& dialogs) : tree_(tree), dialogs_(dialogs) {}

    std::string InProgram(const std::string& relative) const {
        return tree_.program + "/" + relative;
    }
    std::string Outside(const std::string& relative) const { return tree_.root + "/" + relative; }
    // The victim: root/victim/notes.txt.
    std::string Victim() const { return Outside("victim/notes.txt"); }
    std::string Temp(const std::string& relative) const { return tree_.temp + "/" + relative; }
    std::string Desktop(const std::string& relative) const {
        return tree_.desktop + "/" + relative;
    }

    void PlantVictim() const {
        if (!TempTree::Exists(Outside("victim"))) TempTree::MakeDir(Outside("victim"));
        TempTree::WriteBytes(Victim(), kVictimBytes);
    }
    void WriteSettings(const std::string& text) const {
        if (!TempTree::Exists(InProgram("config"))) TempTree::MakeDir(InProgram("config"));
        TempTree::WriteBytes(InProgram("config/setup.ini"), text);
    }
    void MakeProgramFolder(const std::string& relative) const {
        if (!TempTree::Exists(InProgram(relative))) TempTree::MakeDir(InProgram(relative));
    }
    void ExpectVictimUntouched() const { EXPECT_EQ(TempTree::ReadBytes(Victim()), kVictimBytes); }

    // A symbolic link at `relative` below the program folder to the victim,
    // owned by `owner` (another user's, or root's).
    void PlantLinkToVictim(const std::string& relative, uid_t owner) const {
        PlantVictim();
        const std::string link = InProgram(relative);
        if (::symlink(Victim().c_str(), link.c_str()) != 0 ||
            ::lchown(link.c_str(), owner, static_cast<gid_t>(-1)) != 0)
            throw std::runtime_error("cannot plant the link " + link);
    }
    void ExpectLinkStays(const std::string& relative) const {
        struct stat status {};
        EXPECT_EQ(::lstat(InProgram(relative).c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << relative << " is no link any more";
    }
    static void SetMode(const std::string& path, mode_t mode) {
        if (::chmod(path.c_str(), mode) != 0) throw std::runtime_error("chmod " + path);
    }
    static mode_t ModeOf(const std::string& path) {
        struct stat status {};
        if (::stat(path.c_str(), &status) != 0) return 0;
        return status.st_mode & 07777;
    }
    void Close(TForm1& f) const {
        vcl::TCloseAction action = vcl::TCloseAction::caFree;
        f.FormClose(action);
    }

    // The phrase 青 空 saved with the Save button, which reports it saved.
    void SavePhrase(TForm1& f) const {
        f.Timer1.SetEnabled(false);
        f.stopped = true;
        f.Button5.SetEnabled(true);
        f.Edit1.SetText("青");
        f.Edit2.SetText("空");
        dialogs_.Expect("けさみん！", savedPhrase + "登録完了。", vcl::IDOK);
        f.Button5Click();
    }

    static inline const std::string savedPhrase = "青\x81\x40空\r\n";

private:
    const TempTree& tree_;
    ScriptedDialogs& dialogs_;
};

struct HostileCase {
    const char* name;
    // Plants the files before the start.
    std::function<void(const Scene&)> plant;
    // After the start-up steps (the start-up rewrite among them): acts on
    // the window, if the case needs it, and checks the outcome.
    std::function<void(const Scene&, TForm1&)> check;
};

void PrintTo(const HostileCase& c, std::ostream* out) { *out << c.name; }

constexpr std::size_t kBuiltInFirstSlotSize = 311;
constexpr std::size_t kBuiltInSecondSlotSize = 330;

uid_t Nobody() {
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_uid : static_cast<uid_t>(65534);
}

const HostileCase kHostileCases[] = {
    {"WordFileNameLeadsOutByDotDot",
     [](const Scene& s) {
         s.PlantVictim();
         s.WriteSettings("DataFile2Words1=..\\..\\victim\\notes.txt\r\n");
     },
     [](const Scene& s, TForm1& f) {
         s.ExpectVictimUntouched();
         EXPECT_EQ(f.DataFiles[1][0], "data1.txt");
         EXPECT_EQ(f.wordLists[0].size(), kBuiltInFirstSlotSize);
         EXPECT_TRUE(TempTree::Exists(s.InProgram("2buttons/data1.txt")));
     }},
    {"WordFileNameIsAbsolute",
     [](const Scene& s) {
         s.PlantVictim();
         s.WriteSettings("DataFile2Words2=" + TempTree::Bs(s.Victim()) + "\r\n");
         // The same name put after the word folder, where a plain join of
         // the two would find it.
         s.MakeProgramFolder("2buttons");
         std::filesystem::create_directories(s.InProgram("2buttons") + s.Outside("victim"));
         TempTree::WriteBytes(s.InProgram("2buttons") + s.Victim(), kVictimBytes);
     },
     [](const Scene& s, TForm1& f) {
         s.ExpectVictimUntouched();
         EXPECT_EQ(TempTree::ReadBytes(s.InProgram("2buttons") + s.Victim()), kVictimBytes);
         EXPECT_EQ(f.DataFiles[1][1], "data2.txt");
         EXPECT_EQ(f.wordLists[1].size(), kBuiltInSecondSlotSize);
     }},
    {"WordFileNameNamesADrive",
     [](const Scene& s) {
         // Here "C:" would be a folder below the word folder; the name is
         // refused all the same, as it names a drive.
         s.MakeProgramFolder("2buttons");
         s.MakeProgramFolder("2buttons/C:");
         TempTree::WriteBytes(s.InProgram("2buttons/C:/notes.txt"), kVictimBytes);
         s.WriteSettings("DataFile2Words1=C:\\notes.txt\r\n");
     },
     [](const Scene& s, TForm1& f) {
         EXPECT_EQ(f.DataFiles[1][0], "data1.txt");
         EXPECT_EQ(TempTree::ReadBytes(s.InProgram("2buttons/C:/notes.txt")), kVictimBytes);
     }},
    {"WordFolderLeadsOut",
     [](const Scene& s) {
         s.PlantVictim();
         s.WriteSettings("DataFolder2Words=..\\victim\r\nDataFile2Words1=notes.txt\r\n");
     },
     [](const Scene& s, TForm1& f) {
         s.ExpectVictimUntouched();
         EXPECT_EQ(f.DataFolders[1], "2buttons");
         EXPECT_EQ(f.DataFiles[1][0], "data1.txt");
     }},
    {"WordFolderOfThreeSlotsIsNotMadeOutside",
     [](const Scene& s) {
         s.WriteSettings("PlayButton=3\r\nDataFolder3Words=..\\made-outside\r\n");
     },
     [](const Scene& s, TForm1& f) {
         EXPECT_FALSE(TempTree::Exists(s.Outside("made-outside")));
         EXPECT_EQ(f.DataFolders[0], "3buttons");
         EXPECT_TRUE(TempTree::Exists(s.InProgram("3buttons/data3.txt")));
     }},
    {"CollectionFileLeadsOutAtSave",
     [](const Scene& s) {
         s.PlantVictim();
         s.WriteSettings("CollectFile2Words=..\\..\\victim\\notes.txt\r\n");
     },
     [](const Scene& s, TForm1& f) {
         EXPECT_EQ(f.CollectFiles[1], "collection.txt");
         s.SavePhrase(f);
         s.ExpectVictimUntouched();
         EXPECT_EQ(TempTree::ReadBytes(s.InProgram("2buttons/collection.txt")), Scene::savedPhrase);
     }},
    {"WordListLinkOfAnotherUser",
     [](const Scene& s) {
         s.MakeProgramFolder("2buttons");
         s.PlantLinkToVictim("2buttons/data1.txt", Nobody());
     },
     [](const Scene& s, TForm1& f) {
         s.ExpectVictimUntouched();
         s.ExpectLinkStays("2buttons/data1.txt");
         EXPECT_EQ(f.wordLists[0].size(), kBuiltInFirstSlotSize);
     }},
    {"CollectionLinkInAFolderOthersCanWrite",
     [](const Scene& s) {
         s.MakeProgramFolder("2buttons");
         Scene::SetMode(s.InProgram("2buttons"), 0777);
         s.PlantLinkToVictim("2buttons/collection.txt", 0);
     },
     [](const Scene& s, TForm1& f) {
         s.SavePhrase(f);
         s.ExpectVictimUntouched();
         s.ExpectLinkStays("2buttons/collection.txt");
     }},
    {"SettingsLinkOfAnotherUser",
     [](const Scene& s) {
         s.MakeProgramFolder("config");
         s.PlantLinkToVictim("config/setup.ini", Nobody());
     },
     [](const Scene& s, TForm1& f) {
         s.Close(f);
         s.ExpectVictimUntouched();
         s.ExpectLinkStays("config/setup.ini");
     }},
    // Writes follow no link out of the program's own places: the lists are
    // read where the links lead, but no rewrite reaches them, and a phrase
    // goes on to the next folder that takes it (the Desktop's).
    {"WordFolderLinkedOut",
     [](const Scene& s) {
         s.PlantVictim();
         if (::symlink(s.Outside("victim").c_str(), s.InProgram("2buttons").c_str()) != 0)
             throw std::runtime_error("symlink");
         s.WriteSettings("DataFile2Words1=notes.txt\r\n");
     },
     [](const Scene& s, TForm1& f) {
         f.SaveWordListFilesOnceShown();
         EXPECT_EQ(f.wordLists[0], (WordList{"ab", "c", "last"}));
         s.SavePhrase(f);
         s.ExpectVictimUntouched();
         EXPECT_EQ(TempTree::List(s.Outside("victim")), std::vector<std::string>{"notes.txt"});
         EXPECT_EQ(TempTree::ReadBytes(s.Desktop("kessamin/2buttons/collection.txt")),
                   Scene::savedPhrase);
     }},
    {"WordListAndCollectionLinkedOut",
     [](const Scene& s) {
         s.MakeProgramFolder("2buttons");
         s.PlantLinkToVictim("2buttons/data1.txt", ::geteuid());
         if (::symlink(s.Victim().c_str(), s.InProgram("2buttons/collection.txt").c_str()) != 0)
             throw std::runtime_error("symlink");
     },
     [](const Scene& s, TForm1& f) {
         f.SaveWordListFilesOnceShown();
         EXPECT_EQ(f.wordLists[0], (WordList{"ab", "c", "last"}));
         s.SavePhrase(f);
         s.ExpectVictimUntouched();
         s.ExpectLinkStays("2buttons/data1.txt");
         EXPECT_EQ(TempTree::ReadBytes(s.Desktop("kessamin/2buttons/collection.txt")),
                   Scene::savedPhrase);
     }},
    {"WordListAndCollectionHardLinked",
     [](const Scene& s) {
         s.MakeProgramFolder("2buttons");
         s.PlantVictim();
         if (::link(s.Victim().c_str(), s.InProgram("2buttons/data1.txt").c_str()) != 0 ||
             ::link(s.Victim().c_str(), s.InProgram("2buttons/collection.txt").c_str()) != 0)
             throw std::runtime_error("link");
     },
     [](const Scene& s, TForm1& f) {
         f.SaveWordListFilesOnceShown();
         EXPECT_EQ(f.wordLists[0], (WordList{"ab", "c", "last"}));
         s.SavePhrase(f);
         s.ExpectVictimUntouched();
         EXPECT_EQ(TempTree::ReadBytes(s.Desktop("kessamin/2buttons/collection.txt")),
                   Scene::savedPhrase);
     }},
    {"FifoAtAWordListPath",
     [](const Scene& s) {
         s.MakeProgramFolder("2buttons");
         if (::mkfifo(s.InProgram("2buttons/data1.txt").c_str(), 0644) != 0)
             throw std::runtime_error("mkfifo");
     },
     [](const Scene& s, TForm1& f) {
         // Reached at all: the start did not wait for a writer.
         EXPECT_EQ(f.wordLists[0].size(), kBuiltInFirstSlotSize);
         struct stat status {};
         EXPECT_EQ(::lstat(s.InProgram("2buttons/data1.txt").c_str(), &status), 0);
         EXPECT_TRUE(S_ISFIFO(status.st_mode));
     }},
    // 4 GiB and 12 bytes, all but the first line a hole: the whole size
    // counts (not its low 12 bytes); a list that large is neither read nor
    // written.
    {"FourGigabyteSparseWordList",
     [](const Scene& s) {
         s.MakeProgramFolder("2buttons");
         const std::string file = s.InProgram("2buttons/data1.txt");
         TempTree::WriteBytes(file, "abc\r\ndef\r\n");
         if (::truncate(file.c_str(), (off_t{1} << 32) + 12) != 0)
             throw std::runtime_error("truncate");
     },
     [](const Scene& s, TForm1& f) {
         EXPECT_EQ(f.wordLists[0].size(), kBuiltInFirstSlotSize);
         const std::string file = s.InProgram("2buttons/data1.txt");
         struct stat status {};
         ASSERT_EQ(::stat(file.c_str(), &status), 0);
         EXPECT_EQ(status.st_size, (off_t{1} << 32) + 12);
         std::string start(10, '\0');
         FILE* in = std::fopen(file.c_str(), "rb");
         ASSERT_NE(in, nullptr);
         EXPECT_EQ(std::fread(start.data(), 1, start.size(), in), start.size());
         std::fclose(in);
         EXPECT_EQ(start, "abc\r\ndef\r\n");
     }},
    // 300 MB, all but the first lines a hole: its words are those before
    // the first NUL, read without the rest, and the file stays as it is.
    {"SparseWordListReadUpToItsNul",
     [](const Scene& s) {
         s.MakeProgramFolder("2buttons");
         const std::string file = s.InProgram("2buttons/data1.txt");
         TempTree::WriteBytes(file, "abc\r\n def\r\n");
         if (::truncate(file.c_str(), off_t{300} << 20) != 0) throw std::runtime_error("truncate");
     },
     [](const Scene& s, TForm1& f) {
         EXPECT_EQ(f.wordLists[0], (WordList{"abc", "def"}));
         const std::string file = s.InProgram("2buttons/data1.txt");
         struct stat status {};
         ASSERT_EQ(::stat(file.c_str(), &status), 0);
         EXPECT_EQ(status.st_size, off_t{300} << 20);
         std::string start(11, '\0');
         FILE* in = std::fopen(file.c_str(), "rb");
         ASSERT_NE(in, nullptr);
         EXPECT_EQ(std::fread(start.data(), 1, start.size(), in), start.size());
         std::fclose(in);
         EXPECT_EQ(start, "abc\r\n def\r\n");
     }},
    {"ReadOnlyWordList",
     [](const Scene& s) {
         s.MakeProgramFolder("2buttons");
         TempTree::WriteBytes(s.InProgram("2buttons/data1.txt"), " a\r\nb b\r\n");
         Scene::SetMode(s.InProgram("2buttons/data1.txt"), 0444);
     },
     [](const Scene& s, TForm1& f) {
         EXPECT_EQ(f.wordLists[0], (WordList{"a", "bb"}));
         EXPECT_EQ(TempTree::ReadBytes(s.InProgram("2buttons/data1.txt")), " a\r\nb b\r\n");
         EXPECT_EQ(Scene::ModeOf(s.InProgram("2buttons/data1.txt")), 0444u);
     }},
    {"ReadOnlySettingsFile",
     [](const Scene& s) {
         s.WriteSettings("RollNumber=5\r\n");
         Scene::SetMode(s.InProgram("config/setup.ini"), 0444);
     },
     [](const Scene& s, TForm1& f) {
         EXPECT_EQ(f.RollNumber, 5u);
         f.RollNumber = 4;
         s.Close(f);
         EXPECT_EQ(TempTree::ReadBytes(s.InProgram("config/setup.ini")), "RollNumber=5\r\n");
         EXPECT_EQ(Scene::ModeOf(s.InProgram("config/setup.ini")), 0444u);
         const std::string fallback = TempTree::ReadBytes(FallbackSettingsFile());
         EXPECT_NE(fallback.find("\r\nRollNumber=4\r\n"), std::string::npos);
     }},
};

class HostileFiles : public MainWindowTest, public ::testing::WithParamInterface<HostileCase> {};

// Should the program wait on a FIFO for a writer that never comes, a child
// process opens each FIFO of the program folder for writing after a while,
// so the wait ends and the test fails instead of hanging. (A process, not a
// thread: <thread> brings <chrono>, which the CP932 literals of this file
// do not compile with.)
class FifoWatchdog {
public:
    explicit FifoWatchdog(const std::string& folder) {
        std::vector<std::string> fifos;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_fifo()) fifos.push_back(entry.path().string());
        if (fifos.empty()) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::sleep(15);
            for (const std::string& fifo : fifos) {
                const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) ::close(fd);
            }
            ::_exit(0);
        }
    }
    ~FifoWatchdog() {
        if (child_ <= 0) return;
        ::kill(child_, SIGKILL);
        int status = 0;
        ::waitpid(child_, &status, 0);
        EXPECT_FALSE(WIFEXITED(status)) << "the program waited on a FIFO";
    }
    FifoWatchdog(const FifoWatchdog&) = delete;
    FifoWatchdog& operator=(const FifoWatchdog&) = delete;

private:
    pid_t child_ = -1;
};

TEST_P(HostileFiles, OutcomeAsExpected) {
    const Scene scene(tree, dialogs);
    GetParam().plant(scene);
    const FifoWatchdog watchdog(tree.program);
    GetParam().check(scene, StartForm());
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFiles, ::testing::ValuesIn(kHostileCases),
                         [](const ::testing::TestParamInfo<HostileCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

}  // namespace
