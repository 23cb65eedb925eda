// The end of the session (SIGTERM, as a logout or Ctrl+C sends it) at each
// step of the start-up. Before the settings are loaded in full, the program
// ends with every file as it was; from then on it closes as usual and
// writes the settings it loaded, never a model that is half made.
// (No <chrono> here: it does not compile with the CP932 literals.)
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tests/support/program_process.h"
#include "tests/support/temp_tree.h"

namespace {

// A settings file as a user may have written it (LF line ends, a few keys),
// so that a save from the loaded model changes its bytes and a save from
// anything else shows in the values.
const std::string kSettings =
    "PlayButton=3\nRollNumber=5\nShortCutStopKey=32\nWindowLeft=40\nWindowTop=30\n";

struct SignalPoint {
    const char* step;
    bool filesStayAsTheyWere;  // else: closed as usual, settings as loaded
};

void PrintTo(const SignalPoint& point, std::ostream* out) { *out << point.step; }

const SignalPoint kPoints[] = {
    {"start", true},  // served while the splash is painted, before the load
    {"splash-shown", false},
    {"settings-loaded", false},
    {"word-lists-loaded", false},
    {"duplicates-checked", false},
    {"spinning", false},
    {"splash-removed", false},
};

class StartUpSignal : public ::testing::TestWithParam<SignalPoint> {
protected:
    TempTree tree;
    ProgramProcess program{tree, KESSAMIN_PROGRAM};

    void PlantSettings() const {
        if (!TempTree::Exists(tree.program + "/config"))
            TempTree::MakeDir(tree.program + "/config");
        TempTree::WriteBytes(tree.program + "/config/setup.ini", kSettings);
    }

    // Every file below the program folder (the program aside) and below the
    // program's own folder in the cache, where the settings fall back to.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const std::string& folder : {tree.program, tree.home + "/.cache/kessamin"}) {
            if (!TempTree::Exists(folder)) continue;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
                if (!entry.is_regular_file() || entry.path() == program.File()) continue;
                files[entry.path().string()] = TempTree::ReadBytes(entry.path().string());
            }
        }
        return files;
    }
};

TEST_P(StartUpSignal, EndsWithFilesAsTheyWereOrClosesWithTheLoadedSettings) {
    const SignalPoint& point = GetParam();

    // What a whole run leaves: the session ends once the start-up is done.
    PlantSettings();
    int status = 0;
    const pid_t clean = program.Start({});
    ASSERT_TRUE(program.WaitForStep(clean, {"splash-removed:"}, status)) << status;
    ::kill(clean, SIGTERM);
    status = ProgramProcess::WaitFor(clean);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string closed = TempTree::ReadBytes(tree.program + "/config/setup.ini");
    ASSERT_NE(closed.find("PlayButton=3\r\n"), std::string::npos) << closed;
    ASSERT_NE(closed.find("RollNumber=5\r\n"), std::string::npos) << closed;
    ASSERT_NE(closed.find("ShortCutStopKey=32\r\n"), std::string::npos) << closed;

    // The same start, from the same files, signalled at the step.
    for (const auto& entry : std::filesystem::directory_iterator(tree.program))
        if (entry.path() != program.File()) std::filesystem::remove_all(entry.path());
    std::filesystem::remove_all(tree.home + "/.cache/kessamin");
    PlantSettings();
    const std::map<std::string, std::string> before = Files();
    const pid_t pid = program.Start({std::string("KESSAMIN_SIGNAL_AT=") + point.step});
    status = ProgramProcess::WaitFor(pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    ASSERT_NE(program.Steps().find(std::string(point.step) + ":\n"), std::string::npos)
        << program.Steps();

    if (point.filesStayAsTheyWere) {
        EXPECT_EQ(Files(), before);
    } else {
        EXPECT_EQ(TempTree::ReadBytes(tree.program + "/config/setup.ini"), closed);
    }
}

// A list of millions of words: the end of the session asked for in the
// middle of its word work (a piece read, its encoding told, its lines
// counted, split, looked through for duplicates) is served at once. The work
// gives up after that piece, the program closes with the settings it
// loaded, and the list, whose LF lines a rewrite would change, stays byte
// for byte.
class StartUpSignalInWordWork : public StartUpSignal {};

TEST_P(StartUpSignalInWordWork, GivesUpAfterThePieceAndKeepsTheList) {
    const SignalPoint& point = GetParam();
    PlantSettings();
    // The settings play three slots: their lists lie in 3buttons.
    TempTree::MakeDir(tree.program + "/3buttons");
    std::string list;
    for (unsigned i = 0; i < 4'000'000; ++i) {
        list += 'w';
        list += std::to_string(i);
        list += '\n';
    }
    TempTree::WriteBytes(tree.program + "/3buttons/data1.txt", list);

    const pid_t pid = program.Start({std::string("KESSAMIN_SIGNAL_AT=") + point.step});
    const int status = ProgramProcess::WaitFor(pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    const std::string steps = program.Steps();
    const std::string line =
        std::string(point.step) + (std::strchr(point.step, ':') ? "\n" : ":\n");
    std::size_t reached = 0;
    for (std::size_t at = steps.find(line); at != std::string::npos; at = steps.find(line, at + 1))
        ++reached;
    EXPECT_EQ(reached, 1u) << steps;
    EXPECT_NE(steps.find("splash-removed:\n"), std::string::npos) << steps;
    EXPECT_TRUE(TempTree::ReadBytes(tree.program + "/3buttons/data1.txt") == list);
    const std::string closed = TempTree::ReadBytes(tree.program + "/config/setup.ini");
    EXPECT_NE(closed.find("RollNumber=5\r\n"), std::string::npos) << closed;
}

const SignalPoint kWordWorkPoints[] = {
    {"word-piece-read:data1.txt", false}, {"words-counted", false},
    {"words-encoding-told", false},       {"words-split", false},
    {"duplicates-looked", false},
};

INSTANTIATE_TEST_SUITE_P(Steps, StartUpSignalInWordWork, ::testing::ValuesIn(kWordWorkPoints),
                         [](const ::testing::TestParamInfo<SignalPoint>& testParam) {
                             std::string name = testParam.param.step;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

INSTANTIATE_TEST_SUITE_P(Steps, StartUpSignal, ::testing::ValuesIn(kPoints),
                         [](const ::testing::TestParamInfo<SignalPoint>& testParam) {
                             std::string name = testParam.param.step;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
