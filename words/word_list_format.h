// The bytes of a word list file, without the file: how they split into
// words, and the bytes a list is written as.
#pragma once

#include <cstddef>
#include <string>

#include "words/word_list.h"

// Appends the words held in `size` bytes of file content to `list`.
//
// Bytes are taken by the rules of code page 932: a lead byte (0x81-0x9F,
// 0xE0-0xFC) is kept together with the byte after it, whatever that is, as
// long as one more byte follows the pair (else the lead byte is dropped);
// single-byte characters (0x21-0x7E, 0xA1-0xDF) are kept; SPACE, control
// bytes, 0x80, 0xA0, 0xFD-0xFF and every byte from the first NUL on are
// dropped. Each LF that is not the second byte of a pair ends a line, and a
// line that kept any byte adds its word. Bytes after the last LF add nothing.
void AppendWordsFromBytes(const char* data, std::size_t size, WordList& list);

// Every word followed by CR LF.
std::string WordListBytes(const WordList& list);
