// The program as a user starts it: as its own process, from a folder of its
// own. Without a display it says in one line how to run it (a Wayland
// session without Qt's plugin: it runs on the session's X server, or says
// what is missing); the end of the
// session (SIGTERM, SIGHUP, SIGINT) closes it as its Exit does, settings
// written; a second signal while the first is served ends it at once.
// (No <chrono> here: it does not compile with the CP932 literals.)
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

#include "tests/support/temp_tree.h"
#include "tests/support/virtual_display.h"

namespace {

struct Outcome {
    bool ended = false;  // false: still running when the wait gave up
    bool exited = false;
    int status = 0;  // the exit status, or the signal that ended it
    std::string standardError;
};

class Program : public ::testing::Test {
protected:
    // The program copied alone into the tree's program folder, which thereby
    // becomes its program folder.
    void SetUp() override {
        program = tree.program + "/kessamin";
        TempTree::WriteBytes(program, TempTree::ReadBytes(KESSAMIN_PROGRAM));
        ASSERT_EQ(::chmod(program.c_str(), 0755), 0);
    }

    // Starts the program with exactly these environment variables (besides
    // PATH and HOME), its standard error going to a file.
    pid_t Start(const std::vector<std::string>& environment) {
        std::vector<std::string> variables = {"PATH=/usr/bin:/bin", "HOME=" + tree.home,
                                              "LANG=C.UTF-8"};
        variables.insert(variables.end(), environment.begin(), environment.end());
        const std::string errors = ErrorFile();
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int null = ::open("/dev/null", O_RDWR);
            if (fd < 0 || null < 0 || ::dup2(fd, 2) < 0 || ::dup2(null, 1) < 0 ||
                ::dup2(null, 0) < 0 || ::chdir(tree.root.c_str()) != 0)
                ::_exit(125);
            std::vector<char*> envp;
            for (std::string& variable : variables) envp.push_back(variable.data());
            envp.push_back(nullptr);
            char* argv[] = {program.data(), nullptr};
            ::execve(program.c_str(), argv, envp.data());
            ::_exit(126);
        }
        return pid;
    }

    Outcome WaitFor(pid_t pid) {
        Outcome outcome;
        int status = 0;
        for (int round = 0; round < 6000; ++round) {
            const pid_t done = ::waitpid(pid, &status, WNOHANG);
            if (done == pid) {
                outcome.ended = true;
                break;
            }
            ::usleep(10000);
        }
        if (!outcome.ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return outcome;
        }
        outcome.exited = WIFEXITED(status);
        outcome.status = outcome.exited ? WEXITSTATUS(status) : WTERMSIG(status);
        outcome.standardError = TempTree::ReadBytes(ErrorFile());
        return outcome;
    }

    // Waits until the start-up has rewritten the word lists; false when the
    // program ended or did not get there.
    bool WaitForStartUp(pid_t pid) {
        for (int round = 0; round < 6000; ++round) {
            if (TempTree::Exists(tree.program + "/2buttons/data2.txt")) return true;
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid) return false;
            ::usleep(10000);
        }
        return false;
    }

    std::string ErrorFile() const { return tree.root + "/stderr.txt"; }
    std::string SettingsFile() const { return tree.program + "/config/setup.ini"; }

    TempTree tree;
    std::string program;
};

TEST_F(Program, WithoutADisplaySaysHowToRunInOneLine) {
    const struct {
        const char* label;
        std::vector<std::string> environment;
    } cases[] = {
        {"no display at all", {}},
        {"a display no server answers", {"DISPLAY=:4242"}},
        {"X11 asked for, no display", {"QT_QPA_PLATFORM=xcb"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const Outcome outcome = WaitFor(Start(c.environment));
        ASSERT_TRUE(outcome.ended);
        EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.status;
        EXPECT_EQ(outcome.status, 1);
        const std::string& text = outcome.standardError;
        EXPECT_NE(text.find("xvfb-run"), std::string::npos) << text;
        EXPECT_NE(text.find("display"), std::string::npos) << text;
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
        // Nothing of the program ran: no folder, no settings.
        EXPECT_FALSE(TempTree::Exists(tree.program + "/2buttons"));
    }
}

bool WaylandPluginInstalled() {
    for (const char* folder :
         {"/usr/lib/x86_64-linux-gnu/qt6/plugins/platforms",
          "/usr/lib/aarch64-linux-gnu/qt6/plugins/platforms", "/usr/lib/qt6/plugins/platforms"}) {
        if (!TempTree::Exists(folder)) continue;
        for (const std::string& name : TempTree::List(folder))
            if (name.rfind("libqwayland", 0) == 0) return true;
    }
    return false;
}

// A Wayland session without Qt's Wayland plugin and without an X server:
// the line names what is missing, in the language of the windows.
TEST_F(Program, AWaylandSessionWithoutQtsPluginSaysWhatIsMissing) {
    if (WaylandPluginInstalled()) GTEST_SKIP() << "Qt's Wayland plugin is installed";
    const struct {
        const char* locale;
        const char* missing;  // UTF-8
    } cases[] = {
        {"LC_ALL=C.UTF-8",
         "Wayland \xE3\x83\x97\xE3\x83\xA9\xE3\x82\xB0\xE3\x82\xA4\xE3\x83\xB3"},  // プラグイン
        {"LC_ALL=en_US.UTF-8", "Wayland plugin is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const Outcome outcome =
            WaitFor(Start({c.locale, "WAYLAND_DISPLAY=wayland-9", "XDG_SESSION_TYPE=wayland"}));
        ASSERT_TRUE(outcome.ended);
        EXPECT_TRUE(outcome.exited);
        EXPECT_EQ(outcome.status, 1);
        const std::string& text = outcome.standardError;
        EXPECT_EQ(text.rfind("kessamin: ", 0), 0u) << text;
        EXPECT_NE(text.find(c.missing), std::string::npos) << text;
        EXPECT_NE(text.find("apt install qt6-wayland"), std::string::npos) << text;
        EXPECT_EQ(text.find("xvfb-run"), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    }
}

// The same session with XWayland beside it (DISPLAY set): the program runs
// there, through Qt's X11 plugin, and closes as always.
TEST_F(Program, AWaylandSessionWithoutQtsPluginRunsOnItsXServer) {
    if (WaylandPluginInstalled()) GTEST_SKIP() << "Qt's Wayland plugin is installed";
    const VirtualDisplay display;
    if (display.name.empty()) GTEST_SKIP() << "needs Xvfb";
    const pid_t pid =
        Start({"WAYLAND_DISPLAY=wayland-9", "XDG_SESSION_TYPE=wayland", "DISPLAY=" + display.name});
    ASSERT_TRUE(WaitForStartUp(pid)) << TempTree::ReadBytes(ErrorFile());
    ::kill(pid, SIGTERM);
    const Outcome outcome = WaitFor(pid);
    ASSERT_TRUE(outcome.ended);
    EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.status;
    EXPECT_EQ(outcome.status, 0) << outcome.standardError;
    EXPECT_TRUE(TempTree::Exists(SettingsFile()));
}

TEST_F(Program, EndOfSessionSignalClosesItWithTheSettingsWritten) {
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        SCOPED_TRACE(strsignal(signalNumber));
        // A fresh start: the start-up writes these again.
        for (const char* file : {"/config/setup.ini", "/2buttons/data1.txt", "/2buttons/data2.txt"})
            ::unlink((tree.program + file).c_str());
        const pid_t pid = Start({"QT_QPA_PLATFORM=offscreen"});
        ASSERT_TRUE(WaitForStartUp(pid));
        ::kill(pid, signalNumber);
        const Outcome outcome = WaitFor(pid);
        ASSERT_TRUE(outcome.ended);
        EXPECT_TRUE(outcome.exited) << "ended by signal " << outcome.status;
        EXPECT_EQ(outcome.status, 0);
        ASSERT_TRUE(TempTree::Exists(SettingsFile()));
        EXPECT_NE(TempTree::ReadBytes(SettingsFile()).find("PlayButton=2\r\n"), std::string::npos);
    }
}

TEST_F(Program, SecondSignalEndsItAtOnce) {
    const pid_t pid = Start({"QT_QPA_PLATFORM=offscreen"});
    ASSERT_TRUE(WaitForStartUp(pid));
    // Both arrive before the program runs again: the first asks for the
    // close, the second ends it before the close can begin.
    ::kill(pid, SIGSTOP);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, WUNTRACED), pid);
    ::kill(pid, SIGTERM);
    ::kill(pid, SIGHUP);
    ::kill(pid, SIGCONT);
    const Outcome outcome = WaitFor(pid);
    ASSERT_TRUE(outcome.ended);
    EXPECT_FALSE(outcome.exited);
    EXPECT_TRUE(outcome.status == SIGTERM || outcome.status == SIGHUP) << outcome.status;
    EXPECT_FALSE(TempTree::Exists(SettingsFile()));
}

}  // namespace
