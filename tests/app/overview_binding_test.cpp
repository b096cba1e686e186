// The overview of a folder inside the program: "Evaluaciones de una carpeta..."
// from the "Evaluación" menu lists the remembered folder; Enter on a record asks
// about the unsaved changes first (Cancelar keeps the open record, Descartar
// opens the chosen one), and "Nueva en el mismo puesto" starts the next worker's
// record at the same job. The rows shown export to a spreadsheet, and the rows
// chosen make a job's report or, two of them, before and after, each read back
// as another program would read it.
#include "app/overview_binding.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "app/record_reports.h"
#include "app/startup.h"
#include "overview/overview_window.h"
#include "overview/record_table.h"
#include "record/document.h"
#include "record/record_file.h"
#include "tests/results/pdf_reading.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"
#include "tests/support/sample_record.h"

using kintora::app::forms;
using kintora::overview::OverviewWindow;
using kintora::test::answerSaveChanges;
using kintora::test::application;
using kintora::test::checklist;
using kintora::test::click;
using kintora::test::ModalDriver;
using kintora::test::saveChangesQuestion;
using kintora::test::waitFor;
using S = kintora::test::ModalDriver::Step;
using Then = kintora::test::ModalDriver::Then;

namespace {

// Asked of forms() on each call instead of kept, so a step works on the windows of the run it is
// in.
TFormPpal* list() { return forms().FormPpal; }
kintora::record::Document* document() { return forms().document; }
// Searched for among the checklist's children at each call. It is null until the overview is first
// asked for, which the first test checks, so the waits below test the pointer before they use it.
OverviewWindow* overviewWindow() { return list()->findChild<OverviewWindow*>(); }

// Opens the menu and picks an entry with real mouse clicks. The first click lands on the centre of
// the menu's title in the bar. An entry can be clicked only once its menu is showing, hence the
// wait of up to 3 seconds. A failed assertion here leaves this function only; the calling step
// goes on, and its own wait for the overview then reports the trouble.
void clickMenu(QAction* action) {
    QMenuBar* bar = list()->MainMenu1;
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(list()->Evaluacion1->menuAction()).center());
    ASSERT_TRUE(waitFor([] { return list()->Evaluacion1->isVisible(); }, 3000));
    QTest::mouseClick(list()->Evaluacion1, Qt::LeftButton, {},
                      list()->Evaluacion1->actionGeometry(action).center());
}

// Gives each test a fresh folder with one record in it, maria.rula, already remembered as the
// overview's folder. A test that needs more records saves them there before the program runs.
class OverviewBindingTest : public kintora::test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("maria.rula"));
        kintora::record::save(path, kintora::test::sampleRecord(), std::nullopt);
        // Written before run(), so that the overview finds a folder to list without asking for
        // one. The temporary QSettings is destroyed at the end of the statement, which writes out
        // the value.
        QSettings(QStringLiteral("kintora"), QStringLiteral("kintora"))
            .setValue(QStringLiteral("overview/folder"), folder.path());
    }

    kintora::test::DataDir data;
    // Removed with its contents when the fixture is destroyed, so the records, spreadsheets and
    // reports the tests write here go with it.
    QTemporaryDir folder;
    QString path;
};

// The first step stays in progress while the next two answer the questions its key presses raise,
// and the last step runs once it has returned. Then::StaysOpen marks the steps that leave the
// checklist open for a later one or close it themselves.
TEST_F(OverviewBindingTest, EnterAsksAboutUnsavedChangesThenOpensAndTheNextWorkerFollows) {
    std::vector<S> steps;
    steps.push_back(S{checklist,
                      [this] {
                          // One answer is enough to make the document differ from its saved state;
                          // without it Enter would open the record with no question.
                          kintora::AssessmentAnswers answers;
                          answers.upperArm = 2;
                          document()->setAnswers(answers);  // changes not saved
                          ASSERT_TRUE(document()->isModified());
                          EXPECT_EQ(overviewWindow(), nullptr);  // made when first asked for
                          clickMenu(list()->Carpeta1);
                          // The window may show before its rows have arrived, so the wait is for
                          // both. The single row is maria.rula, the only record in the folder.
                          ASSERT_TRUE(waitFor(
                              [] {
                                  return overviewWindow() && overviewWindow()->isVisible() &&
                                         overviewWindow()->shownRows()->rowCount() == 1;
                              },
                              20000));
                          QTableView* table = overviewWindow()->table();
                          table->setFocus();
                          // Enter acts on the current row. The test sets none itself, so this also
                          // checks that the overview has one ready.
                          ASSERT_TRUE(table->currentIndex().isValid());
                          // The question comes up inside this key press and the driver answers it
                          // there, so the checks after it see the outcome. After Cancelar the
                          // document is still modified and still has no file.
                          QTest::keyClick(table, Qt::Key_Return);  // answered: Cancelar
                          EXPECT_TRUE(document()->isModified());
                          EXPECT_TRUE(document()->filePath().isEmpty());
                          QTest::keyClick(table, Qt::Key_Return);  // answered: Descartar
                          EXPECT_EQ(document()->filePath(), QFileInfo(path).absoluteFilePath());
                          EXPECT_FALSE(document()->isModified());
                      },
                      Then::StaysOpen});
    // The order of these two matters: Descartar first would open the record at once, and the
    // checks made after the first Enter would fail.
    steps.push_back(S{saveChangesQuestion, [] { answerSaveChanges("Cancelar"); }});
    steps.push_back(S{saveChangesQuestion, [] { answerSaveChanges("Descartar"); }});
    steps.push_back(S{checklist,
                      [] {
                          // Nothing to save: no question, the job and evaluator kept.
                          click(overviewWindow()->findChild<QPushButton*>(
                              QStringLiteral("NewAtSameWorkstation")));
                          // A reference into the open document, taken after the click so that it
                          // shows the new record. The expected values come from a fresh
                          // sampleRecord(), the same content SetUp() saved in the file.
                          const kintora::record::Identification& id = document()->identification();
                          const kintora::record::Identification was =
                              kintora::test::sampleRecord().identification;
                          EXPECT_EQ(id.company, was.company);
                          EXPECT_EQ(id.workstation, was.workstation);
                          EXPECT_EQ(id.task, was.task);
                          EXPECT_EQ(id.evaluator, was.evaluator);
                          // Only what belongs to the person and the day is reset: the worker is
                          // blank, the date is today's and the answers are the defaults.
                          EXPECT_TRUE(id.worker.isEmpty());
                          EXPECT_EQ(id.date, QDate::currentDate());
                          EXPECT_EQ(document()->answers(), kintora::AssessmentAnswers{});
                          EXPECT_TRUE(document()->filePath().isEmpty());
                          EXPECT_FALSE(document()->isModified());
                          // The overview goes first, then the checklist, whose closing ends run().
                          // The new record is unmodified, so no further question stands in the
                          // way.
                          overviewWindow()->close();
                          list()->close();
                      },
                      Then::StaysOpen});
    // Made before run(), which does not return until the program ends; the driver acts from within
    // it. finished() then fails the test if a step was never reached, for instance because a
    // question was not asked.
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

// The first sheet of a workbook, row after row of its cells' values, as openpyxl
// (python3-openpyxl) reads it.
QJsonArray workbookRows(const QString& file) {
    // Prints the sheet as one JSON array of rows, each an array of values, with null for an empty
    // cell. A value JSON cannot hold, such as a date cell, makes json.dumps raise, and the exit
    // code check below then fails.
    const char reader[] = R"(
import json, sys, openpyxl
sheet = openpyxl.load_workbook(sys.argv[1]).worksheets[0]
print(json.dumps([[c.value for c in row] for row in sheet.iter_rows()]))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QString::fromLatin1(reader), file});
    // Ten seconds to start and a minute to finish. On failure the process is ended before its
    // QProcess goes out of scope, and the empty result makes the caller's checks fail too.
    if (!python.waitForStarted(10000) || !python.waitForFinished(60000)) {
        python.kill();
        python.waitForFinished(5000);
        ADD_FAILURE() << "python3 did not run: is python3-openpyxl installed?";
        return {};
    }
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// The last cells of a workbook's rows after the header: the records' files.
QStringList filesIn(const QJsonArray& rows) {
    // Relies on the file being the last column, which the test checks by the header "Archivo". Row
    // 0 is the header, so the loop starts at 1, and an empty array gives an empty list. Sorting
    // makes the comparison independent of the order of the rows.
    QStringList files;
    for (qsizetype r = 1; r < rows.size(); ++r) files << rows[r].toArray().last().toString();
    files.sort();
    return files;
}

TEST_F(OverviewBindingTest, ExportsTheRowsShownAndReportsOnTheRowsChosen) {
    // Two records of one worker at one job, differing in the date and the upper arm answer. With
    // maria.rula they make the three rows awaited below.
    kintora::record::Record before = kintora::test::sampleRecord();
    before.identification.worker = QStringLiteral("Rosa Vidal");
    before.identification.date = QDate(2026, 3, 9);
    kintora::record::Record after = before;
    after.identification.date = QDate(2026, 6, 1);
    after.answers.upperArm = 1;
    const QString antes = folder.filePath(QStringLiteral("antes.rula"));
    const QString despues = folder.filePath(QStringLiteral("despues.rula"));
    kintora::record::save(antes, before, std::nullopt);
    kintora::record::save(despues, after, std::nullopt);
    const QString maria = QFileInfo(path).absoluteFilePath();

    std::vector<S> steps;
    steps.push_back(S{
        checklist,
        [&] {
            clickMenu(list()->Carpeta1);
            ASSERT_TRUE(waitFor(
                [] {
                    return overviewWindow() && overviewWindow()->isVisible() &&
                           overviewWindow()->shownRows()->rowCount() == 3;
                },
                20000));
            OverviewWindow* window = overviewWindow();
            QTableView* table = window->table();
            // Fixes which record is in which row: 9 March 2026 comes before 1 June 2026, so antes
            // is row 0 and despues row 1, which leaves maria.rula in row 2. The keyboard selection
            // further down depends on this.
            table->sortByColumn(int(kintora::overview::Column::Date), Qt::AscendingOrder);
            ASSERT_EQ(window->pathAt(0), antes);
            ASSERT_EQ(window->pathAt(1), despues);

            // The spreadsheet of the rows shown: all, then those the filter leaves.
            const QString sheet = folder.filePath(QStringLiteral("todas.xlsx"));
            // Stands in for the file dialog, which no step here would answer.
            window->setSpreadsheetChooser([&](QWidget*, const QString&) { return sheet; });
            auto* exportSheet =
                window->findChild<QPushButton*>(QStringLiteral("ExportSpreadsheet"));
            ASSERT_TRUE(exportSheet);
            click(exportSheet);
            QJsonArray rows = workbookRows(sheet);
            // The header and three records.
            ASSERT_EQ(rows.size(), 4);
            const QJsonArray header = rows[0].toArray();
            EXPECT_EQ(header.first().toString(), QStringLiteral("Empresa"));
            EXPECT_TRUE(header.contains(QStringLiteral("Puntos sin comprobar")));
            EXPECT_EQ(header.last().toString(), QStringLiteral("Archivo"));
            EXPECT_EQ(filesIn(rows), (QStringList{antes, despues, maria}));

            const QString filtered = folder.filePath(QStringLiteral("rosa.xlsx"));
            window->setSpreadsheetChooser([&](QWidget*, const QString&) { return filtered; });
            QTest::keyClicks(window->findChild<QLineEdit*>(QStringLiteral("FilterText")),
                             QStringLiteral("Rosa"));
            ASSERT_EQ(window->shownRows()->rowCount(), 2);
            click(exportSheet);
            rows = workbookRows(filtered);
            EXPECT_EQ(filesIn(rows), (QStringList{antes, despues}));
            // All three rows must be back before the reports, so that choosing two of them really
            // leaves one out.
            window->findChild<QLineEdit*>(QStringLiteral("FilterText"))->clear();
            ASSERT_EQ(window->shownRows()->rowCount(), 3);

            // The two records of Rosa Vidal chosen from the keyboard: the first
            // row, then Shift+Down.
            QString pdf;
            // Holds pdf by reference, so giving pdf a new path before each click sends the next
            // report to that file with the same chooser.
            forms().recordReports->setReportChooser([&](QWidget*, const QString&) { return pdf; });
            table->setFocus();
            table->setCurrentIndex(window->shownRows()->index(0, 0));
            QTest::keyClick(table, Qt::Key_Down, Qt::ShiftModifier);
            ASSERT_EQ(window->chosenPaths(), (QStringList{antes, despues}));

            pdf = folder.filePath(QStringLiteral("puesto.pdf"));
            click(window->findChild<QPushButton*>(QStringLiteral("JobReport")));
            ASSERT_TRUE(QFileInfo::exists(pdf));
            // A cover page and each chosen record's page, the other not among them.
            EXPECT_EQ(kintora::test::pdfPageCount(pdf), 3);
            QString text = kintora::test::pdfText(pdf);
            EXPECT_TRUE(kintora::test::holds(text, QStringLiteral("Informe de un puesto")));
            EXPECT_TRUE(kintora::test::holds(text, QStringLiteral("Rosa Vidal")));
            EXPECT_FALSE(text.contains(QStringLiteral("María Núñez")));

            pdf = folder.filePath(QStringLiteral("antes-y-despues.pdf"));
            click(window->findChild<QPushButton*>(QStringLiteral("BeforeAfter")));
            ASSERT_TRUE(QFileInfo::exists(pdf));
            text = kintora::test::pdfText(pdf);
            EXPECT_TRUE(kintora::test::holds(text, QStringLiteral("Antes y después")));
            // The dates set above, 2026-03-09 and 2026-06-01, as the report writes them in
            // Spanish; finding both shows that both records are in it.
            EXPECT_TRUE(kintora::test::holds(text, QStringLiteral("9 de marzo de 2026")));
            EXPECT_TRUE(kintora::test::holds(text, QStringLiteral("1 de junio de 2026")));

            // Three rows chosen are no "before and after".
            table->selectAll();
            // A job's report takes any of these selections, two rows or three, while the
            // comparison needs exactly the two it sets side by side.
            EXPECT_TRUE(window->findChild<QPushButton*>(QStringLiteral("JobReport"))->isEnabled());
            EXPECT_FALSE(
                window->findChild<QPushButton*>(QStringLiteral("BeforeAfter"))->isEnabled());
            window->close();
            list()->close();
        },
        Then::StaysOpen});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

}  // namespace
