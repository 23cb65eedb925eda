// How the text of a word list or collection file is encoded: the one place
// that decides it, and the conversions between the file's text and the
// program's CP932 words. Files of ASCII alone are the same in both.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class TextEncoding : unsigned char { Cp932, Utf8 };

struct TextFormat {
    TextEncoding encoding = TextEncoding::Cp932;
    // UTF-8 only: the file starts with the byte order mark EF BB BF.
    bool byteOrderMark = false;

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// UTF-8 when the bytes start with the UTF-8 byte order mark, or when they
// are valid UTF-8 as a whole and hold at least one multi-byte sequence;
// CP932 otherwise. A CP932 text that happens to be valid UTF-8 is taken as
// UTF-8: reading it converts every line back exactly, so its file keeps its
// bytes either way.
TextFormat DetectTextFormat(std::string_view bytes);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short.
bool IsValidUtf8(std::string_view bytes);

// The CP932 form of UTF-8 text; nothing when it is no UTF-8 or holds a
// character CP932 cannot hold exactly (one that would come back as
// another, such as U+301C as U+FF5E).
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// The UTF-8 form of CP932 text; nothing when it holds bytes that are no
// CP932 character.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

// CP932 text as a file of `format` holds it (without a byte order mark).
std::optional<std::string> ToFileText(std::string_view cp932, TextFormat format);
