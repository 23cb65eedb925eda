/*
 * Builds the message around an empty pair of brackets, then finds the gap where the box puts the
 * character.
 */
#include "words/foreign_character.h"

#include <cstdio>

#include "platform/vcl/dialogs.h"
#include "platform/vcl/translation.h"

std::string ForeignCharacterText(char32_t character) {
    // Even eight hex digits make only 12 characters and the NUL.
    char code[16];
    std::snprintf(code, sizeof code, "(U+%04X)", static_cast<unsigned>(character));
    return vcl::TrFormat(TR("「」%1はこのプログラムでは扱えない文字です。"), {code});
}

std::size_t ForeignCharacterPlace(const std::string& text) {
    for (const char* brackets : {"「」", "“”"}) {
        const std::size_t at = text.find(brackets);
        // Skips the opening bracket's two bytes: a pair at 0 gives 2.
        if (at != std::string::npos) return at + 2;
    }
    return ForeignCharacterAt;
}

void ShowForeignCharacter(char32_t character) {
    const std::string text = ForeignCharacterText(character);
    vcl::ShowMessage(text, character, ForeignCharacterPlace(text));
}
