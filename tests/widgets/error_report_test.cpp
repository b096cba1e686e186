// The standard error report: its text and the box that shows it.
#include "widgets/error_report.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "tests/support/input.h"
#include "tests/support/modal_driver.h"

using kintora::test::MessageBoxAnswers;

namespace {

// A full stop is added when the message's last character sorts after "."; ")",
// "!" and "." itself sort before it or equal it.
TEST(ErrorReport, AddsAFullStopOnlyAfterACharacterSortingAfterIt) {
    struct Case {
        const char16_t* message;
        const char16_t* shown;
    } cases[] = {
        {u"La puntuación del cuello (6) no figura en la Tabla B",
         u"La puntuación del cuello (6) no figura en la Tabla B."},
        {u"I/O error 5", u"I/O error 5."},
        {u"File not found", u"File not found."},
        {u"Algo falló (código 3)", u"Algo falló (código 3)"},
        {u"¡Cuidado!", u"¡Cuidado!"},
        {u"Fin.", u"Fin."},
        {u"Espere…", u"Espere…."},
        {u"'7 ' is not a valid integer value", u"'7 ' is not a valid integer value."},
        {u"", u""},
    };
    for (const Case& c : cases) {
        const QString message = QString::fromUtf16(c.message);
        SCOPED_TRACE(message.toStdString());
        EXPECT_EQ(kintora::ui::errorReportText(message), QString::fromUtf16(c.shown));
    }
}

TEST(ErrorReport, IsAnErrorBoxCaptionedWithTheApplicationTitle) {
    MessageBoxAnswers reports(QStringLiteral("ErrorReport"));
    kintora::ui::showErrorReport(QStringLiteral("File not found"));
    EXPECT_EQ(reports.titles(), QStringList{QStringLiteral("Kintora")});
    EXPECT_EQ(reports.texts(), QStringList{QStringLiteral("File not found.")});
    EXPECT_EQ(reports.icons(), QList<int>{QMessageBox::Critical});
}

}  // namespace
