#include "tests/forms/qt_access.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace qt_access {

void ProcessEvents() { QCoreApplication::processEvents(); }

void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

namespace {

QWidget* FindWidget(const char* window, const char* widget) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() != QLatin1String(window)) continue;
        if (QWidget* found = top->findChild<QWidget*>(QLatin1String(widget))) return found;
    }
    return nullptr;
}

// The key event the window system delivers for `key`.
QKeyEvent MakeKeyEvent(bool press, Key key, Qt::KeyboardModifiers modifiers, bool autoRepeat) {
    int qtKey = Qt::Key_S;
    QString text;
    switch (key) {
    case Key::Control:
        qtKey = Qt::Key_Control;
        // A modifier's own press carries its flag.
        if (press) modifiers |= Qt::ControlModifier;
        break;
    case Key::Shift:
        qtKey = Qt::Key_Shift;
        if (press) modifiers |= Qt::ShiftModifier;
        break;
    case Key::S:
    case Key::W: {
        const char letter = key == Key::S ? 's' : 'w';
        qtKey = key == Key::S ? Qt::Key_S : Qt::Key_W;
        if ((modifiers & Qt::ControlModifier) != 0)
            text = QString(QChar(letter - 'a' + 1));
        else
            text = QString(QChar((modifiers & Qt::ShiftModifier) != 0 ? letter - 32 : letter));
        break;
    }
    case Key::Tab:
        qtKey = Qt::Key_Tab;
        text = QStringLiteral("\t");
        break;
    case Key::Backtab:
        qtKey = Qt::Key_Backtab;
        modifiers |= Qt::ShiftModifier;
        break;
    }
    return QKeyEvent(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers, text,
                     autoRepeat);
}

}  // namespace

bool SendKey(const char* window, const char* widget, bool press, Key key, bool ctrlHeld,
             bool autoRepeat) {
    QWidget* target = FindWidget(window, widget);
    if (target == nullptr) return false;
    QKeyEvent event =
        MakeKeyEvent(press, key, ctrlHeld ? Qt::ControlModifier : Qt::NoModifier, autoRepeat);
    QApplication::sendEvent(target, &event);
    return true;
}

std::vector<std::string> AccessibleChildren(const char* window, const char* container) {
    std::vector<std::string> names;
    QWidget* widget = FindWidget(window, container);
    QAccessibleInterface* parent = widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    if (parent == nullptr) return names;
    for (int i = 0; i < parent->childCount(); ++i) {
        QAccessibleInterface* child = parent->child(i);
        names.push_back(child && child->object() ? child->object()->objectName().toStdString() : "?");
    }
    return names;
}

namespace {

// Sees every event of the application and counts the paint events of one
// window.
class PaintFilter : public QObject {
public:
    explicit PaintFilter(const char* window) : window_(QLatin1String(window)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == window_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            ++paints;
        }
        return false;
    }
    int paints = 0;

private:
    QString window_;
};

PaintFilter* activeFilter = nullptr;

}  // namespace

PaintCounter::PaintCounter(const char* window) {
    activeFilter = new PaintFilter(window);
    QCoreApplication::instance()->installEventFilter(activeFilter);
}

PaintCounter::~PaintCounter() {
    QCoreApplication::instance()->removeEventFilter(activeFilter);
    delete activeFilter;
    activeFilter = nullptr;
}

int PaintCounter::Paints() const { return activeFilter->paints; }

std::string ShownText(const char* window, const char* widget) {
    const auto* edit = qobject_cast<QLineEdit*>(FindWidget(window, widget));
    return edit == nullptr ? std::string() : edit->text().toStdString();
}

int ShownLength(const char* window, const char* widget) {
    const auto* edit = qobject_cast<QLineEdit*>(FindWidget(window, widget));
    return edit == nullptr ? -1 : static_cast<int>(edit->text().size());
}

bool CommitText(const char* window, const char* widget, const std::u16string& text) {
    auto* edit = qobject_cast<QLineEdit*>(FindWidget(window, widget));
    if (edit == nullptr) return false;
    edit->clear();
    QInputMethodEvent event;
    event.setCommitString(QString::fromStdU16String(text));
    QApplication::sendEvent(edit, &event);
    return true;
}

bool SendKeyToFocus(bool press, Key key, bool shiftHeld) {
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) return false;
    QKeyEvent event =
        MakeKeyEvent(press, key, shiftHeld ? Qt::ShiftModifier : Qt::NoModifier, false);
    QApplication::sendEvent(target, &event);
    return true;
}

std::string FocusedWidget() {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName().toStdString() : std::string();
}

bool Click(const char* window, const char* widget) {
    QWidget* target = FindWidget(window, widget);
    if (target == nullptr) return false;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    return true;
}

}  // namespace qt_access
