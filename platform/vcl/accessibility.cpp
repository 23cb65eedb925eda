// Screen readers: accessible names and descriptions, labels that name their
// controls, silent controls and the containers' children.
#include "accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <algorithm>

#include "forms.h"
#include "peer.h"

namespace vcl {

namespace {

constexpr const char* kContainerProperty = "vclAccessibleContainer";
constexpr const char* kSilentProperty = "vclAccessibleSilent";
constexpr const char* kKeyBindingProperty = "vclAccessibleKeyBinding";
constexpr const char* kNoticeProperty = "vclAccessibleNotice";

// A container as a screen reader sees it: its children are the controls
// that are not hidden. (Qt's own view lists hidden widgets too, such as the
// main window's lists of built-in words, which no one can see.)
class ContainerAccessible : public QAccessibleWidget {
public:
    ContainerAccessible(QWidget* widget, QAccessible::Role role)
        : QAccessibleWidget(widget, role) {}

    int childCount() const override { return static_cast<int>(ShownChildren().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> children = ShownChildren();
        if (index < 0 || index >= children.size()) return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) return -1;
        return static_cast<int>(ShownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    QList<QWidget*> ShownChildren() const {
        QList<QWidget*> shown;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child && !child->isWindow() && !child->isHidden()) shown.append(child);
        }
        return shown;
    }
};

// A button or check box that tells the key the program presses it with:
// Qt's own view of a button tells only a shortcut that Qt itself handles.
class KeyBoundButtonAccessible : public QAccessibleWidget {
public:
    explicit KeyBoundButtonAccessible(QAbstractButton* button)
        : QAccessibleWidget(button, qobject_cast<QCheckBox*>(button) ? QAccessible::CheckBox
                                                                     : QAccessible::Button) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name: {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? WithoutMnemonic(Button()->text()) : name;
        }
        case QAccessible::Accelerator: return KeyBinding();
        default: return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (Button()->isCheckable()) {
            state.checkable = true;
            state.checked = Button()->isChecked();
        }
        state.pressed = Button()->isDown();
        return state;
    }

    QStringList actionNames() const override { return {Action()}; }
    void doAction(const QString& name) override {
        if (name == Action() && Button()->isEnabled()) Button()->click();
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        const QString keys = KeyBinding();
        return name == Action() && !keys.isEmpty() ? QStringList{keys} : QStringList();
    }

private:
    QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
    QString Action() const {
        return role() == QAccessible::CheckBox ? toggleAction() : pressAction();
    }
    QString KeyBinding() const { return widget()->property(kKeyBindingProperty).toString(); }
};

// A drop-down list named as any other box, by its own name or its label;
// what it has chosen is its value. (Qt's own view of a combo box on Linux
// gives its chosen item as its name.)
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name: {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? Box()->currentText() : name;
        }
        case QAccessible::Value: return Box()->currentText();
        default: return QAccessibleWidget::text(kind);
        }
    }

    // The list that drops down is its one child.
    int childCount() const override { return Box()->view() ? 1 : 0; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 && Box()->view() ? QAccessible::queryAccessibleInterface(Box()->view())
                                           : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && Box()->view() && child->object() == Box()->view() ? 0 : -1;
    }

    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& name) override {
        if (name != showMenuAction() && name != pressAction()) return;
        if (Box()->view()->isVisible())
            Box()->hidePopup();
        else
            Box()->showPopup();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// A form's notice: a notification with its text as its name.
class NoticeAccessible : public QAccessibleWidget {
public:
    explicit NoticeAccessible(QWidget* notice)
        : QAccessibleWidget(notice, QAccessible::Notification) {}
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.focusable = false;
        return state;
    }
};

QAccessibleInterface* ContainerFactory(const QString& className, QObject* object) {
    if (object && object->isWidgetType() && object->property(kKeyBindingProperty).isValid()) {
        if (auto* button = qobject_cast<QAbstractButton*>(object))
            return new KeyBoundButtonAccessible(button);
    }
    if (object && object->isWidgetType() && object->property(kNoticeProperty).isValid())
        return new NoticeAccessible(static_cast<QWidget*>(object));
    if (className == u"QComboBox" && object && object->isWidgetType())
        return new ComboBoxAccessible(static_cast<QComboBox*>(object));
    if (className != u"QWidget" || !object || !object->isWidgetType()) return nullptr;
    const QVariant kind = object->property(kContainerProperty);
    if (!kind.isValid()) return nullptr;
    const auto role = kind.toString() == u"window" ? QAccessible::Window : QAccessible::Client;
    return new ContainerAccessible(static_cast<QWidget*>(object), role);
}

bool IsTextChange(QAccessible::Event type) {
    switch (type) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextAttributeChanged:
    case QAccessible::TextColumnChanged:
    case QAccessible::ValueChanged:
    case QAccessible::NameChanged:
    case QAccessible::VisibleDataChanged: return true;
    default: return false;
    }
}

QAccessible::UpdateHandler g_receiver = nullptr;

// A focus event that comes too late: Qt tells of the focus a widget took
// after its focus-in handlers ran, and one of them may have handed the
// focus on (a slot gives it to Start/Stop). A screen reader would take the
// widget left behind for the one that has the focus.
bool IsStaleFocus(const QAccessibleEvent* event) {
    if (event->type() != QAccessible::Focus || !event->object() || !event->object()->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(event->object());
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && focus != widget && focus->window() == widget->window() &&
           !widget->isAncestorOf(focus);
}

void FilterEvent(QAccessibleEvent* event) {
    const QObject* object = event->object();
    if (object && object->property(kSilentProperty).toBool() && IsTextChange(event->type())) return;
    if (IsStaleFocus(event)) return;
    if (g_receiver) {
        g_receiver(event);
        return;
    }
    // Hands the event to the platform's bridge: with no handler installed,
    // Qt delivers it there itself.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(current);
}

}  // namespace

QString WithoutMnemonic(QString text) {
    // "全般(&G)": the bracketed mark goes with its brackets.
    for (qsizetype at = text.indexOf(u"(&"); at >= 0; at = text.indexOf(u"(&", at)) {
        if (at + 3 < text.size() && text[at + 2] != u'&' && text[at + 3] == u')') {
            text.remove(at, 4);
        } else {
            ++at;
        }
    }
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'&') text.remove(i, 1);
    return text;
}

void InstallAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(ContainerFactory);
    QAccessible::installUpdateHandler(FilterEvent);
}

void MarkAccessibleContainer(QWidget* widget, bool window) {
    if (widget)
        widget->setProperty(kContainerProperty,
                            window ? QStringLiteral("window") : QStringLiteral("client"));
}

QAccessible::UpdateHandler SetAccessibleEventReceiver(QAccessible::UpdateHandler receiver) {
    const QAccessible::UpdateHandler previous = g_receiver;
    g_receiver = receiver;
    return previous;
}

// --- TControl -------------------------------------------------------------

String TControl::AccessibleName() const {
    const ControlPeer& peer = Peer();
    return peer.widget ? peer.accessibleName.For(peer.widget->accessibleName()) : String();
}

void TControl::SetAccessibleName(const String& name) {
    ControlPeer& peer = Peer();
    peer.accessibleName.SetShown(name);
    peer.accessibleName.shown = WithoutMnemonic(peer.accessibleName.shown);
    peer.ownAccessibleName = !name.empty();
    if (peer.widget) peer.widget->setAccessibleName(peer.accessibleName.shown);
}

String TControl::AccessibleDescription() const {
    const ControlPeer& peer = Peer();
    return peer.widget ? peer.accessibleDescription.For(peer.widget->accessibleDescription())
                       : String();
}

void TControl::SetAccessibleDescription(const String& description) {
    ControlPeer& peer = Peer();
    peer.accessibleDescription.Set(description);
    if (peer.widget) peer.widget->setAccessibleDescription(peer.accessibleDescription.shown);
}

bool TControl::AccessibleSilent() const {
    return Peer().widget && Peer().widget->property(kSilentProperty).toBool();
}

void TControl::SetAccessibleSilent(bool silent) {
    if (Peer().widget) Peer().widget->setProperty(kSilentProperty, silent);
}

String TControl::AccessibleKeyBinding() const {
    return Peer().widget ? FromQString(Peer().widget->property(kKeyBindingProperty).toString())
                         : String();
}

void TControl::SetAccessibleKeyBinding(const String& keys) {
    QWidget* widget = Peer().widget;
    if (!widget) return;
    widget->setProperty(kKeyBindingProperty, ToQString(keys));
    // Qt makes (and keeps) its own view of a control as soon as anything
    // about it changes, such as its name: that view is made anew.
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(widget);
    if (view && !dynamic_cast<KeyBoundButtonAccessible*>(view))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(view));
}

// --- TForm ----------------------------------------------------------------

namespace {

QWidget* NoticeOf(const ControlPeer& form, bool make) {
    QWidget* area = form.container;
    if (!area) return nullptr;
    for (QObject* child : area->children())
        if (child->property(kNoticeProperty).isValid()) return static_cast<QWidget*>(child);
    if (!make) return nullptr;
    auto* notice = new QWidget(area);
    notice->setObjectName(QString::fromLatin1(form.name.c_str()) + QStringLiteral("Notice"));
    notice->setProperty(kNoticeProperty, true);
    notice->setFocusPolicy(Qt::NoFocus);
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice->setGeometry(0, 0, 0, 0);
    notice->hide();
    return notice;
}

}  // namespace

void TForm::SetAccessibleNotice(const String& text) {
    ControlPeer& peer = Peer();
    QWidget* notice = NoticeOf(peer, !text.empty());
    if (!notice) return;
    // Hidden first, so that the same text said twice appears twice.
    notice->hide();
    if (text.empty()) return;
    notice->setAccessibleName(ToQString(text));
    notice->show();
}

String TForm::AccessibleNotice() const {
    const QWidget* notice = NoticeOf(Peer(), false);
    return notice && !notice->isHidden() ? FromQString(notice->accessibleName()) : String();
}

// --- TLabel ---------------------------------------------------------------

void TLabel::SetFocusControl(TControl* control) {
    focusControl_ = control;
    auto* label = static_cast<QLabel*>(Peer().widget.data());
    if (label) label->setBuddy(control ? control->Peer().widget.data() : nullptr);
    NameFocusControl();
}

void TLabel::NameFocusControl() {
    if (!focusControl_) return;
    ControlPeer& target = focusControl_->Peer();
    if (target.ownAccessibleName || !target.widget) return;
    target.accessibleName = Peer().kept;
    target.accessibleName.shown = WithoutMnemonic(target.accessibleName.shown);
    target.widget->setAccessibleName(target.accessibleName.shown);
}

}  // namespace vcl
