// The spinning, stopping, reordering and locking of the slots.
#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "app/stop_rule.h"
#include "app/unit1.h"
#include "words/shown_word.h"

namespace {

// The number of draws (0..32767) that pick each row of the pattern table.
constexpr std::uint32_t kDrawsPerPatternRow = 668;

// What the three slot edits hold now; the words are views of `texts`.
SlotWords TextsOfSlotEdits(TForm1& form, std::array<std::string, 3>& texts) {
    SlotWords slots{};
    for (unsigned slot = 0; slot < 3; ++slot) {
        texts[slot] = form.SlotEdit(slot).Text();
        slots.words[slot] = texts[slot];
        slots.visible[slot] = form.SlotEdit(slot).Visible();
    }
    return slots;
}

}  // namespace

void TForm1::Timer1Timer() {
    if (stopped) {
        // The draws of the next start depend on how long the slots stood.
        random.Draw();
        return;
    }
    try {
        for (unsigned slot = 0; slot < SlotCount; ++slot) {
            const std::size_t words = wordLists.at(slot).size();
            SlotLockBox(slot).SetEnabled(words >= 2);
            if (words > 1 && !slotLocks.at(slot)) StepSlot(slot);
        }
    } catch (...) {
        // The next tick starts again with the first slot.
    }
}

void TForm1::StepSlot(unsigned slot) {
    const WordList& list = wordLists.at(slot);
    if (list.empty()) return;
    std::uint32_t& position = slotPositions.at(slot);
    ++position;
    if (position >= list.size()) position = 0;
    ShowSlotWord(slot, list[position]);
}

void TForm1::ShowSlotWord(unsigned slot, std::string_view word) {
    // A slot shows a readable beginning of a long word; in the edit mode the
    // user edits the word itself, so it stands whole.
    SlotEdit(slot).SetText(word, editMode ? word.size() : ShownWordLength(word));
}

void TForm1::Button1Click() {
    // Both ways a list may be reordered: a rewrite from the lists ends first.
    wordListWriting.Wait();
    stopped = !stopped;
    if (stopped) {
        ResolveDuplicates();
        SetStartStopCaption(startCaption);
        Button5.SetEnabled(true);
        ShowSpinStateToScreenReaders();
        return;
    }
    // One list, or none for the two highest draws, is reordered per start.
    const std::uint32_t listIndex = random.Draw() / (32767u / SlotCount);
    if (listIndex < SlotCount) ShuffleWordList(wordLists.at(listIndex), shufflePatterns);
    SetStartStopCaption(stopCaption);
    Button5.SetEnabled(false);
    ShowSpinStateToScreenReaders();
    Button1.SetFocus();
}

void TForm1::ShuffleWordList(WordList& list,
                             const std::vector<std::vector<std::uint8_t>>& patterns) {
    if (list.empty() || patterns.empty()) return;
    const std::size_t size = list.size();
    // The window start spreads the draws over the list. A list of one word
    // has nothing to spread over, and beyond 32768 words the draw is taken
    // as it comes.
    const std::uint32_t draw = random.Draw();
    std::size_t windowStart = 0;
    if (size > 1) {
        const std::uint32_t drawsPerStart =
            std::max<std::uint32_t>(1u, static_cast<std::uint32_t>(32767u / (size - 1)));
        windowStart = draw / drawsPerStart;
    }
    std::size_t next = 0;
    while (next < size) {
        const auto& row = patterns.at(random.Draw() / kDrawsPerPatternRow);
        std::size_t moved = 0;
        for (const std::uint8_t offset : row) {
            const std::size_t source = windowStart + offset;
            if (source >= size) continue;
            list.swap_words(next, source);
            ++next;
            ++moved;
            if (next == size) break;
        }
        windowStart += moved;
        if (windowStart >= size) windowStart = 0;
    }
}

bool TForm1::HasDuplicateWords() {
    std::array<std::string, 3> texts;
    return AnyTwoVisibleEqual(TextsOfSlotEdits(*this, texts));
}

void TForm1::ResolveDuplicates() {
    // Only each moved slot's last word is shown.
    std::array<std::string, 3> texts;
    SlotWords slots = TextsOfSlotEdits(*this, texts);
    const std::array<bool, 3> moved =
        MoveEqualWordsApart(wordLists, slotPositions, SlotCount, slots);
    for (unsigned slot = 0; slot < SlotCount && slot < moved.size(); ++slot) {
        if (moved[slot]) ShowSlotWord(slot, wordLists[slot][slotPositions[slot]]);
    }
}

void TForm1::CheckBox1Click() { LockBoxClick(0); }
void TForm1::CheckBox2Click() { LockBoxClick(1); }
void TForm1::CheckBox3Click() { LockBoxClick(2); }

void TForm1::LockBoxClick(unsigned slot) {
    if (!SlotLockBox(slot).Visible()) return;
    slotLocks.at(slot) = !slotLocks.at(slot);
    // At most one slot is locked. Unchecking from code runs no click handler.
    for (unsigned other = 0; other < 3; ++other) {
        if (other == slot) continue;
        SlotLockBox(other).SetChecked(false);
        slotLocks.at(other) = false;
    }
}

void TForm1::SetRollNumber(std::uint32_t rollNumber) {
    RollNumber = rollNumber;
    if (rollNumber < kSpinSpeeds.size()) Timer1.SetInterval(kSpinSpeeds[rollNumber].interval);
}
