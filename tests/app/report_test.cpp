// The report as the program makes it: its results window quotes the program's
// own question windows and the open document's identification and file name,
// and the checklist's "Imprimir informe..." prints the same page, read back with
// poppler's pdftotext as anyone opening the file would read it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <initializer_list>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "core/score_tables.h"
#include "questions/question_windows.h"
#include "record/document.h"
#include "results/report_output.h"
#include "results/results_window.h"
#include "tests/results/pdf_reading.h"
#include "tests/results/print_to_pdf.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"

namespace {

using kintora::test::click;
using kintora::test::holds;
using kintora::test::pdfText;
using kintora::test::printTo;
using kintora::test::Proposed;
using kintora::test::withoutWhen;

QString u(const char16_t* s) { return QString::fromUtf16(s); }

// The program's own results window, created by start-up, quotes the program's own
// question windows and the open record's identification and file name.
using ReportInTheProgram = kintora::test::ProgramTest;

TEST_F(ReportInTheProgram, QuotesTheQuestionWindows) {
    kintora::test::DataDir data;
    auto& app = kintora::test::application();
    app.createWindows();
    kintora::loadTables();
    const kintora::app::Forms& f = kintora::app::forms();
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             f.FormA1->a13, f.FormA1->a15, f.FormA2->a21, f.FormA3->a31, f.FormA3->a35,
             f.FormB1->b12, f.FormB2->b21, f.FormB3->b31, f.FormF3->f31, f.FormF4->f42})
        b->setChecked(true);
    // The open record: its identification and file, as if opened from it.
    kintora::record::Record record = f.document->record();
    record.identification.company = QStringLiteral("Conservas Ibéricas");
    record.identification.side = kintora::record::Side::Right;
    record.identification.observations = QStringLiteral("Pausas cada hora.");
    f.document->setRecord(record, QStringLiteral("/srv/evaluaciones/Línea 2.rula"), false);
    const QString file = QString::fromStdString(data.path("informe.pdf").string());
    QString proposedReport;
    f.reportOutput->setFileChooser([&](QWidget*, const QString& suggested) {
        proposedReport = suggested;
        return file;
    });
    // "Imprimir informe..." in the checklist's menu prints the same page over the
    // checklist, enabled while the answers make a report.
    const QString printed = QString::fromStdString(data.path("impreso.pdf").string());
    int asked = 0;
    Proposed proposedPrint;
    f.reportOutput->setPrintDialog(printTo(printed, asked, f.FormPpal, &proposedPrint));
    EXPECT_TRUE(f.FormPpal->Imprimir1->isEnabled());
    EXPECT_EQ(f.FormPpal->Imprimir1->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    f.FormPpal->Imprimir1->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(kintora::test::runModal(*f.FormGraf, [&] {
        click(f.FormGraf->Button1);
        click(f.FormGraf->BitBtn1);
    }));
    kintora::record::Record unanswered;
    unanswered.identification = record.identification;
    f.document->setRecord(unanswered, QString(), false);
    EXPECT_FALSE(f.FormPpal->Imprimir1->isEnabled());
    // Printing to a file proposes the file the saved report is proposed as, named
    // after the record, and the print job carries the same name.
    EXPECT_TRUE(QFileInfo(proposedReport).fileName().startsWith(u(u"Línea 2")))
        << proposedReport.toStdString();
    EXPECT_TRUE(proposedReport.endsWith(QStringLiteral(".pdf"))) << proposedReport.toStdString();
    EXPECT_EQ(proposedPrint.file, proposedReport);
    EXPECT_EQ(proposedPrint.jobName, QFileInfo(proposedReport).completeBaseName());

    const QString text = pdfText(file);
    EXPECT_EQ(withoutWhen(pdfText(printed)), withoutWhen(text));
    EXPECT_TRUE(holds(text, u(u"3 p El hombro  está entre 45 y 90 grados de flexión")));
    EXPECT_TRUE(holds(text, u(u"+1 p El brazo está rotado")));
    EXPECT_TRUE(holds(text, u(u"1 p Entre 2 y 10 Kgs. y mantenida intermitentemente")));
    EXPECT_TRUE(holds(text, u(u"FACTOR 3: RIESGO POR FUERZAS.")));
    // Upper arm 4, A[4][1][1][1] = 4, muscle 1 and force 1: C 6; B[2][1][1] = 2: D 4.
    EXPECT_TRUE(holds(text, u(u"Puntuación C 6")));
    EXPECT_TRUE(holds(text, u(u"Puntuación D 4")));
    // The open record's identification, side and file name, label and value on
    // one line.
    const QString laidOut = kintora::test::pdfLayout(file).simplified();
    EXPECT_TRUE(holds(laidOut, u(u"Empresa: Conservas Ibéricas")));
    EXPECT_TRUE(holds(laidOut, u(u"Lado derecho")));
    EXPECT_TRUE(holds(laidOut, u(u"Pausas cada hora.")));
    EXPECT_TRUE(holds(laidOut, u(u"Registro: Línea 2.rula")));
}

}  // namespace
