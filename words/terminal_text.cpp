/*
 * Converts CP932 to UTF-8 by way of UTF-16, piece by piece, with control characters replaced while
 * the text is UTF-16. The loop cuts the pieces; AppendPiece converts each and adds it to the
 * output, reusing one wide buffer.
 */
#include "words/terminal_text.h"

#include <cstddef>

#include "platform/win32/win32.h"

namespace {

// Text is converted in pieces of about this many bytes, cut between CP932
// characters, so a word of any length fits the conversion's int lengths.
constexpr std::size_t kPieceBytes = 1 << 20;

constexpr char16_t kReplacement = u'\uFFFD';

bool IsControl(char16_t unit) { return unit < 0x20 || (unit >= 0x7F && unit <= 0x9F); }

void AppendPiece(std::string_view piece, std::u16string& wide, std::string& out) {
    const int length = static_cast<int>(piece.size());
    wide.resize(piece.size());
    const int units = MultiByteToWideChar(932, 0, piece.data(), length, wide.data(), length);
    // A piece that fails to convert shows as one U+FFFD, and the loop goes on.
    if (units <= 0) {
        out += "\xEF\xBF\xBD";
        return;
    }
    wide.resize(static_cast<std::size_t>(units));
    for (char16_t& unit : wide) {
        if (IsControl(unit)) unit = kReplacement;
    }
    const std::size_t before = out.size();
    // A UTF-16 unit needs at most three UTF-8 bytes; a surrogate pair takes four for its two
    // units.
    out.resize(before + wide.size() * 3);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, out.data() + before,
                                          units * 3, nullptr, nullptr);
    out.resize(before + static_cast<std::size_t>(bytes > 0 ? bytes : 0));
}

}  // namespace

std::string Cp932ToTerminalText(std::string_view cp932) {
    std::string out;
    std::u16string wide;
    while (!cp932.empty()) {
        std::size_t cut = 0;
        while (cut < cp932.size() && cut < kPieceBytes) {
            cut += IsDBCSLeadByte(static_cast<BYTE>(cp932[cut])) ? 2 : 1;
        }
        // A lead byte at the very end steps one past it.
        if (cut > cp932.size()) cut = cp932.size();
        AppendPiece(cp932.substr(0, cut), wide, out);
        cp932.remove_prefix(cut);
    }
    return out;
}
