// Context menus: a popup menu of plain items, shown when the user asks for
// the context menu of its control (right click, the menu key, Shift+F10). A
// control that has a context menu of its own, such as an edit, keeps it.
#pragma once

#include <memory>
#include <vector>

#include "controls.h"

namespace vcl {

class TPopupMenu;

class TMenuItem {
public:
    // Appended to `menu`'s items; lives no longer than the menu.
    TMenuItem(TPopupMenu& menu, const char* name);
    TMenuItem(const TMenuItem&) = delete;
    TMenuItem& operator=(const TMenuItem&) = delete;

    String Name() const { return name_; }
    String Caption() const { return caption_; }
    void SetCaption(const String& caption) { caption_ = caption; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // As the user's choice of the item: runs OnClick when it is enabled.
    void Click();

    TNotifyEvent OnClick;

private:
    String name_;
    String caption_;
    bool enabled_ = true;
};

class TPopupMenu {
public:
    // The context menu of `owner`; for a form, of the form and of every
    // control on it without a context menu of its own.
    TPopupMenu(TControl& owner, const char* name);
    ~TPopupMenu();
    TPopupMenu(const TPopupMenu&) = delete;
    TPopupMenu& operator=(const TPopupMenu&) = delete;

    String Name() const { return name_; }
    int Count() const { return static_cast<int>(items_.size()); }
    TMenuItem& Item(int index) const { return *items_.at(static_cast<std::size_t>(index)); }
    // Runs just before the menu is shown: the place to enable its items.
    TNotifyEvent OnPopup;

private:
    friend class TMenuItem;
    void Show(int x, int y);
    String name_;
    std::vector<TMenuItem*> items_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vcl
