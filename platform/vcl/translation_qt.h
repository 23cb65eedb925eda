// The language of the windows, on the Qt side. Private to platform/vcl.
#pragma once

#include <QString>

class QApplication;

namespace vcl {

// Chooses the language from the environment, before Qt starts (for a
// message that Qt cannot start).
void ChooseLanguageOfTheEnvironment();

// Chooses the language from the environment; in Japanese, loads Qt's own
// Japanese texts.
void ChooseWindowLanguage(QApplication& application);

// A text of the program (Japanese) as the windows show it.
QString Translated(const QString& japanese);

}  // namespace vcl
