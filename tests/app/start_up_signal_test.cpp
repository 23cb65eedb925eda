// The end of the session (SIGTERM, as a logout or Ctrl+C sends it) at each
// step of the start-up. Before the settings are loaded in full, the program
// ends with every file as it was; from then on it closes as usual and
// writes the settings it loaded, never a model that is half made.
// (No <chrono> here: it does not compile with the CP932 literals.)
#include <signal.h>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cctype>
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
        if (!TempTree::Exists(tree.program + "/config")) TempTree::MakeDir(tree.program + "/config");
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

INSTANTIATE_TEST_SUITE_P(Steps, StartUpSignal, ::testing::ValuesIn(kPoints),
                         [](const ::testing::TestParamInfo<SignalPoint>& testParam) {
                             std::string name = testParam.param.step;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace
