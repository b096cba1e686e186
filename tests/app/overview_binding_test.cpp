// The overview of a folder inside the program: "Evaluaciones de una carpeta..."
// from the "Evaluación" menu lists the remembered folder; Enter on a record asks
// about the unsaved changes first (Cancelar keeps the open record, Descartar
// opens the chosen one), and "Nueva en el mismo puesto" starts the next worker's
// record at the same job.
#include "app/overview_binding.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "app/startup.h"
#include "overview/overview_window.h"
#include "overview/record_table.h"
#include "record/document.h"
#include "record/record_file.h"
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

TFormPpal* list() { return forms().FormPpal; }
kintora::record::Document* document() { return forms().document; }
OverviewWindow* overviewWindow() { return list()->findChild<OverviewWindow*>(); }

void clickMenu(QAction* action) {
    QMenuBar* bar = list()->MainMenu1;
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(list()->Evaluacion1->menuAction()).center());
    ASSERT_TRUE(waitFor([] { return list()->Evaluacion1->isVisible(); }, 3000));
    QTest::mouseClick(list()->Evaluacion1, Qt::LeftButton, {},
                      list()->Evaluacion1->actionGeometry(action).center());
}

class OverviewBindingTest : public kintora::test::ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        path = folder.filePath(QStringLiteral("maria.rula"));
        kintora::record::save(path, kintora::test::sampleRecord(), std::nullopt);
        QSettings(QStringLiteral("kintora"), QStringLiteral("kintora"))
            .setValue(QStringLiteral("overview/folder"), folder.path());
    }

    kintora::test::DataDir data;
    QTemporaryDir folder;
    QString path;
};

TEST_F(OverviewBindingTest, EnterAsksAboutUnsavedChangesThenOpensAndTheNextWorkerFollows) {
    std::vector<S> steps;
    steps.push_back(S{checklist,
                      [this] {
                          kintora::AssessmentAnswers answers;
                          answers.upperArm = 2;
                          document()->setAnswers(answers);  // changes not saved
                          ASSERT_TRUE(document()->isModified());
                          EXPECT_EQ(overviewWindow(), nullptr);  // made when first asked for
                          clickMenu(list()->Carpeta1);
                          ASSERT_TRUE(waitFor(
                              [] {
                                  return overviewWindow() && overviewWindow()->isVisible() &&
                                         overviewWindow()->shownRows()->rowCount() == 1;
                              },
                              20000));
                          QTableView* table = overviewWindow()->table();
                          table->setFocus();
                          ASSERT_TRUE(table->currentIndex().isValid());
                          QTest::keyClick(table, Qt::Key_Return);  // answered: Cancelar
                          EXPECT_TRUE(document()->isModified());
                          EXPECT_TRUE(document()->filePath().isEmpty());
                          QTest::keyClick(table, Qt::Key_Return);  // answered: Descartar
                          EXPECT_EQ(document()->filePath(), QFileInfo(path).absoluteFilePath());
                          EXPECT_FALSE(document()->isModified());
                      },
                      Then::StaysOpen});
    steps.push_back(S{saveChangesQuestion, [] { answerSaveChanges("Cancelar"); }});
    steps.push_back(S{saveChangesQuestion, [] { answerSaveChanges("Descartar"); }});
    steps.push_back(S{checklist,
                      [] {
                          // Nothing to save: no question, the job and evaluator kept.
                          click(overviewWindow()->findChild<QPushButton*>(
                              QStringLiteral("NewAtSameWorkstation")));
                          const kintora::record::Identification& id = document()->identification();
                          const kintora::record::Identification was =
                              kintora::test::sampleRecord().identification;
                          EXPECT_EQ(id.company, was.company);
                          EXPECT_EQ(id.workstation, was.workstation);
                          EXPECT_EQ(id.task, was.task);
                          EXPECT_EQ(id.evaluator, was.evaluator);
                          EXPECT_TRUE(id.worker.isEmpty());
                          EXPECT_EQ(id.date, QDate::currentDate());
                          EXPECT_EQ(document()->answers(), kintora::AssessmentAnswers{});
                          EXPECT_TRUE(document()->filePath().isEmpty());
                          EXPECT_FALSE(document()->isModified());
                          overviewWindow()->close();
                          list()->close();
                      },
                      Then::StaysOpen});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

}  // namespace
