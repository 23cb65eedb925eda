// Keys as the program's handlers see them: virtual-key codes with the shift
// state, the form's key preview before the control, auto-repeat and
// modifier keys as Windows delivers them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <string>
#include <vector>

#include "platform/vcl/peer.h"
#include "platform/vcl/vcl.h"

namespace {

struct Seen {
    std::string who;
    std::uint16_t key;
    unsigned shift;
    friend bool operator==(const Seen&, const Seen&) = default;
};

void PrintTo(const Seen& s, std::ostream* out) { *out << s.who << ":" << s.key << "/" << s.shift; }

class Keyboard : public testing::Test {
protected:
    vcl::TForm form{"Form1"};
    vcl::TEdit edit{form, "Edit1"};
    vcl::TButton button{form, "Button1"};
    std::vector<Seen> seen;

    void SetUp() override {
        edit.SetBounds(10, 10, 100, 20);
        button.SetBounds(10, 40, 100, 25);
        form.OnKeyDown = Recorder("form down");
        form.OnKeyUp = Recorder("form up");
        edit.OnKeyDown = Recorder("edit down");
        edit.OnKeyUp = Recorder("edit up");
        button.OnKeyDown = Recorder("button down");
    }
    vcl::TKeyEvent Recorder(std::string who) {
        return [this, who](std::uint16_t& key, vcl::TShiftState shift) {
            seen.push_back({who, key, shift.bits});
        };
    }
    QWidget* EditWidget() {
        return form.Peer().widget->findChild<QLineEdit*>(QStringLiteral("Edit1"));
    }
    QWidget* ButtonWidget() {
        return form.Peer().widget->findChild<QWidget*>(QStringLiteral("Button1"));
    }
    static void Send(QWidget* to, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                     bool autoRepeat, const QString& text = {}) {
        QKeyEvent event(type, key, modifiers, text, autoRepeat);
        QApplication::sendEvent(to, &event);
    }
};

TEST_F(Keyboard, KeyPreviewShowsTheFormEveryKeyBeforeTheControl) {
    form.SetKeyPreview(true);
    QTest::keyClick(EditWidget(), Qt::Key_S);
    EXPECT_EQ(
        seen,
        (std::vector<Seen>{
            {"form down", 83, 0}, {"edit down", 83, 0}, {"form up", 83, 0}, {"edit up", 83, 0}}));
    EXPECT_EQ(edit.Text(), "s");  // the key still reached the edit
}

TEST_F(Keyboard, WithoutKeyPreviewOnlyTheControlSeesItsKeys) {
    QTest::keyClick(EditWidget(), Qt::Key_S);
    EXPECT_EQ(seen, (std::vector<Seen>{{"edit down", 83, 0}, {"edit up", 83, 0}}));
}

TEST_F(Keyboard, AKeyTheControlLeavesIsNotSeenTwiceOnItsWayToTheForm) {
    form.SetKeyPreview(true);
    // The edit ignores Esc and the button ignores F5, so Qt offers both to
    // their parents next.
    QTest::keyPress(EditWidget(), Qt::Key_Escape);
    QTest::keyPress(ButtonWidget(), Qt::Key_F5);
    EXPECT_EQ(seen, (std::vector<Seen>{{"form down", 27, 0},
                                       {"edit down", 27, 0},
                                       {"form down", 116, 0},
                                       {"button down", 116, 0}}));
    seen.clear();
    // A key that comes to the form itself reaches its handler once.
    QTest::keyPress(form.Peer().widget, Qt::Key_Escape);
    EXPECT_EQ(seen, (std::vector<Seen>{{"form down", 27, 0}}));
}

TEST_F(Keyboard, AHandlerThatClearsTheKeyStopsTheControlsHandlerNotTheWidget) {
    form.SetKeyPreview(true);
    form.OnKeyDown = [this](std::uint16_t& key, vcl::TShiftState) {
        seen.push_back({"form down", key, 0});
        key = 0;
    };
    QTest::keyPress(EditWidget(), Qt::Key_X);
    EXPECT_EQ(seen, (std::vector<Seen>{{"form down", 88, 0}}));
    EXPECT_EQ(edit.Text(), "x");
}

TEST_F(Keyboard, ShiftedKeysKeepTheirKeyCodeAndReportTheShift) {
    // QTest presses the modifier keys first, as a user does.
    QTest::keyPress(EditWidget(), Qt::Key_Exclam, Qt::ShiftModifier);
    QTest::keyPress(EditWidget(), Qt::Key_E, Qt::ControlModifier | Qt::ShiftModifier);
    QTest::keyPress(EditWidget(), Qt::Key_Plus, Qt::KeypadModifier);
    const unsigned shiftCtrl = vcl::ssShift | vcl::ssCtrl;
    EXPECT_EQ(seen, (std::vector<Seen>{{"edit down", 16, vcl::ssShift},
                                       {"edit down", 49, vcl::ssShift},
                                       {"edit down", 16, vcl::ssShift},
                                       {"edit down", 17, shiftCtrl},
                                       {"edit down", 69, shiftCtrl},
                                       {"edit down", 107, 0}}));
}

TEST_F(Keyboard, ModifierKeysHaveKeyDownsAndKeyUpsOfTheirOwn) {
    // Windows: the key-down of Shift holds Shift, its key-up no longer does,
    // whatever state the platform put into the event.
    Send(EditWidget(), QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier, false);
    Send(EditWidget(), QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, false);
    Send(EditWidget(), QEvent::KeyPress, Qt::Key_Control, Qt::ShiftModifier, false);
    EXPECT_EQ(seen, (std::vector<Seen>{{"edit down", 16, vcl::ssShift},
                                       {"edit up", 16, 0},
                                       {"edit down", 17, vcl::ssShift | vcl::ssCtrl}}));
}

TEST_F(Keyboard, AHeldKeyRepeatsItsKeyDownWithoutKeyUps) {
    // X11 repeats a held key as release+press pairs marked auto-repeat.
    const QString s = QStringLiteral("s");
    Send(EditWidget(), QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, false, s);
    Send(EditWidget(), QEvent::KeyRelease, Qt::Key_S, Qt::NoModifier, true, s);
    Send(EditWidget(), QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, true, s);
    Send(EditWidget(), QEvent::KeyRelease, Qt::Key_S, Qt::NoModifier, true, s);
    Send(EditWidget(), QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, true, s);
    Send(EditWidget(), QEvent::KeyRelease, Qt::Key_S, Qt::NoModifier, false, s);
    EXPECT_EQ(
        seen,
        (std::vector<Seen>{
            {"edit down", 83, 0}, {"edit down", 83, 0}, {"edit down", 83, 0}, {"edit up", 83, 0}}));
    EXPECT_EQ(edit.Text(), "sss");
}

TEST_F(Keyboard, AKeyAContainerTakesOnItsWayUpIsSeenAgainWhenItComesAgain) {
    // The page control takes Ctrl+Tab that the edit on its sheet leaves.
    // Qt hands a held key's repeats over in the same event object, so the
    // one object is sent again here.
    vcl::TPageControl pages(form, "PageControl1");
    pages.SetBounds(0, 80, 200, 100);
    vcl::TTabSheet first(pages, "TabSheet1");
    vcl::TTabSheet second(pages, "TabSheet2");
    vcl::TEdit sheetEdit(first, "Edit2");
    sheetEdit.OnKeyDown = Recorder("sheet edit down");
    pages.OnKeyDown = Recorder("pages down");
    form.SetKeyPreview(true);
    QKeyEvent ctrlTab(QEvent::KeyPress, Qt::Key_Tab, Qt::ControlModifier, QString(), false);
    auto* sheetEditWidget = form.Peer().widget->findChild<QLineEdit*>(QStringLiteral("Edit2"));
    QApplication::sendEvent(sheetEditWidget, &ctrlTab);
    QApplication::sendEvent(sheetEditWidget, &ctrlTab);
    // The tab row, where the page control's focus lies, leaves the key to it.
    QApplication::sendEvent(form.Peer().widget->findChild<QTabWidget*>()->tabBar(), &ctrlTab);
    const unsigned ctrl = vcl::ssCtrl;
    EXPECT_EQ(seen, (std::vector<Seen>{{"form down", 9, ctrl},
                                       {"sheet edit down", 9, ctrl},
                                       {"form down", 9, ctrl},
                                       {"sheet edit down", 9, ctrl},
                                       {"form down", 9, ctrl},
                                       {"pages down", 9, ctrl}}));
    EXPECT_EQ(pages.ActivePageIndex(), 1) << "three times from the first page";
}

}  // namespace
