// PathAddBackslashA.
#include "platform/win32/win32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(PathAddBackslashTest, AppendsOnceWithinMaxPath) {
    struct Case {
        std::string path;
        std::string after;  // the buffer afterwards
        bool fails;         // null returned
    };
    const std::string x258(258, 'x');
    const std::string x259(259, 'x');
    const Case cases[] = {
        {"a\\b", "a\\b\\", false},
        {"a\\", "a\\", false},
        {"\\", "\\", false},
        {"a/", "a/\\", false},  // a slash is no backslash here
        {"", "", false},
        {x258, x258 + "\\", false},                       // 259 characters and the NUL
        {x259, x259, true},                               // one more would not fit
        {x258 + "\\", x258 + "\\", false},                // already ends in one
        // 表, ソ, 十 end in 0x5C, which is no backslash.
        {"a\\表", "a\\表\\", false},
        {"表", "表\\", false},
        {"ソ十", "ソ十\\", false},
        {"表\\", "表\\", false},
        {"十\\ソ\\", "十\\ソ\\", false},
        {std::string(257, 'x') + "表", std::string(257, 'x') + "表", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.size());
        char buffer[MAX_PATH + 8];
        std::memset(buffer, '#', sizeof buffer);
        std::memcpy(buffer, c.path.c_str(), c.path.size() + 1);
        char* end = PathAddBackslashA(buffer);
        EXPECT_EQ(std::string(buffer), c.after);
        if (c.fails) {
            EXPECT_EQ(end, nullptr);
        } else {
            EXPECT_EQ(end, buffer + c.after.size());
        }
        EXPECT_EQ(buffer[MAX_PATH], '#') << "nothing written past MAX_PATH";
    }
    EXPECT_EQ(PathAddBackslashA(nullptr), nullptr);
}

}  // namespace
