// The word list reader and writer, and the duplicate set.
//
// Input: the bytes of a word list file. Properties:
// - every word read is one a file can hold: not empty, no byte of a line
//   end, blank or control character outside a double-byte character;
// - reading appends: words already in the list stay in front;
// - reading back what was written gives the same list;
// - the duplicate set finds, for every word, the first equal word, as a
//   plain map of words does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unordered_map>

#include "platform/win32/win32.h"
#include "words/word_list.h"
#include "words/word_list_format.h"
#include "words/word_set.h"

namespace {

bool IsKeptSingleByte(unsigned char byte) {
    return (byte >= 0x21 && byte <= 0x7E) || (byte >= 0xA1 && byte <= 0xDF);
}

// A word as the reader may give it: single-byte characters that stay in a
// word, and pairs of a lead byte and any byte.
bool IsReadableWord(const std::string& word) {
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

void CheckDuplicateSet(const WordList& list) {
    WordSet set(list);
    std::unordered_map<std::string, std::size_t> firsts;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::size_t expected = firsts.emplace(list[i], i).first->second;
        if (set.FindOrInsert(i, WordSet::Hash(list[i])) != expected) std::abort();
    }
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
    if (readBack != read) std::abort();

    // The list as read, then its copies: every word appears at least twice.
    WordList doubled = read;
    doubled.insert(doubled.end(), read.begin(), read.end());
    CheckDuplicateSet(doubled);
    return 0;
}
