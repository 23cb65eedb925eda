// Numbers in setup.ini parse as a 32-bit strtol/strtoul with base 0 would,
// although long is 64 bits here.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "settings/setting_numbers.h"

namespace {

struct SignedCase {
    const char* text;
    std::int32_t expected;
};

TEST(SettingNumbers, SignedValuesFollowBaseZeroAndClampToThirtyTwoBits) {
    const SignedCase cases[] = {
        {"12", 12},
        {"010", 8},          // octal
        {"0x20", 32},        // hexadecimal
        {"0X1f", 31},
        {"-30", -30},
        {"+7", 7},
        {"08", 0},           // octal stops at 8
        {"12abc", 12},       // stops at the first byte that does not fit
        {"abc", 0},          // no digits
        {"", 0},
        {"-", 0},
        {"2147483647", 2147483647},
        {"2147483648", 2147483647},
        {"-2147483648", INT32_MIN},
        {"-2147483649", INT32_MIN},
        {"99999999999999999999999", 2147483647},
        {"-99999999999999999999999", INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseSignedSetting(c.text), c.expected) << "text: \"" << c.text << '"';
}

struct UnsignedCase {
    const char* text;
    std::uint32_t expected;
};

TEST(SettingNumbers, UnsignedValuesWrapAndSaturateLikeThirtyTwoBitStrtoul) {
    const UnsignedCase cases[] = {
        {"258", 258},
        {"010", 8},
        {"0x53", 0x53},
        {"", 0},
        {"x", 0},
        {"-1", 0xFFFFFFFFu},           // two's complement
        {"-2", 0xFFFFFFFEu},
        {"-4294967295", 1u},
        {"4294967295", 0xFFFFFFFFu},
        {"4294967296", 0xFFFFFFFFu},   // out of range
        {"-4294967296", 0xFFFFFFFFu},  // out of range, sign or not
        {"18446744073709551615", 0xFFFFFFFFu},
        {"99999999999999999999999", 0xFFFFFFFFu},
        {"+5", 5},
        {"--5", 0},                    // one sign only
        {"-+5", 0},
        {"-0x10", 0xFFFFFFF0u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseUnsignedSetting(c.text), c.expected) << "text: \"" << c.text << '"';
}

}  // namespace
