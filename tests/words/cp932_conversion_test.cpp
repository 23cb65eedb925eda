// The conversions between UTF-8 and CP932 give, for every CP932 code and
// every Unicode scalar value, what the system converter gives through
// UTF-16 (MultiByteToWideChar, then WideCharToMultiByte with
// WC_NO_BEST_FIT_CHARS taken as refusing): the same texts taken and
// refused, the same bytes. Texts of many characters, converted over
// themselves, too.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/win32/win32.h"
#include "words/text_encoding.h"

namespace {

using namespace std::string_literals;

// `text` from one code page to the other through UTF-16, as the system
// converter does it; nothing when a byte does not decode or a character
// does not come out exactly.
std::optional<std::string> ThroughUtf16(UINT from, UINT to, std::string_view text) {
    // MultiByteToWideChar fails for a length of 0, so empty text is answered here.
    if (text.empty()) return std::string();
    const int length = static_cast<int>(text.size());
    const int units =
        MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (units <= 0) return std::nullopt;
    std::u16string wide(static_cast<std::size_t>(units), u'\0');
    if (MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), units) !=
        units)
        return std::nullopt;
    const DWORD flags = to == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    // For CP_UTF8 the call fails unless this pointer is null. For 932 it reports a character
    // replaced by the default one, which counts as refused.
    BOOL* const usedDefaultOut = to == CP_UTF8 ? nullptr : &usedDefault;
    const int bytes =
        WideCharToMultiByte(to, flags, wide.data(), units, nullptr, 0, nullptr, usedDefaultOut);
    if (bytes <= 0 || usedDefault) return std::nullopt;
    std::string out(static_cast<std::size_t>(bytes), '\0');
    if (WideCharToMultiByte(to, flags, wide.data(), units, out.data(), bytes, nullptr,
                            usedDefaultOut) != bytes ||
        usedDefault)
        return std::nullopt;
    return out;
}

std::optional<std::string> ExpectedCp932(std::string_view utf8) {
    // Malformed UTF-8 is refused before the system is asked, so this expectation rests on
    // IsValidUtf8; the test of three-byte sequences checks that function against a rule of its
    // own.
    if (!IsValidUtf8(utf8)) return std::nullopt;
    return ThroughUtf16(CP_UTF8, 932, utf8);
}

std::optional<std::string> ExpectedUtf8(std::string_view cp932) {
    return ThroughUtf16(932, CP_UTF8, cp932);
}

std::string Hex(std::string_view bytes) {
    std::ostringstream out;
    out << std::hex << std::uppercase;
    // Without the step through unsigned char, a signed char such as 0x81 would print as FFFFFF81.
    for (const char byte : bytes)
        out << ' ' << static_cast<unsigned>(static_cast<unsigned char>(byte));
    return out.str();
}

std::string Shown(const std::optional<std::string>& bytes) {
    if (!bytes) return "refused";
    std::string shown = "[";
    shown += Hex(*bytes);
    shown += " ]";
    return shown;
}

// Counts the texts whose conversions differ, and keeps the first few.
class Differences {
public:
    void Compare(std::string_view in, const std::optional<std::string>& got,
                 const std::optional<std::string>& expected) {
        ++compared_;
        if (got == expected) return;
        // The count goes on past ten, but only the first ten are spelled out, so thousands of
        // differences still give a short report.
        if (count_++ < 10) {
            shown_ +=
                "\n " + Hex(in) + ": " + Shown(got) + ", the system converter " + Shown(expected);
        }
    }
    std::size_t compared() const { return compared_; }
    std::string Report() const {
        return std::to_string(count_) + " of " + std::to_string(compared_) + " differ" + shown_;
    }
    bool none() const { return count_ == 0; }

private:
    std::size_t compared_ = 0;
    std::size_t count_ = 0;
    std::string shown_;
};

// The UTF-8 form of a scalar value.
std::string Utf8Of(char32_t c) {
    std::string out;
    // Surrogates aren't checked for here; callers leave them out. The shift binds tighter than the
    // |, so U+FF5E gives 0xE0 | 0xF, 0x80 | 0x3D and 0x80 | 0x1E: EF BD 9E.
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string Bytes(std::initializer_list<unsigned> values) {
    std::string out;
    for (const unsigned value : values) out += static_cast<char>(value);
    return out;
}

TEST(Cp932Conversion, EveryCp932CodeAsTheSystemConverterDecodesIt) {
    Differences differences;
    std::size_t taken = 0;
    for (unsigned first = 0; first < 0x100; ++first) {
        const std::string single = Bytes({first});
        differences.Compare(single, Cp932ToUtf8(single), ExpectedUtf8(single));
        for (unsigned second = 0; second < 0x100; ++second) {
            // Pairs cover more than double-byte characters: two single-byte ones, a lead byte with
            // a bad trail byte, and a good character before a bad byte.
            const std::string pair = Bytes({first, second});
            const auto got = Cp932ToUtf8(pair);
            differences.Compare(pair, got, ExpectedUtf8(pair));
            if (got) ++taken;
        }
    }
    EXPECT_TRUE(differences.none()) << differences.Report();
    // Not all refused alike: two ASCII bytes, kana, kanji and the rest.
    EXPECT_GT(taken, 20000u);
}

TEST(Cp932Conversion, EveryScalarValueAsTheSystemConverterEncodesIt) {
    Differences differences;
    std::size_t taken = 0;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) continue;
        const std::string utf8 = Utf8Of(c);
        const auto got = Utf8ToCp932(utf8);
        differences.Compare(utf8, got, ExpectedCp932(utf8));
        if (got) ++taken;
    }
    // 1114112 code points less 2048 surrogates: 1112064 texts, which shows the loop skipped
    // nothing else.
    EXPECT_EQ(differences.compared(), 0x110000u - 0x800u);
    EXPECT_TRUE(differences.none()) << differences.Report();
    // If both sides refused everything they would agree too; this bound rules that out.
    EXPECT_GT(taken, 7000u);
}

TEST(Cp932Conversion, EveryTwoBytesAsUtf8AsTheSystemConverterTakesThem) {
    // Overlong forms, sequences cut short, stray continuation bytes.
    Differences differences;
    for (unsigned first = 0; first < 0x100; ++first) {
        for (unsigned second = 0; second < 0x100; ++second) {
            // C0 80 is overlong, E3 81 is cut short, and 41 80 ends in a stray byte.
            const std::string bytes = Bytes({first, second});
            differences.Compare(bytes, Utf8ToCp932(bytes), ExpectedCp932(bytes));
        }
    }
    EXPECT_TRUE(differences.none()) << differences.Report();
}

TEST(Cp932Conversion, EveryThreeByteSequenceIsWellFormedOnlyAsUnicodeHasIt) {
    // No overlong form (E0 80 80), no surrogate (ED A0 80).
    std::size_t wrong = 0;
    for (unsigned lead = 0xE0; lead < 0xF0; ++lead) {
        for (unsigned second = 0; second < 0x100; ++second) {
            for (unsigned third = 0; third < 0x100; ++third) {
                const std::string bytes = Bytes({lead, second, third});
                // Computed for malformed bytes too, where it means nothing, so wellFormed looks at
                // the top bits of both trailing bytes as well. E3 81 82 gives 0x3000 | 0x40 | 0x02
                // = U+3042; E0 80 80 gives 0, under the 0x800 that three bytes need.
                const char32_t c = (lead & 0x0F) << 12 | (second & 0x3F) << 6 | (third & 0x3F);
                const bool wellFormed = (second & 0xC0) == 0x80 && (third & 0xC0) == 0x80 &&
                                        c >= 0x800 && (c < 0xD800 || c > 0xDFFF);
                const bool taken = Utf8ToCp932(bytes).has_value();
                // A well-formed character missing from CP932 may be refused, so for Utf8ToCp932
                // only the opposite, taking a malformed one, counts as wrong.
                if (IsValidUtf8(bytes) != wellFormed || (taken && !wellFormed) ||
                    ShapeOfText(bytes).valid != wellFormed)
                    ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(Cp932Conversion, CharactersThatWouldComeBackAsOthersAreRefused) {
    // 〜 (U+301C) looks like the character of 81 60, but those bytes decode to ～ (U+FF5E). In the
    // last text one such character refuses the whole, 天 included.
    const char8_t* const refused[] = {u8"〜", u8"¥", u8"‾", u8"−", u8"𠮷", u8"天〜"};
    for (const char8_t* text : refused) {
        EXPECT_EQ(Utf8ToCp932(reinterpret_cast<const char*>(text)), std::nullopt);
    }
    EXPECT_EQ(Utf8ToCp932(reinterpret_cast<const char*>(u8"～天")), "\x81\x60\x93\x56");
}

// A text of `count` characters: ASCII and CP932 characters, or any
// scalar values too (`anyCharacter`).
std::string RandomUtf8(std::mt19937& random, std::size_t count, bool anyCharacter) {
    std::string text;
    while (count > 0) {
        // Without anyCharacter, kind 3 falls to the last branch, so about half of the draws try a
        // double-byte character.
        const unsigned kind = random() % 4;
        if (kind == 0) {
            text += static_cast<char>(random() % 0x80);
        } else if (kind == 3 && anyCharacter) {
            auto c = static_cast<char32_t>(random() % 0x110000);
            // A surrogate is swapped for ～, which CP932 has, so the draw still gives one valid
            // character.
            if (c >= 0xD800 && c <= 0xDFFF) c = U'\uFF5E';
            text += Utf8Of(c);
        } else {
            // A CP932 character: a half-width katakana, or a lead byte and
            // a trail byte (tried again when they are no character).
            std::string code;
            if (kind == 1) {
                code = Bytes({0xA1 + static_cast<unsigned>(random() % 0x3F)});
            } else {
                const auto lead = static_cast<unsigned>(random() % 60);
                // Draws 0 to 30 give lead bytes 81 to 9F, 31 to 59 give E0 to FC. Trail bytes run
                // from 40 to FC and include 7F, which is no trail byte.
                code = Bytes({lead < 31 ? 0x81 + lead : 0xE0 + lead - 31,
                              0x40 + static_cast<unsigned>(random() % 0xBD)});
            }
            const auto utf8 = ExpectedUtf8(code);
            if (!utf8) continue;
            text += *utf8;
        }
        --count;
    }
    return text;
}

TEST(Cp932Conversion, TextsConvertedOverThemselvesAsTheSystemConverterGivesThem) {
    std::mt19937 random(932);
    Differences toCp932;
    Differences toUtf8;
    for (int round = 0; round < 4000; ++round) {
        const std::string utf8 = RandomUtf8(random, 1 + random() % 40, round % 2 == 0);
        const std::optional<std::string> expected = ExpectedCp932(utf8);
        std::string inPlace = utf8;
        std::u16string wide;
        // Source and destination are the same buffer. That can work because no character is longer
        // in CP932 than in UTF-8: ASCII keeps 1 byte, half-width katakana go from 3 to 1, and
        // double-byte characters come from 2 or more.
        const std::optional<std::size_t> written = Utf8ToCp932At(inPlace, inPlace.data(), wide);
        std::optional<std::string> got;
        if (written) got = inPlace.substr(0, *written);
        toCp932.Compare(utf8, got, expected);
        if (!expected) {
            // Where it stopped, the text before is the UTF-8 form of what
            // was written, and the rest is as it was.
            inPlace = utf8;
            // Needs the fresh copy made just above, since the first call may have written over the
            // text before it was refused.
            const Cp932Conversion part = Utf8ToCp932Until(inPlace, inPlace.data());
            EXPECT_LT(part.taken, utf8.size());
            EXPECT_EQ(Cp932ToUtf8(inPlace.substr(0, part.written)), utf8.substr(0, part.taken));
            EXPECT_EQ(inPlace.substr(part.taken), utf8.substr(part.taken));
            continue;
        }
        // The letter stands for text already there: the call has to add after it, and substr(1)
        // takes it off again.
        std::string appended = "a";
        ASSERT_TRUE(AppendCp932AsUtf8(*expected, appended, wide));
        toUtf8.Compare(*expected, appended.substr(1), ExpectedUtf8(*expected));
    }
    EXPECT_TRUE(toCp932.none()) << toCp932.Report();
    EXPECT_TRUE(toUtf8.none()) << toUtf8.Report();
    // The 2000 odd rounds can give 2000 at most, so some even rounds, with any scalar values, must
    // convert too.
    EXPECT_GT(toUtf8.compared(), 2000u);
}

TEST(Cp932Conversion, BytesNoCharacterIsMadeOfLeaveTheUtf8AsItWas) {
    std::u16string wide;
    // A lead byte with nothing after it, bytes that start no character, and a lead byte with a
    // trail byte below 40. In the first three texts a good character comes before the failure, yet
    // `out` must not keep it.
    for (const std::string& cp932 : {"\x93\x56\x81"s, "a\x80"s, "\x93\x56\x81\x20"s, "\xFF"s}) {
        std::string out = "kept";
        EXPECT_FALSE(AppendCp932AsUtf8(cp932, out, wide)) << Hex(cp932);
        EXPECT_EQ(out, "kept");
        EXPECT_EQ(ExpectedUtf8(cp932), std::nullopt) << Hex(cp932);
    }
}

}  // namespace
