// The Qt side of a control: its widget, the container its children are
// placed in, and the state the control keeps of its own (so that, say,
// Visible() tells the control's own setting even while its form is hidden).
// A kind of control with state of its own has a peer of its own, derived
// from ControlPeer: FormPeer (form_peer.h), and the edit's, label's, list
// box's and image's beside their controls. Private to platform/vcl.
#pragma once

#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

#include "controls.h"
#include "text.h"

class QKeyEvent;

namespace vcl {

struct FormPeer;
class PeerEvents;

// A control's place and size as the program gives them: plain numbers, so
// that any value the program holds (a window position read from a file, say)
// is kept as it is; only what reaches Qt is brought into its range.
struct PeerBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

struct ControlPeer {
    // Places `widget` into `parent`'s container (none for a form) and names
    // it after the control. Takes ownership of the widget. A widget made
    // with that container as its Qt parent takes the form's font from the
    // start and is laid out once.
    ControlPeer(QWidget* widget, const char* name, ControlPeer* parent);
    // A control made without its widget, hidden: `make` makes the widget and
    // places it with Attach when the control is first needed (see Realize).
    ControlPeer(const char* name, ControlPeer* parent, std::function<void()> make);
    virtual ~ControlPeer();
    ControlPeer(const ControlPeer&) = delete;
    ControlPeer& operator=(const ControlPeer&) = delete;

    // The control's events may run: it is fully built and its form is not
    // being taken down.
    bool Alive() const;

    // Places `widget`, made for this control, into the parent's container,
    // names it and watches its events.
    void Attach(QWidget* widget);
    // Makes the widget of a control made without one and hands it what the
    // control was given meanwhile; nothing for a control that has its widget.
    // Everything that reaches for the peer through TControl::Peer() calls it.
    void Realize() {
        if (make_) RealizeNow();
    }
    bool Realized() const { return !make_; }

    virtual PeerBounds Bounds() const;
    virtual void SetBounds(const PeerBounds& bounds);
    virtual void SetVisible(bool visible);
    int ClientWidth() const;
    int ClientHeight() const;

    // What a control keeps back from Qt until it is shown: an edit's text,
    // a label's caption and the size that fits it, a list's items, a built-in
    // picture's pixels. Laying out text or decoding pixels that nobody sees
    // (the slots spinning behind the splash, the settings window made at
    // start) would load glyphs and fill memory for nothing. The peer of such
    // a control keeps that state itself and hands it to the widget as the
    // control or its window is shown, or when the program reads what the
    // widget holds.
    //
    // The control's state is kept back from now on.
    void HoldBack() { heldBack_ = true; }
    bool HoldsBack() const { return heldBack_; }
    // Hands what is kept back to the widget, if anything is.
    void HandOverHeldBack();
    // Hands the control's state to the widget now when its window is shown;
    // keeps it back otherwise.
    void HandOverOrHoldBack();

    // Sets the widget's palette from the control's colours (system colours
    // and the designed ones follow the desktop's palette).
    void ApplyPalette();

    // What a kind of control (an edit, a label, a list box, an image) adds
    // to the handling of its widget's events.
    //
    // True when the control sets its palette itself: it sets it again as
    // the desktop's changes.
    virtual bool HasOwnPalette() const { return colorGiven || fontColorGiven; }
    // The widget took or lost the focus.
    virtual void FocusChanged() {}
    // The widget's font changed (it takes its form's).
    virtual void FontChanged() {}

    TControl* control = nullptr;
    QPointer<QWidget> widget;
    QPointer<QWidget> container;  // where child controls are placed
    FormPeer* form = nullptr;     // the form the control is on (itself for a form)
    String name;
    bool enabled = true;
    bool visible = true;
    TColor color = clBtnFace;
    TColor fontColor = clWindowText;
    QPalette::ColorRole backgroundRole = QPalette::Window;
    QPalette::ColorRole textRole = QPalette::WindowText;
    // The program set the colour or the font colour; until then the widget
    // takes the palette's own.
    bool colorGiven = false;
    bool fontColorGiven = false;
    bool applyingPalette = false;  // inside ApplyPalette: its own change
    TAlign align = TAlign::alNone;
    KeptText kept;  // the text or caption as given by the program
    KeptText hint;
    KeptText accessibleName;         // as the program set it
    KeptText accessibleDescription;  // as the program set it
    bool ownAccessibleName = false;  // set by the program, not by a label
    // A click is a mouse release over the widget (labels, images, edits).
    bool clickFromMouse = false;
    std::unique_ptr<PeerEvents> events;  // event filter and signal context

protected:
    // Puts what was kept back into the widget.
    virtual void HandOver() {}
    // Adds to the palette of the control's colours (an edit shows its
    // selection only while it has the focus).
    virtual void AdjustPalette(QPalette& /*palette*/, const QPalette& /*system*/) const {}

private:
    void RealizeNow();
    ControlPeer* parent_ = nullptr;
    bool heldBack_ = false;
    std::function<void()> make_;  // set while the widget is still to be made
};

// Receives the widget's events for its control; the context object of the
// widget's signal connections, so they end with it.
class PeerEvents : public QObject {
public:
    explicit PeerEvents(ControlPeer& peer) : peer_(peer) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ControlPeer& peer_;
};

// The colour groups a palette is set for.
inline constexpr QPalette::ColorGroup kColorGroups[] = {QPalette::Active, QPalette::Inactive,
                                                        QPalette::Disabled};

// A coordinate or a length brought into the range Qt's geometry can hold
// (its sums must not overflow).
int QtCoordinate(int value);
int QtLength(int value);

// Lays out the aligned children of a container (alTop stacked in creation
// order, then alClient in what is left).
void RealignChildren(QWidget* container);

// Key events: the form's key preview, the control's handlers, auto-repeat
// and modifier keys as Windows reports them. Returns the event filter's
// answer.
bool HandleControlKey(ControlPeer& peer, QKeyEvent* event);
bool HandleFormKey(FormPeer& form, QKeyEvent* event);
// Marks the widget of an edit that takes every key (TEdit::SetWantsAllKeys).
inline constexpr const char* kWantsAllKeysProperty = "vclWantsAllKeys";
inline bool WantsAllKeys(const QWidget* widget) {
    return widget != nullptr && widget->property(kWantsAllKeysProperty).toBool();
}
// Alt with a letter as a mnemonic: not in a box that takes every key.
bool HandleShortcutOverride(ControlPeer& peer, QKeyEvent* event);

// Shows the exception being handled with the application's standard
// display. Called from a catch block.
void ShowEscapedException();

// Runs `handler` when it is set and the peer may run events. An exception
// that the handler lets escape is shown by the application's standard
// display and goes no further: none may cross Qt's event loop.
template <class Handler, class... Args>
void Fire(const ControlPeer& peer, const Handler& handler, Args&&... args) {
    if (!peer.Alive() || !handler) return;
    try {
        handler(std::forward<Args>(args)...);
    } catch (...) {
        ShowEscapedException();
    }
}

}  // namespace vcl
