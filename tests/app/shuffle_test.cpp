// The reordering of a word list at a start, driven by a seeded generator.
#include <algorithm>
#include <functional>
#include <string>

#include "tests/support/main_window_fixture.h"

namespace {

// The first seed after which the generator's next draws satisfy `wanted`.
std::uint32_t FindSeed(const std::function<bool(SlotRandom&)>& wanted) {
    for (std::uint32_t seed = 0; seed < 50'000'000; ++seed) {
        SlotRandom generator;
        generator.Seed(seed);
        if (wanted(generator)) return seed;
    }
    throw std::runtime_error("no seed found");
}

WordList Letters(char first, char last) {
    WordList list;
    for (char c = first; c <= last; ++c) list.push_back(std::string(1, c));
    return list;
}

WordList Sorted(const WordList& list) {
    std::vector<std::string> words(list.begin(), list.end());
    std::sort(words.begin(), words.end());
    return WordList(words);
}

std::string Joined(const WordList& list) {
    std::string joined;
    for (const auto& word : list) joined += word;
    return joined;
}

class Shuffle : public MainWindowTest {
protected:
    void SetUp() override { MakeForm().FillShufflePatterns(); }
};

struct ReorderCase {
    std::uint32_t rowDraw;  // picks row rowDraw / 668
    const char* expected;
};

TEST_F(Shuffle, TenWordsFromWindowStartZero) {
    // Ten words: a window start of 0 takes a draw below 32767 / 9 = 3640.
    const ReorderCase cases[] = {
        {1 * 668, "ACDEFGHIJB"},   // row 1
        {0 * 668, "ABCDEFGHIJ"},   // row 0
        {10 * 668, "ABCDEFGHIJ"},  // row 10 reverses twice
    };
    for (const auto& c : cases) {
        const std::uint32_t row = c.rowDraw / 668;
        const std::uint32_t seed =
            FindSeed([&](SlotRandom& g) { return g.Draw() < 3640 && g.Draw() / 668 == row; });
        form->random.Seed(seed);
        WordList list = Letters('A', 'J');
        form->ShuffleWordList(list, form->shufflePatterns);
        EXPECT_EQ(Joined(list), c.expected) << "row " << row;
    }
}

TEST_F(Shuffle, TwelveWordsFromWindowStartThreeWrapTheWindow) {
    // Twelve words: 32767 / 11 = 2978 draws per window start.
    const std::uint32_t seed = FindSeed(
        [](SlotRandom& g) { return g.Draw() / 2978 == 3 && g.Draw() < 668 && g.Draw() < 668; });
    form->random.Seed(seed);
    WordList list = Letters('A', 'L');
    form->ShuffleWordList(list, form->shufflePatterns);
    EXPECT_EQ(Joined(list), "ABCGHIJKLDEF");
    // One draw for the window start and one per pass.
    SlotRandom expected;
    expected.Seed(seed);
    for (int draw = 0; draw < 3; ++draw) expected.Draw();
    EXPECT_EQ(form->random.State(), expected.State());
}

TEST_F(Shuffle, EveryReorderingIsAPermutation) {
    for (std::uint32_t seed = 0; seed < 200; ++seed) {
        form->random.Seed(seed);
        WordList list = Letters('A', 'Z');
        form->ShuffleWordList(list, form->shufflePatterns);
        ASSERT_EQ(Joined(Sorted(list)), Joined(Letters('A', 'Z'))) << "seed " << seed;
    }
}

TEST_F(Shuffle, OneWordAndVeryLongListsAreSafe) {
    // A list of one word has no window to spread over; beyond 32768 words the
    // window start is the draw itself.
    WordList one{"solo"};
    form->random.Seed(1);
    form->ShuffleWordList(one, form->shufflePatterns);
    EXPECT_EQ(one, WordList{"solo"});

    WordList many;
    for (int i = 0; i < 40000; ++i) many.push_back(std::to_string(i));
    const WordList sorted = Sorted(many);
    form->random.Seed(2);
    form->ShuffleWordList(many, form->shufflePatterns);
    EXPECT_NE(many, sorted);
    EXPECT_EQ(Sorted(many), sorted);
}

TEST_F(Shuffle, EmptyListOrTableLeavesEverythingAlone) {
    WordList empty;
    const std::uint32_t state = form->random.State();
    form->ShuffleWordList(empty, form->shufflePatterns);
    WordList list = Letters('A', 'C');
    form->ShuffleWordList(list, {});
    EXPECT_EQ(Joined(list), "ABC");
    EXPECT_EQ(form->random.State(), state);
}

using StartDraw = MainWindowTest;

TEST_F(StartDraw, TheTwoHighestDrawsReorderNoList) {
    for (const std::uint32_t slots : {2u, 3u}) {
        for (const std::uint32_t draw : {32766u, 32767u}) {
            TForm1& f = MakeForm();
            f.FillShufflePatterns();
            f.SlotCount = slots;
            f.wordLists = {Letters('A', 'J'), Letters('K', 'T'), Letters('a', 'j')};
            const auto before = f.wordLists;
            f.stopped = true;
            const std::uint32_t seed = FindSeed([&](SlotRandom& g) { return g.Draw() == draw; });
            f.random.Seed(seed);
            f.Button1Click();
            EXPECT_FALSE(f.stopped);
            EXPECT_EQ(f.wordLists, before) << slots << " slots, draw " << draw;
            SlotRandom expected;
            expected.Seed(seed);
            expected.Draw();
            EXPECT_EQ(f.random.State(), expected.State()) << "only the list draw was made";
        }
    }
}

TEST_F(StartDraw, TheDrawPicksTheListToReorder) {
    struct Case {
        std::uint32_t slots, draw;
        int list;
    };
    // k = draw / (32767 / slots): 16383 per list with two slots, 10922 with three.
    const Case cases[] = {{2, 0, 0},     {2, 16382, 0}, {2, 16383, 1}, {2, 32765, 1},
                          {3, 10921, 0}, {3, 10922, 1}, {3, 21844, 2}, {3, 32765, 2}};
    for (const auto& c : cases) {
        TForm1& f = MakeForm();
        f.FillShufflePatterns();
        f.SlotCount = c.slots;
        // The other lists are empty, which no reordering touches; the long
        // list uses up draws of its own when it is reordered.
        const WordList list = Letters('A', 'Z');
        const std::uint32_t seed = FindSeed([&](SlotRandom& g) { return g.Draw() == c.draw; });
        for (int target = 0; target < 3; ++target) {
            f.wordLists = {{}, {}, {}};
            f.wordLists[static_cast<std::size_t>(target)] = list;
            f.stopped = true;
            f.random.Seed(seed);
            f.Button1Click();
            SlotRandom onlyTheListDraw;
            onlyTheListDraw.Seed(seed);
            onlyTheListDraw.Draw();
            const bool reordered = f.random.State() != onlyTheListDraw.State();
            EXPECT_EQ(reordered, target == c.list)
                << c.slots << " slots, draw " << c.draw << ", long list in slot " << target;
        }
    }
}

}  // namespace
