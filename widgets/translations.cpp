/*
 * Picks Spanish or English from the desktop's language list and keeps the choice in one state
 * shared by the whole process. installTranslations() fills that state; installQtTranslations() and
 * the two getters only read the language and locale from it, so it has to run first.
 */
#include "widgets/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kintora::ui {

namespace {

struct Chosen {
    QString language = QStringLiteral("es");
    QLocale locale{QLocale::Spanish, QLocale::Spain};
    bool qtInstalled = false;
};

// Built on first use, so the getters find the Spanish defaults even before anything is installed.
Chosen& chosen() {
    static Chosen state;
    return state;
}

// "en-GB" -> "en"; "C" -> "c".
QString languageOf(const QString& uiLanguage) {
    return uiLanguage.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
}

}  // namespace

QString chooseLanguage(const QStringList& uiLanguages) {
    // The list's order decides, not a preference for Spanish: "fr-FR", "en-GB", "es" gives "en".
    for (const QString& entry : uiLanguages) {
        const QString language = languageOf(entry);
        if (language == QLatin1String("es") || language == QLatin1String("en")) return language;
    }
    return QStringLiteral("es");
}

void installTranslations(QCoreApplication& app) {
    const QStringList uiLanguages = QLocale::system().uiLanguages();
    Chosen& state = chosen();
    state = Chosen{};  // a new application object has no translator yet
    state.language = chooseLanguage(uiLanguages);
    if (state.language != QLatin1String("en")) return;
    // The desktop's own English (en_GB, en_US...) dates the report.
    state.locale = QLocale(QLocale::English);
    // Stops at the same entry that made chooseLanguage() return "en", so "en-GB" keeps its region.
    for (const QString& entry : uiLanguages)
        if (languageOf(entry) == QLatin1String("en")) {
            state.locale = QLocale(entry);
            break;
        }
    // The application owns the translator as its parent, since installing it does not pass
    // ownership; one that fails to load is deleted at once.
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/i18n/kintora_en.qm")))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

void installQtTranslations(QCoreApplication& app) {
    Chosen& state = chosen();
    if (state.qtInstalled || state.language != QLatin1String("es")) return;
    // Set before loading, so a failed load is not tried again on the next call.
    state.qtInstalled = true;
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_es"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

QString language() { return chosen().language; }

QLocale languageLocale() { return chosen().locale; }

}  // namespace kintora::ui
