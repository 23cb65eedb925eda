/*
 * Drives and inspects Qt widgets that callers name by window and object name, giving back plain
 * strings, numbers and flags. Lookups go through FindWindow and FindWidget, and a missing widget
 * mostly gives an empty or false result. Input is either sent straight to a widget or pressed on
 * the one with the focus, which needs an active window. Colour checks work on a rendered picture
 * of the window, so a palette has to be set before them. The text checks walk the widget tree,
 * including tab pages that are not on top.
 */
#include "tests/support/qt_access.h"

#include "platform/vcl/text.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QStyle>
#include <QCoreApplication>
#include <QEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTabBar>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <map>

namespace qt_access {

void ProcessEvents() { QCoreApplication::processEvents(); }

// Plain event processing leaves deleteLater requests pending, so they are sent explicitly here;
// nullptr stands for every receiver.
void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

namespace {

QWidget* FindWindow(const char* window) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String(window)) return top;
    }
    return nullptr;
}

QWidget* FindWidget(const char* window, const char* widget) {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // Several windows may bear the same name; the search goes on until one of them has the
        // widget.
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
        // With Ctrl held a letter arrives as its control character: 's' - 'a' + 1 is 19 for
        // Ctrl+S, and Ctrl+W gives 23. Otherwise Shift takes off 32, which turns 's' (115) into
        // 'S' (83).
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
        // Backtab is what Shift+Tab produces, so the flag is set even when the caller names no
        // modifier.
        modifiers |= Qt::ShiftModifier;
        break;
    }
    return QKeyEvent(press ? QEvent::KeyPress : QEvent::KeyRelease, qtKey, modifiers, text,
                     autoRepeat);
}

}  // namespace

// Sends one half of a keystroke to the named widget, whether it has the focus or not. A press and
// its release are two calls, so a test can hold a key down or repeat it. The event does not pass
// through Qt's shortcut handling, unlike the keys of PressKeys.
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
        // "?" keeps the place of a child that has no object behind it.
        names.push_back(child && child->object() ? child->object()->objectName().toStdString()
                                                 : "?");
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
        // The filter sits on the application and sees the events of all objects, so the type is
        // tested first. isWidgetType must come before the cast, and isWindow keeps out a child
        // widget that bears the window's name.
        if (event->type() == QEvent::Paint && watched->objectName() == window_ &&
            watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            ++paints;
        }
        // False lets the event go on to its receiver; counting must not suppress the painting.
        return false;
    }
    int paints = 0;

private:
    QString window_;
};

// Shared by all PaintCounter objects, so one may exist at a time.
PaintFilter* activeFilter = nullptr;

}  // namespace

PaintCounter::PaintCounter(const char* window) {
    // Counting starts here and needs an existing application object. The window itself is looked
    // up by name at each event, so it may be created later.
    activeFilter = new PaintFilter(window);
    QCoreApplication::instance()->installEventFilter(activeFilter);
}

PaintCounter::~PaintCounter() {
    // The filter leaves the application before it is deleted, so no event can reach a dead object.
    QCoreApplication::instance()->removeEventFilter(activeFilter);
    delete activeFilter;
    activeFilter = nullptr;
}

int PaintCounter::Paints() const { return activeFilter->paints; }

// Counts the textChanged signals of a line edit from construction on. The count and the connection
// live on the heap, and the lambda holds the address of the count, not of this object. When the
// name does not lead to a line edit, the count stands at -1.
TextChangeCounter::TextChangeCounter(const char* window, const char* widget)
    : changes_(new int(0)), connection_(new QMetaObject::Connection) {
    if (auto* edit = qobject_cast<QLineEdit*>(FindWidget(window, widget))) {
        int* changes = changes_;
        *static_cast<QMetaObject::Connection*>(connection_) =
            QObject::connect(edit, &QLineEdit::textChanged, [changes] { ++*changes; });
    } else {
        *changes_ = -1;
    }
}

TextChangeCounter::~TextChangeCounter() {
    auto* connection = static_cast<QMetaObject::Connection*>(connection_);
    // Disconnecting comes first, or a later change would write into the freed count. For a
    // connection that was never made this does nothing.
    QObject::disconnect(*connection);
    delete connection;
    delete changes_;
}

// Reads the contents of the edit, not its display text, so an echo mode that masks the input makes
// no difference. A missing edit gives the same empty string as an empty one; ShownLength tells
// them apart.
std::string ShownText(const char* window, const char* widget) {
    const auto* edit = qobject_cast<QLineEdit*>(FindWidget(window, widget));
    return edit == nullptr ? std::string() : edit->text().toStdString();
}

int ShownLength(const char* window, const char* widget) {
    const auto* edit = qobject_cast<QLineEdit*>(FindWidget(window, widget));
    // Counts UTF-16 units: a character outside the basic plane counts as two. -1 means there is no
    // such edit.
    return edit == nullptr ? -1 : static_cast<int>(edit->text().size());
}

bool CommitText(const char* window, const char* widget, const std::u16string& text) {
    auto* edit = qobject_cast<QLineEdit*>(FindWidget(window, widget));
    if (edit == nullptr) return false;
    // The new text replaces the old instead of joining it. Clearing a filled edit emits
    // textChanged by itself, so a TextChangeCounter sees that step as well.
    edit->clear();
    QInputMethodEvent event;
    // The text arrives as an input method delivers it, in one piece and without key events.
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

// Presses and releases one key combination, written as QKeySequence reads it ("Ctrl+S", "Tab"). It
// goes to the focused widget or, without one, to the active window; with neither, nothing is sent
// and the result is false.
bool PressKeys(const char* keys) {
    // Pending activation and focus changes have to settle before the target is chosen.
    QCoreApplication::processEvents();
    QWidget* target = QApplication::focusWidget();
    if (target == nullptr) target = QApplication::activeWindow();
    if (target == nullptr) return false;
    const QKeySequence sequence = QKeySequence::fromString(QString::fromLatin1(keys));
    if (sequence.isEmpty()) return false;
    // Of a sequence with several combinations, the first is pressed.
    const QKeyCombination combination = sequence[0];
    Qt::Key key = combination.key();
    // Shift+Tab arrives as Backtab, as X11 reports it.
    if (key == Qt::Key_Tab && (combination.keyboardModifiers() & Qt::ShiftModifier) != 0)
        key = Qt::Key_Backtab;
    // QTest offers the key to the shortcut handling before the widget gets it, so shortcuts and
    // mnemonics work here.
    QTest::keyClick(target, key, combination.keyboardModifiers());
    QCoreApplication::processEvents();
    return true;
}

namespace {
std::string NameOf(const QWidget* widget) {
    if (widget == nullptr) return std::string();
    // A tab widget's own bar has an internal name from Qt; a fixed word keeps expected lists
    // readable.
    if (qobject_cast<const QTabBar*>(widget)) return "tabbar";
    return widget->objectName().toStdString();
}
}  // namespace

void SetClipboardText(const std::u16string& text) {
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(text));
}

std::string ClipboardUtf8() { return QGuiApplication::clipboard()->text().toUtf8().toStdString(); }

void ActivateWindow(const char* window) {
    QWidget* top = FindWindow(window);
    if (top == nullptr) return;
    // The focus widget belongs to the active window, so this has to come before PressKeys,
    // SendKeyToFocus or TabCycle.
    QApplication::setActiveWindow(top);
    QCoreApplication::processEvents();
}

std::vector<std::string> TabCycle(int presses, bool backwards) {
    QCoreApplication::processEvents();
    // The starting widget is entry 0, so 3 presses give 4 names, or fewer when a press finds no
    // target. An empty string stands for no focus.
    std::vector<std::string> names{NameOf(QApplication::focusWidget())};
    for (int i = 0; i < presses; ++i) {
        if (!PressKeys(backwards ? "Shift+Tab" : "Tab")) break;
        names.push_back(NameOf(QApplication::focusWidget()));
    }
    return names;
}

std::string FocusedWidget() {
    const QWidget* focused = QApplication::focusWidget();
    return focused ? focused->objectName().toStdString() : std::string();
}

bool Click(const char* window, const char* widget) {
    QWidget* target = FindWidget(window, widget);
    if (target == nullptr) return false;
    // Press and release go directly to the widget at its centre. True means the click was sent,
    // not that it had an effect.
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
    return true;
}

Place WindowPlace(const char* window) {
    const QWidget* top = FindWindow(window);
    // x() and y() give the corner of the frame, the same point that move() in MoveWindow sets.
    return top ? Place{top->x(), top->y()} : Place{};
}

bool WindowWhollyOnAScreen(const char* window) {
    const QWidget* top = FindWindow(window);
    if (top == nullptr) return false;
    // The frame includes the title bar, and the available area leaves out panels and docks. A
    // window spread over two screens lies wholly on neither.
    const QRect frame = top->frameGeometry();
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().contains(frame)) return true;
    }
    return false;
}

bool WidgetInSight(const char* window, const char* widget) {
    const QWidget* top = FindWindow(window);
    const QWidget* target = FindWidget(window, widget);
    if (top == nullptr || target == nullptr || !target->isVisible()) return false;
    // Both rectangles are brought to screen coordinates, so the widget may be nested at any depth.
    // It has to lie inside the window's own area as well as on one screen.
    const QRect onScreen(target->mapToGlobal(QPoint(0, 0)), target->size());
    if (!QRect(top->mapToGlobal(QPoint(0, 0)), top->size()).contains(onScreen)) return false;
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(onScreen)) return true;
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
    // Handling one event can post another, as a new layout asks for a repaint, so the queue is
    // worked through several times.
    for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
    const QRect area(target->mapTo(top, QPoint(0, 0)), target->size());
    // The whole window is rendered and then cut, so what lies behind the widget is in the picture
    // too. Rendering does not read the screen, so other windows in front do not matter. RGB32
    // makes the pixels opaque.
    return top->grab().toImage().copy(area).convertToFormat(QImage::Format_RGB32);
}

// Relative luminance as WCAG defines it: 0 for black, 1 for white. Each channel is first made
// linear, and green weighs most.
double Luminance(QRgb pixel) {
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(pixel)) + 0.7152 * channel(qGreen(pixel)) +
           0.0722 * channel(qBlue(pixel));
}

// The WCAG contrast ratio, whichever colour comes first. Black and white give (1 + 0.05) / (0 +
// 0.05) = 21; two equal colours give 1.
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace

bool ShowsSelection(const char* window, const char* widget) {
    const QImage image = Shown(window, widget);
    const QPalette palette = QApplication::palette();
    // The highlight of an inactive window may differ from that of an active one; either counts.
    const QRgb selections[] = {palette.color(QPalette::Active, QPalette::Highlight).rgb(),
                               palette.color(QPalette::Inactive, QPalette::Highlight).rgb()};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xFF000000u;
            for (QRgb selection : selections) {
                // The match is exact, so a pixel blended with the highlight does not count. A
                // missing widget has an empty picture and ends in false.
                if (pixel == (selection | 0xFF000000u)) return true;
            }
        }
    }
    return false;
}

namespace {
// The most frequent colour inside the widget's frame.
// How often each colour stands inside the frame an edit draws round its
// text; empty when the widget is not shown.
std::map<QRgb, int> ColourCounts(const char* window, const char* widget) {
    const QImage shown = Shown(window, widget);
    std::map<QRgb, int> counts;
    if (shown.isNull()) return counts;
    // Three pixels go on each side, which takes 100 x 24 down to 94 x 18. A widget 12 pixels or
    // less in either direction is counted whole, so something is left to count.
    const int inset = shown.width() > 12 && shown.height() > 12 ? 3 : 0;
    const QImage image = shown.copy(shown.rect().adjusted(inset, inset, -inset, -inset));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) ++counts[image.pixel(x, y)];
    }
    return counts;
}

// The colour seen most.
QRgb MostSeen(const std::map<QRgb, int>& counts) {
    QRgb background = 0;
    int most = -1;
    for (const auto& [colour, count] : counts) {
        // The map runs in ascending order and an equal count does not replace the leader, so on a
        // tie the lowest colour value wins. An empty map gives 0.
        if (count > most) {
            most = count;
            background = colour;
        }
    }
    return background;
}

QRgb BackgroundOf(const char* window, const char* widget) {
    return MostSeen(ColourCounts(window, widget));
}
}  // namespace

unsigned BackgroundColour(const char* window, const char* widget) {
    // Drops the alpha byte: 0xFF232629 becomes 0x232629. A widget that is not found gives 0, the
    // same value as black.
    return BackgroundOf(window, widget) & 0xFFFFFFu;
}

double ContrastOf(unsigned first, unsigned second) {
    // Callers pass 0xRRGGBB; the alpha byte is put back for Contrast.
    return Contrast(first | 0xFF000000u, second | 0xFF000000u);
}

// Takes the commonest colour as the background and gives the strongest contrast of any other
// colour against it. Smoothed glyph edges lie between text and background, so the maximum picks
// the full strokes. 1 means a single colour, 0 that there was nothing to look at.
double TextContrast(const char* window, const char* widget) {
    const std::map<QRgb, int> counts = ColourCounts(window, widget);
    if (counts.empty()) return 0;
    const QRgb background = MostSeen(counts);
    double best = 1;
    for (const auto& entry : counts) best = std::max(best, Contrast(entry.first, background));
    return best;
}

void UseDarkPalette() {
    // Fusion draws from the palette, so the colours set below really show. The style comes before
    // the palette, because changing the style can reset the colours.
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
    // The calls above set a role for all colour groups at once, so the disabled greys must follow
    // them or be overwritten.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(QPalette::Disabled, role, QColor(0x6e, 0x71, 0x75));
    QApplication::setPalette(dark);
    QCoreApplication::processEvents();
}

// Starts from the dark palette and exchanges three backgrounds, given as 0xRRGGBB; highlight, link
// and disabled colours stay as UseDarkPalette set them.
void UsePalette(unsigned window, unsigned button, unsigned base) {
    UseDarkPalette();
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(window));
    palette.setColor(QPalette::Button, QColor::fromRgb(button));
    palette.setColor(QPalette::Base, QColor::fromRgb(base));
    // Dark text on a light palette.
    if (QColor::fromRgb(base).lightness() > 128) {
        for (QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(QPalette::Active, role, Qt::black),
                palette.setColor(QPalette::Inactive, role, Qt::black);
    }
    QApplication::setPalette(palette);
    QCoreApplication::processEvents();
}

void UseLightPalette() {
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0)
        QApplication::setStyle(QStringLiteral("Fusion"));
    // The style's own standard palette replaces every colour that an earlier test set.
    QApplication::setPalette(QApplication::style()->standardPalette());
    QCoreApplication::processEvents();
}

namespace {

QString WithoutMnemonic(QString text) {
    // After a removal the index moves past the following character, so a doubled ampersand leaves
    // one behind: "&Save && Quit" becomes "Save & Quit".
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'&') text.remove(i, 1);
    return text;
}

// The widgets of the window that stand on screen with it (not hidden, on
// the page on top or not).
QList<QWidget*> ShownWidgets(QWidget* top) {
    QList<QWidget*> shown;
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        // Dialogs and menus can be children of the window and yet stand on their own.
        if (widget->isWindow()) continue;
        bool hidden = false;
        for (QWidget* up = widget; up && up != top; up = up->parentWidget()) {
            // isHidden tells of an explicit hide, unlike isVisible, which is also false below a
            // hidden parent. A stacked widget hides the pages that are not on top; those still
            // count as shown. The cast parent is not null, because the walk stops at `top`.
            if (up->isHidden() && !qobject_cast<QWidget*>(up->parent())->inherits("QStackedWidget"))
                hidden = true;
        }
        if (!hidden) shown.append(widget);
    }
    return shown;
}

}  // namespace

namespace {

// Every mnemonic the window answers now, as Qt's shortcut map takes them:
// only from controls shown and enabled; a label's only when it names a
// control.
std::map<QString, QStringList> MnemonicsOf(const char* window) {
    std::map<QString, QStringList> owners;
    QWidget* top = FindWindow(window);
    if (top == nullptr) return owners;
    auto add = [&owners](const QString& owner, const QString& text) {
        // "&Save" gives Alt+S; a text without a mnemonic gives an empty sequence and is not
        // entered.
        const QKeySequence key = QKeySequence::mnemonic(text);
        if (!key.isEmpty()) owners[key.toString()] << owner;
    };
    for (QWidget* widget : top->findChildren<QWidget*>()) {
        if (widget->isWindow() || !widget->isVisible() || !widget->isEnabled()) continue;
        if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) {
                // Tabs are no widgets of their own, so their index serves as the name.
                if (tabs->isTabEnabled(i)) add(QStringLiteral("tab %1").arg(i), tabs->tabText(i));
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            add(widget->objectName(), button->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            add(widget->objectName(), group->title());
        } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) {
            add(widget->objectName(), label->text());
        }
    }
    return owners;
}

}  // namespace

std::vector<std::string> MnemonicsThatCollide(const char* window) {
    std::vector<std::string> collisions;
    for (const auto& [key, owners] : MnemonicsOf(window)) {
        // Two owners of one key make one entry, for example "Alt+S: save, tab 1".
        if (owners.size() > 1)
            collisions.push_back(
                (key + QStringLiteral(": ") + owners.join(QStringLiteral(", "))).toStdString());
    }
    return collisions;
}

int MnemonicCount(const char* window) {
    int count = 0;
    // Adds up owners, not keys: Alt+S with two owners and Alt+O with one give 3.
    for (const auto& entry : MnemonicsOf(window)) count += static_cast<int>(entry.second.size());
    return count;
}

// Looks up the mnemonic in the widget's text and presses that key on the focus, so the window must
// be active. True does not prove that this widget reacted, as the key could belong to another one
// too.
bool PressMnemonicOf(const char* window, const char* widget) {
    QWidget* target = FindWidget(window, widget);
    QString text;
    auto* button = qobject_cast<QAbstractButton*>(target);
    if (button) text = button->text();
    // A cast of a null target gives null, so a missing widget leaves the text empty and ends in
    // false below.
    if (auto* group = qobject_cast<const QGroupBox*>(target)) text = group->title();
    if (auto* label = qobject_cast<const QLabel*>(target)) text = label->text();
    const QKeySequence key = QKeySequence::mnemonic(text);
    if (key.isEmpty() || !PressKeys(key.toString().toLatin1().constData())) return false;
    // A button answers its mnemonic with an animated click: it goes down and is released a moment
    // later. Its action has run only after that, hence the wait of up to two seconds.
    return !button || QTest::qWaitFor([button] { return !button->isDown(); }, 2000);
}

std::string AccessibleNameOf(const char* window, const char* widget) {
    QWidget* target = FindWidget(window, widget);
    QAccessibleInterface* view = target ? QAccessible::queryAccessibleInterface(target) : nullptr;
    // This is the name as computed for a screen reader. It can come from the caption or a buddy
    // label, where the accessibleName property that TextsOfWindow reads may be empty.
    return view ? vcl::FromQString(view->text(QAccessible::Name)) : std::string();
}

std::string AccessibleValueOf(const char* window, const char* widget) {
    QWidget* target = FindWidget(window, widget);
    QAccessibleInterface* view = target ? QAccessible::queryAccessibleInterface(target) : nullptr;
    return view ? vcl::FromQString(view->text(QAccessible::Value)) : std::string();
}

std::string KeyBindingOf(const char* window, const char* widget) {
    QWidget* target = FindWidget(window, widget);
    QAccessibleInterface* view = target ? QAccessible::queryAccessibleInterface(target) : nullptr;
    QAccessibleActionInterface* actions = view ? view->actionInterface() : nullptr;
    // The first action is the main one, such as a button's press; its keys are joined with ';'. A
    // widget without actions gives an empty string.
    if (actions == nullptr || actions->actionNames().isEmpty()) return std::string();
    return actions->keyBindingsForAction(actions->actionNames().constFirst())
        .join(u';')
        .toStdString();
}

std::vector<std::string> TextsOfWindow(const char* window) {
    std::vector<std::string> texts;
    QWidget* top = FindWindow(window);
    if (top == nullptr) return texts;
    // Each entry reads "object name: text", so a failing check shows where the text stands. Empty
    // texts leave no entry.
    auto add = [&texts](const QWidget* widget, const QString& text) {
        if (!text.isEmpty())
            texts.push_back(widget->objectName().toStdString() + ": " + text.toStdString());
    };
    add(top, top->windowTitle());
    for (QWidget* widget : ShownWidgets(top)) {
        // These are separate tests, not an else chain, since the tool tip and the accessible name
        // below are wanted for every kind of widget.
        if (auto* label = qobject_cast<QLabel*>(widget)) add(widget, label->text());
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(widget, button->text());
        if (auto* group = qobject_cast<QGroupBox*>(widget)) add(widget, group->title());
        if (auto* pages = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < pages->count(); ++i) add(widget, pages->tabText(i));
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i) add(widget, combo->itemText(i));
        }
        add(widget, widget->toolTip());
        // The window's notice is the phrase: words, as the slots show them.
        const QAccessibleInterface* view = QAccessible::queryAccessibleInterface(widget);
        if (view == nullptr || view->role() != QAccessible::Notification)
            add(widget, widget->accessibleName());
    }
    return texts;
}

// Compares the width each caption needs, in the widget's own font, with the width it has.
// Ampersands that mark a mnemonic are not drawn and so are not measured in buttons and group
// titles. The result names the widget and its text; an empty list means that everything measured
// fits.
std::vector<std::string> TextsThatDoNotFit(const char* window) {
    std::vector<std::string> crowded;
    QWidget* top = FindWindow(window);
    if (top == nullptr) return crowded;
    for (QWidget* widget : ShownWidgets(top)) {
        const QString name = widget->objectName();
        QString text;
        bool fits = true;
        const QFontMetrics metrics = widget->fontMetrics();
        if (auto* push = qobject_cast<QPushButton*>(widget)) {
            text = WithoutMnemonic(push->text());
            // The frame and the margins the style draws round the caption.
            fits = metrics.horizontalAdvance(text) + 8 <= push->width();
        } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            text = static_cast<QAbstractButton*>(widget)->text();
            // The mark, the space after it and the caption.
            const bool radio = qobject_cast<QRadioButton*>(widget) != nullptr;
            QStyle* style = widget->style();
            // The style knows these widths: a caption of 80 beside a mark of 14 with a space of 6
            // needs 100.
            const int mark = style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth
                                                      : QStyle::PM_IndicatorWidth,
                                                nullptr, widget) +
                             style->pixelMetric(radio ? QStyle::PM_RadioButtonLabelSpacing
                                                      : QStyle::PM_CheckBoxLabelSpacing,
                                                nullptr, widget);
            fits = mark + metrics.horizontalAdvance(WithoutMnemonic(text)) <= widget->width();
        } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            text = group->title();
            fits = metrics.horizontalAdvance(WithoutMnemonic(text)) + 16 <= group->width();
        } else if (auto* pages = qobject_cast<QTabWidget*>(widget)) {
            text = pages->tabText(0);
            // The size hint covers all tabs together, though the first tab's text stands for them
            // in the report.
            fits = pages->tabBar()->sizeHint().width() <= pages->width();
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
            const QWidget* buddy = label->buddy();
            const int right = label->x() + label->sizeHint().width();
            // A buddy to the right in the same parent limits the label: at x 10 with a hint of 80
            // it ends at 90, which is too far for a buddy at 88. Otherwise the parent's width is
            // the limit, as for a label above its buddy.
            if (buddy && buddy->parentWidget() == label->parentWidget() && buddy->x() > label->x())
                fits = right <= buddy->x();
            else
                fits = right <= label->parentWidget()->width();
        } else {
            // Other kinds of widget, such as edits and plain containers, have no caption to
            // measure.
            continue;
        }
        if (!fits) crowded.push_back(name.toStdString() + ": " + text.toStdString());
    }
    return crowded;
}

}  // namespace qt_access
