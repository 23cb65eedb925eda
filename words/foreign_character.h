// Telling the user that a typed text holds a character the program cannot
// keep: its words are CP932, and a character CP932 cannot hold would
// otherwise be stored as "?".
#pragma once

#include <cstddef>
#include <string>

// The message about `character`: "「𠮷」(U+20BB7)はこのプログラムでは扱え
// ない文字です。" The text holds everything but the character itself, which
// stands at the byte that ForeignCharacterAt gives.
std::string ForeignCharacterText(char32_t character);
constexpr std::size_t ForeignCharacterAt = 2;  // just after "「"
// Where the character stands in `text` as the windows' language has it:
// between the first pair of brackets, 「」 or “” (at ForeignCharacterAt in
// Japanese).
std::size_t ForeignCharacterPlace(const std::string& text);

// Shows that message as a plain message box.
void ShowForeignCharacter(char32_t character);
