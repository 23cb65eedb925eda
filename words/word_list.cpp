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
    if (word.size() > UINT32_MAX - bytes_.size()) throw std::bad_alloc();
    entries_.reserve_more(1);
    // A word that lies in this list's own buffer (another word, or bytes
    // read into SpaceForBytes) is found again by its offset after the buffer
    // has grown; in read space it moves down, never past its own start.
    const char* const base = bytes_.data();
    const bool inside = base != nullptr && std::less_equal<const char*>()(base, word.data()) &&
                        std::less<const char*>()(word.data(), base + bytes_.capacity());
    const std::size_t source = inside ? static_cast<std::size_t>(word.data() - base) : 0;
    bytes_.reserve_more(word.size());
    const std::size_t offset = bytes_.size();
    if (!word.empty()) {
        char* const target = bytes_.data() + offset;
        if (inside) {
            std::memmove(target, bytes_.data() + source, word.size());
        } else {
            std::memcpy(target, word.data(), word.size());
        }
    }
    bytes_.resize_within(offset + word.size());
    entries_.push_back(Entry{static_cast<std::uint32_t>(offset), static_cast<std::uint32_t>(word.size())});
    wordBytes_ += word.size();
}

void WordList::reserve(std::size_t words, std::size_t bytes) {
    entries_.reserve_more(words);
    bytes_.reserve_more(bytes);
}

void WordList::clear() {
    entries_.clear();
    bytes_.clear();
    wordBytes_ = 0;
}

void WordList::erase(std::size_t index) {
    wordBytes_ -= entries_[index].length;
    Entry* const entries = entries_.data();
    std::memmove(entries + index, entries + index + 1, (entries_.size() - index - 1) * sizeof(Entry));
    entries_.resize_within(entries_.size() - 1);
    if (entries_.size() == 0) bytes_.clear();
}

void WordList::swap_words(std::size_t a, std::size_t b) { std::swap(entries_[a], entries_[b]); }

void WordList::swap(WordList& other) noexcept {
    bytes_.swap(other.bytes_);
    entries_.swap(other.entries_);
    std::swap(wordBytes_, other.wordBytes_);
}

char* WordList::SpaceForBytes(std::size_t bytes) {
    bytes_.reserve_more(bytes);
    return bytes_.data() + bytes_.size();
}

void WordList::EndSpace() {
    // A file of mostly dropped bytes leaves much room behind.
    if (bytes_.capacity() - bytes_.size() > bytes_.size()) bytes_.shrink_to_fit();
}

bool operator==(const WordList& a, const WordList& b) {
    if (a.size() != b.size() || a.wordBytes_ != b.wordBytes_) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}
