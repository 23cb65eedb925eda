// GetSystemTime and Sleep.
#include "platform/win32/win32.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

TEST(SystemTimeTest, FieldsAreTheCalendarTimeInUtc) {
    SYSTEMTIME first {};
    SYSTEMTIME time {};
    std::tm expected {};
    // Retry if the second turned between the two readings.
    for (int attempt = 0; attempt < 5; ++attempt) {
        GetSystemTime(&first);
        const std::time_t now = std::time(nullptr);
        GetSystemTime(&time);
        ::gmtime_r(&now, &expected);
        if (first.wSecond == time.wSecond && expected.tm_sec == time.wSecond) break;
    }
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
    timespec before {};
    timespec after {};
    ::clock_gettime(CLOCK_MONOTONIC, &before);
    Sleep(30);
    ::clock_gettime(CLOCK_MONOTONIC, &after);
    const long long elapsedMs = (after.tv_sec - before.tv_sec) * 1000LL +
                                (after.tv_nsec - before.tv_nsec) / 1000000LL;
    EXPECT_GE(elapsedMs, 29);
    Sleep(0);
}

}  // namespace
