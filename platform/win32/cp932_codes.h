// The characters of CP932 and the Unicode code points they stand for, in
// tables made once per process from the same system converter that
// MultiByteToWideChar and WideCharToMultiByte use for code page 932. Text
// converted a character at a time through them comes out as those calls
// give it (with MB_ERR_INVALID_CHARS, and with WC_NO_BEST_FIT_CHARS taken
// as refusing), without a converter call for each text.
#pragma once

#include <cstdint>

namespace win32codes {

struct Cp932Codes {
    // In `single` and `pair`: no character.
    static constexpr char16_t kNoCharacter = 0xFFFF;
    // In `code`: CP932 cannot hold the code point exactly. (0xFF is no lead
    // byte, so no character has this code.)
    static constexpr std::uint16_t kNoCode = 0xFFFF;

    // The code point of each byte that is a character alone; kNoCharacter
    // for a lead byte and for a byte no character begins with.
    char16_t single[0x100];
    // Whether a byte begins a two-byte character (its trail byte follows).
    bool lead[0x100];
    // The code point of each two-byte character, at lead * 0x100 + trail -
    // 0x8000 (every lead byte is 0x80 or above); kNoCharacter where that
    // pair is none.
    char16_t pair[0x8000];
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
