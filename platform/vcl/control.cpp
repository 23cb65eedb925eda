#include <QApplication>
#include <QCursor>
#include <QFocusEvent>
#include <QMouseEvent>

#include <algorithm>

#include "form_peer.h"
#include "keys.h"
#include "peer.h"

namespace vcl {

namespace {
constexpr const char* kAlignProperty = "vclAlign";
}

ControlPeer::ControlPeer(QWidget* w, const char* controlName, ControlPeer* parent)
    : widget(w), container(w), name(controlName ? controlName : "") {
    widget->setObjectName(QString::fromLatin1(name.c_str()));
    if (parent) {
        form = parent->form;
        widget->setParent(parent->container);
        widget->show();
    }
    widget->setMouseTracking(true);
    events = std::make_unique<PeerEvents>(*this);
    widget->installEventFilter(events.get());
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

QRect ControlPeer::Bounds() const { return widget ? widget->geometry() : QRect(); }

void ControlPeer::SetBounds(const QRect& bounds) {
    if (!widget) return;
    widget->setGeometry(bounds.x(), bounds.y(), std::max(0, bounds.width()), std::max(0, bounds.height()));
    if (align != TAlign::alNone) RealignChildren(widget->parentWidget());
    if (container == widget) RealignChildren(container);
}

void ControlPeer::SetVisible(bool show) {
    visible = show;
    if (!widget) return;
    widget->setVisible(show);
    if (align != TAlign::alNone) RealignChildren(widget->parentWidget());
}

int ControlPeer::ClientWidth() const { return container ? container->width() : 0; }
int ControlPeer::ClientHeight() const { return container ? container->height() : 0; }

QColor ToQColor(TColor color, QPalette::ColorRole role) {
    if ((color & 0x80000000u) != 0) {
        const QPalette system = QApplication::palette();
        switch (color) {
        case clMenu: return system.color(QPalette::Window);
        case clWindow: return system.color(QPalette::Base);
        case clWindowText: return system.color(QPalette::Text);
        case clBtnFace: return system.color(QPalette::Button);
        default: return system.color(role);
        }
    }
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

void ControlPeer::ApplyColor() {
    if (!widget) return;
    QPalette palette = widget->palette();
    palette.setColor(backgroundRole, ToQColor(color, backgroundRole));
    widget->setPalette(palette);
    if (backgroundRole == QPalette::Window) widget->setAutoFillBackground(true);
}

void ControlPeer::ApplyFontColor() {
    if (!widget) return;
    QPalette palette = widget->palette();
    palette.setColor(textRole, ToQColor(fontColor, textRole));
    widget->setPalette(palette);
}

void RealignChildren(QWidget* container) {
    if (!container) return;
    const int width = container->width();
    const int height = container->height();
    int top = 0;
    const QObjectList children = container->children();
    for (QObject* object : children) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isHidden() || child->property(kAlignProperty).toInt() != static_cast<int>(TAlign::alTop))
            continue;
        child->setGeometry(0, top, width, child->height());
        top += child->height();
    }
    for (QObject* object : children) {
        auto* child = qobject_cast<QWidget*>(object);
        if (!child || child->isHidden() || child->property(kAlignProperty).toInt() != static_cast<int>(TAlign::alClient))
            continue;
        child->setGeometry(0, top, width, std::max(0, height - top));
    }
}

bool PeerEvents::eventFilter(QObject* watched, QEvent* event) {
    if (watched != peer_.widget) return false;
    if (peer_.extraEvent) peer_.extraEvent(event);
    const bool isForm = peer_.form == &peer_;
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        return isForm ? HandleFormKey(static_cast<FormPeer&>(peer_), key) : HandleControlKey(peer_, key);
    }
    case QEvent::FocusIn: {
        if (isForm || !peer_.form) break;
        FormPeer& form = *peer_.form;
        if (form.activeWidget == peer_.widget) break;  // its window came back
        form.activeWidget = peer_.widget;
        if (peer_.control) Fire(peer_, peer_.control->OnEnter);
        break;
    }
    case QEvent::FocusOut: {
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
            Fire(peer_, peer_.control->OnMouseMove, ShiftStateFromQt(mouse->modifiers().toInt()), at.x(), at.y());
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (peer_.clickFromMouse && mouse->button() == Qt::LeftButton && peer_.widget->rect().contains(mouse->position().toPoint()) && peer_.control)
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

TControl::TControl(std::unique_ptr<ControlPeer> peer) : peer_(std::move(peer)) { peer_->control = this; }
TControl::~TControl() = default;

String TControl::Name() const { return peer_->name; }
int TControl::Left() const { return peer_->Bounds().x(); }
int TControl::Top() const { return peer_->Bounds().y(); }
int TControl::Width() const { return peer_->Bounds().width(); }
int TControl::Height() const { return peer_->Bounds().height(); }

void TControl::SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
void TControl::SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
void TControl::SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
void TControl::SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
void TControl::SetBounds(int left, int top, int width, int height) {
    peer_->SetBounds(QRect(left, top, width, height));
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
    peer_->ApplyColor();
}
TColor TControl::FontColor() const { return peer_->fontColor; }
void TControl::SetFontColor(TColor color) {
    peer_->fontColor = color;
    peer_->ApplyFontColor();
}
void TControl::SetFontUnderline(bool underline) {
    if (!peer_->widget) return;
    // Only the underline is set here; the face and size still follow the
    // form's font.
    QFont font;
    font.setUnderline(underline);
    peer_->widget->setFont(font);
}
void TControl::SetCursor(TCursor cursor) {
    if (!peer_->widget) return;
    if (cursor == TCursor::crHandPoint)
        peer_->widget->setCursor(Qt::PointingHandCursor);
    else
        peer_->widget->unsetCursor();
}
String TControl::Hint() const { return peer_->hint.bytes; }
void TControl::SetHint(const String& hint) {
    peer_->hint.Set(hint);
    if (peer_->widget) peer_->widget->setToolTip(peer_->hint.shown);
}
void TControl::SetAlign(TAlign align) {
    peer_->align = align;
    if (!peer_->widget) return;
    peer_->widget->setProperty(kAlignProperty, static_cast<int>(align));
    RealignChildren(peer_->widget->parentWidget());
}

bool TControl::TabStop() const {
    return peer_->widget && (peer_->widget->focusPolicy() & Qt::TabFocus) != 0;
}
void TControl::SetTabStop(bool tabStop) {
    if (!peer_->widget || peer_->widget->focusPolicy() == Qt::NoFocus) return;
    // Without a tab stop a control still takes the focus when clicked.
    peer_->widget->setFocusPolicy(tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}
void TControl::SetFocus() {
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
