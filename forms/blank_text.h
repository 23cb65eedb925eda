// Blank characters of typed entries, walked as CP932 so the trail byte of a
// double-byte character is never taken for a character of its own. Blanks:
// space, TAB, CR, LF and the ideographic space (0x81 0x40).
#pragma once

#include <string>

// True when the text is empty or holds nothing but blanks.
bool IsBlankText(const std::string& text);
// The text without the blanks at its end.
std::string TrimRightBlanks(const std::string& text);
// The text without the blanks at its start.
std::string TrimLeftBlanks(const std::string& text);
