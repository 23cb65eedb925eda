// The characters of CP932 and the Unicode characters they stand for, in
// tables made once per process from the same system converter that
// MultiByteToWideChar and WideCharToMultiByte use for code page 932. Text
// converted a character at a time through them comes out as those calls
// give it (with MB_ERR_INVALID_CHARS, and with WC_NO_BEST_FIT_CHARS taken
// as refusing), without a converter call for each text.
#pragma once

#include <cstdint>

namespace win32codes {

struct Cp932Codes {
    // A character's UTF-8 form: its bytes from the lowest byte of the value
    // up, their count in the top byte. 0: no character.
    using Utf8Form = std::uint32_t;
    // In `single`: a lead byte, whose character is in `pair`.
    static constexpr Utf8Form kLeadByte = 0xFF000000;
    // In `code`: CP932 cannot hold the code point exactly. (0xFF is no lead
    // byte, so no character has this code.)
    static constexpr std::uint16_t kNoCode = 0xFFFF;

    // The UTF-8 form of each byte that is a character alone; kLeadByte for a
    // byte a two-byte character begins with, 0 for a byte no character
    // begins with.
    Utf8Form single[0x100];
    // The UTF-8 form of each two-byte character, at lead * 0x100 + trail -
    // 0x8000 (every lead byte is 0x80 or above); 0 where that pair is none.
    Utf8Form pair[0x8000];
    // The CP932 code of each code point of the Basic Multilingual Plane that
    // CP932 holds exactly, one that comes back as itself: the byte itself
    // below 0x100, lead * 0x100 + trail above; kNoCode for the others (no
    // character beyond that plane has a code). No code has more than two
    // bytes and a code point below U+0080 has one, so a text's CP932 form
    // is never longer than its UTF-8 form.
    std::uint16_t code[0x10000];
    // Bytes and code points below 0x80 are the same in both.
    bool asciiSame;
};

// The tables, made at the first call (once, whichever thread calls first);
// null when the system has no CP932 converter, or one whose characters
// these tables cannot hold (one that is more than a UTF-16 unit, or an
// ASCII character with two bytes).
const Cp932Codes* Cp932CodeTables();

}  // namespace win32codes
