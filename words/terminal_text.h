// Words as a terminal shows them: the program's CP932 text in UTF-8, the
// encoding of a terminal on this system.
#pragma once

#include <string>
#include <string_view>

// The UTF-8 form of CP932 text for a terminal. A byte that is no CP932
// character (a lead byte whose second byte is none, 0x80, 0xFD-0xFF)
// becomes U+FFFD, as the windows show it, and so does every control
// character, so that no byte of a word list can steer the terminal (an
// escape sequence, a carriage return that hides what came before it).
std::string Cp932ToTerminalText(std::string_view cp932);
