// A word list: the words of one slot in spin order, each a CP932 byte string.
//
// The bytes of all words sit in one buffer, so a list of a million words is
// two allocations, not a million. A list as it is read or built lies in
// order, each word's bytes right after those of the word before it, and
// keeps only where each word ends (4 bytes a word). Once words are
// exchanged or taken out, it also keeps where each begins (4 bytes more);
// their bytes stay where they are, so a reordering never moves them.
//
// Words are handed out as views into that buffer: a view stays valid until
// the list is next changed (as a vector's references do), so a caller that
// keeps a word across a change keeps a std::string of it.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "words/raw_buffer.h"

class WordList {
public:
    // The memory a word of a list in order takes besides its bytes: where it
    // ends in the byte buffer, which stays below 4 GiB (as a file that is
    // read does).
    static constexpr std::size_t kBytesPerWord = sizeof(std::uint32_t);

    using value_type = std::string_view;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;

    // Walks the words in order; each step gives a view of one word.
    class const_iterator {
    public:
        using iterator_concept = std::random_access_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using reference = std::string_view;
        using pointer = void;

        const_iterator() = default;
        std::string_view operator*() const { return (*list_)[index_]; }
        std::string_view operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator old = *this;
            ++index_;
            return old;
        }
        const_iterator& operator--() {
            --index_;
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator old = *this;
            --index_;
            return old;
        }
        const_iterator& operator+=(difference_type n) {
            index_ = Moved(n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) {
            index_ = Moved(-n);
            return *this;
        }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index_ == b.index_;
        }
        friend std::strong_ordering operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.index_ <=> b.index_;
        }

    private:
        friend class WordList;
        const_iterator(const WordList* list, std::size_t index) : list_(list), index_(index) {}
        std::size_t Moved(difference_type n) const {
            return static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
        }
        const WordList* list_ = nullptr;
        std::size_t index_ = 0;
    };
    using iterator = const_iterator;

    WordList() = default;
    WordList(std::initializer_list<std::string_view> words);
    // The built-in lists and the editor's entries come as strings.
    WordList(const std::vector<std::string>& words);  // NOLINT(google-explicit-constructor)
    template <std::input_iterator Iterator>
    WordList(Iterator first, Iterator last) {
        for (; first != last; ++first) push_back(std::string_view(*first));
    }

    std::size_t size() const { return ends_.size(); }
    bool empty() const { return ends_.size() == 0; }
    std::string_view operator[](std::size_t index) const {
        const std::uint32_t start = StartOf(index);
        return std::string_view(bytes_.data() + start, ends_[index] - start);
    }
    std::string_view front() const { return (*this)[0]; }
    std::string_view back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    // The bytes of all words together.
    std::size_t byte_size() const { return wordBytes_; }

    // Appends a copy of `word`; the word may be a view into this list.
    // Throws std::bad_alloc when the list's bytes would reach 4 GiB.
    void push_back(std::string_view word);
    // Makes room for `words` more words holding `bytes` more bytes in all.
    void reserve(std::size_t words, std::size_t bytes = 0);
    void clear();
    // Removes the word at `index`; the later words move up by one.
    void erase(std::size_t index);
    // Exchanges the places of two words (their bytes stay where they are).
    void swap_words(std::size_t a, std::size_t b);
    void swap(WordList& other) noexcept;

    // Room for `bytes` more bytes at the end of the byte buffer, for reading
    // words in place: the caller fills the room, then push_back's views into
    // it in order, each word's bytes at or after the end of the words before
    // it (as splitting a file's content gives them), and ends with EndSpace.
    // Views handed out before are no longer valid.
    char* SpaceForBytes(std::size_t bytes);
    // Gives back what SpaceForBytes made room for and no word took.
    void EndSpace();

    friend bool operator==(const WordList& a, const WordList& b);

private:
    bool InOrder() const { return starts_.size() == 0; }
    std::uint32_t StartOf(std::size_t index) const {
        if (!InOrder()) return starts_[index];
        return index == 0 ? 0 : ends_[index - 1];
    }
    // Keeps where each word begins, before the words leave their order.
    void KeepStarts();

    RawBuffer<char> bytes_;
    RawBuffer<std::uint32_t> ends_;    // where each word ends in bytes_
    RawBuffer<std::uint32_t> starts_;  // where each begins; empty while in order
    std::size_t wordBytes_ = 0;        // bytes of the words still in the list
};

inline void swap(WordList& a, WordList& b) noexcept { a.swap(b); }
