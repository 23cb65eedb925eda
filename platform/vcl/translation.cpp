// The language of the windows and the English translation.
#include "translation.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "text.h"
#include "translation_qt.h"

namespace vcl {

namespace {

// Japanese until one of the Choose functions runs, so a text asked for earlier comes back
// untranslated.
TLanguage g_language = TLanguage::Japanese;

// Made at first use and shared by loading and lookup. It is never installed on the application, so
// Qt's own texts do not go through it.
QTranslator& EnglishTranslator() {
    static QTranslator translator;
    return translator;
}
bool g_englishLoaded = false;

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

// `en`, `en_US.UTF-8`, `en@…`: the language part of a locale name.
std::string LanguagePart(std::string_view name) {
    const std::size_t end = name.find_first_of("_.@");
    return std::string(name.substr(0, end));
}

}  // namespace

TLanguage LanguageOfLocale(const char* language, const char* lcAll, const char* lcMessages,
                           const char* lang) {
    const char* locale = IsSet(lcAll)        ? lcAll
                         : IsSet(lcMessages) ? lcMessages
                         : IsSet(lang)       ? lang
                                             : nullptr;
    const std::string localeLanguage = locale ? LanguagePart(locale) : std::string();
    // Also true for `C.UTF-8`, whose language part is `C`; LANGUAGE is then ignored.
    const bool plain = localeLanguage.empty() || localeLanguage == "C" || localeLanguage == "POSIX";
    std::string list = !plain && IsSet(language) ? std::string(language) + ":" : std::string();
    list += localeLanguage;
    std::size_t start = 0;
    // With LANGUAGE `fr:en` and LANG `ja_JP.UTF-8` the list is `fr:en:ja`: `fr` is passed over and
    // `en` decides. The last entry has no colon, so its end is held to the list's size and the
    // next start lies beyond it, which ends the loop. An empty list gives one empty name and falls
    // through to Japanese.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        const std::string name = LanguagePart(std::string_view(list).substr(start, end - start));
        if (name == "en") return TLanguage::English;
        if (name == "ja") return TLanguage::Japanese;
        start = end + 1;
    }
    return TLanguage::Japanese;
}

TLanguage WindowLanguage() { return g_language; }

void ChooseLanguageOfTheEnvironment() {
    g_language = LanguageOfLocale(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                  std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

void ChooseWindowLanguage(QApplication& application) {
    ChooseLanguageOfTheEnvironment();
    // Qt's own texts (Yes and No, the edits' context menus) are English by
    // themselves; in Japanese they come from Qt's translations installed on
    // the system.
    if (g_language != TLanguage::Japanese) return;
    // installTranslator takes no ownership; the application, as parent, deletes the translator.
    auto* translator = new QTranslator(&application);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                         QStringLiteral("_"), folder)) {
        QApplication::installTranslator(translator);
    } else {
        // Without the translations Qt shows its own English texts.
        delete translator;
    }
}

void InstallEnglishTexts(const unsigned char* data, std::size_t size) {
    if (g_englishLoaded || data == nullptr || size == 0) return;
    // A failed load leaves the flag false: texts stay Japanese and a later call may try again.
    g_englishLoaded = EnglishTranslator().load(data, static_cast<int>(size));
}

QString Translated(const QString& japanese) {
    if (g_language != TLanguage::English || !g_englishLoaded || japanese.isEmpty()) return japanese;
    const QByteArray id = japanese.toUtf8();
    // The UTF-8 bytes of the Japanese text are the id; one without a translation gives an empty
    // string, and the Japanese is shown.
    const QString english = EnglishTranslator().translate(nullptr, id.constData());
    return english.isEmpty() ? japanese : english;
}

String Tr(std::string_view text) {
    const String bytes(text);
    if (g_language != TLanguage::English) return bytes;
    const QString japanese = ToQString(bytes);
    const QString shown = Translated(japanese);
    // An untranslated text goes back as the caller's own bytes, since a trip through Unicode can
    // change a CP932 character that has two codes.
    return shown == japanese ? bytes : FromQString(shown);
}

String TrWords(std::string_view caption) {
    String words = Tr(caption);
    if (g_language != TLanguage::English) return words;
    // After an erase the next character has moved to i and is stepped over, so `A&&B` becomes
    // `A&B`.
    for (std::size_t i = 0; i < words.size(); ++i)
        if (words[i] == '&') words.erase(i, 1);  // "&&" keeps one
    return words;
}

String TrFormat(std::string_view pattern, std::initializer_list<std::string_view> arguments) {
    const String translated = Tr(pattern);
    String result;
    result.reserve(translated.size());
    for (std::size_t i = 0; i < translated.size(); ++i) {
        // '%' and the digits are never the second byte of a CP932 character.
        if (translated[i] == '%' && i + 1 < translated.size() && translated[i + 1] >= '1' &&
            translated[i + 1] <= '9') {
            // `%2/%1` with `a` and `b` gives `b/a`. One digit is read, so `%10` is the first
            // argument followed by `0`. A number beyond the arguments stays as written.
            const std::size_t index = static_cast<std::size_t>(translated[i + 1] - '1');
            if (index < arguments.size()) {
                result.append(arguments.begin()[index]);
                ++i;
                continue;
            }
        }
        result.push_back(translated[i]);
    }
    return result;
}

}  // namespace vcl
