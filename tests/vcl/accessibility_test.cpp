// What screen readers see of the controls (names, labels that name their
// controls, hidden controls, silent text changes), the clipboard and context
// menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include "platform/vcl/accessibility.h"
#include "platform/vcl/peer.h"
#include "platform/vcl/vcl.h"

namespace {

// "スロット" and "ロック" in CP932.
const std::string kSlot = "\x83\x58\x83\x8D\x83\x62\x83\x67";
const std::string kLock = "\x83\x8D\x83\x62\x83\x4E";

QAccessibleInterface* AccessibleOf(const vcl::TControl& control) {
    return QAccessible::queryAccessibleInterface(control.Peer().widget.data());
}

QAccessibleInterface* ClientOf(const vcl::TForm& form) {
    return QAccessible::queryAccessibleInterface(form.Peer().container.data());
}

// The object names of an accessible's children, in order.
std::vector<std::string> ChildNames(QAccessibleInterface* parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        names.push_back(child && child->object() ? child->object()->objectName().toStdString()
                                                 : "?");
        EXPECT_EQ(parent->indexOfChild(child), i);
    }
    return names;
}

// The events that get past the filter of silent controls.
struct Received {
    QObject* object;
    QAccessible::Event type;
};
std::vector<Received> g_received;
void Receive(QAccessibleEvent* event) { g_received.push_back({event->object(), event->type()}); }

class Accessibility : public testing::Test {
protected:
    void SetUp() override {
        g_received.clear();
        previous_ = vcl::SetAccessibleEventReceiver(&Receive);
    }
    void TearDown() override { vcl::SetAccessibleEventReceiver(previous_); }
    int ReceivedFor(const vcl::TControl& control, QAccessible::Event type) const {
        int count = 0;
        for (const Received& r : g_received)
            if (r.object == control.Peer().widget.data() && r.type == type) ++count;
        return count;
    }

    vcl::TForm form{"Form1"};
    QAccessible::UpdateHandler previous_ = nullptr;
};

TEST_F(Accessibility, HiddenControlsAreNoChildrenOfTheirContainer) {
    vcl::TEdit edit(form, "Edit1");
    vcl::TListBox words(form, "ListBox1");
    vcl::TButton button(form, "Button1");
    words.SetVisible(false);
    for (int i = 0; i < 50; ++i) words.Add("w");

    EXPECT_EQ(AccessibleOf(form)->role(), QAccessible::Window);
    EXPECT_EQ(ChildNames(ClientOf(form)), (std::vector<std::string>{"Edit1", "Button1"}));

    // Shown and hidden again at run time (a third slot switched on and off).
    words.SetVisible(true);
    button.SetVisible(false);
    EXPECT_EQ(ChildNames(ClientOf(form)), (std::vector<std::string>{"Edit1", "ListBox1"}));
}

TEST_F(Accessibility, HiddenControlsOnATabSheetAreLeftOutToo) {
    vcl::TPageControl pages(form, "PageControl1");
    vcl::TTabSheet sheet(pages, "TabSheet1");
    vcl::TEdit shown(sheet, "Edit1");
    vcl::TEdit hidden(sheet, "Edit2");
    hidden.SetVisible(false);
    sheet.SetCaption(kSlot);

    QAccessibleInterface* page = AccessibleOf(sheet);
    EXPECT_EQ(ChildNames(page), (std::vector<std::string>{"Edit1"}));
    EXPECT_EQ(page->text(QAccessible::Name), QString::fromUtf8("スロット"));
}

TEST_F(Accessibility, ALabelNamesItsFocusControlUntilTheControlHasANameOfItsOwn) {
    vcl::TLabel label(form, "Label1");
    vcl::TEdit edit(form, "Edit1");
    vcl::TCheckBox box(form, "CheckBox1");
    label.SetCaption(kSlot);
    label.SetFocusControl(&edit);

    EXPECT_EQ(form.Peer().widget->findChild<QLabel*>(QStringLiteral("Label1"))->buddy(),
              edit.Peer().widget.data());
    EXPECT_EQ(AccessibleOf(edit)->text(QAccessible::Name), QString::fromUtf8("スロット"));
    EXPECT_EQ(edit.AccessibleName(), kSlot);

    // The name follows the caption...
    label.SetCaption(kLock);
    EXPECT_EQ(AccessibleOf(edit)->text(QAccessible::Name), QString::fromUtf8("ロック"));
    // ...until the program names the control itself.
    edit.SetAccessibleName(kSlot + "1");
    label.SetCaption("x");
    EXPECT_EQ(AccessibleOf(edit)->text(QAccessible::Name), QString::fromUtf8("スロット1"));

    // A check box named apart from its caption.
    box.SetCaption(kLock);
    box.SetAccessibleName(kSlot + "1" + "\x82\xF0" + kLock);  // "をロック": を is 82 F0
    EXPECT_EQ(AccessibleOf(box)->text(QAccessible::Name), QString::fromUtf8("スロット1をロック"));
}

TEST_F(Accessibility, NamesCarryNoMnemonicMark) {
    const struct {
        const char* caption;  // UTF-8 here: the mark itself is ASCII
        const char* name;
    } cases[] = {
        {"&General", "General"},
        {"S&lots", "Slots"},
        {"Fish && Chips", "Fish & Chips"},
        {"全般(&G)", "全般"},
        {"(&&)", "(&)"},
        {"データ(&D)...", "データ..."},
        {"&", ""},
        {"(&", "("},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(vcl::WithoutMnemonic(QString::fromUtf8(c.caption)), QString::fromUtf8(c.name));
    }
    // A tab sheet is named by its tab's caption, without the mark.
    vcl::TPageControl pages(form, "PageControl1");
    vcl::TTabSheet sheet(pages, "TabSheet1");
    sheet.SetCaption("&General");
    EXPECT_EQ(AccessibleOf(sheet)->text(QAccessible::Name), QStringLiteral("General"));
    sheet.SetCaption("\x91\x53\x94\xCA(&G)");  // 全般(&G)
    EXPECT_EQ(AccessibleOf(sheet)->text(QAccessible::Name), QString::fromUtf8("全般"));
}

TEST_F(Accessibility, ADropDownListIsNamedByItsLabelAndTellsItsChoiceAsItsValue) {
    vcl::TLabel label(form, "Label1");
    vcl::TComboBox box(form, "ComboBox1");
    box.Add(kSlot + "2");
    box.Add(kSlot + "3");
    box.SetItemIndex(0);
    // Unnamed, the box says what it shows.
    EXPECT_EQ(AccessibleOf(box)->text(QAccessible::Name), QString::fromUtf8("スロット2"));

    label.SetCaption("S&lots");
    label.SetFocusControl(&box);
    QAccessibleInterface* view = AccessibleOf(box);
    EXPECT_EQ(view->role(), QAccessible::ComboBox);
    EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Slots"));
    EXPECT_EQ(view->text(QAccessible::Value), QString::fromUtf8("スロット2"));
    box.SetItemIndex(1);
    EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Slots"));
    EXPECT_EQ(view->text(QAccessible::Value), QString::fromUtf8("スロット3"));
    // Its list is its child, and it still drops down on its action.
    ASSERT_EQ(view->childCount(), 1);
    EXPECT_EQ(view->indexOfChild(view->child(0)), 0);
    ASSERT_NE(view->actionInterface(), nullptr);
    EXPECT_TRUE(view->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
}

// Hands an event to the update handler the layer installed, as Qt does
// while a screen reader listens (no test platform has one listening, so Qt
// itself sends nothing here; the AT-SPI check of docs/accessibility.md
// watches the real events).
void Deliver(QAccessibleEvent* event) {
    const QAccessible::UpdateHandler installed = QAccessible::installUpdateHandler(nullptr);
    QAccessible::installUpdateHandler(installed);
    ASSERT_NE(installed, nullptr);
    installed(event);
}

// The events a line edit sends when its text is set or typed.
void SendTextEvents(const vcl::TEdit& edit) {
    QWidget* widget = edit.Peer().widget;
    QAccessibleTextUpdateEvent updated(widget, 0, QStringLiteral("old"), QStringLiteral("new"));
    Deliver(&updated);
    QAccessibleTextInsertEvent inserted(widget, 0, QStringLiteral("x"));
    Deliver(&inserted);
    QAccessibleTextCursorEvent moved(widget, 1);
    Deliver(&moved);
}

TEST_F(Accessibility, ASilentControlSendsNoTextChangesAndSpeaksAgainWhenItIsNoMore) {
    vcl::TEdit slot(form, "Edit1");
    vcl::TEdit other(form, "Edit2");

    slot.SetAccessibleSilent(true);
    EXPECT_TRUE(slot.AccessibleSilent());
    SendTextEvents(slot);
    SendTextEvents(other);
    EXPECT_EQ(ReceivedFor(slot, QAccessible::TextUpdated) +
                  ReceivedFor(slot, QAccessible::TextInserted) +
                  ReceivedFor(slot, QAccessible::TextCaretMoved),
              0);
    EXPECT_EQ(ReceivedFor(other, QAccessible::TextUpdated), 1);
    EXPECT_EQ(ReceivedFor(other, QAccessible::TextInserted), 1);

    // Focus and state changes are no text: a silent control still sends them.
    QAccessibleEvent focus(slot.Peer().widget.data(), QAccessible::Focus);
    Deliver(&focus);
    EXPECT_EQ(ReceivedFor(slot, QAccessible::Focus), 1);

    slot.SetAccessibleSilent(false);
    SendTextEvents(slot);
    EXPECT_EQ(ReceivedFor(slot, QAccessible::TextUpdated), 1);
}

TEST_F(Accessibility, AFocusHandedOnIsToldWhereItEnds) {
    // Qt tells of the focus a widget took after its focus-in handlers ran:
    // when a slot has handed it on to a button, the slot's news comes after
    // the button's and would leave a screen reader on the slot.
    vcl::TEdit slot(form, "Edit1");
    vcl::TButton button(form, "Button1");
    slot.OnEnter = [&button] { button.SetFocus(); };
    form.Show();
    QApplication::setActiveWindow(form.Peer().widget);
    QApplication::processEvents();
    slot.SetFocus();
    ASSERT_TRUE(button.Focused());

    QAccessibleEvent buttonFocused(button.Peer().widget.data(), QAccessible::Focus);
    Deliver(&buttonFocused);
    QAccessibleEvent slotFocused(slot.Peer().widget.data(), QAccessible::Focus);
    Deliver(&slotFocused);
    EXPECT_EQ(ReceivedFor(button, QAccessible::Focus), 1);
    EXPECT_EQ(ReceivedFor(slot, QAccessible::Focus), 0);

    // Where the focus stays, its news goes on.
    slot.OnEnter = nullptr;
    slot.SetFocus();
    Deliver(&slotFocused);
    EXPECT_EQ(ReceivedFor(slot, QAccessible::Focus), 1);
    form.Hide();
}

struct ShowCounter : QObject {
    int shows = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show) ++shows;
        return false;
    }
};

TEST_F(Accessibility, ANoticeIsANotificationThatAppearsAnewAtEachTelling) {
    vcl::TEdit edit(form, "Edit1");
    form.Show();
    EXPECT_EQ(form.AccessibleNotice(), "");
    EXPECT_EQ(ChildNames(ClientOf(form)), (std::vector<std::string>{"Edit1"}));

    // Each telling shows the notice anew (Qt tells a screen reader of each
    // show), the same text told twice too.
    form.SetAccessibleNotice(kSlot);
    auto* shown = form.Peer().container->findChild<QWidget*>(QStringLiteral("Form1Notice"));
    ASSERT_NE(shown, nullptr);
    ShowCounter counter;
    shown->installEventFilter(&counter);
    form.SetAccessibleNotice(kSlot);
    form.SetAccessibleNotice(kLock);
    EXPECT_EQ(counter.shows, 2);

    form.SetAccessibleNotice(kSlot);
    EXPECT_EQ(form.AccessibleNotice(), kSlot);
    EXPECT_EQ(ChildNames(ClientOf(form)), (std::vector<std::string>{"Edit1", "Form1Notice"}));
    QAccessibleInterface* notice = ClientOf(form)->child(1);
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    EXPECT_EQ(notice->text(QAccessible::Name), QString::fromUtf8("スロット"));
    EXPECT_FALSE(notice->state().focusable);
    // Nothing of it is on screen.
    auto* widget = qobject_cast<QWidget*>(notice->object());
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->size().isEmpty());

    form.SetAccessibleNotice("");
    EXPECT_EQ(form.AccessibleNotice(), "");
    EXPECT_EQ(ChildNames(ClientOf(form)), (std::vector<std::string>{"Edit1"}));
    form.Hide();
}

TEST_F(Accessibility, TheDescriptionIsWhatTheProgramSet) {
    form.SetAccessibleDescription(kSlot);
    EXPECT_EQ(AccessibleOf(form)->text(QAccessible::Description), QString::fromUtf8("スロット"));
    EXPECT_EQ(form.AccessibleDescription(), kSlot);
}

// --- Clipboard --------------------------------------------------------------

class ClipboardTest : public testing::Test {
protected:
    void TearDown() override { vcl::SetClipboardUnreachable(false); }
};

TEST_F(ClipboardTest, TextGoesOnAsUnicodeAndComesBackAsTheSameBytes) {
    // 青　空 with the NEC-selected form of a character that has two.
    const std::string phrase = "\x90\xC2\x81\x40\x8B\xF3";
    ASSERT_TRUE(vcl::Clipboard().SetAsText(phrase));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8().toStdString(), "青　空");
    EXPECT_EQ(vcl::Clipboard().AsText(), phrase);
}

TEST_F(ClipboardTest, AnUnreachableClipboardTakesNothingAndGivesNothing) {
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    vcl::SetClipboardUnreachable(true);
    EXPECT_FALSE(vcl::Clipboard().SetAsText("after"));
    EXPECT_EQ(vcl::Clipboard().AsText(), "");
    vcl::SetClipboardUnreachable(false);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
}

// --- Context menus ----------------------------------------------------------

class ContextMenu : public testing::Test {
protected:
    void SetUp() override {
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Peer().widget));
    }
    void TearDown() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        QApplication::processEvents();
    }
    // Asks for the context menu of `control` as a right click does; the
    // menu shown, or null.
    static QMenu* RightClick(const vcl::TControl& control) {
        QWidget* widget = control.Peer().widget;
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                widget->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(widget, &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    vcl::TForm form{"Form1"};
};

TEST_F(ContextMenu, ShowsItsItemsAsOnPopupLeavesThemAndRunsTheChosenOne) {
    vcl::TButton button(form, "Button1");
    vcl::TPopupMenu menu(form, "PopupMenu1");
    vcl::TMenuItem copy(menu, "Copy1");
    vcl::TMenuItem other(menu, "Other1");
    copy.SetCaption(kSlot);
    other.SetCaption("Other");
    int copies = 0, popups = 0;
    copy.OnClick = [&] { ++copies; };
    menu.OnPopup = [&] {
        ++popups;
        other.SetEnabled(false);
    };

    // A right click on a control without a menu of its own is the form's.
    QMenu* shown = RightClick(button);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->objectName(), QStringLiteral("PopupMenu1"));
    EXPECT_EQ(popups, 1);
    const QList<QAction*> actions = shown->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QString::fromUtf8("スロット"));
    EXPECT_TRUE(actions[0]->isEnabled());
    EXPECT_FALSE(actions[1]->isEnabled());

    actions[0]->trigger();
    EXPECT_EQ(copies, 1);

    // A disabled item does nothing, chosen from code either.
    copy.SetEnabled(false);
    copy.Click();
    EXPECT_EQ(copies, 1);
}

TEST_F(ContextMenu, AnEditKeepsItsOwnMenu) {
    vcl::TEdit edit(form, "Edit1");
    vcl::TPopupMenu menu(form, "PopupMenu1");
    vcl::TMenuItem copy(menu, "Copy1");
    int popups = 0;
    menu.OnPopup = [&] { ++popups; };

    QMenu* shown = RightClick(edit);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->objectName(), QStringLiteral("PopupMenu1"));
    EXPECT_EQ(popups, 0);
}

}  // namespace
