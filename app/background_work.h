// Work that must not hold the user-interface thread, run on a thread of its
// own: the rewrite of a word list of millions of words after the main
// window first stands on screen, which would stop the slots for as long as
// it writes and syncs. One piece of work at a time; what it reads must not
// change until it is done, so whatever would change it (or touch the files)
// waits for it first.
#pragma once

#include <functional>
#include <thread>

class BackgroundWork {
public:
    BackgroundWork() = default;
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;
    ~BackgroundWork() { Wait(); }

    // Runs `work` on its own thread, once the work started before is done.
    // `work` throws nothing.
    void Start(std::function<void()> work);
    // Returns once the work started last is done (at once when there is none).
    void Wait();

private:
    std::thread thread_;
};
