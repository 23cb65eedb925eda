#include "words/duplicates.h"

#include <cstdint>
#include <string>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/user.h"
#include "words/raw_buffer.h"
#include "words/word_set.h"

namespace {

// How many words ahead the set's memory is fetched.
constexpr std::size_t kPrefetchDistance = 16;

// Per word: what became of its later copies (kept at the index of its first
// copy), and whether this copy is dropped. Zero is "not asked, stays".
enum WordMarks : unsigned char { NotAsked = 0, Stays = 1, Dropped = 2, FateBits = 3, CopyDropped = 4 };

bool AskToDropCopy(std::string_view word) {
    const std::string text = std::string(word) + "がダブってます。\r\nけしますか？";
    return MessageBoxA(nullptr, text.c_str(), "ダブりはっけん", vcl::MB_YESNO) == vcl::IDYES;
}

}  // namespace

void CheckDuplicatesInList(WordList& list) {
    try {
        WordSet seen(list);
        RawBuffer<std::uint64_t> hashes;
        hashes.reserve(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            hashes.push_back(WordSet::Hash(list[i]));
        }
        RawBuffer<unsigned char> marks;
        marks.assign_zeros(list.size());
        std::size_t droppedCount = 0;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i + kPrefetchDistance < list.size()) {
                seen.Prefetch(hashes[i + kPrefetchDistance]);
            }
            const std::size_t first = seen.FindOrInsert(i, hashes[i]);
            if (first == i) {
                continue;
            }
            if ((marks[first] & FateBits) == NotAsked) {
                marks[first] = static_cast<unsigned char>(marks[first] | (AskToDropCopy(list[i]) ? Dropped : Stays));
            }
            if ((marks[first] & FateBits) == Dropped) {
                marks[i] = static_cast<unsigned char>(marks[i] | CopyDropped);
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
            if ((marks[i] & CopyDropped) == 0) {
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
