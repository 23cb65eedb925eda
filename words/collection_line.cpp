#include "collection_line.h"

namespace {

constexpr const char* FullWidthSpace = "\x81\x40";
constexpr std::size_t SlotsInLine = 3;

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
    for (std::size_t slot = 0; slot < SlotsInLine; ++slot) {
        if (!SlotHasWords(wordLists, slot)) {
            continue;
        }
        if (slot > 0) {
            line += FullWidthSpace;
        }
        if (slot < shownWords.size()) {
            line += shownWords[slot];
        }
    }
    return line;
}
