// GetSystemTime, Sleep and the priority of a thread.
#include "platform/win32/win32.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <thread>

namespace {

// Compares the time, sleep and priority calls with what the POSIX clocks and getpriority report.
// The calendar test takes the system time between two GetSystemTime readings and accepts it once
// all three show the same second, so no field can turn over in between.
TEST(SystemTimeTest, FieldsAreTheCalendarTimeInUtc) {
    SYSTEMTIME first{};
    SYSTEMTIME time{};
    std::tm expected{};
    // Retry if the second turned between the two readings.
    for (int attempt = 0; attempt < 5; ++attempt) {
        GetSystemTime(&first);
        const std::time_t now = std::time(nullptr);
        GetSystemTime(&time);
        ::gmtime_r(&now, &expected);
        if (first.wSecond == time.wSecond && expected.tm_sec == time.wSecond) break;
    }
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 stand for January 2024.
    EXPECT_EQ(time.wYear, expected.tm_year + 1900);
    EXPECT_EQ(time.wMonth, expected.tm_mon + 1);
    EXPECT_EQ(time.wDay, expected.tm_mday);
    EXPECT_EQ(time.wDayOfWeek, expected.tm_wday);
    EXPECT_EQ(time.wHour, expected.tm_hour);
    EXPECT_EQ(time.wMinute, expected.tm_min);
    EXPECT_EQ(time.wSecond, expected.tm_sec);
    EXPECT_LT(time.wMilliseconds, 1000);
    EXPECT_GE(time.wYear, 2024);
    GetSystemTime(nullptr);  // no crash
}

TEST(SleepTest, WaitsAtLeastTheTimeAsked) {
    timespec before{};
    timespec after{};
    ::clock_gettime(CLOCK_MONOTONIC, &before);
    Sleep(30);
    ::clock_gettime(CLOCK_MONOTONIC, &after);
    // The nanosecond part may be negative: from 1.990 s to 2.020 s gives 1000 - 970 = 30.
    const long long elapsedMs =
        (after.tv_sec - before.tv_sec) * 1000LL + (after.tv_nsec - before.tv_nsec) / 1000000LL;
    // One millisecond of slack covers the integer division.
    EXPECT_GE(elapsedMs, 29);
    Sleep(0);
}

// A thread set to a lower priority runs at a niceness above the process's;
// the process itself stays where it was.
TEST(ThreadPriorityTest, LowersTheCallingThreadAlone) {
    const int processNice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid()));
    int threadNice = 0;
    BOOL set = FALSE;
    // Runs in its own thread so the lowered priority ends with it; join() makes both results ready
    // to read.
    std::thread([&] {
        set = SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_LOWEST);
        // Linux keeps niceness per thread, so the thread id is needed here; the process id would
        // read the main thread.
        threadNice = ::getpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()));
    }).join();
    EXPECT_TRUE(set);
    // Niceness stops at 19: 0 becomes 10, but 12 becomes 19.
    EXPECT_EQ(threadNice, std::min(processNice + 10, 19));
    EXPECT_EQ(::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid())), processNice);
    EXPECT_FALSE(SetThreadPriority(GetCurrentThread(), 2));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));
    EXPECT_FALSE(SetThreadPriority(INVALID_HANDLE_VALUE, THREAD_PRIORITY_LOWEST));
}

}  // namespace
