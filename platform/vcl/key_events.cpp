// Key events as Windows delivers them: a virtual-key code and the Shift, Alt
// and Ctrl state; with the form's key preview the form sees the key before
// the control; a held key repeats its key-down without key-ups between.
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include "form_peer.h"
#include "keys.h"
#include "peer.h"

namespace vcl {
namespace {

// Qt offers a key the focused widget ignored to its parents, one after the
// other. The handlers of a control run once, where the key first arrives;
// this remembers the key that is on its way up so that the containers and
// the form let it pass.
struct KeyOnItsWayUp {
    const QEvent* event = nullptr;
    QEvent::Type type = QEvent::None;
    int key = 0;
    QPointer<QWidget> from;
};
KeyOnItsWayUp g_passing;

// Only a parent of the widget the key left is on its way; the same widget
// seeing the same event object again is a new key (Qt reuses the event's
// place in memory, as it does for a held key's repeats).
bool IsPassingUp(const QKeyEvent* event, const QWidget* at) {
    return g_passing.event == event && g_passing.type == event->type() &&
           g_passing.key == event->key() && g_passing.from && at && at != g_passing.from &&
           at->isAncestorOf(g_passing.from);
}

// Hands the key to the widget itself, so that it is known whether Qt will
// offer it to the parents next: a key the widget takes ends its way here.
void Deliver(QWidget* widget, QKeyEvent* event, QPointer<QWidget> from) {
    static_cast<QObject*>(widget)->event(event);
    if (event->isAccepted())
        g_passing = {};
    else
        g_passing = {event, event->type(), event->key(), from};
}

// The digit row by its position on X11 (keycodes 10-19 are 1..9, 0), so
// that a shifted digit gives its digit on any layout.
std::uint16_t DigitRowKey(const QKeyEvent* event) {
    if ((event->modifiers() & Qt::KeypadModifier) != 0) return 0;
    static const bool onX11 = QGuiApplication::platformName() == u"xcb";
    if (!onX11) return 0;
    const quint32 scanCode = event->nativeScanCode();
    if (scanCode >= 10 && scanCode <= 18) return static_cast<std::uint16_t>('1' + (scanCode - 10));
    if (scanCode == 19) return static_cast<std::uint16_t>('0');
    return 0;
}

std::uint16_t VirtualKeyOf(const QKeyEvent* event) {
    if (const std::uint16_t digit = DigitRowKey(event)) return digit;
    return VirtualKeyFromQt(event->key(), event->modifiers().toInt());
}

// A modifier key's own flag is held on its key-down and released on its
// key-up, whatever the platform reported.
TShiftState ShiftStateOf(const QKeyEvent* event, std::uint16_t key) {
    TShiftState state = ShiftStateFromQt(event->modifiers().toInt());
    TShiftFlag own;
    switch (key) {
    case VK_SHIFT: own = ssShift; break;
    case VK_CONTROL: own = ssCtrl; break;
    case VK_MENU: own = ssAlt; break;
    default: return state;
    }
    if (event->type() == QEvent::KeyPress)
        state.bits |= own;
    else
        state.bits &= ~static_cast<unsigned>(own);
    return state;
}

void RunKeyHandler(const ControlPeer& peer, const TKeyEvent& handler, std::uint16_t& key,
                   TShiftState shift) {
    if (key != 0) Fire(peer, handler, key, shift);
}

// Tab and Shift+Tab move the focus, as the dialog keys of any window do:
// they reach no key handler, the form's key preview included, neither going
// down nor coming up (by then the focus has moved on). With Ctrl or Alt the
// key is an ordinary key.
bool IsFocusKey(const QKeyEvent* event) {
    if (event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) return false;
    return (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) == 0;
}

const TKeyEvent& HandlerOf(const TControl& control, bool press) {
    return press ? control.OnKeyDown : control.OnKeyUp;
}

enum class DialogKey { None, Enter, Escape };

// Enter (either key, with no modifier but the keypad's) and Escape alone.
DialogKey DialogKeyOf(const QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress) return DialogKey::None;
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    if (held != Qt::NoModifier) return DialogKey::None;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return DialogKey::Enter;
    case Qt::Key_Escape: return DialogKey::Escape;
    default: return DialogKey::None;
    }
}

// A button the user can press now: enabled and shown on its window.
bool CanPress(const TButton* button) {
    if (!button || !button->Enabled()) return false;
    const QWidget* widget = button->Peer().widget;
    return widget && widget->isVisibleTo(widget->window());
}

// The window's default or cancel button takes Enter or Escape, as in any
// dialog, unless the focus is in a box that takes every key. Nothing else
// sees the key then. True when the key was taken.
bool PressDialogButton(const ControlPeer& at, QKeyEvent* event) {
    const DialogKey key = DialogKeyOf(event);
    if (key == DialogKey::None || WantsAllKeys(at.widget) || !at.form) return false;
    if (key == DialogKey::Enter && qobject_cast<const QPushButton*>(at.widget.data())) return false;
    TButton* button = key == DialogKey::Enter ? at.form->defaultButton : at.form->cancelButton;
    if (!CanPress(button)) return false;
    event->accept();
    if (!event->isAutoRepeat()) button->Click();
    return true;
}

// A focused push button answers Enter as it answers Space: it is clicked.
// Held down, the key clicks it once.
void PressFocusedButton(const ControlPeer& peer, QKeyEvent* event) {
    auto* button = qobject_cast<QPushButton*>(peer.widget.data());
    if (!button || DialogKeyOf(event) != DialogKey::Enter) return;
    event->accept();
    if (!event->isAutoRepeat() && button->isEnabled()) button->click();
}

// Ctrl+Tab and Ctrl+PgDown show the next page of the window's page control,
// Ctrl+Shift+Tab and Ctrl+PgUp the one before, round the end, wherever the
// focus is in the window (after the key handlers have seen the key), but
// not from a box that takes every key. The
// focus, when it stood on the page that went, moves to the tabs. True when
// the key was taken.
bool SwitchPage(const ControlPeer& at, QKeyEvent* event) {
    if (event->type() != QEvent::KeyPress || !at.form || !at.form->widget) return false;
    const QWidget* focus = QApplication::focusWidget();
    if (WantsAllKeys(focus)) return false;
    const Qt::KeyboardModifiers held = event->modifiers() & ~Qt::KeypadModifier;
    int step = 0;
    if (held == Qt::ControlModifier &&
        (event->key() == Qt::Key_Tab || event->key() == Qt::Key_PageDown))
        step = 1;
    if (held == Qt::ControlModifier && event->key() == Qt::Key_PageUp) step = -1;
    if (held == (Qt::ControlModifier | Qt::ShiftModifier) &&
        (event->key() == Qt::Key_Backtab || event->key() == Qt::Key_Tab))
        step = -1;
    if (step == 0) return false;
    // The page control the focus is in, else the window's first shown one.
    QTabWidget* pages = nullptr;
    for (QWidget* up = at.widget; up && !pages && up != at.form->widget; up = up->parentWidget())
        pages = qobject_cast<QTabWidget*>(up);
    if (!pages) {
        for (QTabWidget* candidate : at.form->widget->findChildren<QTabWidget*>()) {
            if (candidate->isVisibleTo(at.form->widget)) {
                pages = candidate;
                break;
            }
        }
    }
    if (!pages || pages->count() < 2) return false;
    event->accept();
    int index = pages->currentIndex();
    for (int tries = 0; tries < pages->count(); ++tries) {
        index = (index + step + pages->count()) % pages->count();
        if (pages->isTabEnabled(index)) break;
    }
    pages->setCurrentIndex(index);
    if (!focus || !focus->isVisible()) pages->tabBar()->setFocus(Qt::TabFocusReason);
    return true;
}

}  // namespace

bool HandleShortcutOverride(ControlPeer& peer, QKeyEvent* event) {
    if (!WantsAllKeys(peer.widget)) return false;
    // Taken by the box: no mnemonic or other shortcut of the window fires.
    event->accept();
    return true;
}

bool HandleControlKey(ControlPeer& peer, QKeyEvent* event) {
    if (IsPassingUp(event, peer.widget)) {
        // A container on the key's way up (a page control takes Ctrl+Tab).
        Deliver(peer.widget, event, g_passing.from);
        return true;
    }
    if (PressDialogButton(peer, event)) return true;
    const bool press = event->type() == QEvent::KeyPress;
    // X11 repeats a held key as release+press pairs; Windows sends only
    // key-downs, so the releases of the repeat are dropped.
    const bool repeatRelease = !press && event->isAutoRepeat();
    if (!repeatRelease && !IsFocusKey(event) && peer.Alive()) {
        std::uint16_t key = VirtualKeyOf(event);
        const TShiftState shift = ShiftStateOf(event, key);
        FormPeer* form = peer.form;
        if (form && form != &peer && form->keyPreview)
            RunKeyHandler(*form, HandlerOf(form->owner, press), key, shift);
        if (peer.control) RunKeyHandler(peer, HandlerOf(*peer.control, press), key, shift);
    }
    // Ctrl+Tab and the like switch the pages here: a control on the page
    // (a drop-down list searching its items) would take them.
    if (!repeatRelease && SwitchPage(peer, event)) {
        g_passing = {};
        return true;
    }
    // The key still reaches the widget.
    QWidget* widget = peer.widget;
    if (!widget) return true;
    if (qobject_cast<QPushButton*>(widget) && DialogKeyOf(event) == DialogKey::Enter) {
        PressFocusedButton(peer, event);
        g_passing = {};
        return true;
    }
    const bool takesEveryKey = WantsAllKeys(widget);
    Deliver(widget, event, widget);
    if (takesEveryKey && !IsFocusKey(event)) {
        // A box that takes every key ends the key's way: a key its widget
        // ignores (Ctrl+Tab) reaches no page control or window above it.
        event->accept();
        g_passing = {};
    }
    return true;
}

bool HandleFormKey(FormPeer& form, QKeyEvent* event) {
    if (IsPassingUp(event, form.widget)) {
        // No control on its way took it: Ctrl+Tab from outside the page
        // control still switches its pages.
        g_passing = {};
        return SwitchPage(form, event);
    }
    if (PressDialogButton(form, event) || SwitchPage(form, event)) return true;
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->isAutoRepeat()) return false;
    if (IsFocusKey(event)) return false;
    std::uint16_t key = VirtualKeyOf(event);
    RunKeyHandler(form, HandlerOf(form.owner, press), key, ShiftStateOf(event, key));
    return false;
}

}  // namespace vcl
