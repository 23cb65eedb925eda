// What a user of the main window gets beyond its controls' own properties:
// its context menus and what a screen reader is told. Kept free
// of Qt, as typing.h is. Texts are UTF-8.
#pragma once

#include <string>
#include <vector>

struct MenuItemSeen {
    std::string name;     // the item's designer name
    std::string caption;  // UTF-8
    bool enabled;
};
// Asks for the context menu over the main window's control `controlName`
// as a right click does. The object name of the menu shown ("" for none)
// and its items.
std::string OpenContextMenu(const char* controlName, std::vector<MenuItemSeen>* items);
// Chooses an item of the menu open now; false when there is no such item.
bool ChooseMenuItem(const char* itemName);
void CloseOpenMenu();

// The designer names of the accessible children of the main window's
// client area, in order, and the accessible name of one of its controls as
// a screen reader gets it (UTF-8).
std::vector<std::string> AccessibleChildrenOfMainWindow();
std::string AccessibleNameOf(const char* controlName);
