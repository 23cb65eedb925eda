#include "words/word_list_format.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/win32/win32.h"

namespace {

enum ByteClass : unsigned char { Dropped, Blank, Kept, Lead, LineEnd, CarriageReturn };

constexpr std::array<unsigned char, 256> MakeByteClasses() {
    std::array<unsigned char, 256> classes{};
    for (unsigned byte = 0; byte < 256; ++byte) {
        if (byte == 0x0A) {
            classes[byte] = LineEnd;
        } else if (byte == 0x0D) {
            classes[byte] = CarriageReturn;  // ends a line, alone or before LF
        } else if (IsDBCSLeadByte(static_cast<BYTE>(byte))) {
            classes[byte] = Lead;
        } else if ((byte >= 0x21 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xDF)) {
            classes[byte] = Kept;
        } else if (byte == 0x20 || byte == 0x09) {
            classes[byte] = Blank;  // SPACE and TAB: no word holds them
        } else {
            classes[byte] = Dropped;  // other control bytes, 0x80, 0xA0, 0xFD-0xFF
        }
    }
    return classes;
}

constexpr std::array<unsigned char, 256> kByteClasses = MakeByteClasses();

}  // namespace

SplitSeen AppendWordsFromBytes(const char* data, std::size_t size, WordList& list) {
    SplitSeen seen;
    if (size == 0) {
        return seen;
    }
    const auto* const fileEnd = reinterpret_cast<const unsigned char*>(data) + size;
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    // Every byte from the first NUL on is invalid; an LF there still ends a line.
    const auto* nul = static_cast<const unsigned char*>(std::memchr(p, 0, size));
    const auto* const validEnd = nul != nullptr ? nul : fileEnd;
    if (nul != nullptr) seen.wordsHoldEveryByte = false;

    // Room for a word per line, as long as lines are not mostly empty: a
    // word takes at least one byte and its line end, CR LF as a rule.
    const auto lineEnds = static_cast<std::size_t>(std::count(p, validEnd, '\n'));
    const std::size_t reserved = std::min(lineEnds, size / 4);
    list.reserve(reserved);

    // A line is collected as runs of kept bytes: most lines are one run and
    // become their word in one copy; `pieces` gathers the runs of a line that
    // had bytes dropped between them.
    std::string pieces;
    const auto* runStart = p;
    auto endLine = [&](const unsigned char* runEnd) {
        if (pieces.empty()) {
            if (runEnd != runStart) {
                list.push_back(std::string_view(reinterpret_cast<const char*>(runStart),
                                                static_cast<std::size_t>(runEnd - runStart)));
            }
        } else {
            pieces.append(reinterpret_cast<const char*>(runStart),
                          static_cast<std::size_t>(runEnd - runStart));
            list.push_back(pieces);
            pieces.clear();
        }
    };
    auto dropByte = [&](const unsigned char* at) {
        pieces.append(reinterpret_cast<const char*>(runStart),
                      static_cast<std::size_t>(at - runStart));
        runStart = at + 1;
    };

    while (p < validEnd) {
        switch (kByteClasses[*p]) {
        case Kept:
            ++p;
            break;
        case Lead:
            // The pair, whatever its second byte is; only an LF that ends
            // the file ends the line instead.
            if (fileEnd - p > 2 || (fileEnd - p == 2 && p[1] != '\n')) {
                // A line end taken as the second byte merges two lines.
                if (p[1] == '\n' || p[1] == '\r') seen.wordsHoldEveryByte = false;
                p += 2;
            } else {
                dropByte(p);
                seen.wordsHoldEveryByte = false;
                ++p;
            }
            break;
        case LineEnd:
            endLine(p);
            ++p;
            runStart = p;
            break;
        case CarriageReturn:
            // CR LF ends one line, and so does a CR alone (old Mac line ends).
            endLine(p);
            p += validEnd - p > 1 && p[1] == '\n' ? 2 : 1;
            runStart = p;
            break;
        case Blank:
            dropByte(p);
            ++p;
            break;
        default:
            dropByte(p);
            seen.wordsHoldEveryByte = false;
            ++p;
            break;
        }
    }
    // The loop stopped at the end, at the NUL, or just past it when a pair
    // took it as its second byte. The pending line is a word, whether a line
    // end follows or not: a last line without a line end counts, and after a
    // NUL nothing but line ends is left.
    endLine(p);
    return seen;
}

std::string WordListBytes(const WordList& list) {
    std::size_t total = 0;
    for (const auto& word : list) {
        total += word.size() + 2;
    }
    std::string bytes;
    bytes.reserve(total);
    for (const auto& word : list) {
        bytes += word;
        bytes += "\r\n";
    }
    return bytes;
}
