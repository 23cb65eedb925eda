// Text conversions between CP932, UTF-8 and UTF-16.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/win32/win32.h"

namespace {

// Checks conversions between byte strings and UTF-16 by exact output. Two helpers, one per
// direction, follow the two-call pattern: a first call with no buffer returns the length, then a
// second fills a buffer of that size and must return the same count. Failing conversions are also
// tested on the raw API, where the return value and GetLastError can be seen.
std::u16string ToWide(UINT codePage, DWORD flags, const std::string& bytes) {
    const int units = MultiByteToWideChar(codePage, flags, bytes.data(),
                                          static_cast<int>(bytes.size()), nullptr, 0);
    // A failed sizing call returns 0, so the result is an empty string and the second call is
    // skipped.
    std::u16string wide(static_cast<std::size_t>(units), u'\0');
    if (units > 0) {
        EXPECT_EQ(MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()),
                                      wide.data(), units),
                  units);
    }
    return wide;
}

// Both calls receive usedDefault, so the caller sees what the last one wrote. It is null for
// UTF-8, where Windows accepts no such pointer.
std::string ToBytes(UINT codePage, DWORD flags, const std::u16string& wide, BOOL* usedDefault) {
    const int size =
        WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()), nullptr, 0,
                            nullptr, usedDefault);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (size > 0) {
        EXPECT_EQ(WideCharToMultiByte(codePage, flags, wide.data(), static_cast<int>(wide.size()),
                                      bytes.data(), size, nullptr, usedDefault),
                  size);
    }
    return bytes;
}

TEST(TextCodes, DecodesCp932AndUtf8) {
    EXPECT_EQ(ToWide(932, MB_ERR_INVALID_CHARS, "\x93\x56 a"), u"天 a");
    EXPECT_EQ(ToWide(CP_ACP, MB_ERR_INVALID_CHARS, "\x93\x56"), u"天");
    const std::u16string yoshi = u"𠮷";
    // Four bytes become two UTF-16 units, the surrogate pair D842 DFB7.
    EXPECT_EQ(ToWide(CP_UTF8, MB_ERR_INVALID_CHARS, "\xF0\xA0\xAE\xB7"), yoshi);
    // Bytes that do not decode: U+FFFD each, or the call fails.
    EXPECT_EQ(ToWide(CP_UTF8, 0,
                     "a\xFF"
                     "b"),
              u"a\uFFFDb");
    // The literal is split because \x80a would be read as one hex escape.
    EXPECT_EQ(ToWide(932, 0,
                     "\x80"
                     "a"),
              u"\uFFFDa");
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xFF", 2, nullptr, 0), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EILSEQ));
}

TEST(TextCodes, EncodesIntoCp932WithTheDefaultCharacterForWhatItCannotHold) {
    struct Case {
        const char* label;
        std::u16string text;
        DWORD flags;
        std::string bytes;
        BOOL usedDefault;
    };
    // The pair in "a𠮷b" is one character, so four units give three bytes. The flag decides 〜: 81
    // 60 without it, "?" with it.
    const Case cases[] = {
        {"holds it", u"天ぷら", WC_NO_BEST_FIT_CHARS, "\x93\x56\x82\xD5\x82\xE7", FALSE},
        {"surrogate pair", u"a𠮷b", 0, "a?b", TRUE},
        {"emoji", u"🍣", WC_NO_BEST_FIT_CHARS, "?", TRUE},
        {"best fit allowed", u"〜", 0, "\x81\x60", FALSE},
        {"best fit refused", u"a〜¥", WC_NO_BEST_FIT_CHARS, "a??", TRUE},
        {"unpaired surrogate", std::u16string(1, u'\xD800'), 0, "?", TRUE},
    };
    for (const Case& c : cases) {
        // Starts at 2, neither TRUE nor FALSE, so a call that never writes the flag fails the
        // check.
        BOOL usedDefault = 2;
        EXPECT_EQ(ToBytes(932, c.flags, c.text, &usedDefault), c.bytes) << c.label;
        EXPECT_EQ(usedDefault, c.usedDefault) << c.label;
    }
}

TEST(TextCodes, EncodesIntoUtf8) {
    const std::u16string text = u"天𠮷";
    EXPECT_EQ(ToBytes(CP_UTF8, WC_ERR_INVALID_CHARS, text, nullptr),
              "\xE5\xA4\xA9\xF0\xA0\xAE\xB7");
    const std::u16string lone(1, u'\xDC00');
    // A lone surrogate becomes U+FFFD, the bytes EF BF BD, unless WC_ERR_INVALID_CHARS makes the
    // call fail.
    EXPECT_EQ(ToBytes(CP_UTF8, 0, lone, nullptr), "\xEF\xBF\xBD");
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, lone.data(), 1, nullptr, 0,
                                  nullptr, nullptr),
              0);
}

TEST(TextCodes, RefusesWhatWindowsRefuses) {
    char16_t wide[4];
    char bytes[2];
    // Unknown code page, empty input, a buffer too small.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "a", 1, wide, 4), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(EINVAL));
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a", 0, wide, 4), 0);
    // The text needs four bytes; with room for two, the call returns 0, not a partial count.
    EXPECT_EQ(WideCharToMultiByte(932, 0, u"天ぷ", 2, bytes, 2, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERANGE));
    // -1 takes the NUL too.
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "ab", -1, wide, 4), 3);
    EXPECT_EQ(wide[2], u'\0');
}

}  // namespace
