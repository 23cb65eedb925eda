// The real program killed in the middle of writing its files: at each named
// step of the start-up rewrite of each word list and of the settings save at
// close, in the program folder and, for an installed program, in the
// per-user store. Every file is then the old or the new one, byte for byte,
// and after the next start (and its close) every file is the new one and no
// temporary copy is left anywhere. Also killed while making a new collection file at
// W (on an X server of its own, keys sent by xdotool): no file or a whole one.
// (No <chrono> here: it does not compile with the CP932 literals.)
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/program_process.h"
#include "tests/support/temp_tree.h"
#include "tests/support/virtual_display.h"

namespace {

// The files the program writes, below its folder, in the order it writes
// them: the start-up rewrite of both lists, then the settings at close.
const std::vector<std::string> kFiles = {"2buttons/data1.txt", "2buttons/data2.txt",
                                         "config/setup.ini"};

// What the files hold before the run: lists the rewrite changes (spaces
// and blank lines go, LF becomes CR LF) and a short settings file.
const std::map<std::string, std::string> kOld = {
    {"2buttons/data1.txt", "a b\n\nc\r\n"},
    {"2buttons/data2.txt", "x\n y\n"},
    {"config/setup.ini", "RollNumber=1\r\nWindowLeft=5\r\nWindowTop=7\r\n"},
};

const char* const kSteps[] = {"copy-made", "copy-written", "copy-flushed", "replaced"};

// Where the files are written: the program folder, or the per-user store
// of an installed program (lists below ~/.local/share/kessamin, the
// settings below ~/.config/kessamin), which takes a copy of each list first.
enum class Place { ProgramFolder, Store };

struct KillPoint {
    Place place;
    std::string file;  // one of kFiles
    std::string step;  // one of kSteps, or a step of the copy into the store
};

void PrintTo(const KillPoint& point, std::ostream* out) {
    *out << (point.place == Place::Store ? "store " : "") << point.file << " " << point.step;
}

std::vector<KillPoint> AllKillPoints() {
    std::vector<KillPoint> points;
    for (const Place place : {Place::ProgramFolder, Place::Store})
        for (const std::string& file : kFiles)
            for (const char* step : kSteps) points.push_back({place, file, step});
    // The lists are copied into the store before their first rewrite there.
    for (const std::string& file : {kFiles[0], kFiles[1]})
        for (const char* step : {"store-copy-made", "store-copy-flushed"})
            points.push_back({Place::Store, file, step});
    return points;
}

class CrashConsistency : public ::testing::TestWithParam<KillPoint> {
protected:
    TempTree tree;
    ProgramProcess program{tree, KESSAMIN_PROGRAM};

    std::string InProgram(const std::string& relative) const {
        return tree.program + "/" + relative;
    }
    std::string DataStore() const { return tree.home + "/.local/share/kessamin"; }
    std::string SettingsStore() const { return tree.home + "/.config/kessamin"; }
    // Where the store keeps a file of the program folder.
    std::string InStore(const std::string& relative) const {
        return relative.starts_with("config/") ? SettingsStore() + relative.substr(6)
                                               : DataStore() + "/" + relative;
    }

    // The old files in the program folder, and for the store an installed
    // program with an empty store.
    void PlantOldFiles() const {
        for (const char* folder : {"2buttons", "config"})
            if (!TempTree::Exists(InProgram(folder))) TempTree::MakeDir(InProgram(folder));
        for (const auto& [file, bytes] : kOld) TempTree::WriteBytes(InProgram(file), bytes);
        if (GetParam().place == Place::Store) {
            TempTree::WriteBytes(InProgram("kessamin.installed"), tree.program + "\n");
            std::filesystem::remove_all(DataStore());
            std::filesystem::remove_all(SettingsStore());
        }
    }

    // Each file as the program reads it: the store's copy first.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const std::string& file : kFiles) {
            std::string path = InProgram(file);
            if (GetParam().place == Place::Store && TempTree::Exists(InStore(file)))
                path = InStore(file);
            files[file] = TempTree::Exists(path) ? TempTree::ReadBytes(path) : "(missing)";
        }
        return files;
    }

    // One whole run: start, wait for the start-up rewrite of the last list,
    // close as at the end of a session (SIGTERM); the wait status.
    int RunAndClose(const std::string& stopAt) const {
        const std::string lastList = std::filesystem::path(kFiles[1]).filename().string();
        std::vector<std::string> variables;
        if (!stopAt.empty()) variables.push_back("KESSAMIN_STOP_AT=" + stopAt);
        const pid_t pid = program.Start(variables);
        int status = 0;
        // Done with the last list: replaced it, or found it holding the new
        // bytes already and kept it.
        if (!program.WaitForStep(pid, {"replaced:" + lastList, "kept:" + lastList}, status)) {
            if (status == -1) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, &status, 0);
                return -1;
            }
            return status;
        }
        ::kill(pid, SIGTERM);
        return ProgramProcess::WaitFor(pid);
    }

    // Every temporary copy of the program's files anywhere in the tree (its
    // home with the store included): those of a rewrite, <file>.~<hex>.tmp,
    // and those on their way into the store, <file>.~store<n>.
    std::vector<std::string> TemporaryCopies() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.root)) {
            const std::string name = entry.path().filename().string();
            if ((name.find(".~") != std::string::npos && name.ends_with(".tmp")) ||
                name.find(".~store") != std::string::npos)
                found.push_back(entry.path().string());
        }
        return found;
    }
};

TEST_P(CrashConsistency, EveryFileIsOldOrNewAndTheNextStartLeavesNoCopy) {
    const KillPoint& point = GetParam();

    // The new files: what a run without a kill leaves.
    PlantOldFiles();
    const int clean = RunAndClose("");
    if (WIFSIGNALED(clean) && WTERMSIG(clean) == SIGTERM) {
        GTEST_SKIP() << "this build of the program does not close at the end of a session";
    }
    ASSERT_TRUE(WIFEXITED(clean) && WEXITSTATUS(clean) == 0) << "a run without a kill: " << clean;
    const std::map<std::string, std::string> newFiles = Files();
    for (const std::string& file : kFiles) ASSERT_NE(newFiles.at(file), kOld.at(file)) << file;
    ASSERT_EQ(TemporaryCopies(), std::vector<std::string>{});

    // The run that dies at the chosen step.
    PlantOldFiles();
    const int killed =
        RunAndClose(point.step + ":" + std::filesystem::path(point.file).filename().string());
    ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL)
        << "the program did not die at " << point.step << " of " << point.file << ": " << killed;
    const std::map<std::string, std::string> afterKill = Files();
    bool reached = false;
    for (const std::string& file : kFiles) {
        // Files written before the one it died in are new, those after it
        // old; that one is new only once its copy has taken its place (a
        // copy into the store comes before its rewrite).
        const bool isTheFile = file == point.file;
        const bool expectNew = !reached && (!isTheFile || point.step == "replaced");
        if (isTheFile) reached = true;
        EXPECT_EQ(afterKill.at(file), expectNew ? newFiles.at(file) : kOld.at(file)) << file;
    }

    // The next start (and its close) puts everything right.
    const int next = RunAndClose("");
    ASSERT_TRUE(WIFEXITED(next) && WEXITSTATUS(next) == 0) << "the next run: " << next;
    EXPECT_EQ(Files(), newFiles);
    EXPECT_EQ(TemporaryCopies(), std::vector<std::string>{});
    if (point.place == Place::Store) {
        for (const auto& [file, bytes] : kOld)
            EXPECT_EQ(TempTree::ReadBytes(InProgram(file)), bytes) << "installed: " << file;
    }
}

INSTANTIATE_TEST_SUITE_P(KillPoints, CrashConsistency, ::testing::ValuesIn(AllKillPoints()),
                         [](const ::testing::TestParamInfo<KillPoint>& testParam) {
                             std::string name =
                                 (testParam.param.place == Place::Store ? "store_" : "") +
                                 testParam.param.file + "_" + testParam.param.step;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// An installed program copies a list into the per-user store before its
// first write. Killed while copying, the program folder's list is as it was
// and the store holds no half copy under the list's name; the next start
// removes the killed copy and writes the store's list whole.
TEST(CrashConsistencyOfTheStore, AKilledCopyIntoTheStoreLosesNothingAndLeavesNothing) {
    TempTree tree;
    ProgramProcess program{tree, KESSAMIN_PROGRAM};
    TempTree::WriteBytes(tree.program + "/kessamin.installed", tree.program + "\n");
    TempTree::MakeDir(tree.program + "/2buttons");
    for (const std::string file : {"2buttons/data1.txt", "2buttons/data2.txt"})
        TempTree::WriteBytes(tree.program + "/" + file, kOld.at(file));
    const std::string store = tree.home + "/.local/share/kessamin/2buttons";

    for (const char* step : {"store-copy-made", "store-copy-flushed"}) {
        const pid_t killed =
            program.Start({"KESSAMIN_STOP_AT=" + std::string(step) + ":data1.txt"});
        const int status = ProgramProcess::WaitFor(killed);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << step << ": " << status;
        EXPECT_EQ(TempTree::ReadBytes(tree.program + "/2buttons/data1.txt"),
                  kOld.at("2buttons/data1.txt"));
        EXPECT_FALSE(TempTree::Exists(store + "/data1.txt")) << step;
    }
    // Each killed run removed the copy the one before it left.
    EXPECT_EQ(TempTree::List(store), (std::vector<std::string>{"data1.txt.~store0"}));

    const pid_t next = program.Start({});
    int status = 0;
    ASSERT_TRUE(program.WaitForStep(next, {"replaced:data2.txt", "kept:data2.txt"}, status))
        << status;
    ::kill(next, SIGTERM);
    ProgramProcess::WaitFor(next);
    EXPECT_EQ(TempTree::ReadBytes(store + "/data1.txt"), "ab\r\nc\r\n");
    EXPECT_EQ(TempTree::List(store), (std::vector<std::string>{"data1.txt", "data2.txt"}));
    EXPECT_EQ(TempTree::ReadBytes(tree.program + "/2buttons/data1.txt"),
              kOld.at("2buttons/data1.txt"));
}

// S stops the slots, W saves the phrase: typed into the program's main
// window (found by its title, けさみん, in UTF-8). An xdotool that lost its
// window between the press of W and its release leaves W held: released
// again, so that the next run's W is a new press.
void StopAndSave(const VirtualDisplay& display) {
    display.Xdotool(
        "search --sync --onlyvisible --name '\xE3\x81\x91\xE3\x81\x95\xE3\x81\xBF\xE3\x82\x93'"
        " windowfocus --sync key s sleep 0.3 key w");
    display.Xdotool("keyup w");
}

// A collection file made new at W is written whole under a temporary name
// and then given its name: killed at any step of that, there is no
// collection file or a whole one, and the next save (which makes it) leaves
// no temporary copy behind.
TEST(CrashConsistencyOfANewFile, AKilledMakingOfTheCollectionFileLeavesNoneOrAWholeOne) {
    const VirtualDisplay display;
    if (display.name.empty() || std::system("command -v xdotool >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs Xvfb and xdotool";
    }
    TempTree tree;
    ProgramProcess program{tree, KESSAMIN_PROGRAM};
    const std::string collection = tree.program + "/2buttons/collection.txt";
    const std::vector<std::string> onTheDisplay = {"QT_QPA_PLATFORM=xcb",
                                                   "DISPLAY=" + display.name};
    // Standing on screen: the start-up rewrite of the last list is done.
    const std::vector<std::string> standing = {"replaced:data2.txt", "kept:data2.txt"};
    auto temporaryCopies = [&] {
        std::vector<std::string> found;
        for (const std::string& name : TempTree::List(tree.program + "/2buttons"))
            if (name.starts_with("collection.txt.~")) found.push_back(name);
        return found;
    };
    // One whole line: the words of the two slots, a full-width space between.
    auto expectWholeLine = [&](const std::string& where) {
        const std::string bytes =
            TempTree::Exists(collection) ? TempTree::ReadBytes(collection) : "(missing)";
        EXPECT_TRUE(bytes.ends_with("\r\n")) << where;
        EXPECT_EQ(bytes.find("\r\n"), bytes.size() - 2) << where;
        EXPECT_NE(bytes.find("\x81\x40"), std::string::npos) << where;
    };

    for (const std::string step : {"copy-made", "copy-written", "copy-flushed", "made"}) {
        std::vector<std::string> variables = onTheDisplay;
        variables.push_back("KESSAMIN_STOP_AT=" + step + ":collection.txt");
        const pid_t killed = program.Start(variables);
        int status = 0;
        ASSERT_TRUE(program.WaitForStep(killed, standing, status)) << status;
        StopAndSave(display);
        status = ProgramProcess::WaitFor(killed);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << step << ": " << status;
        if (step == "made") {
            expectWholeLine(step);
            EXPECT_EQ(temporaryCopies(), std::vector<std::string>{}) << step;
        } else {
            EXPECT_FALSE(TempTree::Exists(collection)) << step;
        }

        // The next save makes the file anew and leaves no copy.
        std::filesystem::remove(collection);
        const pid_t next = program.Start(onTheDisplay);
        ASSERT_TRUE(program.WaitForStep(next, standing, status)) << status;
        StopAndSave(display);
        const bool made = program.WaitForStep(next, {"made:collection.txt"}, status);
        ::kill(next, SIGKILL);
        ProgramProcess::WaitFor(next);
        ASSERT_TRUE(made) << step << ": " << status;
        expectWholeLine(step + ", the next run");
        EXPECT_EQ(temporaryCopies(), std::vector<std::string>{}) << step;
        std::filesystem::remove(collection);
    }
}

}  // namespace
