// The loose key=value lookup of the settings text: where keys are found,
// what a value keeps, and which entries count as malformed.
#include <cstring>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "graywick/error_code.h"
#include "settings/setting_lookup.h"

namespace {

// The value found, or the code thrown.
struct Outcome {
    // Find fills exactly one of the two: value on a normal return, error on a throw. An empty
    // string is a found value, not a failure.
    std::optional<std::string> value;
    std::optional<ErrorCodeNum> error;
};

// Runs one lookup on a buffer of exactly size bytes and turns a throw into data, so that a table
// can compare both outcomes. The default of 256 leaves room for 255 bytes of value and the closing
// zero.
Outcome Find(const std::string& text, const char* key, std::uint32_t size = 256) {
    // The filler must not be zero, or the check for a zeroed buffer below would pass even if
    // nothing had been written.
    std::string buffer(size, '#');
    try {
        FindSettingValue(text.c_str(), key, buffer.data(), size);
    } catch (ErrorCodeNum code) {
        // The buffer is zeroed before any lookup failure.
        if (code == ErrRead) {
            // Compares all size bytes, not just the first: a buffer that merely starts with a zero
            // would still fail.
            EXPECT_EQ(buffer, std::string(size, '\0')) << "buffer not zeroed";
        }
        return {std::nullopt, code};
    }
    // c_str() ends the copy at the first zero byte, so what follows the value in the buffer is not
    // compared.
    return {std::string(buffer.c_str()), std::nullopt};
}

struct LookupCase {
    const char* what;
    std::string text;
    const char* key;
    std::optional<std::string> value;  // nullopt: the lookup fails
    // Read only when value is nullopt. Rows that expect ErrBadArgument name it; the other failing
    // rows rely on this default.
    ErrorCodeNum error = ErrRead;
};

// The rows pin down a single forward search. In "WindowWindowLeft" the first six letters match,
// then "W" meets the expected "L"; that "W" is not tried as a new start, so the key is missed. In
// "Window=WindowLeft=5" the mismatch falls on "=", and the next "W" starts a match that succeeds.
// Once the whole key has matched, a line without "=" ends the lookup in failure, even if a later
// line holds the key with a value.
TEST(FindSettingValueTest, Cases) {
    const std::string value300(300, 'v');
    const LookupCase cases[] = {
        {"plain", "WindowLeft=12\r\n", "WindowLeft", "12"},
        {"case is ignored", "windowleft=12\r\n", "WindowLeft", "12"},
        {"key given in capitals", "WindowLeft=12\r\n", "WINDOWLEFT", "12"},
        {"last line without CR LF", "A=1\r\nWindowLeft=12", "WindowLeft", "12"},
        {"first occurrence wins", "WindowLeft=1\r\nWindowLeft=2\r\n", "WindowLeft", "1"},
        {"other keys before", "SlotCount=3\r\nRollNumber=2\r\nWindowLeft=40\r\n", "WindowLeft",
         "40"},
        {"space inside the key", "Window Left=5\r\n", "WindowLeft", std::nullopt},
        {"inside a longer name, before", "XWindowLeft=7\r\n", "WindowLeft", "7"},
        {"inside a longer name, after", "WindowLeftFoo=7\r\n", "WindowLeft", "7"},
        {"overlap is not retried", "WindowWindowLeft=5\r\n", "WindowLeft", std::nullopt},
        {"resumes past a failing =", "Window=WindowLeft=5\r\n", "WindowLeft", "5"},
        {"bare key line first", "WindowLeft\r\nWindowLeft=5\r\n", "WindowLeft", std::nullopt},
        {"blanks dropped from the value", "DataFolder3Words = my words\r\n", "DataFolder3Words",
         "mywords"},
        {"tabs dropped from the value", "A=\tx\ty \r\n", "A", "xy"},
        {"empty value", "PlayButton=\r\n", "PlayButton", ""},
        {"line starting with = is skipped whole", "=WindowLeft=3\r\nWindowLeft=4\r\n", "WindowLeft",
         "4"},
        {"value region is not searched", "A=WindowLeft\r\nWindowLeft=9\r\n", "WindowLeft", "9"},
        {"= line without LF at the end", "=WindowLeft=3", "WindowLeft", std::nullopt},
        {"one tab before the key", "\tWindowLeft=6\r\n", "WindowLeft", "6"},
        {"spaces and CRs before the key", "  \r WindowLeft=6\r\n", "WindowLeft", "6"},
        {"text after the key before =", "WindowLeft :: =8\r\n", "WindowLeft", "8"},
        {"= only on the next line", "WindowLeft\r\n=8\r\n", "WindowLeft", std::nullopt},
        {"text ends inside the key", "XXWindowLef", "WindowLeft", std::nullopt},
        {"text ends after the key", "WindowLeft", "WindowLeft", std::nullopt},
        {"missing key", "SlotCount=3\r\n", "WindowLeft", std::nullopt},
        {"300-byte value cut to 255", "Long=" + value300 + "\r\n", "Long", value300.substr(0, 255)},
        {"empty text", "", "WindowLeft", std::nullopt, ErrBadArgument},
        {"text shorter than the key", "Window", "WindowLeft", std::nullopt, ErrBadArgument},
        {"CP932 bytes kept", "DataFile3Words1=\x83\x5C\x83\x74\x83\x67.txt\r\n", "DataFile3Words1",
         "\x83\x5C\x83\x74\x83\x67.txt"},
    };
    for (const LookupCase& c : cases) {
        const Outcome outcome = Find(c.text, c.key);
        EXPECT_EQ(outcome.value, c.value) << c.what;
        // An unexpected throw needs no check of its own: it leaves value empty, which the
        // comparison above already reports.
        if (!c.value) {
            EXPECT_EQ(outcome.error, c.error) << c.what;
        }
    }
}

TEST(FindSettingValueTest, BadArguments) {
    char buffer[8] = "abcdefg";
    // Gives the thrown code as an int, or 0 when the call returns normally.
    const auto code = [&](const char* text, const char* key, char* out, std::uint32_t size) {
        try {
            FindSettingValue(text, key, out, size);
        } catch (ErrorCodeNum thrown) {
            return static_cast<int>(thrown);
        }
        return 0;
    };
    // Each call spoils one argument and keeps the other three usable, so the error can only come
    // from that one.
    EXPECT_EQ(code(nullptr, "A", buffer, 8), ErrBadArgument);
    EXPECT_EQ(code("A=1", nullptr, buffer, 8), ErrBadArgument);
    EXPECT_EQ(code("A=1", "A", nullptr, 8), ErrBadArgument);
    EXPECT_EQ(code("A=1", "A", buffer, 0), ErrBadArgument);
    // Nothing was written for a bad argument.
    EXPECT_STREQ(buffer, "abcdefg");
}

TEST(FindSettingValueTest, ValueIsCutToTheBufferSize) {
    // Size 4 leaves three bytes for the value and one for the closing zero. Dropped blanks do not
    // use up that room: "1 2 3 4" still gives "123", where cutting first would leave "12". With
    // size 1 only the zero fits, and the lookup succeeds with an empty value.
    EXPECT_EQ(Find("A=123456\r\n", "A", 4).value, "123");
    EXPECT_EQ(Find("A=1 2 3 4\r\n", "A", 4).value, "123");
    EXPECT_EQ(Find("A=123456\r\n", "A", 1).value, "");
}

TEST(GetSettingValueTest, FailuresGiveTheDefault) {
    const std::string value300(300, 'v');
    struct Case {
        const char* what;
        std::string text;
        const char* key;
        std::string expected;
    };
    // The default replaces a failed lookup, not an empty value: "PlayButton=" still gives "".
    // Empty text makes FindSettingValue throw ErrBadArgument, yet here it gives the default like a
    // missing key.
    const Case cases[] = {
        {"found", "WindowLeft=12\r\n", "WindowLeft", "12"},
        {"present but empty", "PlayButton=\r\n", "PlayButton", ""},
        {"missing", "SlotCount=3\r\n", "WindowLeft", "default"},
        {"overlap", "WindowWindowLeft=5\r\n", "WindowLeft", "default"},
        {"bare key line first", "WindowLeft\r\nWindowLeft=5\r\n", "WindowLeft", "default"},
        {"empty text", "", "WindowLeft", "default"},
        {"300-byte value", "Long=" + value300 + "\r\n", "Long", value300.substr(0, 255)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetSettingValue(c.text.c_str(), c.key, "default"), c.expected) << c.what;
    }
}

TEST(GetSettingValueTest, NullArgumentsAreThrown) {
    // Each pass makes one of the three arguments null. Unlike empty text, a null is not covered by
    // the default but reaches the caller as ErrBadArgument.
    for (int which = 0; which < 3; ++which) {
        const char* text = which == 0 ? nullptr : "A=1";
        const char* key = which == 1 ? nullptr : "A";
        const char* fallback = which == 2 ? nullptr : "d";
        try {
            GetSettingValue(text, key, fallback);
            ADD_FAILURE() << which;
        } catch (ErrorCodeNum code) {
            EXPECT_EQ(code, ErrBadArgument) << which;
        }
    }
}

}  // namespace
