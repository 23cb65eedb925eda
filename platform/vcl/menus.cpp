/*
 * Builds a fresh Qt menu from the stored items each time the owner's widget asks for a context
 * menu. The request reaches Show, which runs OnPopup, copies the items into actions and opens the
 * menu; a chosen action comes back through Click to OnClick.
 */
#include "menus.h"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include "peer.h"
#include "translation_qt.h"

namespace vcl {

namespace {

// Runs a menu handler; an exception it lets escape is shown by the
// application's standard display and goes no further.
void RunHandler(const TNotifyEvent& handler) {
    if (!handler) return;
    try {
        handler();
    } catch (...) {
        ShowEscapedException();
    }
}

}  // namespace

TMenuItem::TMenuItem(TPopupMenu& menu, const char* name) : name_(name ? name : "") {
    // The menu keeps a bare pointer, so items appear in construction order and must still exist
    // whenever Show runs.
    menu.items_.push_back(this);
}

void TMenuItem::Click() {
    if (enabled_) RunHandler(OnClick);
}

struct TPopupMenu::Impl {
    QPointer<QWidget> owner;
    QObject context;  // its end ends the connection to the owner
};

TPopupMenu::TPopupMenu(TControl& owner, const char* name)
    : name_(name ? name : ""), impl_(std::make_unique<Impl>()) {
    QWidget* widget = owner.Peer().widget;
    impl_->owner = widget;
    if (!widget) return;
    widget->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(widget, &QWidget::customContextMenuRequested, &impl_->context,
                     [this](const QPoint& at) { Show(at.x(), at.y()); });
}

TPopupMenu::~TPopupMenu() {
    if (impl_->owner) impl_->owner->setContextMenuPolicy(Qt::DefaultContextMenu);
}

void TPopupMenu::Show(int x, int y) {
    QWidget* owner = impl_->owner;
    if (!owner) return;
    // Must precede the loop: captions and enabled states are copied into the actions there, so
    // later changes miss this showing.
    RunHandler(OnPopup);
    auto* menu = new QMenu(owner);
    menu->setObjectName(QString::fromLatin1(name_.c_str()));
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (TMenuItem* item : items_) {
        QAction* action = menu->addAction(Translated(ToQString(item->Caption())));
        action->setObjectName(QString::fromLatin1(item->Name().c_str()));
        action->setEnabled(item->Enabled());
        QObject::connect(action, &QAction::triggered, &impl_->context, [item] { item->Click(); });
    }
    menu->popup(owner->mapToGlobal(QPoint(x, y)));
}

}  // namespace vcl
