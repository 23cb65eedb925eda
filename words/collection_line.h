// One line of the collection file: the phrase the slots stopped on.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "words/word_list.h"

// The shown word of slot 0, then for slots 1 and 2 a full-width space and the
// shown word, ended by CR LF. A slot whose word list is empty (or missing)
// gives neither word nor separator, so the line may begin with the
// full-width space. The shown words are taken exactly as they are.
std::string BuildCollectionLine(const std::vector<WordList>& wordLists,
                                const std::vector<std::string>& shownWords);

// The phrase alone: the collection line without its line end.
std::string BuildPhrase(const std::vector<WordList>& wordLists,
                        const std::vector<std::string>& shownWords);

// The phrase by slot: each slot that gives a part of it, with that part
// (the full-width space before it, then its word), in order. Joined, the
// parts are the phrase.
struct PhrasePart {
    std::size_t slot;
    std::string bytes;
};
std::vector<PhrasePart> BuildPhraseParts(const std::vector<WordList>& wordLists,
                                         const std::vector<std::string>& shownWords);
