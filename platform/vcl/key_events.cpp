// Key events as Windows delivers them: a virtual-key code and the Shift, Alt
// and Ctrl state; with the form's key preview the form sees the key before
// the control; a held key repeats its key-down without key-ups between.
#include <QGuiApplication>
#include <QKeyEvent>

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
    return g_passing.event == event && g_passing.type == event->type() && g_passing.key == event->key() &&
           g_passing.from && at && at != g_passing.from && at->isAncestorOf(g_passing.from);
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

void RunKeyHandler(const ControlPeer& peer, const TKeyEvent& handler, std::uint16_t& key, TShiftState shift) {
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

}  // namespace

bool HandleControlKey(ControlPeer& peer, QKeyEvent* event) {
    if (IsPassingUp(event, peer.widget)) {
        // A container on the key's way up (a page control takes Ctrl+Tab).
        Deliver(peer.widget, event, g_passing.from);
        return true;
    }
    const bool press = event->type() == QEvent::KeyPress;
    // X11 repeats a held key as release+press pairs; Windows sends only
    // key-downs, so the releases of the repeat are dropped.
    const bool repeatRelease = !press && event->isAutoRepeat();
    if (!repeatRelease && !IsFocusKey(event) && peer.Alive()) {
        std::uint16_t key = VirtualKeyOf(event);
        const TShiftState shift = ShiftStateOf(event, key);
        FormPeer* form = peer.form;
        if (form && form != &peer && form->keyPreview) RunKeyHandler(*form, HandlerOf(form->owner, press), key, shift);
        if (peer.control) RunKeyHandler(peer, HandlerOf(*peer.control, press), key, shift);
    }
    // The key still reaches the widget.
    QWidget* widget = peer.widget;
    if (!widget) return true;
    Deliver(widget, event, widget);
    return true;
}

bool HandleFormKey(FormPeer& form, QKeyEvent* event) {
    if (IsPassingUp(event, form.widget)) {
        g_passing = {};
        return false;
    }
    const bool press = event->type() == QEvent::KeyPress;
    if (!press && event->isAutoRepeat()) return false;
    if (IsFocusKey(event)) return false;
    std::uint16_t key = VirtualKeyOf(event);
    RunKeyHandler(form, HandlerOf(form.owner, press), key, ShiftStateOf(event, key));
    return false;
}

}  // namespace vcl
