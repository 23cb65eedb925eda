/*
 * Reaches the main window through Qt's list of top-level widgets and works on its context menus
 * and accessibility tree. OpenContextMenu leaves the menu open; ChooseMenuItem and CloseOpenMenu
 * then act on whatever popup is active, so they have to follow it. A window, control or menu that
 * is not found gives an empty result or false rather than a failure.
 */
#include "tests/support/main_window_probe.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWidget>

namespace {

QWidget* MainWindow() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("Form1")) return top;
    }
    return nullptr;
}

QWidget* MainWindowControl(const char* name) {
    QWidget* window = MainWindow();
    return window != nullptr ? window->findChild<QWidget*>(QLatin1String(name)) : nullptr;
}

// Null when no popup is open and also when the active popup is not a menu, such as a combo box's
// list.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

}  // namespace

std::string OpenContextMenu(const char* controlName, std::vector<MenuItemSeen>* items) {
    QWidget* widget = MainWindowControl(controlName);
    if (widget == nullptr) return "";
    const QPoint at(3, 3);
    // The event needs the same point twice: relative to the widget, and on the screen, where a
    // menu is usually placed.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    QMenu* menu = OpenMenu();
    // The menu has to be up already when sendEvent returns, since no events are processed in
    // between.
    if (menu == nullptr) return "";
    if (items != nullptr) {
        items->clear();
        for (QAction* action : menu->actions()) {
            // Separators are left out, so positions in `items` count the real entries.
            if (action->isSeparator()) continue;
            items->push_back({action->objectName().toStdString(),
                              action->text().toUtf8().toStdString(), action->isEnabled()});
        }
    }
    return menu->objectName().toStdString();
}

bool ChooseMenuItem(const char* itemName) {
    QMenu* menu = OpenMenu();
    if (menu == nullptr) return false;
    for (QAction* action : menu->actions()) {
        if (action->objectName() != QLatin1String(itemName)) continue;
        // As a click on the item: the menu closes, then the action runs.
        menu->close();
        action->trigger();
        QApplication::processEvents();
        return true;
    }
    return false;
}

void CloseOpenMenu() {
    if (QMenu* menu = OpenMenu()) menu->close();
    QApplication::processEvents();
}

std::vector<std::string> AccessibleChildrenOfMainWindow() {
    std::vector<std::string> names;
    QWidget* window = MainWindow();
    QAccessibleInterface* top = window ? QAccessible::queryAccessibleInterface(window) : nullptr;
    // The client area is taken to be the window's single accessible child; with any other number
    // of children the list stays empty.
    if (top == nullptr || top->childCount() != 1) return names;
    QAccessibleInterface* client = top->child(0);
    for (int i = 0; i < client->childCount(); ++i) {
        QAccessibleInterface* child = client->child(i);
        // A child without an object still takes its place as "?", so the order and the count stay
        // true.
        names.push_back(child && child->object() ? child->object()->objectName().toStdString()
                                                 : "?");
    }
    return names;
}

std::string AccessibleNameOf(const char* controlName) {
    QWidget* widget = MainWindowControl(controlName);
    QAccessibleInterface* accessible =
        widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
    return accessible ? accessible->text(QAccessible::Name).toUtf8().toStdString() : "";
}
