// The program as its own process, started from a copy in a test tree's
// program folder (which thereby becomes its program folder), with its home,
// cache and temporary folders in the tree, on Qt's offscreen platform. For
// tests that steer it through the test seams (KESSAMIN_STOP_AT,
// KESSAMIN_SIGNAL_AT, KESSAMIN_STEP_LOG): give it the test-only build of the
// program, which has them.
//
//   ProgramProcess program(tree, KESSAMIN_PROGRAM);
//   const pid_t pid = program.Start({"KESSAMIN_STOP_AT=replaced:setup.ini"});
//   program.WaitForStep(pid, "replaced:data2.txt", status);
//   const int status = ProgramProcess::WaitFor(pid);
//
// (No <chrono> here: it does not compile with the CP932 literals.)
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "tests/support/temp_tree.h"

class ProgramProcess {
public:
    ProgramProcess(const TempTree& tree, const std::string& programFile);

    // Starts the program with these variables besides PATH, HOME, LANG, the
    // platform, TMPDIR, XDG_CACHE_HOME and KESSAMIN_STEP_LOG (a variable
    // given replaces one of these); its standard streams go to /dev/null.
    pid_t Start(const std::vector<std::string>& variables) const;

    // Waits up to a minute for the end; the wait status, or -1 when the
    // program had to be killed.
    static int WaitFor(pid_t pid);

    // Where the program notes the steps it reaches, one "<step>:<name>"
    // line each; removed by Start.
    std::string StepLog() const;
    // The step log as it stands (empty when there is none).
    std::string Steps() const;

    // Waits until one of `steps` (each "<step>:<name>") is in the log. False
    // when the program ended first, its wait status then in `status`, or did
    // not get there within a minute (`status` -1).
    bool WaitForStep(pid_t pid, const std::vector<std::string>& steps, int& status) const;

    // The copy of the program in the tree.
    const std::string& File() const { return program_; }

private:
    const TempTree& tree_;
    std::string program_;
};
