#include "words/duplicates.h"

#include <cstdint>
#include <string>
#include <utility>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/translation.h"
#include "platform/vcl/user.h"
#include "words/raw_buffer.h"
#include "words/word_set.h"

namespace {

// How many words ahead the set's memory is fetched.
constexpr std::size_t kPrefetchDistance = 16;

// Per word: what became of its later copies (kept at the index of its first
// copy), and whether this copy is dropped. Zero is "not asked, stays".
enum WordMarks : unsigned char { NotAsked = 0, Stays = 1, Dropped = 2, FateBits = 3, CopyDropped = 4 };

// The later copies of one list's words: each copy's index with the index of
// its first copy, in order, and how many words they make questions about.
struct Copies {
    std::vector<std::pair<std::size_t, std::size_t>> copies;
    std::size_t questions = 0;
};

Copies FindCopies(const WordList& list) {
    Copies found;
    WordSet seen(list);
    // The hashes of the next few words, whose places in the set are being
    // fetched meanwhile: word i's at i % kPrefetchDistance.
    std::uint64_t ahead[kPrefetchDistance];
    for (std::size_t i = 0; i < kPrefetchDistance && i < list.size(); ++i) {
        ahead[i] = WordSet::Hash(list[i]);
        seen.Prefetch(ahead[i]);
    }
    // Words with copies, marked at their first copy while counting.
    RawBuffer<unsigned char> counted;
    counted.assign_zeros(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::uint64_t hash = ahead[i % kPrefetchDistance];
        if (i + kPrefetchDistance < list.size()) {
            ahead[i % kPrefetchDistance] = WordSet::Hash(list[i + kPrefetchDistance]);
            seen.Prefetch(ahead[i % kPrefetchDistance]);
        }
        const std::size_t first = seen.FindOrInsert(i, hash);
        if (first == i) {
            continue;
        }
        found.copies.emplace_back(i, first);
        if (counted[first] == 0) {
            counted[first] = 1;
            ++found.questions;
        }
    }
    return found;
}

// The answers of the check so far: the questions still to come, and the
// answer for all of them once the user gave one.
struct Asking {
    std::size_t questionsLeft = 0;
    int answerForAll = 0;  // 0, vcl::IDYES or vcl::IDNO

    // Whether the later copies of `word` go.
    bool DropCopiesOf(std::string_view word) {
        --questionsLeft;
        if (answerForAll != 0) return answerForAll == vcl::IDYES;
        const std::string text = vcl::TrFormat(TR("%1がダブってます。\r\nけしますか？"), {word});
        int answer = 0;
        if (questionsLeft > 0) {
            // More words to ask about: the box offers to answer them all.
            answer = vcl::MessageBoxYesNoToAll(text, TR("ダブりはっけん"), 0);
            if (answer == vcl::IDYESTOALL) answerForAll = answer = vcl::IDYES;
            if (answer == vcl::IDNOTOALL) answerForAll = answer = vcl::IDNO;
        } else {
            answer = MessageBoxA(nullptr, text.c_str(), TR("ダブりはっけん"), vcl::MB_YESNO);
        }
        return answer == vcl::IDYES;
    }
};

// Asks about the copies of one list and drops those the user chose to drop;
// on an internal failure the list keeps its old contents.
void AskAndDrop(WordList& list, const Copies& found, Asking& asking) {
    try {
        if (found.copies.empty()) {
            return;
        }
        RawBuffer<unsigned char> marks;
        marks.assign_zeros(list.size());
        std::size_t droppedCount = 0;
        for (const auto& [copy, first] : found.copies) {
            if ((marks[first] & FateBits) == NotAsked) {
                marks[first] = static_cast<unsigned char>(marks[first] | (asking.DropCopiesOf(list[copy]) ? Dropped : Stays));
            }
            if ((marks[first] & FateBits) == Dropped) {
                marks[copy] = static_cast<unsigned char>(marks[copy] | CopyDropped);
                ++droppedCount;
            }
        }
        if (droppedCount == 0) {
            return;
        }
        WordList result;
        result.reserve(list.size() - droppedCount, list.byte_size());
        // Nothing below throws: the list changes only once all is decided.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if ((marks[i] & CopyDropped) == 0) {
                result.push_back(list[i]);
            }
        }
        list.swap(result);
    } catch (...) {
        // The list keeps its old contents.
    }
}

}  // namespace

void CheckDuplicatesInList(WordList& list) {
    try {
        std::vector<WordList> lists(1);
        lists[0].swap(list);
        CheckDuplicateWords(lists, 1);
        lists[0].swap(list);
    } catch (...) {
        // The list keeps its old contents.
    }
}

void CheckDuplicateWords(std::vector<WordList>& lists, unsigned slotCount) {
    // Every list is looked through first, so that each question knows
    // whether more come after it, in this list or a later one.
    std::vector<Copies> found;
    Asking asking;
    for (std::size_t i = 0; i < slotCount && i < lists.size(); ++i) {
        try {
            found.push_back(FindCopies(lists[i]));
        } catch (...) {
            found.emplace_back();  // this list stays as it is
        }
        asking.questionsLeft += found.back().questions;
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        AskAndDrop(lists[i], found[i], asking);
    }
}
