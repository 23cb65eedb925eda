// The distinct words of one list, for checks that must stay linear in the
// list's size: open addressing over indexes into the list, in 4-byte slots.
// A slot keeps the word's index and, in the bits the index leaves free,
// part of its hash, so that most probes compare no bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "words/raw_buffer.h"
#include "words/word_list.h"

class WordSet {
public:
    // An empty set for `list`, which must keep its words unchanged while
    // the set is used for it.
    explicit WordSet(const WordList& list);
    // An empty set with room for lists of up to `words` words, for StartOver.
    explicit WordSet(std::size_t words);

    // Empties the set for `list` (as the constructor does), in the memory
    // it has where that is enough: one set serves list after list.
    void StartOver(const WordList& list);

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
    // A slot: 0 when empty, else the index plus one in the low bits and the
    // high bits of the hash above them.
    using Slot = std::uint32_t;

    const WordList* list_ = nullptr;
    RawBuffer<Slot> slots_;  // never more than half full
    std::size_t mask_ = 0;   // of the slots in use, a power of two
    Slot indexBits_ = 0;     // the part of a slot that holds the index
};
