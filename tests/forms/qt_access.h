// The few things window tests need from Qt itself, behind plain functions:
// the sources that hold CP932 literals cannot include Qt's headers (their
// UTF-8 literals have no CP932 form), so only qt_access.cpp does.
#pragma once

#include <string>
#include <vector>

namespace qt_access {

// Runs the pending events once.
void ProcessEvents();
// Frees the windows whose close asked for it (deferred deletes).
void DeleteClosedWindows();

// Backtab is Tab pressed with Shift held, as X11 reports it.
enum class Key { Control, Shift, S, W, Tab, Backtab };
// Sends a key event straight to the widget named `widget` on the top-level
// window named `window`, as the window system delivers it; `ctrlHeld` adds the
// Ctrl modifier. False when there is no such widget.
bool SendKey(const char* window, const char* widget, bool press, Key key, bool ctrlHeld,
             bool autoRepeat = false);
// Sends a key event to the widget that has the focus, as the window system
// delivers it; `shiftHeld` adds the Shift modifier. False when no widget has
// the focus.
bool SendKeyToFocus(bool press, Key key, bool shiftHeld = false);
// The name of the widget that has the focus, "" when none has.
std::string FocusedWidget();
// A left click in the middle of the widget, as a user makes it. False when
// there is no such widget.
bool Click(const char* window, const char* widget);

// The designer names of the accessible children of the control `container`
// on the top-level window named `window`, as a screen reader lists them.
std::vector<std::string> AccessibleChildren(const char* window, const char* container);
// Puts `text` into the line edit named `widget` on the window named
// `window` as an input method commits it: as typed by the user. False when
// there is no such widget.
bool CommitText(const char* window, const char* widget, const std::u16string& text);
// Where the top-level window named `window` stands on the window system.
struct Place {
    int x = 0;
    int y = 0;
    friend bool operator==(const Place&, const Place&) = default;
};
Place WindowPlace(const char* window);
// Whether the whole window lies inside the available area of one screen.
bool WindowWhollyOnAScreen(const char* window);
// Moves the window as the user drags it.
void MoveWindow(const char* window, int x, int y);

// Whether the widget, as the window shows it, paints any pixel in the
// palette's selection colour.
bool ShowsSelection(const char* window, const char* widget);
// The contrast ratio (1 to 21, as WCAG defines it) between the widget's
// most frequent colour, its background, and the pixel that differs most
// from it, as the window shows the widget: how well its text reads.
double TextContrast(const char* window, const char* widget);

// The Fusion style with a dark palette, as a dark desktop theme gives it;
// and back to Fusion's own light palette.
void UseDarkPalette();
void UseLightPalette();

// Counts the paints of the top-level window named `window` from now on, for
// as long as the counter lives.
class PaintCounter {
public:
    explicit PaintCounter(const char* window);
    ~PaintCounter();
    PaintCounter(const PaintCounter&) = delete;
    PaintCounter& operator=(const PaintCounter&) = delete;
    int Paints() const;
};

// Counts how often the line edit named `widget` on the window named `window`
// takes a new text from now on (each a layout, and a paint once shown), for
// as long as the counter lives.
class TextChangeCounter {
public:
    TextChangeCounter(const char* window, const char* widget);
    ~TextChangeCounter();
    TextChangeCounter(const TextChangeCounter&) = delete;
    TextChangeCounter& operator=(const TextChangeCounter&) = delete;
    int Changes() const { return *changes_; }

private:
    int* changes_;
    void* connection_;
};

// The text a line edit shows, in UTF-8, and its length in characters; empty
// and -1 when there is no such widget.
std::string ShownText(const char* window, const char* widget);
int ShownLength(const char* window, const char* widget);

}  // namespace qt_access
