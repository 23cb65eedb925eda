#include "words/duplicates.h"

#include <cstdint>
#include <string>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/user.h"
#include "words/word_set.h"

namespace {

// How many words ahead the set's memory is fetched.
constexpr std::size_t kPrefetchDistance = 16;

// What became of a word's later copies, kept at the index of its first copy.
enum CopyFate : unsigned char { NotAsked, Stays, Dropped };

bool AskToDropCopy(std::string_view word) {
    const std::string text = std::string(word) + "がダブってます。\r\nけしますか？";
    return MessageBoxA(nullptr, text.c_str(), "ダブりはっけん", vcl::MB_YESNO) == vcl::IDYES;
}

}  // namespace

void CheckDuplicatesInList(WordList& list) {
    try {
        WordSet seen(list);
        std::vector<std::uint64_t> hashes(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            hashes[i] = WordSet::Hash(list[i]);
        }
        // The fate of later copies by first copy, and whether each word stays.
        std::vector<unsigned char> fates(list.size(), NotAsked);
        std::vector<bool> dropped(list.size(), false);
        std::size_t droppedCount = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i + kPrefetchDistance < list.size()) {
                seen.Prefetch(hashes[i + kPrefetchDistance]);
            }
            const std::size_t first = seen.FindOrInsert(i, hashes[i]);
            if (first == i) {
                continue;
            }
            if (fates[first] == NotAsked) {
                fates[first] = AskToDropCopy(list[i]) ? Dropped : Stays;
            }
            if (fates[first] == Dropped) {
                dropped[i] = true;
                ++droppedCount;
            }
        }
        if (droppedCount == 0) {
            return;
        }
        WordList result;
        result.reserve(list.size() - droppedCount, list.byte_size());
        // Nothing below throws: the list changes only once all is decided.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!dropped[i]) {
                result.push_back(list[i]);
            }
        }
        list.swap(result);
    } catch (...) {
        // The list keeps its old contents.
    }
}

void CheckDuplicateWords(std::vector<WordList>& lists, unsigned slotCount) {
    for (std::size_t i = 0; i < slotCount && i < lists.size(); ++i) {
        CheckDuplicatesInList(lists[i]);
    }
}
