// Copying the phrase: Ctrl+C when no shortcut takes it, and the item of the
// main window's context menu; the clipboard receives UTF-8 text.
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/main_window_fixture.h"
#include "tests/support/typing.h"
#include "tests/support/main_window_probe.h"
#include "tests/support/qt_access.h"

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

const std::string kBefore = "put there by another program";

enum class State { Spinning, Stopped, EditMode };

struct CtrlCCase {
    const char* name;
    State state;
    std::vector<std::pair<ShortCutAction, ShortCutRecord>> overrides;
    bool copies;
};

void PrintTo(const CtrlCCase& c, std::ostream* os) { *os << c.name; }

class CopyPhrase : public MainWindowTest {
protected:
    void TearDown() override {
        CloseOpenMenu();
        vcl::SetClipboardUnreachable(false);
    }

    // Started, shown and active, in `state`, with the words 青 and 空.
    TForm1& Ready(State state) {
        TForm1& f = StartForm();
        f.Timer1.SetEnabled(false);
        f.Show();
        EXPECT_TRUE(WaitForActiveMainWindow());
        if (state == State::Stopped) f.Button1Click();
        if (state == State::EditMode) f.ToggleEditMode();
        f.Edit1.SetText("青");
        f.Edit2.SetText("空");
        qt_access::SetClipboardText(u"put there by another program");
        return f;
    }
};

class CtrlC : public CopyPhrase, public ::testing::WithParamInterface<CtrlCCase> {};

TEST_P(CtrlC, CopiesThePhraseOnlyWhenTheSlotsStandAndNoShortcutTakesTheKey) {
    const CtrlCCase& c = GetParam();
    TForm1& f = Ready(c.state);
    for (const auto& [action, record] : c.overrides) f.ShortCuts[action] = record;
    const char* focused = c.state == State::EditMode ? "Edit1" : "Button1";
    if (c.state == State::EditMode) f.Edit1.SetFocus();

    ASSERT_TRUE(PressCtrlLetter(focused, 'C'));

    EXPECT_EQ(qt_access::ClipboardUtf8(), c.copies ? Utf8(u8"青　空") : kBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CtrlC,
    ::testing::Values(
        CtrlCCase{"Stopped", State::Stopped, {}, true},
        CtrlCCase{"Spinning", State::Spinning, {}, false},
        // The key is the focused edit's own there (nothing is selected).
        CtrlCCase{"EditMode", State::EditMode, {}, false},
        CtrlCCase{"RecordOfCtrlC", State::Stopped, {{Lock1, ShortCutRecord{2, 'C'}}}, false},
        CtrlCCase{"RecordOfCtrlAnyKey", State::Stopped, {{Lock2, ShortCutRecord{2, 0}}}, false},
        // Save while the slots spin does not count as a match: Ctrl+C with
        // the slots stopped is Save's; spinning it is nothing's.
        CtrlCCase{
            "SaveRecordWhileSpinning", State::Spinning, {{Save, ShortCutRecord{2, 'C'}}}, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(CopyPhrase, TheContextMenuItemCopiesOnceTheSlotsStand) {
    TForm1& f = Ready(State::Spinning);

    std::vector<MenuItemSeen> items;
    ASSERT_EQ(OpenContextMenu("Button2", &items), "PopupMenu1");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, "CopyPhrase1");
    EXPECT_EQ(items[0].caption, Utf8(u8"フレーズをコピー"));
    EXPECT_FALSE(items[0].enabled);
    CloseOpenMenu();

    f.Button1Click();  // stop
    f.Edit1.SetText("青");
    f.Edit2.SetText("空");
    // Over the window's own background as over a control without a menu.
    ASSERT_EQ(OpenContextMenu("Form1Client", &items), "PopupMenu1");
    EXPECT_TRUE(items.at(0).enabled);
    ASSERT_TRUE(ChooseMenuItem("CopyPhrase1"));
    EXPECT_EQ(qt_access::ClipboardUtf8(), Utf8(u8"青　空"));
}

TEST_F(CopyPhrase, TheSlotEditsKeepTheirOwnContextMenu) {
    Ready(State::Stopped);
    const std::string menu = OpenContextMenu("Edit1", nullptr);
    EXPECT_NE(menu, "");
    EXPECT_NE(menu, "PopupMenu1");
}

TEST_F(CopyPhrase, AClipboardOutOfReachTakesNothingAndShowsNothing) {
    TForm1& f = Ready(State::Stopped);
    vcl::SetClipboardUnreachable(true);

    ASSERT_TRUE(PressCtrlLetter("Button1", 'C'));
    f.CopyPhrase1.Click();

    vcl::SetClipboardUnreachable(false);
    EXPECT_EQ(qt_access::ClipboardUtf8(), kBefore);
    EXPECT_TRUE(dialogs.Shown().empty());
    EXPECT_TRUE(f.stopped);
}

TEST_F(CopyPhrase, AThreeSlotPhraseHasTwoFullWidthSpaces) {
    TForm1& f = Ready(State::Stopped);
    f.SlotCount = 3;
    f.wordLists[2] = {"海", "山"};
    f.Edit3.SetText("海");
    f.CopyPhrase();
    EXPECT_EQ(qt_access::ClipboardUtf8(), Utf8(u8"青　空　海"));
}

}  // namespace
