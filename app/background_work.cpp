#include "app/background_work.h"

#include "platform/win32/win32.h"

void BackgroundWork::Start(std::function<void()> work) {
    Wait();
    try {
        thread_ = std::thread([work] {
            // Below the user-interface thread, so that the spin goes first.
            SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
            work();
        });
    } catch (...) {
        // No thread to be had: the work is done here, as it was before.
        work();
    }
}

void BackgroundWork::Wait() {
    if (thread_.joinable()) thread_.join();
}
