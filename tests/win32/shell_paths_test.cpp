// PathAddBackslashA.
#include "platform/win32/win32.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Names as long as the system takes them: PATH_MAX bytes with the NUL, far
// beyond the 260 of the other platform.
TEST(PathAddBackslashTest, AppendsOnceWithinPathMax) {
    struct Case {
        std::string path;
        std::string after;  // the buffer afterwards
        bool fails;         // null returned
    };
    const std::string x258(258, 'x');
    const std::string x259(259, 'x');
    const std::string longest(PATH_MAX - 2, 'x');  // its backslash and NUL fit
    const Case cases[] = {
        {"a\\b", "a\\b\\", false},
        {"a\\", "a\\", false},
        {"\\", "\\", false},
        {"a/", "a/\\", false},  // a slash is no backslash here
        {"", "", false},
        {x258, x258 + "\\", false},
        {x259, x259 + "\\", false},  // past MAX_PATH
        {std::string(600, 'x'), std::string(600, 'x') + "\\", false},
        {longest, longest + "\\", false},
        {longest + "x", longest + "x", true},     // one more would not fit
        {longest + "\\", longest + "\\", false},  // already ends in one
        // 表, ソ, 十 end in 0x5C, which is no backslash.
        {"a\\表", "a\\表\\", false},
        {"表", "表\\", false},
        {"ソ十", "ソ十\\", false},
        {"表\\", "表\\", false},
        {"十\\ソ\\", "十\\ソ\\", false},
        {std::string(PATH_MAX - 3, 'x') + "表", std::string(PATH_MAX - 3, 'x') + "表", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.size());
        std::vector<char> space(PATH_MAX + 8, '#');
        char* buffer = space.data();
        std::memcpy(buffer, c.path.c_str(), c.path.size() + 1);
        char* end = PathAddBackslashA(buffer);
        EXPECT_EQ(std::string(buffer), c.after);
        if (c.fails) {
            EXPECT_EQ(end, nullptr);
        } else {
            EXPECT_EQ(end, buffer + c.after.size());
        }
        EXPECT_EQ(buffer[PATH_MAX], '#') << "nothing written past PATH_MAX";
    }
    EXPECT_EQ(PathAddBackslashA(nullptr), nullptr);
}

}  // namespace
