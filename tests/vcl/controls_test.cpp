// Controls: handlers that run for the user and not for code, names, sizes,
// alignment and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include "platform/vcl/peer.h"
#include "platform/vcl/vcl.h"
#include "tests/support/scripted_dialogs.h"

namespace {

class Controls : public testing::Test {
protected:
    vcl::TForm form{"Form1"};

    template <class Widget>
    Widget* Find(const char* name) {
        return form.Peer().widget->findChild<Widget*>(QString::fromLatin1(name));
    }
    void ShowForm() {
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Peer().widget));
    }
};

TEST_F(Controls, CheckMarksSetFromCodeRunNoHandlerWhileClicksDo) {
    vcl::TCheckBox box(form, "CheckBox1");
    box.SetBounds(10, 10, 80, 20);
    int clicks = 0;
    box.OnClick = [&] { ++clicks; };
    ShowForm();

    box.SetChecked(true);
    box.SetChecked(false);
    EXPECT_EQ(clicks, 0);

    box.Click();  // as a user's click
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(clicks, 1);

    QTest::mouseClick(Find<QCheckBox>("CheckBox1"), Qt::LeftButton, {},
                      QPoint(6, 10));  // on the mark
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 2);

    // A box the user could not click does nothing.
    box.SetEnabled(false);
    box.Click();
    box.SetEnabled(true);
    box.SetVisible(false);
    box.Click();
    EXPECT_FALSE(box.Checked());
    EXPECT_EQ(clicks, 2);
}

TEST_F(Controls, ButtonClickRunsOnlyWhenEnabled) {
    vcl::TButton button(form, "Button1");
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    button.Click();
    button.SetEnabled(false);
    button.Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, RadioButtonsCheckedFromCodeUncheckSiblingsSilently) {
    vcl::TGroupBox group(form, "GroupBox1");
    vcl::TRadioButton first(group, "RadioButton1");
    vcl::TRadioButton second(group, "RadioButton2");
    vcl::TRadioButton elsewhere(form, "RadioButton3");
    int clicks = 0;
    first.OnClick = second.OnClick = [&] { ++clicks; };
    first.SetChecked(true);
    elsewhere.SetChecked(true);
    second.SetChecked(true);
    EXPECT_FALSE(first.Checked());
    EXPECT_TRUE(second.Checked());
    EXPECT_TRUE(elsewhere.Checked());  // another container
    second.SetChecked(false);
    EXPECT_FALSE(second.Checked());
    EXPECT_EQ(clicks, 0);
}

TEST_F(Controls, EditChangeRunsForTheUserOnly) {
    vcl::TEdit edit(form, "Edit1");
    int changes = 0;
    edit.OnChange = [&] { ++changes; };
    edit.SetText("abc");
    form.Show();  // the user types into a window on the screen
    EXPECT_EQ(changes, 0);
    QTest::keyClick(Find<QLineEdit>("Edit1"), Qt::Key_D);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(edit.Text(), "abcd");
    edit.SetReadOnly(true);
    QTest::keyClick(Find<QLineEdit>("Edit1"), Qt::Key_E);
    EXPECT_EQ(edit.Text(), "abcd");
}

TEST_F(Controls, ComboBoxChangeRunsWhenTheUserPicks) {
    vcl::TComboBox combo(form, "ComboBox1");
    int changes = 0;
    combo.OnChange = [&] { ++changes; };
    combo.Add("one");
    combo.Add("two");
    EXPECT_EQ(combo.ItemIndex(), -1);
    combo.SetItemIndex(0);
    EXPECT_EQ(changes, 0);
    QTest::keyClick(Find<QComboBox>("ComboBox1"), Qt::Key_Down);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(combo.ItemIndex(), 1);
    EXPECT_EQ(combo.Text(), "two");
}

TEST_F(Controls, ListBoxSelectsFromCodeSilentlyAndForgetsADeletedSelection) {
    vcl::TListBox list(form, "ListBox1");
    list.SetBounds(0, 0, 100, 100);
    list.SetItemHeight(12);
    int clicks = 0;
    list.OnClick = [&] { ++clicks; };
    for (const char* word : {"a", "b", "c"}) list.Add(word);
    EXPECT_EQ(list.ItemIndex(), -1);
    list.SetItemIndex(1);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks, 0);

    ShowForm();
    auto* widget = Find<QListWidget>("ListBox1");
    const QRect first = widget->visualItemRect(widget->item(0));
    EXPECT_EQ(first.height(), 12);
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {}, first.center());
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                      first.center());  // the selected one again
    EXPECT_EQ(clicks, 2);
    QTest::keyClick(widget, Qt::Key_Down);
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks, 3);

    list.Delete(0);  // before the selection: it moves up
    EXPECT_EQ(list.ItemIndex(), 0);
    EXPECT_EQ(list.Item(0), "b");
    list.Delete(0);  // the selected one
    EXPECT_EQ(list.ItemIndex(), -1);
    EXPECT_EQ(list.Items(), std::vector<vcl::String>{"c"});
    list.SetItem(0, "z");
    EXPECT_EQ(list.Item(0), "z");
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(clicks, 3);
}

// The items of a list box whose window was never shown stay out of Qt (the
// main window's hidden lists hold hundreds of built-in words); shown, the
// list holds them with the selection made meanwhile.
TEST_F(Controls, ListBoxOfAHiddenWindowBuildsItsItemsWhenShown) {
    vcl::TListBox list(form, "ListBox1");
    list.SetBounds(0, 0, 100, 100);
    int clicks = 0;
    list.OnClick = [&] { ++clicks; };
    for (const char* word : {"a", "b", "c", "d"}) list.Add(word);
    list.SetItemIndex(2);
    list.Delete(0);  // the selection moves up with its item
    list.SetItem(0, "B");
    auto* widget = Find<QListWidget>("ListBox1");
    EXPECT_EQ(widget->count(), 0);
    EXPECT_EQ(list.Items(), (std::vector<vcl::String>{"B", "c", "d"}));
    EXPECT_EQ(list.ItemIndex(), 1);
    vcl::TListBox hidden(form, "ListBox3");  // as the main window's built-in words
    hidden.SetVisible(false);
    hidden.Add("h");

    ShowForm();
    EXPECT_EQ(Find<QListWidget>("ListBox3")->count(), 0);
    EXPECT_EQ(hidden.Items(), std::vector<vcl::String>{"h"});
    ASSERT_EQ(widget->count(), 3);
    EXPECT_EQ(widget->item(0)->text(), QStringLiteral("B"));
    EXPECT_TRUE(widget->item(1)->isSelected());
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(list.Items(), (std::vector<vcl::String>{"B", "c", "d"}));
    EXPECT_EQ(clicks, 0);

    // One made on a window already shown holds its items in Qt at once.
    vcl::TListBox later(form, "ListBox2");
    later.Add("x");
    EXPECT_EQ(Find<QListWidget>("ListBox2")->count(), 1);
}

// A list box made hidden keeps its items with no Qt widget at all, through
// its window's show; shown later, it gets one holding the items, the
// selection and what the program set meanwhile, and it answers clicks.
TEST_F(Controls, ListBoxMadeHiddenGetsItsWidgetOnlyWhenShown) {
    vcl::TListBox list(form, "ListBox1", vcl::TListBox::Hidden{});
    int clicks = 0;
    list.OnClick = [&] { ++clicks; };
    EXPECT_FALSE(list.Visible());
    list.SetItemHeight(16);
    list.SetEnabled(false);
    list.SetHint("hint");
    for (const char* word : {"a", "b", "c"}) list.Add(word);
    list.SetItemIndex(1);
    list.Delete(0);
    ShowForm();
    EXPECT_EQ(Find<QListWidget>("ListBox1"), nullptr);
    EXPECT_EQ(list.Items(), (std::vector<vcl::String>{"b", "c"}));
    EXPECT_EQ(list.ItemIndex(), 0);

    list.SetEnabled(true);
    list.SetVisible(true);
    list.SetBounds(0, 0, 100, 100);
    auto* widget = Find<QListWidget>("ListBox1");
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(widget->isEnabled());
    EXPECT_EQ(widget->toolTip(), QStringLiteral("hint"));
    ASSERT_EQ(widget->count(), 2);
    EXPECT_TRUE(widget->item(0)->isSelected());
    EXPECT_EQ(widget->visualItemRect(widget->item(1)).height(), 16);
    QTest::mouseClick(widget->viewport(), Qt::LeftButton, {},
                      widget->visualItemRect(widget->item(1)).center());
    EXPECT_EQ(list.ItemIndex(), 1);
    EXPECT_EQ(clicks, 1);
}

// Whatever reaches for a hidden-made list box's widget (a label naming it as
// its focus control, say) gets one.
TEST_F(Controls, ListBoxMadeHiddenGetsItsWidgetWhenNeeded) {
    vcl::TListBox list(form, "ListBox1", vcl::TListBox::Hidden{});
    vcl::TLabel label(form, "Label1");
    label.SetFocusControl(&list);
    auto* widget = Find<QListWidget>("ListBox1");
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(Find<QLabel>("Label1")->buddy(), widget);
    ShowForm();
    EXPECT_FALSE(widget->isVisible());
}

TEST_F(Controls, ListBoxTakingTheFocusByKeyRunsNoClick) {
    // Qt makes the first item current (not selected) when a list takes the
    // focus by key; Windows sends no selection change for that.
    vcl::TEdit edit(form, "Edit1");
    vcl::TListBox list(form, "ListBox1");
    edit.SetBounds(0, 0, 80, 20);
    list.SetBounds(0, 30, 100, 100);
    int clicks = 0;
    list.OnClick = [&] { ++clicks; };
    for (const char* word : {"a", "b", "c"}) list.Add(word);
    ShowForm();
    edit.SetFocus();
    QTest::keyClick(Find<QLineEdit>("Edit1"), Qt::Key_Tab);
    ASSERT_TRUE(list.Focused());
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(list.ItemIndex(), -1);
    // The user's first choice by key still counts.
    QTest::keyClick(Find<QListWidget>("ListBox1"), Qt::Key_Down);
    EXPECT_EQ(clicks, 1);
    EXPECT_NE(list.ItemIndex(), -1);
}

TEST_F(Controls, WidgetsCarryTheDesignerNames) {
    vcl::TEdit edit(form, "Edit6");
    vcl::TPageControl pages(form, "PageControl1");
    vcl::TTabSheet sheet(pages, "TabSheet1");
    vcl::TGroupBox group(sheet, "GroupBox3");
    vcl::TButton button(group, "Button8");
    EXPECT_EQ(edit.Name(), "Edit6");
    EXPECT_NE(Find<QLineEdit>("Edit6"), nullptr);
    EXPECT_NE(Find<QTabWidget>("PageControl1"), nullptr);
    EXPECT_NE(Find<QWidget>("TabSheet1"), nullptr);
    EXPECT_NE(Find<QWidget>("Button8"), nullptr);
    EXPECT_EQ(form.Peer().widget->objectName(), QStringLiteral("Form1"));
    sheet.SetCaption("General");
    EXPECT_EQ(pages.PageCount(), 1);
    EXPECT_EQ(sheet.Caption(), "General");
}

TEST_F(Controls, BoundsAreKeptExactlyInPixels) {
    form.SetBorderStyle(vcl::TBorderStyle::bsSingle);
    form.SetFont("\x82\x6C\x82\x72 \x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E",
                 12);  // ＭＳ Ｐゴシック
    vcl::TEdit edit(form, "Edit1");
    edit.SetBounds(10, 40, 260, 20);
    form.SetClientWidth(335);
    form.SetClientHeight(105);
    ShowForm();
    EXPECT_EQ(edit.Height(), 20);  // no sizing to the font
    EXPECT_EQ(edit.Top(), 40);
    EXPECT_EQ(Find<QLineEdit>("Edit1")->height(), 20);
    EXPECT_EQ(form.ClientWidth(), 335);
    EXPECT_EQ(form.ClientHeight(), 105);
    const QFont font = Find<QLineEdit>("Edit1")->font();
    EXPECT_EQ(font.family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(font.pixelSize(), 12);
    // Japanese faces stand unhinted; any other face keeps the desktop's
    // hinting.
    EXPECT_EQ(font.hintingPreference(), QFont::PreferNoHinting);
    vcl::TForm latin("Form2", "DejaVu Sans", 12);
    EXPECT_EQ(latin.Peer().widget->font().hintingPreference(), QFont::PreferDefaultHinting);
}

TEST_F(Controls, AlignedControlsFollowTheClientWidth) {
    form.SetBorderStyle(vcl::TBorderStyle::bsSizeable);
    form.SetClientWidth(500);
    form.SetClientHeight(400);
    vcl::TListBox list(form, "ListBox1");
    list.SetAlign(vcl::TAlign::alTop);
    list.SetHeight(300);
    vcl::TEdit rest(form, "Edit1");
    rest.SetAlign(vcl::TAlign::alClient);
    EXPECT_EQ(list.Width(), 500);
    EXPECT_EQ(rest.Top(), 300);
    EXPECT_EQ(rest.Height(), 100);
    form.SetClientWidth(640);
    EXPECT_EQ(list.Width(), 640);
    EXPECT_EQ(list.Height(), 300);
    ShowForm();
    form.Peer().widget->resize(700, 450);  // as the user drags the border
    EXPECT_EQ(list.Width(), 700);
    EXPECT_EQ(rest.Height(), 150);
}

TEST_F(Controls, ColoursReadBackAsSet) {
    vcl::TEdit edit(form, "Edit1");
    EXPECT_EQ(edit.Color(), vcl::clWindow);
    EXPECT_EQ(form.Color(), vcl::clBtnFace);
    // The designed face colour stands for the palette's button colour, the
    // link blue for its link colour; other colours are painted as they are.
    const QPalette system = QApplication::palette();
    edit.SetColor(vcl::RGB(240, 240, 240));
    EXPECT_EQ(edit.Color(), vcl::RGB(240, 240, 240));
    EXPECT_EQ(Find<QLineEdit>("Edit1")->palette().color(QPalette::Base),
              system.color(QPalette::Button));
    edit.SetColor(vcl::RGB(12, 34, 56));
    EXPECT_EQ(Find<QLineEdit>("Edit1")->palette().color(QPalette::Base), QColor(12, 34, 56));
    edit.SetColor(vcl::clMenu);
    EXPECT_EQ(edit.Color(), vcl::clMenu);
    vcl::TLabel label(form, "Label1");
    label.SetFontColor(vcl::clBlue);
    EXPECT_EQ(label.FontColor(), vcl::clBlue);
    EXPECT_EQ(Find<QWidget>("Label1")->palette().color(QPalette::WindowText),
              system.color(QPalette::Link));
}

// A label of a window not yet shown lays out nothing: its caption and the
// size that fits it reach Qt when shown or when its size is asked for, and
// come out as they would have at once.
TEST_F(Controls, LabelOfAHiddenWindowFitsItsCaptionWhenShownOrMeasured) {
    vcl::TLabel fitted(form, "Label1");    // caption only: fits it
    vcl::TLabel placed(form, "Label2");    // caption, then bounds: keeps them
    vcl::TLabel measured(form, "Label3");  // caption, then its width is read
    for (vcl::TLabel* label : {&fitted, &placed, &measured})
        label->SetCaption("\x83\x8D\x83\x62\x83\x4E");  // ロック
    placed.SetBounds(5, 6, 90, 16);
    EXPECT_TRUE(Find<QLabel>("Label1")->text().isEmpty());
    EXPECT_EQ(fitted.Caption(), "\x83\x8D\x83\x62\x83\x4E");
    const int width = measured.Width();
    EXPECT_EQ(Find<QLabel>("Label3")->text(), QString::fromStdU16String(u"\u30ED\u30C3\u30AF"));

    vcl::TForm shown{"Form2"};
    shown.Show();
    vcl::TLabel atOnce(shown, "Label4");
    atOnce.SetCaption("\x83\x8D\x83\x62\x83\x4E");
    const QSize fit = shown.Peer().widget->findChild<QLabel*>(QStringLiteral("Label4"))->size();
    EXPECT_EQ(width, fit.width());

    // On a page not on top when the window opens: complete all the same,
    // for a screen reader that looks there.
    vcl::TGroupBox page(form, "GroupBox1");
    page.SetVisible(false);
    vcl::TLabel onPage(page, "Label5");
    onPage.SetCaption("\x83\x8D\x83\x62\x83\x4E");

    ShowForm();
    EXPECT_EQ(Find<QLabel>("Label5")->text(), QString::fromStdU16String(u"\u30ED\u30C3\u30AF"));
    EXPECT_EQ(Find<QLabel>("Label1")->text(), QString::fromStdU16String(u"\u30ED\u30C3\u30AF"));
    EXPECT_EQ(Find<QLabel>("Label1")->size(), fit);
    EXPECT_EQ(Find<QLabel>("Label2")->geometry(), QRect(5, 6, 90, 16));
    EXPECT_EQ(placed.Caption(), "\x83\x8D\x83\x62\x83\x4E");
}

TEST_F(Controls, VisibleAndEnabledAreTheControlsOwnSettings) {
    vcl::TEdit edit(form, "Edit3");
    EXPECT_TRUE(edit.Visible());  // its form is hidden
    edit.SetVisible(false);
    edit.SetEnabled(false);
    ShowForm();
    EXPECT_FALSE(edit.Visible());
    EXPECT_FALSE(Find<QWidget>("Edit3")->isVisible());
    EXPECT_FALSE(edit.Enabled());
    edit.SetTabStop(false);
    EXPECT_FALSE(edit.TabStop());
}

TEST_F(Controls, ControlsAppearWithTheirWindowOrAtOnceOnAShownOne) {
    vcl::TEdit before(form, "Edit1");
    EXPECT_FALSE(Find<QWidget>("Edit1")->isHidden());  // not held back: it comes with the window
    ShowForm();
    EXPECT_TRUE(Find<QWidget>("Edit1")->isVisible());
    vcl::TEdit after(form, "Edit2");
    EXPECT_TRUE(Find<QWidget>("Edit2")->isVisible());
}

TEST(FormFont, ControlsOfAFormMadeWithAFontHaveItFromTheStart) {
    // "ＭＳ Ｐゴシック" in CP932.
    vcl::TForm form("Form1", "\x82\x6C\x82\x72\x20\x82\x6F\x83\x53\x83\x56\x83\x62\x83\x4E", 12);
    vcl::TEdit edit(form, "Edit1");
    const QFont font = form.Peer().widget->findChild<QLineEdit*>(QStringLiteral("Edit1"))->font();
    EXPECT_EQ(font.family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(font.pixelSize(), 12);
}

TEST_F(Controls, EnterAndExitFollowTheFocusInsideTheForm) {
    vcl::TEdit first(form, "Edit1");
    vcl::TButton button(form, "Button1");
    std::vector<std::string> events;
    first.OnEnter = [&] { events.push_back("enter edit"); };
    first.OnExit = [&] { events.push_back("exit edit"); };
    button.OnEnter = [&] { events.push_back("enter button"); };
    ShowForm();
    form.Activate();
    first.SetFocus();
    button.SetFocus();
    EXPECT_TRUE(button.Focused());
    EXPECT_EQ(events, (std::vector<std::string>{"enter edit", "exit edit", "enter button"}));
}

TEST_F(Controls, ImagesTellTheStatedColourDepth) {
    // A 2 x 1 BMP of 24 bits per pixel.
    const unsigned char bmp[] = {'B', 'M', 62, 0, 0, 0, 0,   0, 0, 0, 54,  0, 0,  0, 40, 0,
                                 0,   0,   2,  0, 0, 0, 1,   0, 0, 0, 1,   0, 24, 0, 0,  0,
                                 0,   0,   8,  0, 0, 0, 0,   0, 0, 0, 0,   0, 0,  0, 0,  0,
                                 0,   0,   0,  0, 0, 0, 255, 0, 0, 0, 255, 0, 0,  0};
    vcl::TImage image(form, "Image1");
    EXPECT_TRUE(image.LoadPicture(bmp, sizeof bmp));
    EXPECT_EQ(image.PictureWidth(), 2);
    EXPECT_EQ(image.PictureHeight(), 1);
    EXPECT_EQ(image.PictureBitsPerPixel(), 24);
    const unsigned char junk[] = {1, 2, 3};
    EXPECT_FALSE(image.LoadPicture(junk, sizeof junk));
}

TEST_F(Controls, BuiltInPicturesTellTheirSizeAtOnceAndAreDecodedWhenShown) {
    // A 1 x 1 BMP of 24 bits per pixel: blue, green, red, and the row's pad.
    static const unsigned char red[] = {'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0,   0, 0,  40,
                                        0,   0,   0,  1, 0, 0, 0, 1, 0, 0, 0,  1,   0, 24, 0,
                                        0,   0,   0,  0, 4, 0, 0, 0, 0, 0, 0,  0,   0, 0,  0,
                                        0,   0,   0,  0, 0, 0, 0, 0, 0, 0, 0,  255, 0};
    vcl::TImage image(form, "Image1");
    image.SetBounds(0, 0, 10, 10);
    ASSERT_TRUE(image.LoadBuiltInPicture(red, sizeof red));
    EXPECT_EQ(image.PictureWidth(), 1);
    EXPECT_EQ(image.PictureHeight(), 1);
    EXPECT_EQ(image.PictureBitsPerPixel(), 24);
    EXPECT_TRUE(Find<QLabel>("Image1")->pixmap().isNull());  // its window is not shown yet

    ShowForm();
    EXPECT_EQ(Find<QLabel>("Image1")->pixmap().toImage().pixelColor(0, 0), QColor(255, 0, 0));

    // On a shown window, at once; bytes that are no picture are refused.
    vcl::TImage later(form, "Image2");
    ASSERT_TRUE(later.LoadBuiltInPicture(red, sizeof red));
    EXPECT_FALSE(Find<QLabel>("Image2")->pixmap().isNull());
    const unsigned char junk[] = {'B', 'M', 3};
    EXPECT_FALSE(later.LoadBuiltInPicture(junk, sizeof junk));
}

// A 2 x 2 BMP (red, green / blue, white) of 24 bits per pixel, or of 32 with
// `fourth` as each pixel's fourth byte, its rows from the top down or the
// bottom up, the pixels `pixelsAt` bytes into the file.
std::vector<unsigned char> TwoByTwoBmp(bool topDown, std::uint32_t pixelsAt, int bits = 24,
                                       unsigned char fourth = 255) {
    std::vector<unsigned char> file(pixelsAt, 0);
    auto put = [&](std::size_t at, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
    };
    const std::vector<unsigned char> top =
        bits == 24 ? std::vector<unsigned char>{0, 0, 255, 0, 255, 0, 0, 0}
                   : std::vector<unsigned char>{0, 0, 255, fourth, 0, 255, 0, fourth};
    const std::vector<unsigned char> bottom =
        bits == 24 ? std::vector<unsigned char>{255, 0, 0, 255, 255, 255, 0, 0}
                   : std::vector<unsigned char>{255, 0, 0, fourth, 255, 255, 255, fourth};
    file[0] = 'B';
    file[1] = 'M';
    put(2, pixelsAt + 16, 4);
    put(10, pixelsAt, 4);
    put(14, 40, 4);
    put(18, 2, 4);
    put(22, topDown ? static_cast<std::uint32_t>(-2) : 2u, 4);
    put(26, 1, 2);
    put(28, static_cast<std::uint32_t>(bits), 2);
    put(34, 16, 4);
    for (const auto* row : topDown ? std::vector{&top, &bottom} : std::vector{&bottom, &top}) {
        file.insert(file.end(), row->begin(), row->end());
    }
    return file;
}

// A built-in picture whose rows lie as the screen takes them is painted from
// its own bytes; any other is decoded. Either way the same pixels show.
TEST_F(Controls, BuiltInPicturesInScreenOrderArePaintedWhereTheyLie) {
    struct Case {
        const char* name;
        bool topDown;
        std::uint32_t pixelsAt;
        int bits;
        unsigned char fourth;
        bool inPlace;
    };
    const Case cases[] = {
        {"24 bits, top down, rows on 4-byte boundaries", true, 56, 24, 0, true},
        {"24 bits, top down, rows off them", true, 54, 24, 0, false},
        {"24 bits, bottom up", false, 56, 24, 0, false},
        {"32 bits, top down, opaque", true, 56, 32, 255, true},
        {"32 bits, top down, fourth bytes 0", true, 56, 32, 0, false},
        {"32 bits, top down, rows off 4-byte boundaries", true, 54, 32, 255, false},
        {"32 bits, bottom up", false, 56, 32, 255, false},
    };
    std::vector<std::unique_ptr<vcl::TImage>> images;
    std::vector<std::vector<unsigned char>> files;
    for (const Case& c : cases) {
        files.push_back(TwoByTwoBmp(c.topDown, c.pixelsAt, c.bits, c.fourth));
        images.push_back(std::make_unique<vcl::TImage>(form, c.name));
        images.back()->SetBounds(0, 0, 10, 10);
        ASSERT_TRUE(images.back()->LoadBuiltInPicture(files.back().data(), files.back().size()))
            << c.name;
        EXPECT_EQ(images.back()->PictureHeight(), 2) << c.name;
        EXPECT_EQ(images.back()->PictureBitsPerPixel(), c.bits) << c.name;
    }
    ShowForm();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const QImage shown = Find<QLabel>(cases[i].name)->pixmap().toImage();
        EXPECT_EQ(shown.pixelColor(0, 0), QColor(255, 0, 0)) << cases[i].name;
        EXPECT_EQ(shown.pixelColor(1, 0), QColor(0, 255, 0)) << cases[i].name;
        EXPECT_EQ(shown.pixelColor(0, 1), QColor(0, 0, 255)) << cases[i].name;
        EXPECT_EQ(shown.pixelColor(1, 1), QColor(255, 255, 255)) << cases[i].name;
        EXPECT_EQ(shown.constBits() == files[i].data() + cases[i].pixelsAt, cases[i].inPlace)
            << cases[i].name;
    }
}

// The window icon is the picture's own copy, whichever way its rows lie: the
// bytes may go once it is set.
TEST_F(Controls, WindowIconsKeepTheirOwnPixels) {
    for (const int bits : {24, 32}) {
        for (const bool topDown : {true, false}) {
            std::vector<unsigned char> file = TwoByTwoBmp(topDown, 56, bits);
            vcl::TForm window("Form9");
            window.SetIcon(file.data(), file.size());
            std::fill(file.begin(), file.end(), 0);
            const QImage icon = window.Peer().widget->windowIcon().pixmap(2, 2).toImage();
            EXPECT_EQ(icon.pixelColor(0, 0), QColor(255, 0, 0)) << bits << topDown;
            EXPECT_EQ(icon.pixelColor(1, 1), QColor(255, 255, 255)) << bits << topDown;
        }
    }
}

}  // namespace

namespace {

// A handler that lets an exception escape must not take it into Qt's event
// loop: the application's standard display shows it and the program goes on.
TEST(EscapedExceptions, AreShownByTheApplicationAndGoNoFurther) {
    ScriptedDialogs dialogs;
    vcl::Application->SetTitle("title");
    dialogs.Expect("title", "boom", vcl::IDOK);
    dialogs.Expect("title", "Unknown exception", vcl::IDOK);

    vcl::TForm form{"Form1"};
    vcl::TButton button(form, "Button1");
    button.SetBounds(10, 10, 80, 25);
    button.OnClick = [] { throw std::runtime_error("boom"); };
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Peer().widget));
    QTest::mouseClick(form.Peer().widget->findChild<QWidget*>(QStringLiteral("Button1")),
                      Qt::LeftButton);

    vcl::TTimer timer(form);
    int ticks = 0;
    timer.OnTimer = [&] {
        if (++ticks == 1) throw 17;
    };
    timer.SetInterval(1);
    timer.SetEnabled(true);
    for (int wait = 0; wait < 400 && ticks < 3; ++wait) QTest::qWait(5);
    EXPECT_GE(ticks, 3);
    EXPECT_EQ(dialogs.Shown().size(), 2u);
}

}  // namespace
