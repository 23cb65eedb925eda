// The word list's own storage: every change keeps the words a plain vector of
// strings would hold, also when a word is taken from the list itself while
// its buffer grows, and when a file's content is split in place.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "words/word_list.h"
#include "words/word_list_bytes.h"

namespace {

using Model = std::vector<std::string>;

void ExpectSame(const WordList& list, const Model& model, int step) {
    ASSERT_EQ(list.size(), model.size()) << "after step " << step;
    for (std::size_t i = 0; i < model.size(); ++i) {
        ASSERT_EQ(list[i], model[i]) << "word " << i << " after step " << step;
    }
    EXPECT_EQ(list, WordList(model)) << "after step " << step;
}

// A fixed mix of changes, each made on the list and on a vector of strings.
TEST(WordList, ChangesMatchAVectorOfStrings) {
    WordList list;
    Model model;
    std::uint32_t state = 12345;
    auto draw = [&](std::uint32_t below) {
        state = state * 1103515245u + 12345u;
        return (state >> 8) % below;
    };
    for (int step = 0; step < 4000; ++step) {
        const std::uint32_t action = draw(100);
        if (action < 45 || model.empty()) {
            // New words of 0 to 300 bytes: the byte buffer grows many times.
            std::string word(draw(300), static_cast<char>('a' + draw(26)));
            list.push_back(word);
            model.push_back(word);
        } else if (action < 70) {
            // A word of the list itself, appended while the buffer may move.
            const std::size_t from = draw(static_cast<std::uint32_t>(model.size()));
            list.push_back(list[from]);
            model.push_back(model[from]);
        } else if (action < 85) {
            const std::size_t a = draw(static_cast<std::uint32_t>(model.size()));
            const std::size_t b = draw(static_cast<std::uint32_t>(model.size()));
            list.swap_words(a, b);
            std::swap(model[a], model[b]);
        } else if (action < 97) {
            const std::size_t at = draw(static_cast<std::uint32_t>(model.size()));
            list.erase(at);
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (action < 99) {
            // A copy is independent of the list it came from.
            WordList copy = list;
            list.clear();
            ExpectSame(copy, model, step);
            list = copy;
            copy.push_back("extra");
        } else {
            list.clear();
            model.clear();
        }
        ExpectSame(list, model, step);
    }
}

TEST(WordList, ComparesWordsNotTheirPlaceInTheBuffer) {
    WordList a{"ab", "c"};
    WordList b{"c", "ab"};
    EXPECT_NE(a, b);
    b.swap_words(0, 1);
    EXPECT_EQ(a, b);
    // Same bytes in all, cut differently.
    EXPECT_NE((WordList{"abc", ""}), (WordList{"ab", "c"}));
    EXPECT_NE((WordList{""}), WordList{});
}

// Content split inside the list's own buffer, after words already there:
// every word moves down over bytes that were dropped, none is overwritten
// before it is taken.
TEST(WordList, SplitsContentInPlaceAfterEarlierWords) {
    const std::string content =
        "  one\r\n\t\r\ntwo three\n\x82\x60x\r\n\r\n \xFF"
        "four\r\n";
    WordList list{"kept"};
    char* space = list.SpaceForBytes(content.size());
    content.copy(space, content.size());
    AppendWordsFromBytes(space, content.size(), list);
    list.EndSpace();
    EXPECT_EQ(list, (WordList{"kept", "one", "twothree", "\x82\x60x", "four"}));
    list.push_back(list[1]);
    EXPECT_EQ(list.back(), "one");
}

}  // namespace
