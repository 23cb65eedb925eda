/*
 * Copies a program into the test tree, starts it with an environment built from scratch and
 * follows it through its step log and wait status. Start returns at once; WaitForStep and WaitFor
 * then poll, the first for a line in the log, the second for the end. Whichever call sees the end
 * also reaps the process, so its pid must not be waited for again.
 */
#include "tests/support/program_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

ProgramProcess::ProgramProcess(const TempTree& tree, const std::string& programFile)
    : tree_(tree), program_(tree.program + "/kessamin") {
    // The copy carries the bytes alone, so the right to execute is set separately.
    TempTree::WriteBytes(program_, TempTree::ReadBytes(programFile));
    if (::chmod(program_.c_str(), 0755) != 0) throw std::runtime_error("chmod " + program_);
}

pid_t ProgramProcess::Start(const std::vector<std::string>& variables) const {
    std::vector<std::string> environment = {"PATH=/usr/bin:/bin",
                                            "HOME=" + tree_.home,
                                            "LANG=C.UTF-8",
                                            "QT_QPA_PLATFORM=offscreen",
                                            "TMPDIR=" + tree_.temp,
                                            "XDG_CACHE_HOME=" + tree_.home + "/.cache",
                                            "KESSAMIN_STEP_LOG=" + StepLog()};
    // A variable given replaces the default of the same name.
    for (const std::string& variable : variables) {
        // The '=' is part of the compared prefix: "HOME=/x" replaces "HOME=..." but would leave
        // "HOMEPAGE=..." alone. Each variable given must contain one.
        const std::string name = variable.substr(0, variable.find('=') + 1);
        std::erase_if(environment, [&](const std::string& set) { return set.starts_with(name); });
        environment.push_back(variable);
    }
    std::error_code ignored;
    // A log left by an earlier run would let WaitForStep succeed at once.
    std::filesystem::remove(StepLog(), ignored);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        // The child reports failures by exit status: 125 when its streams or directory cannot be
        // set up, 126 when the program cannot be executed.
        if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0 ||
            ::chdir(tree_.root.c_str()) != 0)
            ::_exit(125);
        // These pointers refer to the strings in `environment`, which stay untouched until execve;
        // the list must end with a null pointer.
        std::vector<char*> envp;
        for (std::string& variable : environment) envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string file = program_;
        char* argv[] = {file.data(), nullptr};
        ::execve(file.c_str(), argv, envp.data());
        ::_exit(126);
    }
    return pid;
}

int ProgramProcess::WaitFor(pid_t pid) {
    int status = 0;
    // 6000 rounds of 10 ms make the minute.
    for (int round = 0; round < 6000; ++round) {
        // This is the raw wait status, to be read with WIFEXITED, WTERMSIG and the like.
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        ::usleep(10000);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

std::string ProgramProcess::StepLog() const { return tree_.root + "/steps.log"; }

std::string ProgramProcess::Steps() const {
    return TempTree::Exists(StepLog()) ? TempTree::ReadBytes(StepLog()) : std::string();
}

bool ProgramProcess::WaitForStep(pid_t pid, const std::vector<std::string>& steps,
                                 int& status) const {
    for (int round = 0; round < 6000; ++round) {
        // Whole lines: "made:x" is not "copy-made:x".
        std::string log = "\n";
        // The line break put in front lets the first line match like the others. A line still
        // being written has no line break at its end and does not match yet.
        log += Steps();
        for (const std::string& step : steps)
            if (log.find("\n" + step + "\n") != std::string::npos) return true;
        if (::waitpid(pid, &status, WNOHANG) == pid) return false;
        ::usleep(10000);
    }
    // After a timeout the program is still running; ending it is left to the caller.
    status = -1;
    return false;
}
