// The priority of the calling thread: a niceness above the process's.
#include "platform/win32/layer.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace {

// -2, as Windows names the calling thread.
HANDLE const kCurrentThread = reinterpret_cast<HANDLE>(~std::uintptr_t{1});

}  // namespace

HANDLE GetCurrentThread() { return kCurrentThread; }

BOOL SetThreadPriority(HANDLE thread, int priority) {
    int above = 0;
    switch (priority) {
    case THREAD_PRIORITY_NORMAL: above = 0; break;
    case THREAD_PRIORITY_BELOW_NORMAL: above = 5; break;
    case THREAD_PRIORITY_LOWEST: above = 10; break;
    default: return win32layer::FailWith(EINVAL);
    }
    if (thread != kCurrentThread) return win32layer::FailWith(EINVAL);
    errno = 0;
    const int processNice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid()));
    if (processNice == -1 && errno != 0) return win32layer::FailWithErrno();
    const int nice = processNice + above > 19 ? 19 : processNice + above;
    // On Linux a thread id names that thread alone.
    if (::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), nice) != 0)
        return win32layer::FailWithErrno();
    return TRUE;
}
