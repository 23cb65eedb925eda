#include "words/duplicates.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/vcl/translation.h"
#include "platform/win32/session_end.h"
#include "settings/messages.h"
#include "words/long_work.h"
#include "words/raw_buffer.h"
#include "words/word_set.h"

namespace {

// How many words ahead the set's memory is fetched.
constexpr std::size_t kPrefetchDistance = 16;

// Per word: what became of its later copies (kept at the index of its first
// copy), and whether this copy is dropped. Zero is "not asked, stays".
enum WordMarks : unsigned char {
    NotAsked = 0,
    Stays = 1,
    Dropped = 2,
    FateBits = 3,
    CopyDropped = 4
};

// The later copies of one list's words, in one 4-byte entry a word (fresh
// zero memory, so a list with few copies touches few of its pages): a later
// copy holds the index of its first copy plus one; a first copy that has
// later ones holds kHasCopies. Indexes stay below 2^31 (WordSet's bound).
struct Copies {
    static constexpr std::uint32_t kHasCopies = std::uint32_t{1} << 31;
    RawBuffer<std::uint32_t> firsts;
    std::size_t questions = 0;  // words with later copies
    bool any = false;
};

Copies FindCopies(const WordList& list, WordSet& seen) {
    Copies found;
    seen.StartOver(list);
    found.firsts.assign_zeros(list.size());
    // The hashes of the next few words, whose places in the set are being
    // fetched meanwhile: word i's at i % kPrefetchDistance.
    std::uint64_t ahead[kPrefetchDistance];
    for (std::size_t i = 0; i < kPrefetchDistance && i < list.size(); ++i) {
        ahead[i] = WordSet::Hash(list[i]);
        seen.Prefetch(ahead[i]);
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i % kLongWorkWords == kLongWorkWords - 1) StepOfLongWork("duplicates-looked");
        const std::uint64_t hash = ahead[i % kPrefetchDistance];
        if (i + kPrefetchDistance < list.size()) {
            ahead[i % kPrefetchDistance] = WordSet::Hash(list[i + kPrefetchDistance]);
            seen.Prefetch(ahead[i % kPrefetchDistance]);
        }
        const std::size_t first = seen.FindOrInsert(i, hash);
        if (first == i) {
            continue;
        }
        found.any = true;
        found.firsts[i] = static_cast<std::uint32_t>(first + 1);
        if (found.firsts[first] == 0) {
            found.firsts[first] = Copies::kHasCopies;
            ++found.questions;
        }
    }
    return found;
}

}  // namespace

std::uint64_t DuplicateCheckBytes(std::uint64_t words, std::uint64_t bytes) {
    // Looking: the set (at most half full) and an entry a word. Asking:
    // the entries, a mark a word and the list that stays (a place a word
    // and its bytes).
    const std::uint64_t looking = WordSet::BytesFor(words) + 4 * words;
    const std::uint64_t asking = 4 * words + words + WordList::kBytesPerWord * words + bytes;
    return std::max(looking, asking);
}

namespace {

// The answers of the check so far: the questions still to come, and the
// answer for all of them once the user gave one.
struct Asking {
    std::size_t questionsLeft = 0;
    std::optional<bool> dropAll;  // once the user answered for all of them

    // Whether the later copies of `word` go.
    bool DropCopiesOf(std::string_view word) {
        --questionsLeft;
        if (dropAll) return *dropAll;
        const std::string text = vcl::TrFormat(TR("%1がダブってます。\r\nけしますか？"), {word});
        // While more words are to come, the box offers to answer them all.
        switch (AskAboutOneOfMany(TR("ダブりはっけん"), text, questionsLeft > 0)) {
        case Answer::Yes: return true;
        case Answer::YesToAll: dropAll = true; return true;
        case Answer::NoToAll: dropAll = false; return false;
        default: return false;
        }
    }
};

// Asks about the copies of one list and drops those the user chose to drop;
// on an internal failure the list keeps its old contents.
void AskAndDrop(WordList& list, const Copies& found, Asking& asking) {
    try {
        if (!found.any) {
            return;
        }
        RawBuffer<unsigned char> marks;
        marks.assign_zeros(list.size());
        std::size_t droppedCount = 0;
        for (std::size_t copy = 0; copy < list.size(); ++copy) {
            if (copy % kLongWorkWords == kLongWorkWords - 1) StepOfLongWork("duplicates-asked");
            const std::uint32_t entry = found.firsts[copy];
            if (entry == 0 || entry == Copies::kHasCopies) continue;
            const std::size_t first = entry - 1;
            if ((marks[first] & FateBits) == NotAsked) {
                // No question once the end of the session is asked for:
                // the list stays as it is.
                if (win32session::EndAsked()) return;
                marks[first] = static_cast<unsigned char>(
                    marks[first] | (asking.DropCopiesOf(list[copy]) ? Dropped : Stays));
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
        // The list changes only once all is decided.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (i % kLongWorkWords == kLongWorkWords - 1) StepOfLongWork("duplicates-dropped");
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
    const std::size_t count = std::min<std::size_t>(slotCount, lists.size());
    std::vector<Copies> found;
    Asking asking;
    {
        // One set serves every list: made for the longest, it is emptied
        // between them. Without room for that at once, it is made for each
        // list as far as there is room.
        std::size_t longest = 0;
        for (std::size_t i = 0; i < count; ++i) longest = std::max(longest, lists[i].size());
        std::optional<WordSet> seen;
        try {
            seen.emplace(longest);
        } catch (...) {
        }
        for (std::size_t i = 0; i < count; ++i) {
            try {
                if (!seen) seen.emplace(std::size_t{0});
                found.push_back(FindCopies(lists[i], *seen));
            } catch (...) {
                found.emplace_back();  // this list stays as it is
            }
            asking.questionsLeft += found.back().questions;
        }
    }
    for (std::size_t i = 0; i < found.size(); ++i) {
        AskAndDrop(lists[i], found[i], asking);
    }
}
