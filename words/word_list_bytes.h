// The bytes of a word list file, without the file: how they split into
// words, and the bytes a list is written as.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "words/word_list.h"

// What splitting some bytes into words saw.
struct SplitSeen {
    // Every byte is part of a word or of a line end, or is a SPACE or TAB
    // (which no word holds): nothing was dropped, cut off or merged, so
    // the words stand for all the bytes held.
    bool wordsHoldEveryByte = true;
    // Every line is one word, whole, followed by its line end: no empty
    // line, no SPACE or TAB, no last line without a line end.
    bool everyLineAWholeWord = true;
    // The kinds of line end seen.
    bool sawLf = false;    // LF alone
    bool sawCrLf = false;  // CR LF
    bool sawCr = false;    // CR alone

    // Whether the bytes are exactly their words, each followed by `end`:
    // what writing those words with that line end gives back.
    bool AsWrittenWith(std::string_view end) const {
        const bool endsOfOneKind = end == "\n" ? !sawCrLf && !sawCr : !sawLf && !sawCr;
        return wordsHoldEveryByte && everyLineAWholeWord && endsOfOneKind;
    }
};

// Appends the words held in `size` bytes of file content to `list`.
//
// Bytes are taken by the rules of code page 932: a lead byte (0x81-0x9F,
// 0xE0-0xFC) is kept together with the byte after it, whatever that is,
// unless that byte is an LF that ends the content (then the lead byte is
// dropped); single-byte characters (0x21-0x7E, 0xA1-0xDF) are kept; SPACE,
// control bytes, 0x80, 0xA0, 0xFD-0xFF and every byte from the first NUL on
// are dropped. Each LF, CR LF or CR alone that is not the second byte of a
// pair ends a line, and a line that kept any byte adds its word; so does
// the last line, with or without a line end. A byte dropped that is no
// SPACE or TAB, a lead byte dropped, and a pair whose second byte is a CR or
// LF (a line end taken into a word) are told in what it returns, and so
// is whether the bytes are their words as they would be written. The list
// grows as words come: a caller that knows the lines (LineEndsIn) makes
// room for them first.
SplitSeen AppendWordsFromBytes(const char* data, std::size_t size, WordList& list);

// The line ends (LF, CR LF, CR alone) in `size` bytes: the bytes hold at
// most one word more than that.
std::size_t LineEndsIn(const char* data, std::size_t size);

// Every word followed by CR LF.
std::string WordListBytes(const WordList& list);
