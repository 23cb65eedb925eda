// The main window's shortcuts: which action a key with its modifiers
// triggers in each state, and the edit mode with its focus rule.
#include <ostream>
#include <string>

#include "forms/unit3.h"
#include "tests/support/main_window_fixture.h"
#include "tests/support/typing.h"

namespace {

// Lock1, Lock2 and Lock3 must stay next to each other in this order, because Tell adds a slot
// index to Lock1. The enum is scoped, so Action::Stop can stand beside the plain Stop of the
// overrides, which names an entry of the form's shortcut table.
enum class Action { None, Stop, Config, Save, Lock1, Lock2, Lock3, Edit, Exit, Minimize };
enum class State { Spinning, Stopped, EditMode };

constexpr vcl::TShiftState kNone{};
constexpr vcl::TShiftState kShift{vcl::ssShift};
constexpr vcl::TShiftState kAlt{vcl::ssAlt};
constexpr vcl::TShiftState kCtrl{vcl::ssCtrl};
constexpr vcl::TShiftState kCtrlShift{vcl::ssCtrl | vcl::ssShift};
constexpr vcl::TShiftState kAltShift{vcl::ssAlt | vcl::ssShift};
constexpr vcl::TShiftState kCtrlAlt{vcl::ssCtrl | vcl::ssAlt};

struct Override {
    ShortCutAction action;
    // The modifier number, then the key. The cases pair 0 with no modifier, 1 with Alt, 2 with
    // Ctrl and 3 with Shift; key 0 together with Ctrl takes any key.
    ShortCutRecord record;
};

struct DispatchCase {
    // Also becomes the name of the generated test, so it must be unique and hold only letters,
    // digits or underscores.
    const char* name;
    std::uint16_t key;
    vcl::TShiftState shift;
    State state;
    std::uint32_t slotCount;
    std::vector<Override> overrides;  // on top of the default shortcuts
    Action expected;
};

// Test names and messages show the case by its name.
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

// Which action ran, told from what it changed.
struct Observed {
    bool stopped, editMode, minimized, showing, settingsShown;
    // Three entries even while the form uses two slots.
    std::vector<bool> locks;
    std::size_t boxes;
};

class ShortcutDispatch : public MainWindowTest, public ::testing::WithParamInterface<DispatchCase> {
protected:
    std::unique_ptr<TForm3> settingsWindow;

    // The locks are copied into the result, so the observation taken before the key press keeps
    // its values while the form changes. settingsWindow must already exist, since it is read here.
    Observed Observe(TForm1& f) const {
        return {f.stopped,
                f.editMode,
                f.WindowState() == vcl::TWindowState::wsMinimized,
                f.Showing(),
                settingsWindow->Showing(),
                f.slotLocks,
                dialogs.Shown().size()};
    }

    // The first difference found decides, so the order counts. Entering the edit mode from
    // spinning slots changes both editMode and stopped; with stopped tested first, it would be
    // told as Stop.
    static Action Tell(const Observed& before, const Observed& after) {
        if (after.editMode != before.editMode) return Action::Edit;
        if (after.stopped != before.stopped) return Action::Stop;
        if (after.settingsShown && !before.settingsShown) return Action::Config;
        if (after.boxes > before.boxes) return Action::Save;
        for (std::size_t slot = 0; slot < 3; ++slot) {
            if (after.locks[slot] != before.locks[slot]) {
                // Slot 1 gives Lock1 + 1, which is Lock2. When a key moves the lock from one slot
                // to another, two entries differ and the lower slot is reported; the cases here
                // start with no slot locked, so only one can differ.
                return static_cast<Action>(static_cast<int>(Action::Lock1) +
                                           static_cast<int>(slot));
            }
        }
        if (after.minimized && !before.minimized) return Action::Minimize;
        if (!after.showing && before.showing) return Action::Exit;
        return Action::None;
    }
};

TEST_P(ShortcutDispatch, TriggersTheExpectedAction) {
    const DispatchCase& c = GetParam();
    TForm1& f = StartForm();
    // Without the timer no tick can change the slots between the two observations.
    f.Timer1.SetEnabled(false);
    settingsWindow = std::make_unique<TForm3>();
    // The form reaches the settings window through this global pointer, while the fixture owns the
    // window.
    Form3 = settingsWindow.get();
    // Distinct one-letter words leave no duplicate to resolve on a stop, and they give the Save
    // cases a known phrase.
    f.Edit1.SetText("a");
    f.Edit2.SetText("b");
    f.Edit3.SetText("c");
    if (c.slotCount == 3) {
        f.SlotCount = 3;
        f.ArrangeControls();
    }
    // Only the named actions get a new record, the others keep their defaults. With Stop moved to
    // C, for example, C belongs to Stop and Config at once, and the result tells which is tested
    // first.
    for (const Override& o : c.overrides) f.ShortCuts[o.action] = o.record;
    if (c.state == State::Stopped) f.Button1Click();
    if (c.state == State::EditMode) f.ToggleEditMode();
    // Exit is told by the form going from showing to not showing, so it has to be on screen before
    // the first observation.
    f.Show();
    if (c.expected == Action::Save) {
        // The literal is split before the b because b is a hex digit: written in one piece, \x40b
        // would be read as a single escape.
        dialogs.Expect("けさみん！",
                       "a\x81\x40"
                       "b\r\n登録完了。",
                       vcl::IDOK);
    }

    // Taken after the whole set-up, so that the stop or the edit mode made above does not count as
    // the action of the key.
    const Observed before = Observe(f);
    std::uint16_t key = c.key;
    f.FormKeyDown(key, c.shift);
    EXPECT_EQ(static_cast<int>(Tell(before, Observe(f))), static_cast<int>(c.expected));
    // Under the VCL convention a handler swallows a key by setting it to 0. This is checked for
    // the cases that trigger an action as well as for those that trigger none.
    EXPECT_EQ(key, c.key) << "the key goes on to the focused control";

    f.Hide();
    // Cleared before the window is destroyed, so that the global does not point to a dead object
    // in the next test.
    Form3 = nullptr;
    settingsWindow.reset();
}

// For capital letters and digits the virtual key code equals the ASCII code: S is 83 and 1 is 49.
// A small s would be 115, which is the code of F4.
constexpr std::uint16_t K(char letter) { return static_cast<std::uint16_t>(letter); }

// Several cases give one key to two actions to pin the order of the tests: Stop before Config,
// Minimize before Exit, the Ctrl wildcard before Edit. They also show which misses end the search.
// W while spinning goes on to later actions, but 3 with two slots stops there, so an Edit moved to
// 3 does not run. With several modifiers held, Ctrl counts over Shift and Alt, and Alt over Shift.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutDispatch,
    ::testing::Values(
        DispatchCase{"SStopsSpinningSlots", K('S'), kNone, State::Spinning, 2, {}, Action::Stop},
        DispatchCase{"SStartsStoppedSlots", K('S'), kNone, State::Stopped, 2, {}, Action::Stop},
        DispatchCase{"CtrlSIsNotS", K('S'), kCtrl, State::Spinning, 2, {}, Action::None},
        DispatchCase{"COpensTheSettings", K('C'), kNone, State::Spinning, 2, {}, Action::Config},
        DispatchCase{"StopIsTestedBeforeConfig",
                     K('C'),
                     kNone,
                     State::Spinning,
                     2,
                     {{Stop, {0, K('C')}}},
                     Action::Stop},
        DispatchCase{"WSavesWhileStopped", K('W'), kNone, State::Stopped, 2, {}, Action::Save},
        DispatchCase{
            "WWhileSpinningSavesNothing", K('W'), kNone, State::Spinning, 2, {}, Action::None},
        DispatchCase{"WWhileSpinningFallsThroughToLock",
                     K('W'),
                     kNone,
                     State::Spinning,
                     2,
                     {{Lock2, {0, K('W')}}},
                     Action::Lock2},
        DispatchCase{"WWhileSpinningFallsThroughToMinimize",
                     K('W'),
                     kNone,
                     State::Spinning,
                     2,
                     {{Minimize, {0, K('W')}}},
                     Action::Minimize},
        DispatchCase{"OneLocksTheTopSlot", K('1'), kNone, State::Spinning, 2, {}, Action::Lock1},
        DispatchCase{"TwoLocksTheSecondSlot", K('2'), kNone, State::Stopped, 2, {}, Action::Lock2},
        DispatchCase{
            "ThreeWithTwoSlotsDoesNothing", K('3'), kNone, State::Spinning, 2, {}, Action::None},
        DispatchCase{"ThreeWithTwoSlotsStillEndsTheTests",
                     K('3'),
                     kNone,
                     State::Spinning,
                     2,
                     {{Edit, {0, K('3')}}},
                     Action::None},
        DispatchCase{"ThreeWithThreeSlotsLocksTheThird",
                     K('3'),
                     kNone,
                     State::Spinning,
                     3,
                     {},
                     Action::Lock3},
        DispatchCase{"MMinimizes", K('M'), kNone, State::Spinning, 2, {}, Action::Minimize},
        DispatchCase{"MinimizeIsTestedBeforeExit",
                     K('M'),
                     kNone,
                     State::Spinning,
                     2,
                     {{Exit, {0, K('M')}}},
                     Action::Minimize},
        DispatchCase{"EscapeCloses", vcl::VK_ESCAPE, kNone, State::Stopped, 2, {}, Action::Exit},
        DispatchCase{"CtrlEEntersTheEditMode", K('E'), kCtrl, State::Spinning, 2, {}, Action::Edit},
        DispatchCase{
            "CtrlShiftECountsAsCtrl", K('E'), kCtrlShift, State::Stopped, 2, {}, Action::Edit},
        DispatchCase{"CtrlAltECountsAsCtrl", K('E'), kCtrlAlt, State::Stopped, 2, {}, Action::Edit},
        DispatchCase{"PlainEIsNoShortcut", K('E'), kNone, State::Spinning, 2, {}, Action::None},
        DispatchCase{"ShiftEIsNoShortcut", K('E'), kShift, State::Spinning, 2, {}, Action::None},
        DispatchCase{"AltCountsOverShift",
                     K('S'),
                     kAltShift,
                     State::Spinning,
                     2,
                     {{Stop, {1, K('S')}}},
                     Action::Stop},
        DispatchCase{
            "ShiftAlone", K('S'), kShift, State::Spinning, 2, {{Stop, {3, K('S')}}}, Action::Stop},
        DispatchCase{"CtrlWildcardTakesAnyKey",
                     K('Q'),
                     kCtrl,
                     State::Spinning,
                     2,
                     {{Lock2, {2, 0}}},
                     Action::Lock2},
        DispatchCase{"CtrlWildcardTakesTheCtrlKeyItself",
                     vcl::VK_CONTROL,
                     kCtrl,
                     State::Spinning,
                     2,
                     {{Lock2, {2, 0}}},
                     Action::Lock2},
        DispatchCase{"CtrlWildcardComesBeforeEdit",
                     K('E'),
                     kCtrl,
                     State::Spinning,
                     2,
                     {{Lock2, {2, 0}}},
                     Action::Lock2},
        DispatchCase{"CtrlWildcardIgnoresPlainKeys",
                     K('Q'),
                     kNone,
                     State::Spinning,
                     2,
                     {{Lock2, {2, 0}}},
                     Action::None},
        DispatchCase{"EditModeIgnoresS", K('S'), kNone, State::EditMode, 2, {}, Action::None},
        DispatchCase{"EditModeIgnoresW", K('W'), kNone, State::EditMode, 2, {}, Action::None},
        DispatchCase{
            "EditModeIgnoresEscape", vcl::VK_ESCAPE, kNone, State::EditMode, 2, {}, Action::None},
        DispatchCase{"EditModeIgnoresTheCtrlWildcard",
                     K('Q'),
                     kCtrl,
                     State::EditMode,
                     2,
                     {{Lock2, {2, 0}}},
                     Action::None},
        DispatchCase{
            "CtrlELeavesTheEditMode", K('E'), kCtrl, State::EditMode, 2, {}, Action::Edit}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

class EditMode : public MainWindowTest {};

TEST_F(EditMode, LockKeyTogglesADisabledBoxWithItsMark) {
    TForm1& f = StartForm();
    f.Timer1.SetEnabled(false);
    f.CheckBox1.SetEnabled(false);  // as for a slot of one word
    std::uint16_t key = '1';
    // The key works on the lock itself, whether or not the box can be clicked.
    f.FormKeyDown(key, {});
    EXPECT_TRUE(f.CheckBox1.Checked());
    EXPECT_EQ(f.slotLocks, (std::vector<bool>{true, false, false}));

    key = '2';
    f.FormKeyDown(key, {});
    // At most one slot is locked: locking the second releases the first and takes the mark off its
    // box.
    EXPECT_FALSE(f.CheckBox1.Checked());
    EXPECT_TRUE(f.CheckBox2.Checked());
    EXPECT_EQ(f.slotLocks, (std::vector<bool>{false, true, false}));

    // The same key again releases its own slot, which leaves none locked.
    f.FormKeyDown(key, {});
    EXPECT_FALSE(f.CheckBox2.Checked());
    EXPECT_EQ(f.slotLocks, (std::vector<bool>{false, false, false}));
}

// Checks all three edits, the third one too while only two slots are in use.
void ExpectEditsWritable(TForm1& f, bool writable, vcl::TColor color) {
    for (vcl::TEdit* edit : {&f.Edit1, &f.Edit2, &f.Edit3}) {
        EXPECT_EQ(edit->ReadOnly(), !writable) << edit->Name();
        EXPECT_EQ(edit->Color(), color) << edit->Name();
    }
}

TEST_F(EditMode, EnteringStopsWithoutResolvingAndLeavingReturnsToStopped) {
    TForm1& f = StartForm();
    f.Timer1.SetEnabled(false);
    // Equal words on purpose: a stop that resolves duplicates would have to change one of them.
    f.Edit1.SetText("same");
    f.Edit2.SetText("same");
    // Enabled by hand, so that a toggle which disabled the third box as well would be noticed.
    f.CheckBox3.SetEnabled(true);

    f.ToggleEditMode();
    EXPECT_TRUE(f.editMode);
    EXPECT_TRUE(f.stopped);
    EXPECT_EQ(f.Edit1.Text(), "same") << "no duplicate resolving";
    EXPECT_EQ(f.Edit2.Text(), "same");
    // The element type is spelled out because the list mixes pointers to check boxes and to
    // buttons, from which no common type can be deduced.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             &f.CheckBox1, &f.CheckBox2, &f.Button1, &f.Button2, &f.Button5}) {
        EXPECT_FALSE(c->Enabled()) << c->Name();
    }
    EXPECT_TRUE(f.CheckBox3.Enabled()) << "the third box is not touched";
    // The caption still reads Stop although the slots are stopped; it turns to Start only on
    // leaving.
    EXPECT_EQ(f.Button1.Caption(), "Stop");
    ExpectEditsWritable(f, true, vcl::RGB(255, 255, 255));

    f.ToggleEditMode();
    EXPECT_FALSE(f.editMode);
    EXPECT_TRUE(f.stopped);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{&f.CheckBox1, &f.CheckBox2,
                                                                  &f.Button1, &f.Button2}) {
        EXPECT_TRUE(c->Enabled()) << c->Name();
    }
    // Unlike the other controls, this button is not enabled again on leaving.
    EXPECT_FALSE(f.Button5.Enabled());
    EXPECT_TRUE(f.CheckBox3.Enabled());
    EXPECT_EQ(f.Button1.Caption(), "Start");
    ExpectEditsWritable(f, false, vcl::RGB(240, 240, 240));

    // Stopped still: the Save shortcut adds the phrase although the button
    // is disabled.
    dialogs.Expect("けさみん！", "same\x81\x40same\r\n登録完了。", vcl::IDOK);
    std::uint16_t key = 'W';
    f.FormKeyDown(key, {});
    // Twelve bytes: two words of four, two bytes between them and the line end. The file lies in
    // 2buttons because two slots are in use.
    EXPECT_EQ(TempTree::ReadBytes(InProgram("2buttons/collection.txt")), "same\x81\x40same\r\n");
}

TEST_F(EditMode, SlotEditsHandTheFocusToButton1OutsideTheEditMode) {
    TForm1& f = StartForm();
    f.Timer1.SetEnabled(false);
    f.Show();
    // Focus can only be checked in an active window, so the test ends here if the window does not
    // become active.
    ASSERT_TRUE(WaitForActiveMainWindow());
    f.Button1Click();  // stopped: Button1 enabled

    f.Edit1.SetFocus();
    EXPECT_TRUE(f.Button1.Focused());
    f.Edit2.SetFocus();
    EXPECT_TRUE(f.Button1.Focused());

    f.ToggleEditMode();
    // In the edit mode Button1 is disabled and the edits are writable, so the focus has to stay
    // where it was set.
    f.Edit1.SetFocus();
    EXPECT_TRUE(f.Edit1.Focused());
    f.Edit2.SetFocus();
    EXPECT_TRUE(f.Edit2.Focused());
    f.Hide();
}

}  // namespace
