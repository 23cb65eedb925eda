/*
 * Drives a form's controls as a user at the keyboard would. Each call finds the visible top-level
 * widget named Form1 anew, then the named control in it, and sends key clicks or input method
 * events straight to that control. No widget pointer is kept between calls, so a form may be
 * closed and made again in between.
 */
#include "tests/support/typing.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QTest>
#include <QWidget>

namespace {

QWidget* MainWindow() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        // A hidden form of the same name is passed over.
        if (top->objectName() == QLatin1String("Form1") && top->isVisible()) return top;
    }
    return nullptr;
}

QWidget* MainWindowControl(const char* name) {
    QWidget* window = MainWindow();
    return window != nullptr ? window->findChild<QWidget*>(QLatin1String(name)) : nullptr;
}

}  // namespace

bool WaitForActiveMainWindow() {
    QWidget* window = MainWindow();
    // Activation is asked for only once the window is exposed; either wait can time out, which
    // gives false.
    if (window == nullptr || !QTest::qWaitForWindowExposed(window)) return false;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

bool TypeText(const char* controlName, const std::u16string& text) {
    QWidget* widget = MainWindowControl(controlName);
    if (widget == nullptr) return false;
    for (const QChar c : QString::fromStdU16String(text)) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(widget, c.toLatin1());
        } else {
            // Beyond ASCII a keyboard has no key of its own: the text comes
            // from an input method, as a committed string.
            QInputMethodEvent event;
            event.setCommitString(QString(c));
            QApplication::sendEvent(widget, &event);
        }
    }
    return true;
}

bool PressEnter(const char* controlName) {
    QWidget* widget = MainWindowControl(controlName);
    if (widget == nullptr) return false;
    QTest::keyClick(widget, Qt::Key_Return);
    return true;
}

bool PressEnd(const char* controlName) {
    QWidget* widget = MainWindowControl(controlName);
    if (widget == nullptr) return false;
    QTest::keyClick(widget, Qt::Key_End);
    return true;
}

bool PressCtrlLetter(const char* controlName, char letter) {
    QWidget* widget = MainWindowControl(controlName);
    if (widget == nullptr) return false;
    const char upper =
        letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
    // Qt's letter keys are numbered in a row: 'c' becomes 'C', offset 2, and Key_A + 2 is Key_C.
    QTest::keyClick(widget, static_cast<Qt::Key>(Qt::Key_A + (upper - 'A')), Qt::ControlModifier);
    return true;
}
