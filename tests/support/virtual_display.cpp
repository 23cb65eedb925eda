/*
 * Forks a child that becomes Xvfb and reads the display number it reports through a pipe. That
 * number becomes the name Xdotool puts in DISPLAY, and the kept process id lets the destructor end
 * the server.
 */
#include "virtual_display.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>

VirtualDisplay::VirtualDisplay() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
        const int null = ::open("/dev/null", O_RDWR);
        if (null >= 0) {
            ::dup2(null, 0);
            ::dup2(null, 1);
            ::dup2(null, 2);
        }
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                 "-nolisten", "tcp", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    // The server writes its display number once it takes clients.
    std::string number;
    char buffer[16];
    ssize_t got = 0;
    // The number may come in pieces, so reading goes on to the line end; a child that exits early
    // closes the pipe, and read returns 0.
    while (number.find('\n') == std::string::npos &&
           (got = ::read(fds[0], buffer, sizeof buffer)) > 0)
        number.append(buffer, static_cast<std::size_t>(got));
    ::close(fds[0]);
    while (!number.empty() && !std::isdigit(static_cast<unsigned char>(number.back())))
        number.pop_back();
    // "99\n" has lost its line end here and gives ":99".
    if (!number.empty()) name = ":" + number;
}

VirtualDisplay::~VirtualDisplay() {
    // Without a child pid_ is -1, which kill would take as every process it may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
    }
}

void VirtualDisplay::Xdotool(const std::string& arguments) const {
    const std::string command = "DISPLAY=" + name + " xdotool " + arguments + " >/dev/null 2>&1";
    [[maybe_unused]] const int ignored = std::system(command.c_str());
}
