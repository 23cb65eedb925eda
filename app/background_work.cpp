#include "app/background_work.h"

void BackgroundWork::Start(std::function<void()> work) {
    Wait();
    try {
        thread_ = std::thread(work);
    } catch (...) {
        // No thread to be had: the work is done here, as it was before.
        work();
    }
}

void BackgroundWork::Wait() {
    if (thread_.joinable()) thread_.join();
}
