// Keys typed through the window system into a named control of the main
// window (its Qt objectName is the designer name), so that the form's key
// preview and the control's own handling both take part. Kept free of Qt:
// Qt's headers do not compile with CP932 literals.
#pragma once

#include <string>

// Waits until the shown main window is on the screen and active, so that
// focus and keys reach its controls; false when it does not get there.
bool WaitForActiveMainWindow();

// ASCII goes as key presses; any other character as the committed text of
// an input method. Each returns false when the control is not found.
bool TypeText(const char* controlName, const std::u16string& text);
bool PressEnter(const char* controlName);
bool PressEnd(const char* controlName);
bool PressCtrlLetter(const char* controlName, char letter);
