// What a screen reader is told about the main window: the names of its
// controls, no hidden lists, and the slots' spin state.
#include <string>
#include <vector>

#include "tests/support/main_window_fixture.h"
#include "tests/support/main_window_probe.h"

namespace {

std::string Utf8(const char8_t* text) { return reinterpret_cast<const char*>(text); }

using ScreenReader = MainWindowTest;

TEST_F(ScreenReader, EachControlIsNamedAfterWhatASightedUserReadsBesideIt) {
    TForm1& f = StartForm();
    f.Timer1.SetEnabled(false);
    const std::pair<const char*, std::string> names[] = {{"Edit1", Utf8(u8"スロット1")},
                                                         {"Edit2", Utf8(u8"スロット2")},
                                                         {"Edit3", Utf8(u8"スロット3")},
                                                         {"CheckBox1", Utf8(u8"スロット1をロック")},
                                                         {"CheckBox2", Utf8(u8"スロット2をロック")},
                                                         {"CheckBox3", Utf8(u8"スロット3をロック")},
                                                         // The captions are English; the names are
                                                         // in the language of the windows.
                                                         {"Button1", Utf8(u8"ストップ")},
                                                         {"Button2", Utf8(u8"設定")},
                                                         {"Button5", Utf8(u8"コレクションに追加")}};
    for (const auto& [control, name] : names) EXPECT_EQ(AccessibleNameOf(control), name) << control;
}

TEST_F(ScreenReader, HiddenControlsAndTheBuiltInListsAreNotInTheTree) {
    TForm1& f = StartForm();
    f.Timer1.SetEnabled(false);
    EXPECT_EQ(AccessibleChildrenOfMainWindow(),
              (std::vector<std::string>{"Edit1", "Edit2", "CheckBox1", "CheckBox2", "Button1",
                                        "Button2", "Button5"}));

    f.SlotCount = 3;
    f.ArrangeControls();
    EXPECT_EQ(AccessibleChildrenOfMainWindow(),
              (std::vector<std::string>{"Edit1", "Edit2", "Edit3", "CheckBox1", "CheckBox2",
                                        "CheckBox3", "Button1", "Button2", "Button5"}));
}

struct SpinState {
    bool silent;
    std::string description;
    std::string notice;  // what a screen reader reads out wherever the focus is
};

SpinState Seen(TForm1& f) {
    for (vcl::TEdit* edit : {&f.Edit2, &f.Edit3})
        EXPECT_EQ(edit->AccessibleSilent(), f.Edit1.AccessibleSilent()) << edit->Name();
    return {f.Edit1.AccessibleSilent(), f.AccessibleDescription(), f.AccessibleNotice()};
}

TEST_F(ScreenReader, SpinningSlotsAreSilentAndEachStopTellsThePhrase) {
    TForm1& f = StartForm();
    f.Timer1.SetEnabled(false);
    SpinState s = Seen(f);
    EXPECT_TRUE(s.silent);
    EXPECT_EQ(s.description, "");
    EXPECT_EQ(s.notice, "");

    f.Button1Click();  // stop
    s = Seen(f);
    EXPECT_FALSE(s.silent);
    EXPECT_EQ(s.description, f.Phrase());
    EXPECT_EQ(s.notice, f.Phrase());
    EXPECT_NE(s.description, "");

    f.Button1Click();  // start again
    s = Seen(f);
    EXPECT_TRUE(s.silent);
    EXPECT_EQ(s.description, "");
    EXPECT_EQ(s.notice, "");

    // The edit mode stops the slots too; what is typed there is heard.
    f.ToggleEditMode();
    s = Seen(f);
    EXPECT_FALSE(s.silent);
    EXPECT_EQ(s.description, f.Phrase());
    EXPECT_EQ(s.notice, f.Phrase());
}

}  // namespace
