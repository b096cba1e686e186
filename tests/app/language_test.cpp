// The program speaks the first of the desktop's languages it has, Spanish or
// English, and Spanish when it has none of them. Each case starts this test
// program as a child with the desktop's language variables set, as a desktop
// would start the program, and reads back what its checklist says.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <ostream>
#include <string>

#include "app/checklist.h"
#include "app/startup.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"
#include "widgets/translations.h"

namespace {

struct Desktop {
    const char* name;
    const char* lang;      // LANG
    const char* language;  // LANGUAGE; null for none
    const char* expected;  // "es" or "en"
};

const Desktop kDesktops[] = {
    {"C", "C", nullptr, "es"},
    {"Spanish", "es_ES.UTF-8", nullptr, "es"},
    {"BritishEnglish", "en_GB.UTF-8", nullptr, "en"},
    {"EnglishFirstOverSpanish", "es_ES.UTF-8", "en:es", "en"},
    {"French", "fr_FR.UTF-8", nullptr, "es"},
};

// The checklist's caption and first label, as the child prints them.
const char* const kChildVariable = "KINTORA_TEST_LANGUAGE_CHILD";

TEST(Language, ChildPrintsTheChecklist) {
    if (!qEnvironmentVariableIsSet(kChildVariable)) GTEST_SKIP() << "run by the Desktop cases";
    TFormPpal checklist;
    std::printf("language: %s\ncaption: %s\nfirst label: %s\n",
                kintora::ui::language().toUtf8().constData(),
                checklist.windowTitle().toUtf8().constData(),
                checklist.LF1->text().toUtf8().constData());
}

class DesktopLanguage : public ::testing::TestWithParam<Desktop> {};
void PrintTo(const Desktop& d, std::ostream* os) { *os << d.name; }

TEST_P(DesktopLanguage, ChoosesTheProgramsLanguage) {
    const Desktop& d = GetParam();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE", "LANG"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LANG"), QString::fromLatin1(d.lang));
    if (d.language) environment.insert(QStringLiteral("LANGUAGE"), QString::fromLatin1(d.language));
    environment.insert(QStringLiteral("KINTORA_TEST_DESKTOP_LANGUAGE"), QStringLiteral("1"));
    environment.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=Language.ChildPrintsTheChecklist")});
    ASSERT_TRUE(child.waitForStarted(30000));
    if (!child.waitForFinished(90000)) {
        child.kill();
        child.waitForFinished(5000);
        FAIL() << "the child did not end";
    }
    EXPECT_EQ(child.exitCode(), 0);
    const QString out = QString::fromUtf8(child.readAllStandardOutput());
    auto line = [&out](const QString& key) {
        const qsizetype at = out.indexOf(key + QStringLiteral(": "));
        return at < 0 ? QStringLiteral("(none)")
                      : out.mid(at + key.size() + 2).section(u'\n', 0, 0);
    };
    EXPECT_EQ(line(QStringLiteral("language")).toStdString(), d.expected) << out.toStdString();
    EXPECT_EQ(line(QStringLiteral("caption")), QStringLiteral("KINTORA "));
    const bool english = std::string(d.expected) == "en";
    EXPECT_EQ(line(QStringLiteral("first label")),
              english ? QStringLiteral("1.- POSTURE RISK FACTOR.")
                      : QStringLiteral("1.- FACTOR DE RIESGO REFERENTE A LA POSTURA."));
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopLanguage, ::testing::ValuesIn(kDesktops),
                         [](const auto& info) { return std::string(info.param.name); });

// The choice itself, for the lists of languages Qt makes of such desktops.
TEST(Language, FirstSpokenLanguageOfTheList) {
    using kintora::ui::chooseLanguage;
    EXPECT_EQ(chooseLanguage({}), QStringLiteral("es"));
    EXPECT_EQ(chooseLanguage({QStringLiteral("C")}), QStringLiteral("es"));
    EXPECT_EQ(chooseLanguage({QStringLiteral("fr-FR"), QStringLiteral("fr")}),
              QStringLiteral("es"));
    EXPECT_EQ(chooseLanguage({QStringLiteral("en-US"), QStringLiteral("en")}),
              QStringLiteral("en"));
    EXPECT_EQ(
        chooseLanguage({QStringLiteral("de-DE"), QStringLiteral("en_GB"), QStringLiteral("es")}),
        QStringLiteral("en"));
    EXPECT_EQ(chooseLanguage({QStringLiteral("es-MX"), QStringLiteral("en")}),
              QStringLiteral("es"));
}

// Qt's own texts (its dialogs' buttons and labels) are Spanish too, from Qt's
// Spanish translation, once the checklist is up.
class QtTexts : public kintora::test::ProgramTest {};

TEST_F(QtTexts, AreSpanishOnceTheChecklistIsUp) {
    using S = kintora::test::ModalDriver::Step;
    kintora::test::DataDir data;
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    bool spanish = false;
    kintora::test::ModalDriver driver({S{kintora::test::checklist, [&] {
                                             spanish = kintora::test::waitFor([&] {
                                                 return cancel() == QStringLiteral("Cancelar");
                                             });
                                             kintora::test::press(Qt::Key_S, Qt::AltModifier);
                                         }}});
    EXPECT_EQ(kintora::app::run(kintora::test::application()), 0);
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(spanish) << cancel().toStdString();
}

}  // namespace
