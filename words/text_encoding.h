// How the text of a word list or collection file is encoded: the one place
// that decides it, and the conversions between the file's text and the
// program's CP932 words. Files of ASCII alone are the same in both.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

enum class TextEncoding : unsigned char { Cp932, Utf8 };

// How the program ends the lines it writes into a file.
enum class LineEnd : unsigned char { CrLf, Lf };

struct TextFormat {
    TextEncoding encoding = TextEncoding::Cp932;
    // UTF-8 only: the file starts with the byte order mark EF BB BF.
    bool byteOrderMark = false;
    // UTF-8 only: a UTF-8 file keeps the line ends it has; CP932 files are
    // written with CR LF.
    LineEnd lineEnd = LineEnd::CrLf;

    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

inline std::string_view LineEndBytes(LineEnd lineEnd) {
    return lineEnd == LineEnd::Lf ? std::string_view("\n") : std::string_view("\r\n");
}

// What a scan of some text found. Texts scanned one after the other with
// ASCII bytes between them (words with their line ends) add up with Add.
struct Utf8Shape {
    bool valid = true;          // well-formed UTF-8 throughout
    bool longSequence = false;  // at least one well-formed 3- or 4-byte sequence
    // The bytes can be CP932 as well (CanBeCp932). Told only where it
    // decides: for valid UTF-8 without a 3- or 4-byte sequence.
    bool cp932Too = true;
    Utf8Shape& Add(const Utf8Shape& next) {
        valid = valid && next.valid;
        longSequence = longSequence || next.longSequence;
        cp932Too = cp932Too && next.cp932Too;
        return *this;
    }
    // Text of this shape is taken for UTF-8 without a byte order mark: it
    // is valid UTF-8, and it holds a 3- or 4-byte sequence or cannot be
    // CP932.
    bool ReadsAsUtf8() const { return valid && (longSequence || !cp932Too); }
};

// The shape of `bytes`; the scan stops at the first byte that is no UTF-8.
Utf8Shape ShapeOfText(std::string_view bytes);

// Whether `bytes` can be CP932 text as the word list rules read it: every
// lead byte (0x81-0x9F, 0xE0-0xFC) has a trail byte (0x40-0x7E, 0x80-0xFC)
// after it, and every other byte from 0x80 on is a half-width katakana
// (0xA1-0xDF), never one no character begins with (0x80, 0xA0, 0xFD-0xFF).
// Bytes below 0x80 are the same in both encodings. When `continues`, the
// bytes are the first part of a longer text: a lead byte at their end is
// paired with what follows.
bool CanBeCp932(std::string_view bytes, bool continues = false);

// UTF-8 when the bytes start with the UTF-8 byte order mark, or when they
// are valid UTF-8 throughout and either hold a 3- or 4-byte sequence (a
// character from U+0800 on: every kana and kanji) or cannot be CP932 (a
// Latin, Greek or Cyrillic text whose 2-byte sequences hold a byte no CP932
// character begins with, or a lead byte without its trail byte); CP932
// otherwise. So a text valid both ways with 2-byte sequences alone, such as
// half-width katakana whose pairs are valid 2-byte UTF-8 by chance (ﾎｱ are
// the bytes of α, ﾃｽ those of ý), stays CP932. A UTF-8 file's line end is
// the one its first line ends with (CR LF when no line ends with LF). Only
// the text before a first NUL decides (DecidingText): a file with a NUL is
// no text of either kind, and is never written anew, so what follows the
// NUL need not be looked at to tell how to read it. With `betweenPieces`,
// the text is looked at in pieces of about 16 MiB (cut after an LF), and
// `betweenPieces` is called between two of them.
TextFormat DetectTextFormat(std::string_view bytes, void (*betweenPieces)() = nullptr);

// The part of a file's bytes that decides its encoding: all of them up to
// the first NUL.
std::string_view DecidingText(std::string_view bytes);

// The line end a UTF-8 text's first line ends with (CR LF when no line
// ends with LF).
LineEnd FirstLineEndOf(std::string_view bytes);

// Whether a text of `format` whose body (what follows any byte order mark)
// has `shape` and starts with `bodyStart` must be written with the byte
// order mark so that it reads back in `format`'s encoding; nothing when no
// form of it can be (a CP932 body that would read as UTF-8). A UTF-8 body
// gets the mark when the format has it, when the body itself starts with
// EF BB BF (a first line of U+FEFF), and when it would not read as UTF-8
// without it (Utf8Shape::ReadsAsUtf8: ASCII alone, or 2-byte sequences
// that are CP932 too).
std::optional<bool> ByteOrderMarkToKeep(const TextFormat& format, const Utf8Shape& shape,
                                        std::string_view bodyStart);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above
// U+10FFFF, no sequence cut short.
bool IsValidUtf8(std::string_view bytes);

// The conversions between UTF-8 and CP932 go a character at a time through
// the CP932 code tables (win32codes::Cp932CodeTables), and refuse what the
// system converter refuses. A character CP932 cannot hold exactly is one it
// has no code for, or one whose code would come back as another (U+301C
// would come back as U+FF5E); a character beyond U+FFFF is never held.

// How far a conversion of UTF-8 text to CP932 went: the bytes of the text
// taken and the CP932 bytes written for them.
struct Cp932Conversion {
    std::size_t taken = 0;
    std::size_t written = 0;
};

// Converts UTF-8 text to CP932 at `out` up to its end, or up to the first
// character that is no UTF-8 or that CP932 cannot hold exactly. `out` may
// overlap the text from its start on: each character is read before its
// code is written, and its code is never longer than it. When it stops
// early, the text from `taken` on is as it was, and the UTF-8 form of the
// `written` bytes is the text before `taken`.
Cp932Conversion Utf8ToCp932Until(std::string_view utf8, char* out);

// Converts UTF-8 text to CP932 at `out`, which may overlap the text from
// its start on (as Utf8ToCp932Until). Returns the bytes written, or nothing
// when the text is no UTF-8 or holds a character CP932 cannot hold
// exactly; `out` may then hold anything up to the text's length. (`wide`
// is not used.)
std::optional<std::size_t> Utf8ToCp932At(std::string_view utf8, char* out, std::u16string& wide);

// Writes the UTF-8 form of CP932 text at `out`, which has room for three
// bytes for each byte of the text; returns the byte after it, or null when
// the text holds bytes that are no CP932 character.
char* PutCp932AsUtf8(std::string_view cp932, char* out);

// The UTF-8 form of CP932 text appended to `out`; false (and `out` as it
// was) when the text holds bytes that are no CP932 character. (`wide` is
// not used.)
bool AppendCp932AsUtf8(std::string_view cp932, std::string& out, std::u16string& wide);

// The length of the UTF-8 form of CP932 text; nothing when it holds bytes
// that are no CP932 character.
std::optional<std::size_t> Utf8LengthOfCp932(std::string_view cp932);

// The CP932 form of UTF-8 text; nothing when it is no UTF-8 or holds a
// character CP932 cannot hold exactly (one that would come back as
// another, such as U+301C as U+FF5E).
std::optional<std::string> Utf8ToCp932(std::string_view utf8);

// The UTF-8 form of CP932 text; nothing when it holds bytes that are no
// CP932 character.
std::optional<std::string> Cp932ToUtf8(std::string_view cp932);

// CP932 text as a file of `format` holds it (without a byte order mark).
std::optional<std::string> ToFileText(std::string_view cp932, TextFormat format);
