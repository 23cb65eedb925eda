#include "tests/forms/qt_access.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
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

}  // namespace

bool SendKey(const char* window, const char* widget, bool press, Key key, bool ctrlHeld,
             bool autoRepeat) {
    QWidget* target = FindWidget(window, widget);
    if (target == nullptr) return false;
    const int qtKey = key == Key::Control ? Qt::Key_Control : Qt::Key_S;
    Qt::KeyboardModifiers modifiers = ctrlHeld ? Qt::ControlModifier : Qt::NoModifier;
    // The window system reports a Ctrl press with Ctrl among the modifiers.
    if (key == Key::Control && press) modifiers |= Qt::ControlModifier;
    QString text;
    if (key == Key::S) text = ctrlHeld ? QString(QChar(0x13)) : QStringLiteral("s");
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers, text,
                    autoRepeat);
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

}  // namespace qt_access
