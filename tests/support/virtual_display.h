// An X server of a test's own (Xvfb), for the real program on a display
// that keys can reach from outside.
#pragma once

#include <sys/types.h>

#include <string>

class VirtualDisplay {
public:
    // Starts the server and waits until it takes clients; `name` stays
    // empty when none could be started.
    VirtualDisplay();
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Runs xdotool with these arguments on this display; what it answers is
    // not looked at (a program killed at a key takes its window away under
    // it: the steps the program reaches tell what happened).
    void Xdotool(const std::string& arguments) const;

    std::string name;  // ":<number>"

private:
    pid_t pid_ = -1;
};
