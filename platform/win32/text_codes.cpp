// Conversions between CP932 or UTF-8 and UTF-16, through iconv(3), and the
// CP932 code tables made from the same converters.
#include "platform/win32/cp932_codes.h"
#include "platform/win32/layer.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace {

using win32layer::FailWith;

constexpr const char* kWide = "UTF-16LE";

// One descriptor per direction, opened at first use and kept: word lists
// are converted line by line, and opening a converter costs more than a
// short line does.
iconv_t Converter(const char* to, const char* from) {
    struct Entry {
        const char* to;
        const char* from;
        iconv_t cd;
    };
    thread_local Entry entries[6] = {};
    for (Entry& entry : entries) {
        if (entry.to == nullptr) {
            const iconv_t cd = ::iconv_open(to, from);
            if (cd == reinterpret_cast<iconv_t>(-1)) return cd;
            entry = Entry{to, from, cd};
            return cd;
        }
        if (std::strcmp(entry.to, to) == 0 && std::strcmp(entry.from, from) == 0) {
            ::iconv(entry.cd, nullptr, nullptr, nullptr, nullptr);
            return entry.cd;
        }
    }
    return reinterpret_cast<iconv_t>(-1);
}

const char* CodeName(UINT codePage) {
    switch (codePage) {
    case CP_ACP:
    case 932: return "CP932";
    case CP_UTF8: return "UTF-8";
    default: return nullptr;
    }
}

// Converts `in` into `out` (appended) up to its end or to the first piece
// that does not convert. Returns the count of input bytes taken; `stopped`
// tells whether it stopped early (EILSEQ or an incomplete piece at the end).
std::size_t ConvertRun(iconv_t cd, std::string_view in, std::string& out, bool& stopped) {
    char* from = const_cast<char*>(in.data());
    std::size_t fromLeft = in.size();
    stopped = false;
    while (fromLeft > 0) {
        char buffer[4096];
        char* to = buffer;
        std::size_t toLeft = sizeof buffer;
        const std::size_t result = ::iconv(cd, &from, &fromLeft, &to, &toLeft);
        out.append(buffer, static_cast<std::size_t>(to - buffer));
        if (result != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) continue;
        stopped = true;
        break;
    }
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return in.size() - fromLeft;
}

std::string_view WideBytes(const WCHAR* text, std::size_t units) {
    return {reinterpret_cast<const char*>(text), units * sizeof(WCHAR)};
}

// The bytes of one UTF-16 character (a surrogate pair or one unit) at the
// start of `wide`.
std::size_t CharacterBytes(std::string_view wide) {
    if (wide.size() >= 4) {
        const auto first = static_cast<unsigned char>(wide[1]);
        const auto second = static_cast<unsigned char>(wide[3]);
        if (first >= 0xD8 && first <= 0xDB && second >= 0xDC && second <= 0xDF) return 4;
    }
    return wide.size() >= 2 ? 2 : wide.size();
}

// `out` into the caller's buffer: the size needed when `size` is 0, else the
// count copied, or 0 (ERANGE) when it does not fit.
template <typename Unit>
int CopyOut(const std::string& out, Unit* buffer, int size) {
    const std::size_t units = out.size() / sizeof(Unit);
    if (units > static_cast<std::size_t>(INT32_MAX)) return FailWith(ERANGE);
    if (size == 0) return static_cast<int>(units);
    if (buffer == nullptr || static_cast<std::size_t>(size) < units) return FailWith(ERANGE);
    std::memcpy(buffer, out.data(), out.size());
    return static_cast<int>(units);
}

// Whether `bytes` (CP932) decode to exactly `wide`.
bool ComesBackAs(std::string_view bytes, std::string_view wide) {
    const iconv_t back = Converter(kWide, "CP932");
    if (back == reinterpret_cast<iconv_t>(-1)) return false;
    std::string again;
    bool stopped = false;
    ConvertRun(back, bytes, again, stopped);
    return !stopped && again == wide;
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, const char* multiByte, int multiByteLength,
                        WCHAR* wideChar, int wideCharLength) {
    const char* code = CodeName(codePage);
    if (code == nullptr || multiByte == nullptr || multiByteLength == 0 || multiByteLength < -1 ||
        wideCharLength < 0)
        return FailWith(EINVAL);
    const std::size_t length = multiByteLength == -1 ? std::strlen(multiByte) + 1
                                                     : static_cast<std::size_t>(multiByteLength);
    const iconv_t cd = Converter(kWide, code);
    if (cd == reinterpret_cast<iconv_t>(-1)) return FailWith(errno);
    std::string out;
    std::string_view in(multiByte, length);
    while (!in.empty()) {
        bool stopped = false;
        in.remove_prefix(ConvertRun(cd, in, out, stopped));
        if (!stopped) break;
        if ((flags & MB_ERR_INVALID_CHARS) != 0) return FailWith(EILSEQ);
        // One byte that does not decode; the next one may start a character.
        out.append("\xFD\xFF", 2);
        in.remove_prefix(1);
    }
    return CopyOut(out, wideChar, wideCharLength);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, const WCHAR* wideChar, int wideCharLength,
                        char* multiByte, int multiByteLength, const char* defaultChar,
                        BOOL* usedDefaultChar) {
    if (usedDefaultChar != nullptr) *usedDefaultChar = FALSE;
    const char* code = CodeName(codePage);
    if (code == nullptr || wideChar == nullptr || wideCharLength == 0 || wideCharLength < -1 ||
        multiByteLength < 0)
        return FailWith(EINVAL);
    std::size_t units = 0;
    if (wideCharLength == -1) {
        while (wideChar[units] != 0) ++units;
        ++units;
    } else {
        units = static_cast<std::size_t>(wideCharLength);
    }
    const bool toUtf8 = codePage == CP_UTF8;
    const iconv_t cd = Converter(code, kWide);
    if (cd == reinterpret_cast<iconv_t>(-1)) return FailWith(errno);
    const std::string_view whole = WideBytes(wideChar, units);
    const std::string replacement = toUtf8
                                        ? std::string("\xEF\xBF\xBD")
                                        : std::string(defaultChar != nullptr ? defaultChar : "?");
    bool usedDefault = false;

    // Converts `in` whole, a character that does not convert standing as
    // the replacement.
    auto convert = [&](std::string_view in, std::string& out) {
        while (!in.empty()) {
            bool stopped = false;
            in.remove_prefix(ConvertRun(cd, in, out, stopped));
            if (!stopped) break;
            if (toUtf8 && (flags & WC_ERR_INVALID_CHARS) != 0) return false;
            out += replacement;
            usedDefault = true;
            in.remove_prefix(CharacterBytes(in));
        }
        return true;
    };

    std::string out;
    if (!convert(whole, out)) return FailWith(EILSEQ);
    if (!toUtf8 && (flags & WC_NO_BEST_FIT_CHARS) != 0 && !ComesBackAs(out, whole)) {
        // Some character came out as another one: character by character,
        // each must come back as itself.
        out.clear();
        usedDefault = false;
        for (std::string_view in = whole; !in.empty();) {
            const std::string_view character = in.substr(0, CharacterBytes(in));
            in.remove_prefix(character.size());
            std::string bytes;
            bool stopped = false;
            ConvertRun(cd, character, bytes, stopped);
            if (stopped || !ComesBackAs(bytes, character)) {
                out += replacement;
                usedDefault = true;
            } else {
                out += bytes;
            }
        }
    }
    if (usedDefaultChar != nullptr && !toUtf8) *usedDefaultChar = usedDefault ? TRUE : FALSE;
    return CopyOut(out, multiByte, multiByteLength);
}

namespace {

using win32codes::Cp932Codes;

// What one CP932 character's bytes decode to.
enum class Decoded { Unit, Incomplete, Other };

// Converts all of `in` through `cd` into at most `outSize` bytes at `out`;
// the count written, or -1 when it stopped early (EINVAL: with `cutShort`).
long ConvertAll(iconv_t cd, const void* in, std::size_t inSize, void* out, std::size_t outSize,
                bool* cutShort = nullptr) {
    char* from = static_cast<char*>(const_cast<void*>(in));
    char* to = static_cast<char*>(out);
    std::size_t toLeft = outSize;
    const std::size_t result = ::iconv(cd, &from, &inSize, &to, &toLeft);
    const int error = errno;
    ::iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (result == static_cast<std::size_t>(-1)) {
        if (cutShort != nullptr) *cutShort = error == EINVAL;
        return -1;
    }
    return static_cast<long>(outSize - toLeft);
}

// The bytes of one CP932 character decoded: one UTF-16 unit (in `unit`), a
// lead byte without its trail byte, or anything else (bytes no character
// is made of, or more than one unit).
Decoded DecodeCharacter(iconv_t cd, const unsigned char* bytes, std::size_t size, char16_t& unit) {
    unsigned char out[8];
    bool cutShort = false;
    const long written = ConvertAll(cd, bytes, size, out, sizeof out, &cutShort);
    if (written < 0) return cutShort ? Decoded::Incomplete : Decoded::Other;
    if (written != 2) return Decoded::Other;
    unit = static_cast<char16_t>(out[0] | (out[1] << 8));
    return Decoded::Unit;
}

// In the decoded tables: no character.
constexpr char16_t kNoCharacter = 0xFFFF;

// A unit the tables can hold as a character: one code point, not the mark
// of none.
bool Holdable(char16_t unit) { return unit != kNoCharacter && (unit < 0xD800 || unit > 0xDFFF); }

// The UTF-8 form of a code point of the Basic Multilingual Plane.
Cp932Codes::Utf8Form Utf8FormOf(char16_t unit) {
    const std::uint32_t c = unit;
    if (c < 0x80) return 1u << 24 | c;
    if (c < 0x800) return 2u << 24 | (0xC0 | c >> 6) | (0x80 | (c & 0x3F)) << 8;
    return 3u << 24 | (0xE0 | c >> 12) | (0x80 | (c >> 6 & 0x3F)) << 8 | (0x80 | (c & 0x3F)) << 16;
}

// What each CP932 character decodes to, as the converter decodes it.
struct Decoded16 {
    char16_t single[0x100];
    bool lead[0x100];
    char16_t pair[0x8000];
};

// Fills `tables` from the converters; false when a character does not fit
// them.
bool FillCodeTables(iconv_t decode, iconv_t encode, Cp932Codes& tables) {
    const auto decoded = std::make_unique<Decoded16>();
    std::fill(std::begin(decoded->single), std::end(decoded->single), kNoCharacter);
    std::fill(std::begin(decoded->lead), std::end(decoded->lead), false);
    std::fill(std::begin(decoded->pair), std::end(decoded->pair), kNoCharacter);
    for (unsigned byte = 0; byte < 0x100; ++byte) {
        const unsigned char in = static_cast<unsigned char>(byte);
        char16_t unit = 0;
        switch (DecodeCharacter(decode, &in, 1, unit)) {
        case Decoded::Unit:
            if (!Holdable(unit)) return false;
            decoded->single[byte] = unit;
            break;
        case Decoded::Incomplete:
            if (byte < 0x80) return false;
            decoded->lead[byte] = true;
            break;
        case Decoded::Other: break;
        }
    }
    for (unsigned lead = 0x80; lead < 0x100; ++lead) {
        if (!decoded->lead[lead]) continue;
        for (unsigned trail = 0; trail < 0x100; ++trail) {
            const unsigned char in[2] = {static_cast<unsigned char>(lead),
                                         static_cast<unsigned char>(trail)};
            char16_t unit = 0;
            if (DecodeCharacter(decode, in, 2, unit) != Decoded::Unit) continue;
            if (!Holdable(unit)) return false;
            decoded->pair[lead * 0x100 + trail - 0x8000] = unit;
        }
    }
    for (unsigned byte = 0; byte < 0x100; ++byte) {
        const char16_t unit = decoded->single[byte];
        tables.single[byte] = decoded->lead[byte]    ? Cp932Codes::kLeadByte
                              : unit == kNoCharacter ? 0
                                                     : Utf8FormOf(unit);
    }
    for (std::size_t at = 0; at < std::size(decoded->pair); ++at) {
        const char16_t unit = decoded->pair[at];
        tables.pair[at] = unit == kNoCharacter ? 0 : Utf8FormOf(unit);
    }
    // Only a code point some character decodes to can come back as itself.
    std::fill(std::begin(tables.code), std::end(tables.code), Cp932Codes::kNoCode);
    const auto decodedTo = std::make_unique<bool[]>(0x10000);
    for (const char16_t unit : decoded->single)
        if (unit != kNoCharacter) decodedTo[unit] = true;
    for (const char16_t unit : decoded->pair)
        if (unit != kNoCharacter) decodedTo[unit] = true;
    for (unsigned codePoint = 0; codePoint < 0x10000; ++codePoint) {
        if (!decodedTo[codePoint]) continue;
        const unsigned char in[2] = {static_cast<unsigned char>(codePoint & 0xFF),
                                     static_cast<unsigned char>(codePoint >> 8)};
        unsigned char out[8];
        const long written = ConvertAll(encode, in, sizeof in, out, sizeof out);
        if (written == 1 && decoded->single[out[0]] == codePoint) {
            tables.code[codePoint] = out[0];
        } else if (written == 2 && decoded->lead[out[0]] &&
                   decoded->pair[out[0] * 0x100 + out[1] - 0x8000] == codePoint) {
            tables.code[codePoint] = static_cast<std::uint16_t>(out[0] * 0x100 + out[1]);
        }
    }
    tables.asciiSame = true;
    for (unsigned ascii = 0; ascii < 0x80; ++ascii) {
        if (tables.code[ascii] != Cp932Codes::kNoCode && tables.code[ascii] >= 0x100) return false;
        if (decoded->single[ascii] != ascii || tables.code[ascii] != ascii)
            tables.asciiSame = false;
    }
    return true;
}

std::unique_ptr<const Cp932Codes> MakeCodeTables() {
    const iconv_t decode = Converter(kWide, "CP932");
    const iconv_t encode = Converter("CP932", kWide);
    if (decode == reinterpret_cast<iconv_t>(-1) || encode == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    auto tables = std::make_unique<Cp932Codes>();
    if (!FillCodeTables(decode, encode, *tables)) return nullptr;
    return tables;
}

}  // namespace

const Cp932Codes* win32codes::Cp932CodeTables() {
    static const std::unique_ptr<const Cp932Codes> tables = MakeCodeTables();
    return tables.get();
}
