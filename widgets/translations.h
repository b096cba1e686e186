// The program's language: Spanish, its own, or English, chosen from the
// desktop's preferred languages; and Qt's own texts in the same language.
#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

class QCoreApplication;

namespace kintora::ui {

// The first of `uiLanguages` (as QLocale::uiLanguages() lists them, e.g. "en-GB",
// "es", "C") that the program speaks: "en" or "es"; "es" when none is.
QString chooseLanguage(const QStringList& uiLanguages);

// Chooses the language from the desktop's preferred languages and, for English,
// installs the program's English texts (Spanish is the texts' own language).
// Call once, after the application object is made and before any window.
void installTranslations(QCoreApplication& app);

// Installs Qt's own texts (its dialogs' buttons and labels) in the chosen
// language: Qt's Spanish translation, read from Qt's translations folder, or
// nothing for English, which is Qt's own. Reading it costs start-up, and Qt's
// texts only show in dialogs, so the program calls this once its first window
// is up. Calling it again does nothing.
void installQtTranslations(QCoreApplication& app);

// The chosen language, "es" or "en" ("es" before installTranslations()).
QString language();

// The locale of the chosen language, for dates and numbers the program writes:
// Spain's for Spanish, the desktop's English one (e.g. en_GB) for English.
QLocale languageLocale();

}  // namespace kintora::ui
