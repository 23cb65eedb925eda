#include "words/word_list_bytes.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/win32/win32.h"
#include "words/long_work.h"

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
            } else {
                seen.everyLineAWholeWord = false;  // an empty line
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

    // In pieces, between which the end of the session is looked for.
    while (p < validEnd) {
        const auto* const pieceEnd =
            static_cast<std::size_t>(validEnd - p) > kLongWorkPiece ? p + kLongWorkPiece : validEnd;
        while (p < pieceEnd) {
            switch (kByteClasses[*p]) {
            case Kept: ++p; break;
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
                seen.sawLf = true;
                ++p;
                runStart = p;
                break;
            case CarriageReturn:
                // CR LF ends one line, and so does a CR alone (old Mac line ends).
                endLine(p);
                if (validEnd - p > 1 && p[1] == '\n') {
                    seen.sawCrLf = true;
                    p += 2;
                } else {
                    seen.sawCr = true;
                    ++p;
                }
                runStart = p;
                break;
            case Blank:
                dropByte(p);
                seen.everyLineAWholeWord = false;
                ++p;
                break;
            default:
                dropByte(p);
                seen.wordsHoldEveryByte = false;
                ++p;
                break;
            }
        }
        if (p < validEnd) StepOfLongWork("words-split");
    }
    // The loop stopped at the end, at the NUL, or just past it when a pair
    // took it as its second byte. The pending line is a word, whether a line
    // end follows or not: a last line without a line end counts, and after a
    // NUL nothing but line ends is left.
    if (p != runStart || !pieces.empty()) {
        seen.everyLineAWholeWord = false;  // a last line without a line end
        endLine(p);
    }
    return seen;
}

std::size_t LineEndsIn(const char* data, std::size_t size) {
    const auto* const bytes = reinterpret_cast<const unsigned char*>(data);
    std::size_t ends = 0;
    for (std::size_t start = 0; start < size; start += kLongWorkPiece) {
        if (start > 0) StepOfLongWork("words-counted");
        // Every byte but the last looks at the one after it; the last one
        // ends a line alone.
        const std::size_t end = std::min(size - 1, start + kLongWorkPiece);
        for (std::size_t i = start; i < end; ++i) {
            ends += static_cast<std::size_t>((bytes[i] == '\n') |
                                             ((bytes[i] == '\r') & (bytes[i + 1] != '\n')));
        }
    }
    if (size > 0 && (bytes[size - 1] == '\n' || bytes[size - 1] == '\r')) ++ends;
    return ends;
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
