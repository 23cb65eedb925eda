#include "words/word_set.h"

#include <bit>
#include <cstring>
#include <new>

namespace {

constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;

// The final mix of MurmurHash3: every input bit reaches every output bit.
std::uint64_t Mix(std::uint64_t h) {
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    h ^= h >> 33;
    return h;
}

}  // namespace

std::uint64_t WordSet::Hash(std::string_view word) {
    std::uint64_t h = word.size() * kMultiplier;
    const char* p = word.data();
    std::size_t left = word.size();
    for (; left >= 8; left -= 8, p += 8) {
        std::uint64_t chunk;
        std::memcpy(&chunk, p, 8);
        h = std::rotl(h ^ chunk, 29) * kMultiplier;
    }
    if (left > 0) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, p, left);
        h = std::rotl(h ^ chunk, 29) * kMultiplier;
    }
    return Mix(h);
}

namespace {

// Every word may be distinct; the set stays at most half full.
std::uint64_t CapacityFor(std::uint64_t words) { return std::bit_ceil(words * 2 + 16); }

}  // namespace

std::uint64_t WordSet::BytesFor(std::uint64_t words) { return CapacityFor(words) * sizeof(Slot); }

WordSet::WordSet(const WordList& list) : list_(list) {
    // Indexes are kept in 32 bits.
    if (list.size() >= UINT32_MAX / 2) {
        throw std::bad_alloc();
    }
    const auto capacity = static_cast<std::size_t>(CapacityFor(list.size()));
    // Fresh zero memory: every slot starts empty without being written.
    slots_.assign_zeros(capacity);
    mask_ = capacity - 1;
}

std::size_t WordSet::FindOrInsert(std::size_t index, std::uint64_t hash) {
    const std::string_view word = list_[index];
    const auto hashBits = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t at = static_cast<std::size_t>(hash) & mask_;; at = (at + 1) & mask_) {
        Slot& slot = slots_[at];
        if (slot.indexPlusOne == 0) {
            slot = Slot{hashBits, static_cast<std::uint32_t>(index + 1)};
            return index;
        }
        if (slot.hashBits == hashBits && std::string_view(list_[slot.indexPlusOne - 1]) == word) {
            return slot.indexPlusOne - 1;
        }
    }
}
