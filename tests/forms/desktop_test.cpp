// The windows on the user's desktop: where the main window shows at a
// restored position, the slots' selection outside the edit mode, and the
// colours under a light and a dark palette.
#include <climits>
#include <string>

#include "tests/support/forms_fixture.h"

namespace {

// --- A restored window position ---------------------------------------------

class RestoredPosition : public ::testing::Test {
protected:
    RestoredPosition() { TempTree::MakeDir(tree.program + "/config"); }
    ~RestoredPosition() override { Form1 = nullptr; }

    std::string SettingsFile() const { return tree.program + "/config/setup.ini"; }

    // The main window started on a settings file holding this position.
    std::unique_ptr<TForm1> Start(const std::string& left, const std::string& top) {
        TempTree::WriteBytes(SettingsFile(),
                             "WindowLeft=" + left + "\r\nWindowTop=" + top + "\r\n");
        auto form = std::make_unique<TForm1>();
        Form1 = form.get();
        form->InitializeMainWindow();
        form->SaveAwaitedWordListFiles();  // as once it stands on screen
        form->Timer1.SetEnabled(false);
        form->Show();
        qt_access::ProcessEvents();
        return form;
    }

    std::string SavedLine(TForm1& form, const std::string& key) {
        vcl::TCloseAction action = vcl::TCloseAction::caFree;
        form.FormClose(action);
        const std::string text = TempTree::ReadBytes(SettingsFile());
        const std::size_t at = text.find(key + "=");
        return at == std::string::npos ? "" : text.substr(at, text.find("\r\n", at) - at);
    }

    TempTree tree;
    ScriptedDialogs dialogs;
};

TEST_F(RestoredPosition, KeptAsSavedAndShownWhereItCanBeSeen) {
    const struct {
        const char* left;
        const char* top;
        int keptLeft;
        int keptTop;
        bool shownThere;
    } cases[] = {
        {"100", "50", 100, 50, true},
        {"5000", "4000", 5000, 4000, false},
        {"2147483647", "2147483647", INT_MAX, INT_MAX, false},
        {"600", "10", 600, 10, false},  // the right part would be off the screen
        {"-30", "-1", 0, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.left) + "," + c.top);
        auto form = Start(c.left, c.top);
        EXPECT_EQ(form->Left(), c.keptLeft);
        EXPECT_EQ(form->Top(), c.keptTop);
        EXPECT_TRUE(qt_access::WindowWhollyOnAScreen("Form1"));
        EXPECT_EQ(qt_access::WindowPlace("Form1") == (qt_access::Place{c.keptLeft, c.keptTop}),
                  c.shownThere);
        // A larger window still fits where it is shown.
        form->SlotCount = 3;
        form->ArrangeControls();
        EXPECT_TRUE(qt_access::WindowWhollyOnAScreen("Form1"));
        EXPECT_EQ(SavedLine(*form, "WindowLeft"), "WindowLeft=" + std::to_string(c.keptLeft));
        EXPECT_EQ(SavedLine(*form, "WindowTop"), "WindowTop=" + std::to_string(c.keptTop));
    }
}

TEST_F(RestoredPosition, MovedByTheUserItsNewPlaceIsSaved) {
    auto form = Start("5000", "4000");
    qt_access::MoveWindow("Form1", 20, 30);
    EXPECT_EQ(form->Left(), 20);
    EXPECT_EQ(form->Top(), 30);
    EXPECT_EQ(SavedLine(*form, "WindowLeft"), "WindowLeft=20");
}

// --- The selection of a slot ------------------------------------------------

class SlotSelection : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        Form1->Show();
        qt_access::ProcessEvents();
    }
    static bool SlotsShowASelection() {
        return qt_access::ShowsSelection("Form1", "Edit1") ||
               qt_access::ShowsSelection("Form1", "Edit2");
    }
};

TEST_F(SlotSelection, NoneOutsideTheEditMode) {
    Form1->Button1Click();  // stopped, the focus on Button1
    // Tab gives the focus to a slot, which hands it on to Button1.
    qt_access::SendKeyToFocus(true, qt_access::Key::Tab);
    qt_access::SendKeyToFocus(false, qt_access::Key::Tab);
    EXPECT_EQ(qt_access::FocusedWidget(), "Button1");
    EXPECT_FALSE(SlotsShowASelection());

    // Save, clicked, is disabled: the focus passes by a slot on its way on.
    ExpectMessage(Form1->Edit1.Text() + "　" + Form1->Edit2.Text() + "\r\n登録完了。");
    ASSERT_TRUE(qt_access::Click("Form1", "Button5"));
    EXPECT_FALSE(Form1->Button5.Enabled());
    EXPECT_FALSE(SlotsShowASelection());

    // In the edit mode the slot that has the focus shows what is selected
    // (Shift+Tab into a slot selects its word).
    Form1->ToggleEditMode();
    Form1->Edit2.SetFocus();
    qt_access::SendKeyToFocus(true, qt_access::Key::Backtab, true);
    qt_access::SendKeyToFocus(false, qt_access::Key::Backtab, true);
    ASSERT_EQ(qt_access::FocusedWidget(), "Edit1");
    EXPECT_TRUE(qt_access::ShowsSelection("Form1", "Edit1"));
    // Leaving the edit mode, the focus goes back to the button: no selection.
    Form1->ToggleEditMode();
    Form1->Button1.SetFocus();
    EXPECT_FALSE(SlotsShowASelection());
}

// --- Colours under the desktop's palette -------------------------------------

class Colours : public FormsFixture {
protected:
    void TearDown() override {
        FormsFixture::TearDown();
        qt_access::UseLightPalette();
    }

    // Every text of the slots, a shortcut box and the version tab reads
    // against its background (3:1 at least; the unreadable case is near 1:1).
    void ExpectReadableTexts(const char* state) {
        SCOPED_TRACE(state);
        for (const char* slot : {"Edit1", "Edit2"})
            EXPECT_GE(qt_access::TextContrast("Form1", slot), 3.0) << slot;
        EXPECT_GE(qt_access::TextContrast("Form3", "Edit6"), 3.0);
        Form3->PageControl1.SetActivePageIndex(2);
        for (vcl::TLabel* label : {&Form3->Label16, &Form3->Label17, &Form3->Label18}) {
            if (!label->Visible()) continue;
            EXPECT_GE(qt_access::TextContrast("Form3", label->Name().c_str()), 3.0)
                << label->Name();
        }
        Form3->PageControl1.SetActivePageIndex(0);
    }

    void CheckEveryState() {
        Form1->Show();
        OpenSettings();
        Form1->Edit1.SetText("空");
        Form1->Edit2.SetText("海");
        ExpectReadableTexts("slots read-only");
        Form3->TabSheet3.OnMouseMove(vcl::TShiftState{}, 5, 5);  // links turn black
        ExpectReadableTexts("links black");
        Form1->ToggleEditMode();
        ExpectReadableTexts("edit mode");
        Form1->ToggleEditMode();
    }
};

TEST_F(Colours, LightPaletteReadable) {
    qt_access::UseLightPalette();
    CheckEveryState();
}

// The theme turns dark while the windows are open.
TEST_F(Colours, DarkPaletteReadable) {
    qt_access::UseDarkPalette();
    CheckEveryState();
}

}  // namespace

// --- The edit mode as plain in any palette -----------------------------------

// A read-only slot and one that takes typing stand as far apart as in the
// light palette the windows were designed in (240 against 255, 1.14:1),
// also where a theme's button and window colours are nearly its base colour.
TEST_F(Colours, EditModeAsPlainInEveryPalette) {
    struct Palette {
        const char* name;
        unsigned window, button, base;
    };
    const Palette palettes[] = {
        {"light", 0xEFEFEF, 0xEFEFEF, 0xFFFFFF},
        {"dark, window lighter than base", 0x31363B, 0x31363B, 0x232629},
        {"dark, button nearly base", 0x424245, 0x424245, 0x3D3D3D},
        {"dark, all alike", 0x3D3D3D, 0x3D3D3D, 0x3D3D3D},
        {"light, all alike", 0xF5F5F5, 0xF5F5F5, 0xF5F5F5},
    };
    Form1->Show();
    Form1->Edit1.SetText("");
    Form1->Edit2.SetText("海");
    for (const Palette& palette : palettes) {
        SCOPED_TRACE(palette.name);
        qt_access::UsePalette(palette.window, palette.button, palette.base);
        const unsigned readOnly = qt_access::BackgroundColour("Form1", "Edit1");
        Form1->ToggleEditMode();
        const unsigned editable = qt_access::BackgroundColour("Form1", "Edit1");
        Form1->ToggleEditMode();
        EXPECT_EQ(editable, palette.base);
        EXPECT_GE(qt_access::ContrastOf(readOnly, editable), 1.13);
        // The slots' text still reads on either.
        EXPECT_GE(qt_access::TextContrast("Form1", "Edit2"), 3.0);
    }
}
