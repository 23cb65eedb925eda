/*
 * Walks the word by characters and returns the byte offset reached.
 */
#include "words/shown_word.h"

#include "platform/win32/win32.h"

std::size_t ShownWordLength(std::string_view word) {
    std::size_t at = 0;
    for (std::size_t characters = 0; characters < kMostShownCharacters && at < word.size();
         ++characters) {
        // A lead byte ending the word counts alone.
        const bool pair = IsDBCSLeadByte(static_cast<BYTE>(word[at])) && at + 1 < word.size();
        at += pair ? 2 : 1;
    }
    return at;
}
