#include "words/text_encoding.h"

#include <climits>
#include <cstdint>

#include "platform/win32/win32.h"
#include "words/long_work.h"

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

}  // namespace

LineEnd FirstLineEndOf(std::string_view bytes) {
    const std::size_t lf = bytes.find('\n');
    if (lf == std::string_view::npos || (lf > 0 && bytes[lf - 1] == '\r')) return LineEnd::CrLf;
    return LineEnd::Lf;
}

std::string_view DecidingText(std::string_view bytes) {
    return bytes.substr(0, bytes.find('\0'));
}

namespace {

// Whether the bytes are valid UTF-8, and hold a 3- or 4-byte sequence.
Utf8Shape ScanUtf8(std::string_view bytes) {
    Utf8Shape shape;
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at < end) {
        if (*at < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = SequenceLength(at, static_cast<std::size_t>(end - at));
        if (length == 0) {
            shape.valid = false;
            return shape;
        }
        if (length >= 3) shape.longSequence = true;
        at += length;
    }
    return shape;
}

}  // namespace

Utf8Shape ShapeOfText(std::string_view bytes) {
    Utf8Shape shape = ScanUtf8(bytes);
    // Only valid UTF-8 without a long sequence needs to be told apart from
    // CP932.
    if (shape.valid && !shape.longSequence) shape.cp932Too = CanBeCp932(bytes);
    return shape;
}

bool CanBeCp932(std::string_view bytes, bool continues) {
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const end = at + bytes.size();
    while (at < end) {
        const unsigned char byte = *at++;
        if (byte < 0x80 || (byte >= 0xA1 && byte <= 0xDF)) continue;
        if (!IsDBCSLeadByte(byte)) return false;
        if (at == end) return continues;
        const unsigned char trail = *at++;
        if (trail < 0x40 || trail == 0x7F || trail > 0xFC) return false;
    }
    return true;
}

TextFormat DetectTextFormat(std::string_view bytes, void (*betweenPieces)()) {
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        return {TextEncoding::Utf8, true, FirstLineEndOf(bytes)};
    }
    std::string_view text = DecidingText(bytes);
    Utf8Shape shape;
    // Pieces cut after an LF add up: no UTF-8 sequence holds an LF, and a
    // lead byte before one makes no CP932 pair.
    while (shape.valid) {
        std::size_t cut = text.size();
        if (betweenPieces != nullptr && text.size() > kLongWorkPiece) {
            const std::size_t lineEnd = text.find('\n', kLongWorkPiece);
            if (lineEnd != std::string_view::npos) cut = lineEnd + 1;
        }
        shape.Add(ShapeOfText(text.substr(0, cut)));
        text.remove_prefix(cut);
        if (text.empty()) break;
        betweenPieces();
    }
    if (shape.ReadsAsUtf8()) {
        return {TextEncoding::Utf8, false, FirstLineEndOf(bytes)};
    }
    return {};
}

std::optional<bool> ByteOrderMarkToKeep(const TextFormat& format, const Utf8Shape& shape,
                                        std::string_view bodyStart) {
    const bool startsAsMark = bodyStart.starts_with(kUtf8ByteOrderMark);
    if (format.encoding == TextEncoding::Cp932) {
        if (startsAsMark || shape.ReadsAsUtf8()) return std::nullopt;
        return false;
    }
    return format.byteOrderMark || startsAsMark || !shape.ReadsAsUtf8();
}

bool IsValidUtf8(std::string_view bytes) { return ScanUtf8(bytes).valid; }

std::optional<std::size_t> Utf8ToCp932At(std::string_view utf8, char* out, std::u16string& wide) {
    if (utf8.empty()) return 0;
    if (utf8.size() > static_cast<std::size_t>(INT_MAX) || !IsValidUtf8(utf8)) return std::nullopt;
    const int length = static_cast<int>(utf8.size());
    // Never more UTF-16 units than UTF-8 bytes.
    if (wide.size() < utf8.size()) wide.resize(utf8.size());
    const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), length,
                                          wide.data(), length);
    if (units <= 0) return std::nullopt;
    BOOL usedDefault = FALSE;
    const int bytes = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, wide.data(), units, out,
                                          length, nullptr, &usedDefault);
    if (bytes <= 0 || usedDefault) return std::nullopt;
    return static_cast<std::size_t>(bytes);
}

bool AppendCp932AsUtf8(std::string_view cp932, std::string& out, std::u16string& wide) {
    if (cp932.empty()) return true;
    if (cp932.size() > static_cast<std::size_t>(INT_MAX) / 3) return false;
    const int length = static_cast<int>(cp932.size());
    // A CP932 byte gives at most one UTF-16 unit, a unit at most 3 UTF-8 bytes.
    if (wide.size() < cp932.size()) wide.resize(cp932.size());
    const int units =
        MultiByteToWideChar(932, MB_ERR_INVALID_CHARS, cp932.data(), length, wide.data(), length);
    if (units <= 0) return false;
    const std::size_t before = out.size();
    out.resize(before + static_cast<std::size_t>(units) * 3);
    const int bytes = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), units,
                                          out.data() + before, units * 3, nullptr, nullptr);
    if (bytes <= 0) {
        out.resize(before);
        return false;
    }
    out.resize(before + static_cast<std::size_t>(bytes));
    return true;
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
