#include "words/text_encoding.h"

#include <climits>
#include <cstdint>

#include "platform/win32/win32.h"

namespace {

// Converts through UTF-16 from one code page to the other; nothing when a
// byte does not decode or a character does not come out exactly.
std::optional<std::string> Convert(UINT from, UINT to, std::string_view text) {
    if (text.empty()) return std::string();
    if (text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    const int length = static_cast<int>(text.size());
    const int units = MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (units <= 0) return std::nullopt;
    std::u16string wide(static_cast<std::size_t>(units), u'\0');
    if (MultiByteToWideChar(from, MB_ERR_INVALID_CHARS, text.data(), length, wide.data(), units) !=
        units)
        return std::nullopt;
    const DWORD flags = to == CP_UTF8 ? WC_ERR_INVALID_CHARS : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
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

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t SequenceLength(const unsigned char* at, std::size_t left) {
    const unsigned char lead = at[0];
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;        // no overlong forms
        if (lead == 0xED) high = 0x9F;       // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;       // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (left < length || at[1] < low || at[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at[i] < 0x80 || at[i] > 0xBF) return 0;
    }
    return length;
}

// Whether the bytes are valid UTF-8, and whether any character took more
// than one byte.
bool ScanUtf8(std::string_view bytes, bool& multiByte) {
    multiByte = false;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at < end) {
        if (*at < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = SequenceLength(at, static_cast<std::size_t>(end - at));
        if (length == 0) return false;
        multiByte = true;
        at += length;
    }
    return true;
}

}  // namespace

TextFormat DetectTextFormat(std::string_view bytes) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) return {TextEncoding::Utf8, true};
    bool multiByte = false;
    if (ScanUtf8(bytes, multiByte) && multiByte) return {TextEncoding::Utf8, false};
    return {TextEncoding::Cp932, false};
}

bool IsValidUtf8(std::string_view bytes) {
    bool multiByte = false;
    return ScanUtf8(bytes, multiByte);
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    if (!IsValidUtf8(utf8)) return std::nullopt;
    return Convert(CP_UTF8, 932, utf8);
}

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
    return Convert(932, CP_UTF8, cp932);
}

std::optional<std::string> ToFileText(std::string_view cp932, TextFormat format) {
    if (format.encoding == TextEncoding::Cp932) return std::string(cp932);
    return Cp932ToUtf8(cp932);
}
