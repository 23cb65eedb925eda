// The calendar clock as UTC fields, and sleeping.
#include "platform/win32/win32.h"

#include <cerrno>
#include <ctime>

void GetSystemTime(SYSTEMTIME* time) {
    if (time == nullptr) return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::tm fields{};
    ::gmtime_r(&now.tv_sec, &fields);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 become 2024 and 1.
    time->wYear = static_cast<WORD>(fields.tm_year + 1900);
    time->wMonth = static_cast<WORD>(fields.tm_mon + 1);
    time->wDayOfWeek = static_cast<WORD>(fields.tm_wday);  // 0 is Sunday, as on Windows
    time->wDay = static_cast<WORD>(fields.tm_mday);
    time->wHour = static_cast<WORD>(fields.tm_hour);
    time->wMinute = static_cast<WORD>(fields.tm_min);
    // A leap second, 60, is held at 59.
    time->wSecond = static_cast<WORD>(fields.tm_sec > 59 ? 59 : fields.tm_sec);
    time->wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
}

void Sleep(DWORD milliseconds) {
    timespec left{};
    left.tv_sec = static_cast<time_t>(milliseconds / 1000);
    // The remainder keeps tv_nsec below one second, as nanosleep requires: 1500 becomes 1 s and
    // 500000000 ns.
    left.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    // A signal leaves the unslept time in `left`, so the next call sleeps only the rest.
    while (::nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}
