// The windows on a small screen: 1024 x 600 at a scale of 1.5 (run with
// tests/vcl/screens/small.json and QT_SCALE_FACTOR=1.5). The word list
// editor fits it, its row of buttons in sight; the main window and the
// settings window stand whole on it.
#include "tests/support/forms_fixture.h"

namespace {

using SmallScreen = FormsFixture;

TEST_F(SmallScreen, TheWordListEditorFitsWithItsButtonRowInSight) {
    Form1->Show();
    OpenSettings();
    Form3->OpenWordListEditor(1);
    ASSERT_NE(Form4, nullptr);
    qt_access::ProcessEvents();
    EXPECT_TRUE(qt_access::WindowWhollyOnAScreen("Form4"));
    for (const char* widget : {"ListBox1", "Edit1", "Button1", "Button2", "Button3", "Button4"})
        EXPECT_TRUE(qt_access::WidgetInSight("Form4", widget)) << widget;
    // The list takes what is left over; it still shows several lines.
    EXPECT_GT(Form4->ListBox1.Height(), 100);
    Form4->Close();
    DeleteClosedWindows();
}

TEST_F(SmallScreen, TheMainAndSettingsWindowsStandWholeOnIt) {
    Form1->Show();
    qt_access::ProcessEvents();
    EXPECT_TRUE(qt_access::WindowWhollyOnAScreen("Form1"));
    OpenSettings();
    qt_access::ProcessEvents();
    EXPECT_TRUE(qt_access::WindowWhollyOnAScreen("Form3"));
}

}  // namespace
