// The word list reader and writer, the word list itself and the duplicate
// set.
//
// Input: the bytes of a word list file. Properties:
// - every word read is one a file can hold: not empty, no byte of a line
//   end, blank or control character outside a double-byte character;
// - reading appends: words already in the list stay in front;
// - reading back what was written gives the same list;
// - the duplicate set finds, for every word, the first equal word, as a
//   plain map of words does, also when it served other lists before;
// - the list, edited by a script taken from the same bytes (append, erase,
//   exchange, swap, clear, room for reading in place), holds the same words
//   as a vector of strings edited alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/win32/win32.h"
#include "words/word_list.h"
#include "words/word_list_bytes.h"
#include "words/word_set.h"

namespace {

bool IsKeptSingleByte(unsigned char byte) {
    return (byte >= 0x21 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xDF);
}

// A word as the reader may give it: single-byte characters that stay in a
// word, and pairs of a lead byte and any byte.
bool IsReadableWord(std::string_view word) {
    if (word.empty()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto byte = static_cast<unsigned char>(word[i]);
        if (IsDBCSLeadByte(byte)) {
            if (i + 1 == word.size()) return false;
            ++i;
        } else if (!IsKeptSingleByte(byte)) {
            return false;
        }
    }
    return true;
}

void CheckDuplicateSet(const WordList& list, WordSet& set) {
    set.StartOver(list);
    std::unordered_map<std::string_view, std::size_t> firsts;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::size_t expected = firsts.emplace(list[i], i).first->second;
        if (set.FindOrInsert(i, WordSet::Hash(list[i])) != expected) std::abort();
    }
}

void ExpectSame(const WordList& list, const std::vector<std::string>& model) {
    if (list.size() != model.size()) std::abort();
    std::size_t bytes = 0;
    for (std::size_t i = 0; i < model.size(); ++i) {
        if (list[i] != model[i]) std::abort();
        bytes += model[i].size();
    }
    if (list.byte_size() != bytes) std::abort();
    std::size_t walked = 0;
    for (std::string_view word : list) {
        if (word != model[walked++]) std::abort();
    }
}

// Runs the script in `script` on a list and on a vector of strings alike,
// with `words` as the words to add.
void CheckEditing(const std::uint8_t* script, std::size_t size, const WordList& words) {
    WordList list;
    WordList other{"other", "\x82\xA0"};
    std::vector<std::string> model;
    std::vector<std::string> otherModel{"other", "\x82\xA0"};
    std::size_t next = 0;
    const auto nextWord = [&]() -> std::string_view {
        if (words.empty()) return "w";
        return words[next++ % words.size()];
    };
    for (std::size_t at = 0; at + 1 < size; at += 2) {
        const std::uint8_t operand = script[at + 1];
        switch (script[at] % 8) {
        case 0:
        case 1: {
            const std::string_view word = nextWord();
            list.push_back(word);
            model.emplace_back(word);
            break;
        }
        case 2:
            if (!model.empty()) {
                // A word of the list itself, as the duplicate check adds them.
                const std::size_t index = operand % model.size();
                list.push_back(list[index]);
                model.push_back(model[index]);
            }
            break;
        case 3:
            if (!model.empty()) {
                const std::size_t index = operand % model.size();
                list.erase(index);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(index));
            }
            break;
        case 4:
            if (!model.empty()) {
                const std::size_t a = operand % model.size();
                const std::size_t b = (operand / 16u) % model.size();
                list.swap_words(a, b);
                std::swap(model[a], model[b]);
            }
            break;
        case 5:
            list.swap(other);
            model.swap(otherModel);
            break;
        case 6:
            if (operand < 16) {
                list.clear();
                model.clear();
            } else {
                list.reserve(operand, operand * 3u);
            }
            break;
        case 7: {
            // Words read in place: a file's bytes put into the room, split
            // into words, and the room given back.
            const std::string_view word = nextWord();
            const std::size_t room = word.size() * 2 + operand % 8;
            char* space = list.SpaceForBytes(room);
            std::memcpy(space, word.data(), word.size());
            std::memcpy(space + word.size(), word.data(), word.size());
            list.push_back(std::string_view(space, word.size()));
            if (operand % 2 == 0) {
                list.push_back(std::string_view(space + word.size(), word.size()));
                model.emplace_back(word);
            }
            list.EndSpace();
            model.emplace_back(word);
            break;
        }
        }
        // A full comparison now and then keeps a long script linear.
        if (at % 32 == 0) {
            ExpectSame(list, model);
        } else if (list.size() != model.size() || (!model.empty() && list.back() != model.back())) {
            std::abort();
        }
    }
    ExpectSame(list, model);
    const WordList copy = list;
    if (!(copy == list)) std::abort();
    ExpectSame(copy, model);
    ExpectSame(other, otherModel);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto* bytes = reinterpret_cast<const char*>(data);
    const WordList before{"first", "\x82\xA0"};
    WordList read = before;
    AppendWordsFromBytes(bytes, size, read);
    for (std::size_t i = 0; i < before.size(); ++i)
        if (read[i] != before[i]) std::abort();
    for (std::size_t i = before.size(); i < read.size(); ++i)
        if (!IsReadableWord(read[i])) std::abort();

    const std::string written = WordListBytes(read);
    WordList readBack;
    AppendWordsFromBytes(written.data(), written.size(), readBack);
    if (!(readBack == read)) std::abort();

    // The list as read, then its copies: every word appears at least twice.
    // One set serves both, and the list backwards after them.
    WordList doubled = read;
    for (std::size_t i = 0; i < read.size(); ++i) doubled.push_back(read[i]);
    WordSet set(read);
    CheckDuplicateSet(doubled, set);
    CheckDuplicateSet(read, set);
    WordList backwards(read.begin(), read.end());
    for (std::size_t i = 0; i < backwards.size() / 2; ++i) {
        backwards.swap_words(i, backwards.size() - 1 - i);
    }
    CheckDuplicateSet(backwards, set);

    CheckEditing(data, size, read);
    return 0;
}
