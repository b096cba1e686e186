// "Informe de un puesto..." and "Antes y después..." in the running program: the
// records chosen in Qt's file dialog (several at once for a job), the PDF
// written where the evaluator says, and a choice that makes no comparison
// refused with a message.
#include "app/record_reports.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTest>

#include "app/checklist.h"
#include "app/forms.h"
#include "app/recent_records.h"
#include "app/startup.h"
#include "core/score_tables.h"
#include "record/record_file.h"
#include "tests/results/pdf_reading.h"
#include "tests/results/print_to_pdf.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"

using kintora::app::forms;
using kintora::test::application;
using kintora::test::checklist;
using kintora::test::DataDir;
using kintora::test::MessageBoxAnswers;
using kintora::test::ModalDriver;
using kintora::test::waitFor;
using S = ModalDriver::Step;
using Then = ModalDriver::Then;

namespace {

// The window is looked up again on each call, so a step uses the one the forms hold when it runs,
// not one fetched before the program started.
TFormPpal* list() { return forms().FormPpal; }

// Chooses an entry of the "Evaluación" menu with the mouse.
void clickMenu(QAction* action) {
    QMenuBar* bar = list()->MainMenu1;
    // The menu's title is a rectangle painted on the bar, not a widget, so its place comes from
    // the bar's geometry for the menu's action and the click goes to the centre.
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(list()->Evaluacion1->menuAction()).center());
    // The entry can be clicked only once the menu has popped up. On a timeout the assertion leaves
    // this helper alone: the test is marked as failed, but the calling step goes on.
    ASSERT_TRUE(waitFor([] { return list()->Evaluacion1->isVisible(); }, 3000));
    QTest::mouseClick(list()->Evaluacion1, Qt::LeftButton, {},
                      list()->Evaluacion1->actionGeometry(action).center());
}

// Qt's dialog of several records while it is the active modal window.
QWidget* recordsDialog() {
    // Another modal window, such as a message box, gives null here too, so the step that types
    // file names acts only on the dialog with this object name.
    QWidget* w = QApplication::activeModalWidget();
    return w && w->objectName() == QLatin1String("RecordsFileDialog") ? w : nullptr;
}

// Worker and job are the same in each record made here, so two of them count as one job unless a
// test changes a field afterwards. With the remaining answers fixed at 1, the upper arm alone
// makes one side score differently from another.
kintora::record::Record side(kintora::record::Side s, int upperArm, QDate date) {
    kintora::record::Record r;
    r.identification.company = QStringLiteral("Cerámicas del Sur");
    r.identification.workstation = QStringLiteral("Esmaltado");
    r.identification.task = QStringLiteral("Colgar piezas");
    r.identification.worker = QStringLiteral("Ana Pérez");
    r.identification.side = s;
    r.identification.date = date;
    r.answers.upperArm = upperArm;
    r.answers.lowerArm = 1;
    r.answers.wrist = 1;
    r.answers.wristTwist = 1;
    r.answers.neck = 1;
    r.answers.trunk = 1;
    r.answers.legs = 1;
    r.answers.muscleUse = 1;
    r.answers.force = 1;
    return r;
}

// Each test gets a fresh temporary folder for its records and PDFs, so waiting for a PDF to exist
// cannot be satisfied by one left from another test.
class RecordReportsTest : public kintora::test::ProgramTest {
protected:
    QString file(const QString& name) const { return QDir(records.path()).filePath(name); }
    DataDir data;
    QTemporaryDir records;
};

TEST_F(RecordReportsTest, AJobsRecordsChosenTogetherAndTwoComparedFromTheMenu) {
    using kintora::record::Side;
    const QString right = file(QStringLiteral("derecho.rula")),
                  left = file(QStringLiteral("izquierdo.rula")),
                  later = file(QStringLiteral("despues.rula"));
    // Right arm 4 and left arm 2 on the same day make the two sides of one job; the right arm
    // again, at 1 six months later, makes the "after" of a comparison.
    kintora::record::save(right, side(Side::Right, 4, QDate(2026, 3, 1)), std::nullopt);
    kintora::record::save(left, side(Side::Left, 2, QDate(2026, 3, 1)), std::nullopt);
    kintora::record::save(later, side(Side::Right, 1, QDate(2026, 9, 1)), std::nullopt);
    const QString jobPdf = file(QStringLiteral("puesto.pdf")),
                  comparedPdf = file(QStringLiteral("comparado.pdf")),
                  printedPdf = file(QStringLiteral("impreso.pdf"));
    int printed = 0;
    MessageBoxAnswers errors(QStringLiteral("ErrorReport"));
    QStringList proposed;

    std::vector<S> steps;
    steps.push_back(S{checklist,
                      [&] {
                          ASSERT_NE(forms().recordReports, nullptr);
                          // One chooser serves both reports and tells them apart by count: the
                          // name is appended first, so the first call sees size 1 and gives the
                          // job's path, and the next sees 2 and gives the comparison's. A call for
                          // the refused choice would add a third name and fail the check on the
                          // proposals.
                          forms().recordReports->setReportChooser(
                              [&](QWidget*, const QString& suggested) {
                                  proposed << QFileInfo(suggested).fileName();
                                  return proposed.size() == 1 ? jobPdf : comparedPdf;
                              });
                          // The names typed later in the dialog carry no folder, so the dialog has
                          // to open in the one holding these records.
                          kintora::app::RecentRecords::rememberFolder(right);
                          // No records chooser has been set yet, so this first report goes through
                          // Qt's own dialog, handled by the next step.
                          clickMenu(list()->Puesto1);
                      },
                      Then::StaysOpen});
    // Both sides chosen at once in Qt's dialog.
    steps.push_back(S{recordsDialog, [&] {
                          auto* edit = recordsDialog()->findChild<QLineEdit*>(
                              QStringLiteral("fileNameEdit"));
                          ASSERT_NE(edit, nullptr);
                          // Qt's file dialog reads several quoted names separated by blanks as a
                          // selection of several files.
                          edit->setText(QStringLiteral("\"derecho.rula\" \"izquierdo.rula\""));
                          QTest::keyClick(edit, Qt::Key_Return);
                      }});
    steps.push_back(
        S{checklist,
          [&] {
              // The records chooser set below replaces the dialog for the rest of the test, so the
              // report made through the dialog must be finished first.
              ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(jobPdf); }, 10000));
              // Printed, the same records make the same pages.
              forms().recordReports->setRecordsChooser([&](QWidget*, const QString&) {
                  return QStringList{right, left};
              });
              forms().recordReports->setPrintDialog(
                  kintora::test::printTo(printedPdf, printed, list()));
              clickMenu(list()->ImprimirPuesto1);
              ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(printedPdf); }, 10000));
              // Three records are no before and after: said, nothing written.
              forms().recordReports->setRecordsChooser([&](QWidget*, const QString&) {
                  return QStringList{right, left, later};
              });
              clickMenu(list()->AntesDespues1);
              // The refusal has to be seen before the chooser is replaced, so that the message
              // belongs to the three records and not to the valid pair that follows.
              ASSERT_TRUE(waitFor([&] { return !errors.texts().isEmpty(); }, 10000));
              // The later record after the earlier, whatever the order chosen.
              forms().recordReports->setRecordsChooser([&](QWidget*, const QString&) {
                  // Chosen in reverse on purpose: September comes first here, yet the PDF must
                  // show March first.
                  return QStringList{later, right};
              });
              clickMenu(list()->AntesDespues1);
              ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(comparedPdf); }, 10000));
              // Closing the checklist ends the program, which lets the call to run below return.
              list()->close();
          },
          Then::StaysOpen});
    ModalDriver driver(std::move(steps));
    // The steps run inside this call. They and the choosers hold the test's variables by
    // reference, so those are declared outside the steps and the results are read after it
    // returns.
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());

    // Exactly two proposals, in this order: neither printing nor the refused comparison asks where
    // to write a PDF.
    EXPECT_EQ(proposed, (QStringList{QStringLiteral("informe-puesto.pdf"),
                                     QStringLiteral("antes-y-despues.pdf")}));
    ASSERT_EQ(errors.texts().size(), 1);
    EXPECT_TRUE(errors.texts()[0].contains(QStringLiteral("Elija dos evaluaciones")))
        << errors.texts()[0].toStdString();

    const QString job = kintora::test::pdfLayout(jobPdf);
    // The mark must stand on the right side's own line, since 4 against 2 makes it the higher one.
    // Starting from false, a report without such a line fails as well.
    bool marked = false;
    for (const QString& line : job.split(u'\n'))
        if (line.contains(QStringLiteral("Colgar piezas")) &&
            line.contains(QStringLiteral("Derecho")))
            marked = line.contains(QStringLiteral("▲ lado más alto"));
    EXPECT_TRUE(marked) << job.toStdString();
    EXPECT_EQ(printed, 1);
    // The text is compared rather than the files' bytes, after withoutWhen has been applied to
    // both.
    EXPECT_EQ(kintora::test::withoutWhen(kintora::test::pdfText(printedPdf)),
              kintora::test::withoutWhen(kintora::test::pdfText(jobPdf)));
    const QString compared = kintora::test::pdfText(comparedPdf);
    EXPECT_TRUE(compared.contains(QStringLiteral("Registro: derecho.rula")));
    EXPECT_TRUE(compared.contains(QStringLiteral("Registro: despues.rula")));
    // The earlier record is the one before.
    EXPECT_LT(compared.indexOf(QStringLiteral("1 de marzo de 2026")),
              compared.indexOf(QStringLiteral("1 de septiembre de 2026")));
}

// Two records of different jobs are no before and after: the evaluator is told
// so, and the page is written only when asked for all the same.
TEST_F(RecordReportsTest, TwoRecordsOfDifferentJobsAreComparedOnlyWhenAskedFor) {
    using kintora::record::Side;
    const QString first = file(QStringLiteral("esmaltado.rula")),
                  other = file(QStringLiteral("horno.rula")),
                  pdf = file(QStringLiteral("comparado.pdf"));
    kintora::record::save(first, side(Side::Right, 4, QDate(2026, 3, 1)), std::nullopt);
    kintora::record::Record oven = side(Side::Right, 1, QDate(2026, 9, 1));
    oven.identification.workstation = QStringLiteral("Horno");
    kintora::record::save(other, oven, std::nullopt);
    // The same job whatever the case and the blanks around its names.
    kintora::record::Record same = side(Side::Left, 1, QDate(2026, 9, 1));
    // Side and date differ from the first record as well, so this also shows that neither is part
    // of what makes a job the same.
    same.identification.workstation = QStringLiteral("  esmaltado ");
    EXPECT_TRUE(kintora::app::sameJob(side(Side::Right, 4, QDate(2026, 3, 1)), same));
    EXPECT_FALSE(kintora::app::sameJob(side(Side::Right, 4, QDate(2026, 3, 1)), oven));
    // The answers are used in turn: the first comparison is cancelled, the second goes ahead.
    MessageBoxAnswers question("OtherJobQuestion",
                               QStringList{QStringLiteral("Cancel"), QStringLiteral("Compare")});
    int asked = 0;

    std::vector<S> steps;
    steps.push_back(S{checklist,
                      [&] {
                          // Counting the calls shows whether the program got as far as asking for
                          // a destination, which a missing PDF alone would not tell.
                          forms().recordReports->setReportChooser([&](QWidget*, const QString&) {
                              ++asked;
                              return pdf;
                          });
                          forms().recordReports->setRecordsChooser([&](QWidget*, const QString&) {
                              return QStringList{first, other};
                          });
                          clickMenu(list()->AntesDespues1);
                          ASSERT_TRUE(waitFor([&] { return question.texts().size() == 1; }, 10000));
                          EXPECT_EQ(asked, 0);
                          EXPECT_FALSE(QFileInfo::exists(pdf));
                          // The same pair is chosen again; the question must come back, because
                          // the earlier answer is not remembered. Two texts are therefore expected
                          // at the end.
                          clickMenu(list()->AntesDespues1);
                          ASSERT_TRUE(waitFor([&] { return QFileInfo::exists(pdf); }, 10000));
                          list()->close();
                      },
                      Then::StaysOpen});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    ASSERT_EQ(question.texts().size(), 2);
    EXPECT_TRUE(question.texts()[0].contains(QStringLiteral("no son del mismo puesto")))
        << question.texts()[0].toStdString();
    EXPECT_TRUE(question.texts()[0].contains(QStringLiteral("Horno")));
    // Two attempts but one request for a path: the cancelled one stopped before it.
    EXPECT_EQ(asked, 1);
}

}  // namespace
