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
// Puts `text` on the clipboard, to be pasted (as another program would).
void SetClipboardText(const std::u16string& text);
// The clipboard's text, as UTF-8.
std::string ClipboardUtf8();
// Where the top-level window named `window` stands on the window system.
struct Place {
    int x = 0;
    int y = 0;
    friend bool operator==(const Place&, const Place&) = default;
};
Place WindowPlace(const char* window);
// Whether the whole window lies inside the available area of one screen.
bool WindowWhollyOnAScreen(const char* window);
// Whether the whole of the widget lies inside the available area of a
// screen, and inside its window's client area: a user can see it.
bool WidgetInSight(const char* window, const char* widget);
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

// Presses and releases the keys `keys` (as QKeySequence writes them:
// "Tab", "Shift+Tab", "Return", "Esc", "Ctrl+PgDown", "Alt+O") through
// QTest, where the focus is, as the window system delivers them (shortcut
// override first). False when no window has the focus.
bool PressKeys(const char* keys);
// Makes the top-level window named `window` the active one, as a click on
// it does (Qt's offscreen platform does not activate a window shown again).
void ActivateWindow(const char* window);
// The designer names of the widgets the focus visits as Tab is pressed
// `presses` times ("tabbar" for a page control's tab bar), starting with
// the widget that has the focus now.
std::vector<std::string> TabCycle(int presses, bool backwards = false);
// The background colour (0xRRGGBB) of a widget as its window shows it: its
// most frequent colour inside its frame.
unsigned BackgroundColour(const char* window, const char* widget);
// The contrast ratio (1 to 21) between two colours.
double ContrastOf(unsigned first, unsigned second);
// Sets the application palette's Window, Button and Base colours (0xRRGGBB)
// on the Fusion style, the other roles as the dark palette has them (the
// texts black when the base colour is light).
void UsePalette(unsigned window, unsigned button, unsigned base);

// Every text the window named `window` shows or tells a screen reader, of
// its controls not hidden: the title, captions, tab and list choices,
// tooltips and accessible names (not the window's notice, which is the
// phrase), in UTF-8, each as "<control>: <text>".
std::vector<std::string> TextsOfWindow(const char* window);
// The controls of the window whose caption does not fit in them (a button,
// check box, radio button, group box title, tab bar), or a label that
// reaches into the control it names, each as "<control>: <text>".
std::vector<std::string> TextsThatDoNotFit(const char* window);

// The Alt keys of the mnemonics that two or more controls of the window
// named `window` answer at this moment (the shown and enabled buttons, group
// boxes, labels of a control, and the tabs), each as "Alt+D: <control>,
// <control>"; empty when no two are one key.
std::vector<std::string> MnemonicsThatCollide(const char* window);
// How many mnemonics the window answers at this moment.
int MnemonicCount(const char* window);
// Presses the Alt key of the control's mnemonic where the focus is, as
// PressKeys does, and waits until a button it clicks has come up again (Qt
// shows the button pressed for a moment first). False when the control has
// no mnemonic or no window has the focus.
bool PressMnemonicOf(const char* window, const char* widget);

// What a screen reader learns of a control through Qt's accessibility: its
// name (in CP932, as the program writes texts), and the key bindings of its
// first action.
std::string AccessibleNameOf(const char* window, const char* widget);
std::string KeyBindingOf(const char* window, const char* widget);
// The value a screen reader reads of a control (a drop-down list's choice),
// in CP932.
std::string AccessibleValueOf(const char* window, const char* widget);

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
