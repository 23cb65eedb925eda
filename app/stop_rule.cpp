/*
 * Counts which lists could give a different word before touching anything, then steps the
 * positions forward and compares the visible words again after every single step.
 */
#include "app/stop_rule.h"

bool AnyTwoVisibleEqual(const SlotWords& slots) {
    constexpr int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (const auto& pair : kPairs) {
        const auto first = static_cast<std::size_t>(pair[0]);
        const auto second = static_cast<std::size_t>(pair[1]);
        if (slots.visible[first] && slots.visible[second] &&
            slots.words[first] == slots.words[second])
            return true;
    }
    return false;
}

std::array<bool, 3> MoveEqualWordsApart(const std::vector<WordList>& lists,
                                        std::vector<std::uint32_t>& positions, unsigned slotCount,
                                        SlotWords& slots) {
    std::array<bool, 3> moved{};
    // Counts that don't fit leave positions and words untouched; the all-false result then makes
    // the caller redraw nothing.
    if (slotCount > 3 || lists.size() < slotCount || positions.size() < slotCount) return moved;
    std::size_t nonEmpty = 0, spinnable = 0;
    for (unsigned slot = 0; slot < slotCount; ++slot) {
        if (!lists[slot].empty()) ++nonEmpty;
        if (lists[slot].size() > 1) ++spinnable;
    }
    // Three lists of 5, 1 and 1 words fail here, since the two single words may be equal for good;
    // with two slots, 4 and 1 are enough.
    const bool canDiffer = slotCount == 3 ? (nonEmpty == 3 && spinnable >= 2) : spinnable >= 1;
    if (!canDiffer || !AnyTwoVisibleEqual(slots)) return moved;
    for (unsigned slot = 0; slot < slotCount; ++slot) {
        const WordList& list = lists[slot];
        std::uint32_t& position = positions[slot];
        // As many steps as words bring a position back to its start: from 2 in a list of three it
        // goes 0, 1, 2. A slot that finds no difference so ends on its old word, yet counts as
        // moved.
        for (std::size_t step = 0; step < list.size(); ++step) {
            ++position;
            if (position >= list.size()) position = 0;
            slots.words[slot] = list[position];
            moved[slot] = true;
            if (!AnyTwoVisibleEqual(slots)) return moved;
        }
    }
    return moved;
}
