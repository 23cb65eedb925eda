// Numbers in setup.ini parse as a 32-bit strtol/strtoul with base 0 would,
// although long is 64 bits here.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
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
        {"010", 8},    // octal
        {"0x20", 32},  // hexadecimal
        {"0X1f", 31},
        {"-30", -30},
        {"+7", 7},
        {"08", 0},      // octal stops at 8
        {"12abc", 12},  // stops at the first byte that does not fit
        {"abc", 0},     // no digits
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
        {"-1", 0xFFFFFFFFu},  // two's complement
        {"-2", 0xFFFFFFFEu},
        {"-4294967295", 1u},
        {"4294967295", 0xFFFFFFFFu},
        {"4294967296", 0xFFFFFFFFu},   // out of range
        {"-4294967296", 0xFFFFFFFFu},  // out of range, sign or not
        {"18446744073709551615", 0xFFFFFFFFu},
        {"99999999999999999999999", 0xFFFFFFFFu},
        {"+5", 5},
        {"--5", 0},  // one sign only
        {"-+5", 0},
        {"-0x10", 0xFFFFFFF0u},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseUnsignedSetting(c.text), c.expected) << "text: \"" << c.text << '"';
}

// What strtoul gives where unsigned long has 32 bits, from the C library's
// own strtoul and strtol (64 bits here): the low 32 bits of strtoul's result
// when the magnitude fits in 32 bits (strtol tells the magnitude), else the
// largest value.
std::uint32_t ThirtyTwoBitStrtoul(const char* text) {
    errno = 0;
    const long signedValue = std::strtol(text, nullptr, 0);
    const bool outOfRange =
        errno == ERANGE || signedValue > 0xFFFFFFFFL || signedValue < -0xFFFFFFFFL;
    const unsigned long value = std::strtoul(text, nullptr, 0);
    return outOfRange ? 0xFFFFFFFFu : static_cast<std::uint32_t>(value);
}

TEST(SettingNumbers, UnsignedValuesAgreeWithTheCLibrary) {
    // Blanks other than space, tab and CR reach the parser (the lookup
    // drops only those three).
    const char* const texts[] = {
        "\v-5",
        "\f-5",
        "\v+5",
        "\f\v-0x10",
        "\n-1",
        "\v5",
        "\v\f\v7",
        "\v-4294967295",
        "\f-4294967296",
        "\v4294967296",
        "\v",
        "\f-",
        "-\v5",
        "+\f5",
        "\v--5",
        "\v-+5",
        "-0x",
        "0x",
        "-0",
        "-08",
        "0xFFFFFFFF",
        "-0xFFFFFFFF",
        "0x100000000",
        "-9223372036854775808",
        "9223372036854775808",
        "-18446744073709551616",
        "077777777777",
        "-037777777777",
        "12\v3",
    };
    for (const char* text : texts)
        EXPECT_EQ(ParseUnsignedSetting(text), ThirtyTwoBitStrtoul(text))
            << "text: " << testing::PrintToString(std::string(text));
    // The fault this table guards against, spelled out.
    EXPECT_EQ(ParseUnsignedSetting("\v-5"), 4294967291u);
    EXPECT_EQ(ParseUnsignedSetting("\f-5"), 4294967291u);
}

}  // namespace
