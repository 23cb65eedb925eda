/*
 * Finds Qt widgets by their object names, feeds them synthetic key, input-method and mouse events,
 * and reads back text, accessible children, positions and rendered pixels. Calls that take a
 * window and a widget name go through FindWidget, and a failed lookup gives a marker such as
 * false, an empty string, -1 or 0. The pixel queries have Shown grab the whole window and cut out
 * the widget, then compare colours. Paint counting rests on one filter object shared by the file,
 * and the palette functions change style and colours for the whole application until something
 * sets them again.
 */
#include "tests/forms/qt_access.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace qt_access {

void ProcessEvents() { QCoreApplication::processEvents(); }

// A plain processEvents call outside an event loop leaves deferred deletes pending, so they are
// sent here by type; the null receiver means those of all objects.
void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

namespace {

QWidget* FindWindow(const char* window) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String(window)) return top;
    }
    return nullptr;
}

// Searches the descendants at any depth, so the window itself is not found by its own name. When
// several top-level windows share the name, the search goes on to the next one if the first lacks
// the widget.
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
        // Ctrl wins over Shift and turns the letter into its control character: 's' is 115, less
        // 97 plus 1 gives 19. With Shift alone, 115 - 32 gives 83, 'S'.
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
        // Set on press and release alike, so a caller need not pass Shift for this key; unlike
        // Tab, it carries no text.
        modifiers |= Qt::ShiftModifier;
        break;
    }
    return QKeyEvent(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers, text,
                     autoRepeat);
}

}  // namespace

// Delivery is synchronous and does not depend on the focus, so the handlers have run by the
// return. True means that the widget was found, not that it made use of the key.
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
        // A child without an object behind it still gets an entry, "?", so the length of the list
        // equals the child count.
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
        // The name alone is not enough: isWidgetType must hold before the cast, and isWindow
        // leaves out a child widget of the same name. Paints of the window's children are not
        // counted.
        if (event->type() == QEvent::Paint && watched->objectName() == window_ && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            ++paints;
        }
        // False lets the event travel on to its receiver; true would swallow it.
        return false;
    }
    int paints = 0;

private:
    QString window_;
};

// Holds the filter of the living PaintCounter, which has no field of its own. Only one counter may
// live at a time, since a second would replace this pointer.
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

// The count lives on the heap and the connection behind a void pointer, which keeps Qt's types out
// of the header. Without a matching line edit Changes() stays at -1, and the connection remains a
// default one.
TextChangeCounter::TextChangeCounter(const char* window, const char* widget)
    : changes_(new int(0)), connection_(new QMetaObject::Connection) {
    if (auto* edit = qobject_cast<QLineEdit*>(FindWidget(window, widget))) {
        // The lambda captures this pointer by value, so it depends on the heap count and not on
        // the counter object.
        int* changes = changes_;
        *static_cast<QMetaObject::Connection*>(connection_) =
            QObject::connect(edit, &QLineEdit::textChanged, [changes] { ++*changes; });
    } else {
        *changes_ = -1;
    }
}

// The edit may outlive the counter, so the disconnect must come before the count is freed;
// otherwise a later text change would write to freed memory. Disconnecting a default connection
// does nothing.
TextChangeCounter::~TextChangeCounter() {
    auto* connection = static_cast<QMetaObject::Connection*>(connection_);
    QObject::disconnect(*connection);
    delete connection;
    delete changes_;
}

std::string ShownText(const char* window, const char* widget) {
    const auto* edit = qobject_cast<QLineEdit*>(FindWidget(window, widget));
    return edit == nullptr ? std::string() : edit->text().toStdString();
}

// Counts UTF-16 units, so a character outside the basic plane counts as two. Unlike ShownText, it
// tells a missing edit (-1) from an empty one (0).
int ShownLength(const char* window, const char* widget) {
    const auto* edit = qobject_cast<QLineEdit*>(FindWidget(window, widget));
    return edit == nullptr ? -1 : static_cast<int>(edit->text().size());
}

bool CommitText(const char* window, const char* widget, const std::u16string& text) {
    auto* edit = qobject_cast<QLineEdit*>(FindWidget(window, widget));
    if (edit == nullptr) return false;
    // The commit inserts at the cursor, so the old text has to go first. A TextChangeCounter sees
    // both steps: replacing "ab" with "c" counts two changes.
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

// x() and y() include the window frame, as move() does, so this reads the same coordinates that
// MoveWindow sets. A missing window gives {0, 0}, the same as one standing at the origin.
Place WindowPlace(const char* window) {
    const QWidget* top = FindWindow(window);
    return top ? Place{top->x(), top->y()} : Place{};
}

bool WindowWhollyOnAScreen(const char* window) {
    const QWidget* top = FindWindow(window);
    if (top == nullptr) return false;
    // The frame counts too, so a title bar beyond the edge or under a desktop panel gives false,
    // as does a window spread over two screens.
    const QRect frame = top->frameGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(frame)) return true;
    }
    return false;
}

void MoveWindow(const char* window, int x, int y) {
    if (QWidget* top = FindWindow(window)) top->move(x, y);
    QCoreApplication::processEvents();
}

namespace {

// The widget as its window shows it.
QImage Shown(const char* window, const char* widget) {
    QWidget* top = FindWindow(window);
    QWidget* target = FindWidget(window, widget);
    if (top == nullptr || target == nullptr) return QImage();
    // Handling one event can post others, such as a layout followed by a repaint, so several
    // rounds let the window settle before the grab.
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    // mapTo needs `top` to be an ancestor of `target`, so the window name must be unique among the
    // top-level windows.
    const QRect area(target->mapTo(top, QPoint(0, 0)), target->size());
    return top->grab().toImage().copy(area).convertToFormat(QImage::Format_RGB32);
}

// Undoes the sRGB curve for each channel before weighting. The weights add up to 1, so black gives
// 0 and white 1.
double Luminance(QRgb pixel) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) + 0.0722 * channel(qBlue(pixel));
}

// The order of the colours does not matter. Black and white give 1.05 / 0.05 = 21, equal colours
// 1.
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

bool ShowsSelection(const char* window, const char* widget) {
    const QImage image = Shown(window, widget);
    const QPalette palette = QApplication::palette();
    // Both groups are tried because a window that is not active paints its selection in the
    // inactive colour. The colours come from the application's palette, not from one set on the
    // widget.
    const QRgb selections[] = {palette.color(QPalette::Active, QPalette::Highlight).rgb(),
                               palette.color(QPalette::Inactive, QPalette::Highlight).rgb()};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Alpha is forced to opaque on both sides, so only red, green and blue decide. The
            // match is exact: a blended shade does not count.
            const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
            for (QRgb selection : selections) {
                if (pixel == (selection | 0xFF000000u)) return true;
            }
        }
    }
    return false;
}

double TextContrast(const char* window, const char* widget) {
    const QImage shown = Shown(window, widget);
    // 0 lies below the lowest real ratio, 1, so a missing widget cannot pass a check for a minimum
    // contrast.
    if (shown.isNull()) return 0;
    // Inside the frame an edit draws round its text.
    const int inset = shown.width() > 12 && shown.height() > 12 ? 3 : 0;
    const QImage image = shown.copy(shown.rect().adjusted(inset, inset, -inset, -inset));
    std::map<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = -1;
    // The map is sorted by colour value and the comparison is strict, so on a tie the lowest value
    // becomes the background.
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            background = colour;
        }
    }
    // The background is compared with itself as well, so a widget of one flat colour gives 1.
    double best = 1;
    for (const auto& entry : counts) best = std::max(best, Contrast(entry.first, background));
    return best;
}

void UseDarkPalette() {
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStringLiteral("Fusion"));
    // A palette like the dark themes of the common desktops.
    const QColor window(0x31, 0x36, 0x3b);
    const QColor base(0x23, 0x26, 0x29);
    const QColor text(0xef, 0xf0, 0xf1);
    QPalette dark;
    dark.setColor(QPalette::Window, window);
    dark.setColor(QPalette::WindowText, text);
    dark.setColor(QPalette::Base, base);
    dark.setColor(QPalette::AlternateBase, window);
    dark.setColor(QPalette::Text, text);
    dark.setColor(QPalette::Button, window);
    dark.setColor(QPalette::ButtonText, text);
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0xae, 0xe9));
    dark.setColor(QPalette::HighlightedText, text);
    dark.setColor(QPalette::Link, QColor(0x1d, 0x99, 0xf3));
    dark.setColor(QPalette::ToolTipBase, window);
    dark.setColor(QPalette::ToolTipText, text);
    dark.setColor(QPalette::PlaceholderText, QColor(0x7f, 0x8c, 0x8d));
    // Must follow the calls above: setColor without a group writes the active, inactive and
    // disabled groups alike and would overwrite these greyed texts.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x6e, 0x71, 0x75));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
}

void UseLightPalette() {
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStringLiteral("Fusion"));
    // The palette is asked of the current style, so the switch to Fusion has to come first.
    QApplication::setPalette(QApplication::style()->standardPalette());
    QCoreApplication::processEvents();
}

}  // namespace qt_access
