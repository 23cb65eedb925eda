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

WordSet::WordSet(const WordList& list) : WordSet(list.size()) { StartOver(list); }

WordSet::WordSet(std::size_t words) {
    // Indexes are kept in 31 bits, so a slot holds one bit of hash at least.
    if (words >= UINT32_MAX / 2) {
        throw std::bad_alloc();
    }
    // Fresh zero memory: every slot starts empty without being written.
    slots_.assign_zeros(static_cast<std::size_t>(CapacityFor(words)));
}

void WordSet::StartOver(const WordList& list) {
    if (list.size() >= UINT32_MAX / 2) {
        throw std::bad_alloc();
    }
    const auto capacity = static_cast<std::size_t>(CapacityFor(list.size()));
    if (capacity > slots_.size()) {
        slots_.assign_zeros(capacity);
    } else if (list_ != nullptr) {
        // The slots the list before may have filled.
        std::memset(slots_.data(), 0, (mask_ + 1) * sizeof(Slot));
    }
    list_ = &list;
    mask_ = capacity - 1;
    indexBits_ = static_cast<Slot>((std::uint64_t{1} << std::bit_width(list.size())) - 1);
}

std::size_t WordSet::FindOrInsert(std::size_t index, std::uint64_t hash) {
    const WordList& list = *list_;
    const std::string_view word = list[index];
    const auto hashBits = static_cast<Slot>(hash >> 32) & ~indexBits_;
    for (std::size_t at = static_cast<std::size_t>(hash) & mask_;; at = (at + 1) & mask_) {
        const Slot slot = slots_[at];
        if (slot == 0) {
            slots_[at] = hashBits | static_cast<Slot>(index + 1);
            return index;
        }
        if ((slot & ~indexBits_) == hashBits) {
            const std::size_t other = (slot & indexBits_) - 1;
            if (list[other] == word) return other;
        }
    }
}
