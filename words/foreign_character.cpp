#include "words/foreign_character.h"

#include <cstdio>

#include "platform/vcl/dialogs.h"

std::string ForeignCharacterText(char32_t character) {
    char code[16];
    std::snprintf(code, sizeof code, "(U+%04X)", static_cast<unsigned>(character));
    return std::string("「」") + code + "はこのプログラムでは扱えない文字です。";
}

void ShowForeignCharacter(char32_t character) {
    vcl::ShowMessage(ForeignCharacterText(character), character, ForeignCharacterAt);
}
