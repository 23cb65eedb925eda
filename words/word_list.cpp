/*
 * Keeps a list's words as 32-bit offsets into one byte buffer, with an empty starts_ as the sign
 * that each word begins where the one before it ends. push_back appends bytes and offsets; erase
 * and swap_words first call KeepStarts and then change offsets alone. Erased bytes therefore stay
 * in bytes_, and wordBytes_ counts the live ones separately. Reading in place runs SpaceForBytes,
 * then push_back for each word, then EndSpace.
 */
#include "words/word_list.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>

WordList::WordList(std::initializer_list<std::string_view> words) {
    std::size_t bytes = 0;
    for (const std::string_view word : words) bytes += word.size();
    reserve(words.size(), bytes);
    for (const std::string_view word : words) push_back(word);
}

WordList::WordList(const std::vector<std::string>& words) {
    std::size_t bytes = 0;
    for (const std::string& word : words) bytes += word.size();
    reserve(words.size(), bytes);
    for (const std::string& word : words) push_back(word);
}

void WordList::push_back(std::string_view word) {
    // Subtracting keeps the check itself from overflowing; offsets must fit in 32 bits.
    if (word.size() > UINT32_MAX - bytes_.size()) throw std::bad_alloc();
    const bool inOrder = InOrder();
    // Sizes change only after every reservation, so one that throws leaves no half-added word.
    ends_.reserve_more(1);
    if (!inOrder) starts_.reserve_more(1);
    // A word that lies in this list's own buffer (another word, or bytes
    // read into SpaceForBytes) is found again by its offset after the buffer
    // has grown; in read space it moves down, never past its own start.
    const char* const base = bytes_.data();
    // std::less orders unrelated pointers too, which a plain < need not. The bound is the
    // capacity, as read space lies beyond size().
    const bool inside = base != nullptr && std::less_equal<const char*>()(base, word.data()) &&
                        std::less<const char*>()(word.data(), base + bytes_.capacity());
    const std::size_t source = inside ? static_cast<std::size_t>(word.data() - base) : 0;
    bytes_.reserve_more(word.size());
    const std::size_t offset = bytes_.size();
    if (!word.empty()) {
        char* const target = bytes_.data() + offset;
        if (inside) {
            // The ranges can overlap: with "a\nbcd" read in place, "bcd" moves from offset 2 to 1.
            std::memmove(target, bytes_.data() + source, word.size());
        } else {
            std::memcpy(target, word.data(), word.size());
        }
    }
    bytes_.resize_within(offset + word.size());
    if (!inOrder) starts_.push_back(static_cast<std::uint32_t>(offset));
    ends_.push_back(static_cast<std::uint32_t>(offset + word.size()));
    wordBytes_ += word.size();
}

void WordList::reserve(std::size_t words, std::size_t bytes) {
    ends_.reserve_more(words);
    if (!InOrder()) starts_.reserve_more(words);
    bytes_.reserve_more(bytes);
}

void WordList::clear() {
    ends_.clear();
    starts_.clear();
    bytes_.clear();
    wordBytes_ = 0;
}

void WordList::KeepStarts() {
    // An empty list has no first start to write, and size() - 1 would wrap.
    if (!InOrder() || empty()) return;
    RawBuffer<std::uint32_t> starts;
    starts.reserve(ends_.size());
    std::uint32_t* const kept = starts.data();
    kept[0] = 0;
    // Ends 3, 5, 9 give starts 0, 3, 5.
    std::memcpy(kept + 1, ends_.data(), (ends_.size() - 1) * sizeof(std::uint32_t));
    starts.resize_within(ends_.size());
    starts_.swap(starts);
}

void WordList::erase(std::size_t index) {
    // Without starts, dropping the middle of ends 3, 5, 9 would make the last word begin at 3
    // instead of 5. `index` must be below size().
    KeepStarts();
    const std::size_t later = ends_.size() - index - 1;
    wordBytes_ -= ends_[index] - starts_[index];
    std::memmove(ends_.data() + index, ends_.data() + index + 1, later * sizeof(std::uint32_t));
    std::memmove(starts_.data() + index, starts_.data() + index + 1, later * sizeof(std::uint32_t));
    ends_.resize_within(ends_.size() - 1);
    starts_.resize_within(starts_.size() - 1);
    // An empty list lies in order again.
    if (ends_.size() == 0) bytes_.clear();
}

void WordList::swap_words(std::size_t a, std::size_t b) {
    if (a == b) return;
    KeepStarts();
    std::swap(starts_[a], starts_[b]);
    std::swap(ends_[a], ends_[b]);
}

void WordList::swap(WordList& other) noexcept {
    bytes_.swap(other.bytes_);
    ends_.swap(other.ends_);
    starts_.swap(other.starts_);
    std::swap(wordBytes_, other.wordBytes_);
}

char* WordList::SpaceForBytes(std::size_t bytes) {
    bytes_.reserve_more(bytes);
    return bytes_.data() + bytes_.size();
}

// Room goes only when more is unused than used: 40 of 100 shrinks, 60 of 100 stays.
void WordList::EndSpace() {
    // A file of mostly dropped bytes leaves much room behind, and one of
    // mostly empty lines room for words that never came.
    if (bytes_.capacity() - bytes_.size() > bytes_.size()) bytes_.shrink_to_fit();
    if (ends_.capacity() - ends_.size() > ends_.size()) ends_.shrink_to_fit();
}

bool operator==(const WordList& a, const WordList& b) {
    // Compares words, not layout, so a reordered list can equal one in order.
    if (a.size() != b.size() || a.wordBytes_ != b.wordBytes_) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}
