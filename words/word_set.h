// The distinct words of one list, for checks that must stay linear in the
// list's size: open addressing over indexes into the list, each slot keeping
// 32 bits of the word's hash so that most probes compare no bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "words/raw_buffer.h"
#include "words/word_list.h"

class WordSet {
public:
    // `list` must outlive the set and keep its words unchanged meanwhile.
    explicit WordSet(const WordList& list);

    // The index of the first word taken into the set that equals
    // list[index], whose Hash is `hash`; list[index] itself is taken in (and
    // `index` returned) when there is none.
    std::size_t FindOrInsert(std::size_t index, std::uint64_t hash);

    // Asks the processor to fetch the place of a word with this hash, a few
    // words ahead of FindOrInsert, so the set's memory is not waited for.
    void Prefetch(std::uint64_t hash) const {
        __builtin_prefetch(&slots_[static_cast<std::size_t>(hash) & mask_]);
    }

    static std::uint64_t Hash(std::string_view word);

    // The memory a set for a list of `words` words takes.
    static std::uint64_t BytesFor(std::uint64_t words);

private:
    struct Slot {
        std::uint32_t hashBits;
        std::uint32_t indexPlusOne;  // 0: empty
    };

    const WordList& list_;
    RawBuffer<Slot> slots_;  // never more than half full
    std::size_t mask_ = 0;
};
