#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <optional>

#include "form_peer.h"
#include "keys.h"
#include "peer.h"

namespace vcl {

namespace {

constexpr const char* kAlignProperty = "vclAlign";

// Sent to every control of a window as the window is shown: a control that
// keeps something back from Qt until then hands it over, also on pages not
// on top, so that a screen reader finds every control of the open window
// complete. Controls hidden themselves are left out.
const QEvent::Type kShowingWindowEvent = static_cast<QEvent::Type>(QEvent::User + 71);

// A control's own show, or its window's.
bool IsShowing(const QEvent* event) {
    return event->type() == QEvent::Show || event->type() == kShowingWindowEvent;
}

}  // namespace

int QtCoordinate(int value) { return std::clamp(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); }
int QtLength(int value) { return std::clamp(value, 0, QWIDGETSIZE_MAX); }

ControlPeer::ControlPeer(QWidget* w, const char* controlName, ControlPeer* parent)
    : form(parent ? parent->form : nullptr), name(controlName ? controlName : ""), parent_(parent) {
    Attach(w);
}

ControlPeer::ControlPeer(const char* controlName, ControlPeer* parent, std::function<void()> make)
    : form(parent ? parent->form : nullptr), name(controlName ? controlName : ""), visible(false),
      parent_(parent), make_(std::move(make)) {}

void ControlPeer::Attach(QWidget* w) {
    widget = w;
    container = w;
    widget->setObjectName(QString::fromLatin1(name.c_str()));
    if (parent_) {
        if (widget->parentWidget() != parent_->container) widget->setParent(parent_->container);
        // A control made inside a window not yet shown appears with it, and
        // is styled and measured only then. One placed on a window already
        // shown, or made elsewhere and moved in, is shown here.
        if (!visible)
            widget->hide();
        else if (widget->isHidden() || parent_->container->isVisible())
            widget->show();
    }
    widget->setMouseTracking(true);
    events = std::make_unique<PeerEvents>(*this);
    widget->installEventFilter(events.get());
}

void ControlPeer::RealizeNow() {
    const std::function<void()> make = std::move(make_);
    make_ = nullptr;
    make();
    if (!widget) return;
    // What the control was given while it had no widget.
    widget->setEnabled(enabled);
    widget->setToolTip(hint.shown);
    if (!accessibleName.shown.isEmpty()) widget->setAccessibleName(accessibleName.shown);
    if (!accessibleDescription.shown.isEmpty())
        widget->setAccessibleDescription(accessibleDescription.shown);
    if (align != TAlign::alNone) {
        widget->setProperty(kAlignProperty, static_cast<int>(align));
        RealignChildren(widget->parentWidget());
    }
    if (colorGiven || fontColorGiven) ApplyPalette();
}

ControlPeer::~ControlPeer() {
    // A control goes only with its form: from here on the form's handlers
    // must not run (the focus moving away from a deleted widget, say).
    if (form && form != this) form->dismantling = true;
    control = nullptr;
    events.reset();
    delete widget.data();
}

bool ControlPeer::Alive() const { return control != nullptr && !(form && form->dismantling); }

PeerBounds ControlPeer::Bounds() const {
    if (!widget) return {};
    const QRect geometry = widget->geometry();
    return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
}

void ControlPeer::SetBounds(const PeerBounds& bounds) {
    if (!widget) return;
    widget->setGeometry(QtCoordinate(bounds.left), QtCoordinate(bounds.top), QtLength(bounds.width),
                        QtLength(bounds.height));
    if (align != TAlign::alNone) RealignChildren(widget->parentWidget());
    if (container == widget) RealignChildren(container);
}

void ControlPeer::SetVisible(bool show) {
    visible = show;
    if (show) Realize();
    if (!widget) return;
    widget->setVisible(show);
    if (align != TAlign::alNone) RealignChildren(widget->parentWidget());
}

void ControlPeer::HandOverHeldBack() {
    if (!heldBack_ || !widget) return;
    heldBack_ = false;
    HandOver();
}

void ControlPeer::HandOverOrHoldBack() {
    if (!widget) return;
    if (!widget->window()->isVisible()) {
        heldBack_ = true;
        return;
    }
    heldBack_ = false;
    HandOver();
}

int ControlPeer::ClientWidth() const { return container ? container->width() : 0; }
int ControlPeer::ClientHeight() const { return container ? container->height() : 0; }

namespace {

// The standard system colours of the platform the windows were designed on.
// A form that names one of these values means that system colour, which
// here is the desktop's palette: the windows follow a light or a dark theme
// and every text stays readable on its background.
constexpr TColor kDesignedFace = RGB(240, 240, 240);
constexpr TColor kDesignedWindow = RGB(255, 255, 255);
constexpr TColor kDesignedWindowText = RGB(0, 0, 0);
constexpr TColor kDesignedHighlight = RGB(0, 120, 215);

// The palette role a colour stands for, painted as the control's background
// or (`text`) its text in `ownRole`; none for a plain colour.
std::optional<QPalette::ColorRole> RoleOf(TColor color, bool text, QPalette::ColorRole ownRole) {
    switch (color) {
    case clBtnFace: return QPalette::Button;
    case clWindow: return QPalette::Base;
    case clMenu: return QPalette::Window;
    case clWindowText: return ownRole;
    case clHighlight: return QPalette::Highlight;
    case clHighlightText: return QPalette::HighlightedText;
    default: break;
    }
    if ((color & 0x80000000u) != 0) return ownRole;
    if (text) {
        if (color == kDesignedWindowText) return ownRole;
        // The blue of a link label is the palette's link colour.
        if (color == clBlue) return QPalette::Link;
        return std::nullopt;
    }
    switch (color) {
    case kDesignedFace: return QPalette::Button;
    case kDesignedWindow: return QPalette::Base;
    case kDesignedHighlight: return QPalette::Highlight;
    default: return std::nullopt;
    }
}

// Sets `role` of every colour group to the colour `color` stands for.
void SetRole(QPalette& palette, const QPalette& system, QPalette::ColorRole role, TColor color,
             bool text) {
    const std::optional<QPalette::ColorRole> systemRole = RoleOf(color, text, role);
    const QColor plain(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                       static_cast<int>((color >> 16) & 0xFF));
    for (QPalette::ColorGroup group : kColorGroups)
        palette.setColor(group, role, systemRole ? system.color(group, *systemRole) : plain);
}

double Luminance(const QColor& colour) {
    auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) +
           0.0722 * channel(colour.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How far apart a read-only box (the face colour) and a box that takes
// typing (the base colour) stand in the light palette the windows were
// designed in, 240 against 255: at least that plain in any palette.
constexpr double kPlainFaceContrast = 1.13;

// A face-coloured edit (read-only, as the main window's slots outside the
// edit mode) takes the button or window colour, whichever stands further
// from the base colour of the boxes that take typing; where a palette has
// them nearly alike (some dark themes), the face is moved away from the
// base colour until the two are as plain as in the light palette.
void SetFaceApartFromBase(QPalette& palette, const QPalette& system) {
    for (QPalette::ColorGroup group : kColorGroups) {
        const QColor base = system.color(group, QPalette::Base);
        const QColor button = system.color(group, QPalette::Button);
        const QColor window = system.color(group, QPalette::Window);
        QColor face = Contrast(button, base) >= Contrast(window, base) ? button : window;
        const bool lighter = Luminance(face) > Luminance(base) ||
                             (Luminance(face) == Luminance(base) && Luminance(base) < 0.5);
        const QColor towards = lighter ? QColor(255, 255, 255) : QColor(0, 0, 0);
        const QColor start = face;
        for (int step = 1; step <= 100 && Contrast(face, base) < kPlainFaceContrast; ++step) {
            const double t = step / 100.0;
            face = QColor::fromRgbF(
                static_cast<float>(start.redF() + (towards.redF() - start.redF()) * t),
                static_cast<float>(start.greenF() + (towards.greenF() - start.greenF()) * t),
                static_cast<float>(start.blueF() + (towards.blueF() - start.blueF()) * t));
        }
        palette.setColor(group, QPalette::Base, face);
    }
}

bool IsFaceColour(TColor color) {
    const std::optional<QPalette::ColorRole> role = RoleOf(color, false, QPalette::Base);
    return role == QPalette::Button || role == QPalette::Window;
}

}  // namespace

void ControlPeer::ApplyPalette() {
    if (!widget) return;
    const QPalette system = QApplication::palette(widget);
    QPalette palette = widget->palette();
    if (colorGiven) {
        if (backgroundRole == QPalette::Base && IsFaceColour(color))
            SetFaceApartFromBase(palette, system);
        else
            SetRole(palette, system, backgroundRole, color, false);
    }
    if (fontColorGiven) SetRole(palette, system, textRole, fontColor, true);
    AdjustPalette(palette, system);
    applyingPalette = true;
    widget->setPalette(palette);
    applyingPalette = false;
    if (colorGiven && backgroundRole == QPalette::Window) widget->setAutoFillBackground(true);
}

void RealignChildren(QWidget* container) {
    if (!container) return;
    const int width = container->width();
    const int height = container->height();
    int top = 0;
    const QObjectList children = container->children();
    for (QObject* object : children) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isHidden() ||
            child->property(kAlignProperty).toInt() != static_cast<int>(TAlign::alTop))
            continue;
        child->setGeometry(0, top, width, child->height());
        top += child->height();
    }
    for (QObject* object : children) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isHidden() ||
            child->property(kAlignProperty).toInt() != static_cast<int>(TAlign::alClient))
            continue;
        child->setGeometry(0, top, width, std::max(0, height - top));
    }
}

bool PeerEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched != peer_.widget) return false;
    if (IsShowing(event)) peer_.HandOverHeldBack();
    const bool isForm = peer_.form == &peer_;
    switch (event->type()) {
    case QEvent::Show:
        if (isForm) {
            const QList<QWidget*> controls = peer_.widget->findChildren<QWidget*>();
            for (QWidget* control : controls) {
                // One hidden on purpose (the main window's lists of built-in
                // words) stays out of sight and out of the screen reader's
                // tree: it hands over when it is shown itself.
                if (control->isHidden()) continue;
                QEvent showing(kShowingWindowEvent);
                QCoreApplication::sendEvent(control, &showing);
            }
        }
        break;
    case QEvent::ShortcutOverride:
        return !isForm && HandleShortcutOverride(peer_, static_cast<QKeyEvent*>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        return isForm ? HandleFormKey(static_cast<FormPeer&>(peer_), key)
                      : HandleControlKey(peer_, key);
    }
    case QEvent::ApplicationPaletteChange:
    case QEvent::PaletteChange:
        // The desktop's theme changed (a window hears of it first, then each
        // control as its palette changes with its parent's): the system
        // colours follow it.
        if (!peer_.applyingPalette && peer_.HasOwnPalette()) peer_.ApplyPalette();
        break;
    case QEvent::FontChange: peer_.FontChanged(); break;
    case QEvent::FocusIn: {
        peer_.FocusChanged();
        if (isForm || !peer_.form) break;
        FormPeer& form = *peer_.form;
        if (form.activeWidget == peer_.widget) break;  // its window came back
        form.activeWidget = peer_.widget;
        if (peer_.control) Fire(peer_, peer_.control->OnEnter);
        break;
    }
    case QEvent::FocusOut: {
        peer_.FocusChanged();
        if (isForm || !peer_.form) break;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        if (peer_.form->activeWidget == peer_.widget) peer_.form->activeWidget = nullptr;
        if (peer_.control) Fire(peer_, peer_.control->OnExit);
        break;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint at = mouse->position().toPoint();
        if (peer_.control)
            Fire(peer_, peer_.control->OnMouseMove, ShiftStateFromQt(mouse->modifiers().toInt()),
                 at.x(), at.y());
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (peer_.clickFromMouse && mouse->button() == Qt::LeftButton &&
            peer_.widget->rect().contains(mouse->position().toPoint()) && peer_.control)
            Fire(peer_, peer_.control->OnClick);
        break;
    }
    case QEvent::Resize:
        if (!isForm && peer_.container == peer_.widget) RealignChildren(peer_.container);
        break;
    default: break;
    }
    return false;
}

// --- TControl -------------------------------------------------------------

TControl::TControl(std::unique_ptr<ControlPeer> peer) : peer_(std::move(peer)) {
    peer_->control = this;
}
TControl::~TControl() = default;

ControlPeer& TControl::Peer() const {
    peer_->Realize();
    return *peer_;
}

String TControl::Name() const { return peer_->name; }
int TControl::Left() const { return Peer().Bounds().left; }
int TControl::Top() const { return Peer().Bounds().top; }
int TControl::Width() const { return Peer().Bounds().width; }
int TControl::Height() const { return Peer().Bounds().height; }

void TControl::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void TControl::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void TControl::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void TControl::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
void TControl::SetBounds(int left, int top, int width, int height) {
    Peer().SetBounds(PeerBounds{left, top, width, height});
}

bool TControl::Enabled() const { return peer_->enabled; }
void TControl::SetEnabled(bool enabled) {
    peer_->enabled = enabled;
    if (peer_->widget) peer_->widget->setEnabled(enabled);
}
bool TControl::Visible() const { return peer_->visible; }
void TControl::SetVisible(bool visible) { peer_->SetVisible(visible); }

TColor TControl::Color() const { return peer_->color; }
void TControl::SetColor(TColor color) {
    peer_->color = color;
    peer_->colorGiven = true;
    peer_->ApplyPalette();
}
TColor TControl::FontColor() const { return peer_->fontColor; }
void TControl::SetFontColor(TColor color) {
    peer_->fontColor = color;
    peer_->fontColorGiven = true;
    peer_->ApplyPalette();
}
void TControl::SetFontUnderline(bool underline) {
    Peer();
    if (!peer_->widget) return;
    // Only the underline is set here; the face and size still follow the
    // form's font.
    QFont font;
    font.setUnderline(underline);
    peer_->widget->setFont(font);
}
void TControl::SetCursor(TCursor cursor) {
    Peer();
    if (!peer_->widget) return;
    if (cursor == TCursor::crHandPoint)
        peer_->widget->setCursor(Qt::PointingHandCursor);
    else
        peer_->widget->unsetCursor();
}
String TControl::Hint() const { return peer_->hint.bytes; }
void TControl::SetHint(const String& hint) {
    peer_->hint.SetShown(hint);
    if (peer_->widget) peer_->widget->setToolTip(peer_->hint.shown);
}
void TControl::SetAlign(TAlign align) {
    peer_->align = align;
    if (!peer_->widget) return;
    peer_->widget->setProperty(kAlignProperty, static_cast<int>(align));
    RealignChildren(peer_->widget->parentWidget());
}

bool TControl::TabStop() const {
    const ControlPeer& peer = Peer();
    return peer.widget && (peer.widget->focusPolicy() & Qt::TabFocus) != 0;
}
void TControl::SetTabStop(bool tabStop) {
    Peer();
    if (!peer_->widget || peer_->widget->focusPolicy() == Qt::NoFocus) return;
    // Without a tab stop a control still takes the focus when clicked.
    peer_->widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}
void TControl::SetFocus() {
    Peer();
    if (!peer_->widget) return;
    if (peer_->form == peer_.get()) {
        peer_->widget->activateWindow();
        return;
    }
    peer_->widget->setFocus(Qt::OtherFocusReason);
}
bool TControl::Focused() const { return peer_->widget && peer_->widget->hasFocus(); }

int TWinControl::ClientWidth() const { return Peer().ClientWidth(); }
int TWinControl::ClientHeight() const { return Peer().ClientHeight(); }

}  // namespace vcl
