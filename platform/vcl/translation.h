// The windows in the language the user's locale asks for: Japanese, the
// language the program is written in (its texts are CP932 literals), or
// English, from the translation built into the program (Qt Linguist's
// translations/kessamin_en.ts, compiled by lrelease). The files the program
// writes never change with the language.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

#include "types.h"

// Marks a literal as a text the windows show. It stays the literal (the
// program holds its CP932 bytes); lupdate collects it into the translation
// sources, with the Japanese text as its id (`-tr-function-alias
// QT_TRID_NOOP+=TR`, see scripts/update-translations).
#define TR(text) text

namespace vcl {

enum class TLanguage { Japanese, English };

// The language a locale asks for, as gettext reads it: the list in
// LANGUAGE (unless the locale is C or POSIX), then the first set of LC_ALL,
// LC_MESSAGES and LANG. English when `en` comes before `ja` there;
// Japanese otherwise (a Japanese, C, unset or other locale).
TLanguage LanguageOfLocale(const char* language, const char* lcAll, const char* lcMessages,
                           const char* lang);

// The language of the windows, chosen from the environment when the
// application starts.
TLanguage WindowLanguage();

// Hands over the compiled English translation (a .qm file's bytes, which
// live as long as the program). Used only when the windows are in English.
void InstallEnglishTexts(const unsigned char* data, std::size_t size);

// A marked text in the language of the windows; the text itself when the
// windows are Japanese or it has no translation. Captions, hints,
// accessible names and messages given to this layer are looked up this way
// by themselves; a text composed by the program is composed with TrFormat.
String Tr(std::string_view text);

// A marked caption as words in the language of the windows: Tr without
// the mnemonic mark ("F&older" gives "Folder"), for a message that names it.
String TrWords(std::string_view caption);

// Tr(pattern) with %1 to %9 replaced by `arguments`, in one pass (what an
// argument holds is never replaced again). In Japanese the result is the
// bytes the pattern and the arguments make.
String TrFormat(std::string_view pattern, std::initializer_list<std::string_view> arguments);

}  // namespace vcl
