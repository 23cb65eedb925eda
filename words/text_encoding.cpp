#include "words/text_encoding.h"

#include <cstdint>

#include "platform/win32/cp932_codes.h"
#include "platform/win32/win32.h"
#include "words/long_work.h"

namespace {

// The length of the well-formed UTF-8 sequence at `at`, or 0.
std::size_t SequenceLength(const unsigned char* at, std::size_t left) {
    const unsigned char lead = at[0];
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (left < length || at[1] < low || at[1] > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (at[i] < 0x80 || at[i] > 0xBF) return 0;
    }
    return length;
}

// Whether a well-formed 3-byte sequence whose second byte may be any
// continuation byte starts at `at`: most kana and kanji.
bool IsPlainThreeByteSequence(const unsigned char* at, const unsigned char* end) {
    return end - at >= 3 && (at[0] & 0xF0) == 0xE0 && at[0] != 0xE0 && at[0] != 0xED &&
           (at[1] & 0xC0) == 0x80 && (at[2] & 0xC0) == 0x80;
}

}  // namespace

LineEnd FirstLineEndOf(std::string_view bytes) {
    const std::size_t lf = bytes.find('\n');
    if (lf == std::string_view::npos || (lf > 0 && bytes[lf - 1] == '\r')) return LineEnd::CrLf;
    return LineEnd::Lf;
}

std::string_view DecidingText(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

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
        if (IsPlainThreeByteSequence(at, end)) {
            shape.longSequence = true;
            at += 3;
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

namespace {

using win32codes::Cp932Codes;

// The code point of the well-formed sequence of `length` bytes at `at`.
char32_t CodePointAt(const unsigned char* at, std::size_t length) {
    switch (length) {
    case 2: return static_cast<char32_t>((at[0] & 0x1F) << 6 | (at[1] & 0x3F));
    case 3:
        return static_cast<char32_t>((at[0] & 0x0F) << 12 | (at[1] & 0x3F) << 6 | (at[2] & 0x3F));
    default:
        return static_cast<char32_t>((at[0] & 0x07) << 18 | (at[1] & 0x3F) << 12 |
                                     (at[2] & 0x3F) << 6 | (at[3] & 0x3F));
    }
}

// The UTF-8 form of the CP932 character at the start of [at, end), and its
// length in `length`; 0 when none starts there.
Cp932Codes::Utf8Form Cp932CharacterAt(const Cp932Codes& tables, const unsigned char* at,
                                      const unsigned char* end, std::size_t& length) {
    const Cp932Codes::Utf8Form single = tables.single[*at];
    if (single != Cp932Codes::kLeadByte) {
        length = 1;
        return single;
    }
    if (end - at < 2) return 0;
    length = 2;
    return tables.pair[at[0] * 0x100 + at[1] - 0x8000];
}

}  // namespace

Cp932Conversion Utf8ToCp932Until(std::string_view utf8, char* out) {
    Cp932Conversion done;
    const Cp932Codes* const tables = win32codes::Cp932CodeTables();
    if (tables == nullptr) return done;
    const auto* const begin = reinterpret_cast<const unsigned char*>(utf8.data());
    const auto* const end = begin + utf8.size();
    const auto* at = begin;
    char* to = out;
    // Each character is read whole before its code is written; the code is
    // never longer than the character's UTF-8 bytes, so writing never
    // reaches a byte not yet read when `out` lies at or before the text.
    while (at < end) {
        const unsigned char lead = *at;
        if (lead < 0x80 && tables->asciiSame) {
            *to++ = static_cast<char>(lead);
            ++at;
            continue;
        }
        std::size_t length = 1;
        char32_t codePoint = lead;
        if (IsPlainThreeByteSequence(at, end)) {
            length = 3;
            codePoint = CodePointAt(at, length);
        } else if (lead >= 0x80) {
            length = SequenceLength(at, static_cast<std::size_t>(end - at));
            if (length == 0) break;
            codePoint = CodePointAt(at, length);
            if (codePoint > 0xFFFF) break;
        }
        const std::uint16_t code = tables->code[codePoint];
        if (code == Cp932Codes::kNoCode) break;
        if (code >= 0x100) *to++ = static_cast<char>(code >> 8);
        *to++ = static_cast<char>(code & 0xFF);
        at += length;
    }
    done.taken = static_cast<std::size_t>(at - begin);
    done.written = static_cast<std::size_t>(to - out);
    return done;
}

std::optional<std::size_t> Utf8ToCp932At(std::string_view utf8, char* out, std::u16string&) {
    const Cp932Conversion done = Utf8ToCp932Until(utf8, out);
    if (done.taken != utf8.size()) return std::nullopt;
    return done.written;
}

char* PutCp932AsUtf8(std::string_view cp932, char* out) {
    if (cp932.empty()) return out;
    const Cp932Codes* const tables = win32codes::Cp932CodeTables();
    if (tables == nullptr) return nullptr;
    const auto* at = reinterpret_cast<const unsigned char*>(cp932.data());
    const auto* const end = at + cp932.size();
    while (at < end) {
        if (*at < 0x80 && tables->asciiSame) {
            *out++ = static_cast<char>(*at++);
            continue;
        }
        std::size_t length = 0;
        const Cp932Codes::Utf8Form form = Cp932CharacterAt(*tables, at, end, length);
        if (form == 0) return nullptr;
        // All three bytes, whatever the form's count: a CP932 byte has room
        // for three.
        out[0] = static_cast<char>(form & 0xFF);
        out[1] = static_cast<char>(form >> 8 & 0xFF);
        out[2] = static_cast<char>(form >> 16 & 0xFF);
        out += form >> 24;
        at += length;
    }
    return out;
}

bool AppendCp932AsUtf8(std::string_view cp932, std::string& out, std::u16string&) {
    const std::size_t before = out.size();
    // A CP932 byte gives at most three UTF-8 bytes.
    out.resize(before + cp932.size() * 3);
    const char* const end = PutCp932AsUtf8(cp932, out.data() + before);
    out.resize(end == nullptr ? before : static_cast<std::size_t>(end - out.data()));
    return end != nullptr;
}

std::optional<std::size_t> Utf8LengthOfCp932(std::string_view cp932) {
    const Cp932Codes* const tables = win32codes::Cp932CodeTables();
    if (tables == nullptr) return cp932.empty() ? std::optional<std::size_t>(0) : std::nullopt;
    std::size_t utf8 = 0;
    const auto* at = reinterpret_cast<const unsigned char*>(cp932.data());
    const auto* const end = at + cp932.size();
    while (at < end) {
        std::size_t length = 0;
        const Cp932Codes::Utf8Form form = Cp932CharacterAt(*tables, at, end, length);
        if (form == 0) return std::nullopt;
        utf8 += form >> 24;
        at += length;
    }
    return utf8;
}

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    std::string cp932(utf8.size(), '\0');
    const Cp932Conversion done = Utf8ToCp932Until(utf8, cp932.data());
    if (done.taken != utf8.size()) return std::nullopt;
    cp932.resize(done.written);
    return cp932;
}

std::optional<std::string> Cp932ToUtf8(std::string_view cp932) {
    std::string utf8;
    std::u16string unused;
    if (!AppendCp932AsUtf8(cp932, utf8, unused)) return std::nullopt;
    return utf8;
}

std::optional<std::string> ToFileText(std::string_view cp932, TextFormat format) {
    if (format.encoding == TextEncoding::Cp932) return std::string(cp932);
    return Cp932ToUtf8(cp932);
}
