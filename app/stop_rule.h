// The rule of a stop: equal words that two visible slots show are moved
// apart where the lists allow it. The main window applies it when the slots
// stop, and the phrases printed on the command line are made by it too.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "words/word_list.h"

// What the three slots show, and whether each is visible.
struct SlotWords {
    std::array<std::string_view, 3> words;
    std::array<bool, 3> visible;
};

// Two visible slots show the same word, byte for byte: the pairs (1, 2),
// (1, 3), (2, 3).
bool AnyTwoVisibleEqual(const SlotWords& slots);

// Moves slots on, one word at a time in the order of their lists, until no
// two visible slots show the same word: the first slot is tried through its
// whole list before the next one moves (locks are not consulted). Nothing
// moves unless the lists allow a difference: with three slots all three
// lists hold words and two of them more than one; with two, one of them
// holds more than one. Each moved slot's position and its entry of
// `slots.words` (then a view into its list) are updated; the result tells
// which slots moved. A slot of a million words tried through its whole list
// is stepped on its words alone, nothing shown in between.
std::array<bool, 3> MoveEqualWordsApart(const std::vector<WordList>& lists,
                                        std::vector<std::uint32_t>& positions, unsigned slotCount,
                                        SlotWords& slots);
