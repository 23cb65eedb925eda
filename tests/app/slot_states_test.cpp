// Spinning and stopped states, spin ticks, locks and the resolving of equal
// words after a stop.
#include <string>

#include "tests/support/main_window_fixture.h"
#include "tests/support/qt_access.h"

namespace {

class SlotStates : public MainWindowTest {
protected:
    // Two spinning slots over short lists, both at position 0 and showing
    // their first word.
    TForm1& SpinningOver(const WordList& first, const WordList& second) {
        TForm1& f = StartForm();
        f.wordLists[0] = first;
        f.wordLists[1] = second;
        f.slotPositions = {0, 0, 0};
        f.Edit1.SetText(first.empty() ? "" : first[0]);
        f.Edit2.SetText(second.empty() ? "" : second[0]);
        return f;
    }
};

TEST_F(SlotStates, StartUpEndsSpinning) {
    TForm1& f = StartForm();
    EXPECT_FALSE(f.stopped);
    EXPECT_FALSE(f.editMode);
    EXPECT_EQ(f.Button1.Caption(), "Stop");
    EXPECT_TRUE(f.Button1.Enabled());
    EXPECT_EQ(f.Button2.Caption(), "Config");
    EXPECT_TRUE(f.Button2.Enabled());
    EXPECT_EQ(f.Button5.Caption(), "Save");
    EXPECT_FALSE(f.Button5.Enabled());
    EXPECT_EQ(f.CheckBox1.Caption(), "Lock");
    EXPECT_EQ(f.Caption(), "けさみん！");
    EXPECT_TRUE(f.Timer1.Enabled());
    EXPECT_TRUE(f.Edit1.ReadOnly());
    EXPECT_EQ(f.Edit1.Color(), vcl::RGB(240, 240, 240));
    EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(SlotStates, SpinningTickStepsEverySlotAndDrawsNothing) {
    TForm1& f = SpinningOver({"a", "b", "c"}, {"x", "y"});
    const std::uint32_t generator = f.random.State();

    f.Timer1Timer();
    EXPECT_EQ(f.Edit1.Text(), "b");
    EXPECT_EQ(f.Edit2.Text(), "y");
    f.Timer1Timer();
    f.Timer1Timer();
    EXPECT_EQ(f.Edit1.Text(), "a");  // wrapped after "c"
    EXPECT_EQ(f.Edit2.Text(), "y");
    EXPECT_EQ(f.slotPositions[0], 0u);
    EXPECT_EQ(f.slotPositions[1], 1u);
    EXPECT_EQ(f.random.State(), generator);
}

TEST_F(SlotStates, StopAndStartFollowTheStateTable) {
    TForm1& f = SpinningOver({"a", "b", "c"}, {"x", "y"});

    f.Button1Click();
    EXPECT_TRUE(f.stopped);
    EXPECT_EQ(f.Button1.Caption(), "Start");
    EXPECT_TRUE(f.Button5.Enabled());
    EXPECT_TRUE(f.Button2.Enabled());

    // A stopped tick moves nothing and makes exactly one draw.
    SlotRandom expected = f.random;
    for (int tick = 0; tick < 3; ++tick) {
        f.Timer1Timer();
        expected.Draw();
        EXPECT_EQ(f.random.State(), expected.State());
    }
    EXPECT_EQ(f.Edit1.Text(), "a");
    EXPECT_EQ(f.Edit2.Text(), "x");

    f.Button1Click();
    EXPECT_FALSE(f.stopped);
    EXPECT_EQ(f.Button1.Caption(), "Stop");
    EXPECT_FALSE(f.Button5.Enabled());
    f.Timer1Timer();
    EXPECT_NE(f.Edit1.Text(), "");
}

TEST_F(SlotStates, OneWordListNeverSpinsAndItsLockBoxIsDisabled) {
    TForm1& f = SpinningOver({"a", "b"}, {"solo"});
    f.Edit2.SetText("before");
    f.Timer1Timer();
    EXPECT_TRUE(f.CheckBox1.Enabled());
    EXPECT_FALSE(f.CheckBox2.Enabled());
    EXPECT_EQ(f.Edit2.Text(), "before");
    EXPECT_EQ(f.slotPositions[1], 0u);

    f.wordLists[1] = {"p", "q"};
    f.Timer1Timer();
    EXPECT_TRUE(f.CheckBox2.Enabled());
    EXPECT_EQ(f.Edit2.Text(), "q");
}

TEST_F(SlotStates, LockedSlotKeepsItsWordWhileTheOthersSpin) {
    TForm1& f = SpinningOver({"a", "b", "c"}, {"x", "y"});
    f.CheckBox1.Click();
    f.Timer1Timer();
    EXPECT_EQ(f.Edit1.Text(), "a");
    EXPECT_EQ(f.Edit2.Text(), "y");
}

TEST_F(SlotStates, AtMostOneSlotIsLockedAndMarksFollowTheFlags) {
    TForm1& f = StartForm();
    const auto state = [&] {
        std::string s;
        for (unsigned slot = 0; slot < 3; ++slot) {
            s += f.slotLocks[slot] ? 'L' : '-';
            s += f.SlotLockBox(slot).Checked() ? 'v' : ' ';
        }
        return s;
    };
    f.CheckBox1.Click();
    EXPECT_EQ(state(), "Lv- - ");
    // Unchecking CheckBox1 from code must not run its handler again.
    f.CheckBox2.Click();
    EXPECT_EQ(state(), "- Lv- ");
    f.CheckBox2.Click();
    EXPECT_EQ(state(), "- - - ");
    // The third box is hidden with two slots: its click changes no flag.
    f.CheckBox2.Click();
    f.CheckBox3.Click();
    EXPECT_EQ(f.slotLocks, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(f.CheckBox2.Checked());
}

TEST_F(SlotStates, StopOnEqualWordsMovesTheFirstSlotEvenWhenLocked) {
    TForm1& f = SpinningOver({"a", "b", "c"}, {"x", "a"});
    f.slotPositions[1] = 1;
    f.Edit2.SetText("a");
    f.CheckBox1.Click();
    f.Button1Click();
    EXPECT_EQ(f.Edit1.Text(), "b");
    EXPECT_EQ(f.slotPositions[0], 1u);
    EXPECT_EQ(f.Edit2.Text(), "a");
    EXPECT_EQ(f.slotPositions[1], 1u);
}

TEST_F(SlotStates, ThreeSlotsTryTheFirstSlotThroughItsWholeListFirst) {
    TForm1& f = StartForm();
    f.SlotCount = 3;
    f.ArrangeControls();
    f.wordLists = {{"p", "q", "r"}, {"a", "b"}, {"a", "c"}};
    // Slot 0 shows "p" while its position is 1: only stepping it shows "q".
    f.slotPositions = {1, 0, 0};
    f.Edit1.SetText("p");
    f.Edit2.SetText("a");
    f.Edit3.SetText("a");
    f.ResolveDuplicates();
    // Three steps of slot 0 (ending where it began), then one of slot 1.
    EXPECT_EQ(f.Edit1.Text(), "q");
    EXPECT_EQ(f.slotPositions[0], 1u);
    EXPECT_EQ(f.Edit2.Text(), "b");
    EXPECT_EQ(f.slotPositions[1], 1u);
    EXPECT_EQ(f.Edit3.Text(), "a");
    EXPECT_EQ(f.slotPositions[2], 0u);
}

// A stop that tries slot 0 through a long list takes the same steps and ends
// at the same positions, but each moved slot's edit takes only its last
// word: no text is laid out or painted for the words in between.
TEST_F(SlotStates, StopThroughALongListShowsOnlyTheLastWords) {
    TForm1& f = StartForm();
    f.Timer1.SetEnabled(false);
    f.SlotCount = 3;
    f.ArrangeControls();
    WordList many;
    for (int i = 0; i < 20000; ++i) {
        // Appended, not "w" + a temporary: GCC 12 warns of that falsely.
        std::string word = "w";
        word += std::to_string(i);
        many.push_back(word);
    }
    f.wordLists = {many, {"a", "b"}, {"a", "c"}};
    f.slotPositions = {7, 0, 0};
    f.Show();
    f.Edit1.SetText("w7");
    f.Edit2.SetText("a");
    f.Edit3.SetText("a");
    qt_access::TextChangeCounter edit1("Form1", "Edit1"), edit2("Form1", "Edit2"),
        edit3("Form1", "Edit3");
    f.Button1Click();  // stop
    ASSERT_TRUE(f.stopped);
    EXPECT_EQ(f.slotPositions, (std::vector<std::uint32_t>{7, 1, 0}));
    EXPECT_EQ(f.Edit1.Text(), "w7");
    EXPECT_EQ(f.Edit2.Text(), "b");
    EXPECT_EQ(f.Edit3.Text(), "a");
    EXPECT_LE(edit1.Changes(), 1);
    EXPECT_EQ(edit2.Changes(), 1);
    EXPECT_EQ(edit3.Changes(), 0);
    f.Hide();
}

TEST_F(SlotStates, EqualWordsStayWhenTheListsCannotDiffer) {
    TForm1& f = StartForm();
    f.SlotCount = 3;
    f.ArrangeControls();
    // Three slots need two lists of more than one word.
    f.wordLists = {{"a", "b"}, {"a"}, {"c"}};
    f.slotPositions = {0, 0, 0};
    f.Edit1.SetText("a");
    f.Edit2.SetText("a");
    f.Edit3.SetText("c");
    f.ResolveDuplicates();
    EXPECT_EQ(f.Edit1.Text(), "a");
    EXPECT_EQ(f.slotPositions[0], 0u);
}

TEST_F(SlotStates, HiddenThirdSlotTakesNoPartInTheComparison) {
    TForm1& f = SpinningOver({"a", "b"}, {"x", "y"});
    f.Edit3.SetText("a");
    EXPECT_FALSE(f.HasDuplicateWords());
    f.Edit2.SetText("a");
    EXPECT_TRUE(f.HasDuplicateWords());
}

TEST_F(SlotStates, SpeedIndexSetsTheTimerIntervalAndUnknownOnesKeepIt) {
    TForm1& f = MakeForm();
    EXPECT_EQ(f.Timer1.Interval(), 10u);
    const unsigned intervals[] = {200, 100, 50, 10, 1000, 3000};
    for (std::uint32_t speed = 0; speed < 6; ++speed) {
        f.SetRollNumber(speed);
        EXPECT_EQ(f.Timer1.Interval(), intervals[speed]);
    }
    f.SetRollNumber(6);
    EXPECT_EQ(f.RollNumber, 6u);
    EXPECT_EQ(f.Timer1.Interval(), 3000u);
}

}  // namespace
