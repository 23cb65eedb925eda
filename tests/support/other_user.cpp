/*
 * Forks the test process, lets the child give up root, runs the body there and sends the returned
 * text back through a pipe. The exit status tells the parent whether that text counts: it is 0
 * when the body returned without throwing. The mode helpers prepare files beforehand, while the
 * caller still has the rights to do so.
 */
#include "tests/support/other_user.h"

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace {

bool DropToNobody() {
    if (::geteuid() != 0) {
        return true;
    }
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) {
        return false;
    }
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    // The order matters: once the user ID is given up, the process may no longer change its
    // groups. Setting the real, effective and saved IDs together leaves no way back to root.
    return ::setgroups(0, nullptr) == 0 && ::setresgid(gid, gid, gid) == 0 &&
           ::setresuid(uid, uid, uid) == 0 && ::geteuid() == uid;
}

void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    // One write may take just part of the text, so the loop goes on from `done`.
    while (done < text.size()) {
        const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
        if (put <= 0) {
            return;
        }
        done += static_cast<std::size_t>(put);
    }
}

void ChangeMode(const std::string& path, mode_t mode) {
    if (::chmod(path.c_str(), mode) != 0) {
        throw std::runtime_error("cannot change the mode of " + path);
    }
}

}  // namespace

std::optional<std::string> RunAsOtherUser(const std::function<std::string()>& body) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(channel[0]);
        ::close(channel[1]);
        return std::nullopt;
    }
    if (child == 0) {
        ::close(channel[0]);
        // Stays 1 unless the body returns. The child leaves through _exit, so it neither runs the
        // test runner's exit handlers nor flushes its copied buffers.
        int status = 1;
        if (DropToNobody()) {
            try {
                WriteAll(channel[1], body());
                status = 0;
            } catch (...) {
            }
        }
        ::close(channel[1]);
        ::_exit(status);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[512];
    // Reading comes before waitpid: a child with more text than the pipe holds would otherwise
    // block in write while the parent waits for it. The end of input arrives because the parent
    // has closed its own write end.
    for (;;) {
        const ssize_t got = ::read(channel[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        result.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(channel[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return result;
}

void OpenFolderToEveryone(const std::string& folder) { ChangeMode(folder, 0777); }
void MakeFolderReadOnly(const std::string& folder) { ChangeMode(folder, 0555); }
void MakeFileReadOnly(const std::string& file) { ChangeMode(file, 0444); }
