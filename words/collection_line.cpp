/*
 * Joins the shown words of the first three slots into a phrase: BuildPhraseParts picks the slots
 * and makes their bytes, BuildPhrase joins these parts, and BuildCollectionLine adds the line end,
 * so a change to the parts reaches both other functions.
 */
#include "collection_line.h"

#include <utility>

namespace {

constexpr const char* kFullWidthSpace = "\x81\x40";
constexpr std::size_t kSlotsInLine = 3;

bool SlotHasWords(const std::vector<WordList>& wordLists, std::size_t slot) {
    return slot < wordLists.size() && !wordLists[slot].empty();
}

}  // namespace

std::string BuildCollectionLine(const std::vector<WordList>& wordLists,
                                const std::vector<std::string>& shownWords) {
    return BuildPhrase(wordLists, shownWords) + "\r\n";
}

std::string BuildPhrase(const std::vector<WordList>& wordLists,
                        const std::vector<std::string>& shownWords) {
    std::string line;
    for (const PhrasePart& part : BuildPhraseParts(wordLists, shownWords)) {
        line += part.bytes;
    }
    return line;
}

std::vector<PhrasePart> BuildPhraseParts(const std::vector<WordList>& wordLists,
                                         const std::vector<std::string>& shownWords) {
    std::vector<PhrasePart> parts;
    for (std::size_t slot = 0; slot < kSlotsInLine; ++slot) {
        if (!SlotHasWords(wordLists, slot)) {
            continue;
        }
        PhrasePart part{slot, {}};
        if (slot > 0) {
            part.bytes += kFullWidthSpace;
        }
        // shownWords may be shorter than the lists: with three filled lists and one shown word,
        // slots 1 and 2 each give a part of the space alone.
        if (slot < shownWords.size()) {
            part.bytes += shownWords[slot];
        }
        parts.push_back(std::move(part));
    }
    return parts;
}
