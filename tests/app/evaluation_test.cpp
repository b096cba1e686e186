// The assessment as a record, driven as an evaluator would: the "Evaluación"
// menu by mouse and by keyboard, the identification window, Qt's file dialogs,
// the unsaved-changes question on every way out, recent records, and a record
// named on the command line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/checklist.h"
#include "app/evaluation.h"
#include "app/forms.h"
#include "app/identification_dialog.h"
#include "app/steps.h"
#include "questions/question_window.h"
#include "record/record_file.h"
#include "tests/support/data_dir.h"
#include "tests/support/hostile_files.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"

using kintora::AssessmentAnswers;
using kintora::app::currentAnswers;
using kintora::app::Evaluation;
using kintora::app::forms;
using kintora::app::kSteps;
using kintora::app::Step;
using kintora::record::Identification;
using kintora::record::Record;
using kintora::record::Side;
using kintora::test::answerSaveChanges;
using kintora::test::application;
using kintora::test::checklist;
using kintora::test::click;
using kintora::test::DataDir;
using kintora::test::MessageBoxAnswers;
using kintora::test::ModalDriver;
using kintora::test::press;
using kintora::test::saveChangesQuestion;
using kintora::test::waitFor;
using S = kintora::test::ModalDriver::Step;
using Then = kintora::test::ModalDriver::Then;

namespace {

using Answers = std::map<std::string, std::vector<const char*>>;

// Upper arm above 90 degrees, rotated and abducted; everything else at its lightest.
const Answers kFull = {
    {"A.1", {"a14", "a15", "a16"}}, {"A.2", {"a21"}}, {"A.3", {"a31", "a35"}},
    {"B.1", {"b12", "b15"}},        {"B.2", {"b22"}}, {"B.3", {"b31"}},
    {"2", {"f32"}},                 {"3", {"f42"}},
};
// The same, as the record keeps it.
AssessmentAnswers fullAnswers() {
    // Has to agree with kFull click for click, because the first test answers by kFull and
    // compares what it reopens with this. Whoever changes one must change the other.
    AssessmentAnswers a;
    a.upperArm = 4;
    a.upperArmRotated = a.upperArmAbducted = true;
    a.lowerArm = 1;
    a.wrist = 1;
    a.wristTwist = 1;
    a.neck = 2;
    a.neckSideBent = true;
    a.trunk = 2;
    a.legs = 1;
    a.muscleUse = 2;
    a.force = 2;
    return a;
}

TFormPpal* list() { return forms().FormPpal; }

// Types a text key by key, accents included.
void type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        // Qt's key codes for letters and digits are the ASCII codes of the capitals: a gives 0x41,
        // which is Qt::Key_A. An é or a slash has no match here and goes as Key_unknown. The field
        // takes its text from the string sent along, so the accents arrive either way. Line breaks
        // need a key press of their own.
        const Qt::Key key = c.isLetterOrNumber() && c.unicode() < 128 ? Qt::Key(c.toUpper().unicode())
                                                                       : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
    }
}
Evaluation* evaluation() { return forms().evaluation; }

// Opens each named step's window from the checklist and answers it.
void addAnswerSteps(std::vector<S>& steps, const Answers& answers) {
    // Follows the order of kSteps whatever the map's order, and skips steps without an entry. Each
    // answered step adds two driver steps, one to open the window and one to fill it in, so kFull
    // makes sixteen.
    for (const Step& step : kSteps) {
        const auto it = answers.find(step.name);
        if (it == answers.end()) continue;
        steps.push_back(S{checklist, [&step] { click(list()->*step.openButton); }, Then::StaysOpen});
        // names is copied into the step because it runs after this function has returned; step may
        // be held by reference, since the table kSteps outlives the run. The exit button comes
        // last: it closes the window and is disabled while the question is unanswered.
        steps.push_back(S{step.window, [&step, names = it->second] {
                              QuestionWindow* w = step.window();
                              for (const char* name : names)
                                  click(w->findChild<QAbstractButton*>(QString::fromLatin1(name)));
                              click(w->exitButton());
                          }});
    }
}

// Chooses an entry of the "Evaluación" menu with the mouse.
void clickMenu(QAction* action) {
    QMenuBar* bar = list()->MainMenu1;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(list()->Evaluacion1->menuAction()).center());
    ASSERT_TRUE(waitFor([] { return list()->Evaluacion1->isVisible(); }, 3000));
    QTest::mouseClick(list()->Evaluacion1, Qt::LeftButton, {},
                      list()->Evaluacion1->actionGeometry(action).center());
}

// Opens the "Evaluación" menu with Alt+E and presses an entry's underlined letter.
void pressMenu(Qt::Key letter) {
    press(Qt::Key_E, Qt::AltModifier);
    // The letter is sent to the menu itself and means nothing until that menu is the open popup;
    // hence the wait after Alt+E.
    ASSERT_TRUE(waitFor([] { return QApplication::activePopupWidget() == list()->Evaluacion1; }, 3000));
    QTest::keyClick(list()->Evaluacion1, letter);
}

// Qt's record file dialog while it is the active modal window.
QWidget* fileDialog() {
    QWidget* w = QApplication::activeModalWidget();
    // Told by its object name, so the save question or a form that happens to be modal gives null
    // and the driver does not take it for the file dialog.
    return w && w->objectName() == QLatin1String("RecordFileDialog") ? w : nullptr;
}
// Call it only while the file dialog is the active modal window, since fileDialog() is null at
// other times. The name belongs to the field inside Qt's own dialog; a native dialog of the
// platform has no such widget.
QLineEdit* fileNameEdit() { return fileDialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }
// Puts a path in the dialog's file name field and presses Enter.
void enterFileName(const QString& path) {
    QLineEdit* edit = fileNameEdit();
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    // The dialog may already propose a name; with it selected, the first key typed replaces it
    // instead of adding to it.
    edit->selectAll();
    type(edit, path);
    QTest::keyClick(edit, Qt::Key_Return);
}

QWidget* identificationWindow() { return forms().FormDatos; }

// Listed in the order of kSteps, not by mark number, so the constants below line up with the
// steps: A.1, A.2, A.3, then group B and the two factors.
std::vector<bool> ticks() {
    std::vector<bool> shown;
    for (const Step& step : kSteps) shown.push_back(list()->tickMark(step.tickMark)->isVisible());
    return shown;
}
const std::vector<bool> kNoTicks(8, false), kAllTicks(8, true);
// Group A (A.1, A.2, A.3) cleared, group B and the two factors kept.
const std::vector<bool> kGroupBTicks = {false, false, false, true, true, true, true, true};

QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Built anew at each call with a fixed date, so the copy saved before the run and the one compared
// after it are equal whatever the day.
Record rightSideRecord() {
    Record r;
    r.identification.company = QStringLiteral("Cerámicas del Sur");
    r.identification.worker = QStringLiteral("Ana Pérez");
    r.identification.evaluator = QStringLiteral("Luis Núñez");
    r.identification.date = QDate(2026, 12, 1);
    r.identification.side = Side::Right;
    r.answers = fullAnswers();
    return r;
}

class EvaluationTest : public ::testing::Test {
protected:
    // The application object is shared by the tests. A record argument left behind would make the
    // next run open that file, and windows left standing could carry their answers into it.
    void TearDown() override {
        application().setRecordArgument(QString());
        application().destroyWindows();
    }
    QString file(const QString& name) const { return QDir(records.path()).filePath(name); }

    DataDir data;
    QTemporaryDir records;
};

// The day's work by mouse: answer everything, fill the identification, save,
// start afresh, open the record again, correct an answer and save on the way out.
TEST_F(EvaluationTest, SavedReopenedAndCorrectedByMouse) {
    const QString path = file(QStringLiteral("ana.rula"));
    std::vector<S> steps;
    addAnswerSteps(steps, kFull);
    steps.push_back(S{checklist, [] {
                          EXPECT_EQ(list()->windowTitle(), QStringLiteral("KINTORA "));
                          EXPECT_TRUE(evaluation()->isModified());
                          clickMenu(list()->Datos1);
                      }, Then::StaysOpen});
    steps.push_back(S{identificationWindow, [] {
                          TFormDatos* d = forms().FormDatos;
                          EXPECT_EQ(d->EditFecha->date(), QDate::currentDate());
                          type(d->EditEmpresa, QStringLiteral("Cerámicas del Sur"));
                          type(d->EditTrabajador, QStringLiteral("Ana Pérez"));
                          type(d->EditEvaluador, QStringLiteral("Luis Núñez"));
                          d->ComboLado->setFocus();
                          // Home selects the first entry of the list; that this is the right side
                          // is confirmed when the record is opened again and gives Side::Right.
                          QTest::keyClick(d->ComboLado, Qt::Key_Home);  // "Derecho"
                          type(d->MemoObservaciones, QStringLiteral("Línea 1"));
                          // Sent as a key of its own, since Return makes a line break in a text
                          // box of several lines. The record has to give it back as a single
                          // newline.
                          QTest::keyClick(d->MemoObservaciones, Qt::Key_Return);
                          type(d->MemoObservaciones, QStringLiteral("Línea 2"));
                          click(d->ButtonAceptar);
                      }});
    steps.push_back(S{checklist, [] { clickMenu(list()->Guardar1); }, Then::StaysOpen});
    steps.push_back(S{fileDialog, [&] {
                          // The name proposed is the worker's and the date's.
                          EXPECT_EQ(fileNameEdit()->text(), QStringLiteral("Ana Pérez-") + today() +
                                                                QStringLiteral(".rula"));
                          enterFileName(path);
                      }});
    steps.push_back(S{checklist, [&] {
                          EXPECT_TRUE(QFileInfo::exists(path));
                          // windowTitle() gives back the [*] placeholder as it was set; Qt turns
                          // it into a modification mark or nothing only on the screen. Whether
                          // there are changes is therefore asked of isWindowModified().
                          EXPECT_EQ(list()->windowTitle(), QStringLiteral("ana.rula[*] - KINTORA"));
                          EXPECT_FALSE(list()->isWindowModified());
                          // Nothing unsaved: "Nueva" asks nothing.
                          clickMenu(list()->Nueva1);
                          EXPECT_EQ(ticks(), kNoTicks);
                          // The final-score button follows the painting, so the window is painted
                          // before the button is checked.
                          list()->repaint();
                          EXPECT_FALSE(list()->SpeedButton9->isEnabled());
                          EXPECT_EQ(currentAnswers(), AssessmentAnswers{});
                          // An exit button is enabled by an answered question, so eight disabled
                          // ones show that the choices were cleared in the windows too and not
                          // just in the answers.
                          for (const Step& step : kSteps)
                              EXPECT_FALSE(step.window()->exitButton()->isEnabled()) << step.name;
                          const Identification& id = evaluation()->identification();
                          EXPECT_TRUE(id.worker.isEmpty());
                          EXPECT_TRUE(id.company.isEmpty());
                          EXPECT_EQ(id.side, Side::Unspecified);
                          EXPECT_EQ(id.evaluator, QStringLiteral("Luis Núñez"));  // kept
                          EXPECT_EQ(list()->windowTitle(), QStringLiteral("KINTORA "));
                          clickMenu(list()->Abrir1);
                      }, Then::StaysOpen});
    steps.push_back(S{fileDialog, [&] { enterFileName(path); }});
    steps.push_back(S{checklist, [] {
                          EXPECT_EQ(currentAnswers(), fullAnswers());
                          EXPECT_EQ(ticks(), kAllTicks);
                          EXPECT_TRUE(waitFor([] { return list()->SpeedButton9->isEnabled(); }));
                          const Identification& id = evaluation()->identification();
                          EXPECT_EQ(id.worker, QStringLiteral("Ana Pérez"));
                          EXPECT_EQ(id.company, QStringLiteral("Cerámicas del Sur"));
                          EXPECT_EQ(id.side, Side::Right);
                          EXPECT_EQ(id.observations, QStringLiteral("Línea 1\nLínea 2"));
                          EXPECT_FALSE(list()->isWindowModified());
                          click(list()->SpeedButton1);  // A.2: correct the lower arm
                      }, Then::StaysOpen});
    steps.push_back(S{kSteps[1].window, [] {
                          // kSteps[1] is A.2. Choosing a22 in place of a21 moves the lower arm
                          // from 1 to 2, the one difference expected between the saved answers and
                          // fullAnswers().
                          QuestionWindow* w = kSteps[1].window();
                          click(w->findChild<QAbstractButton*>(QStringLiteral("a22")));
                          click(w->exitButton());
                      }});
    steps.push_back(S{checklist, [] {
                          EXPECT_TRUE(list()->isWindowModified());
                          click(list()->BitBtn1);
                      }, Then::StaysOpen});
    steps.push_back(S{saveChangesQuestion, [] { answerSaveChanges("Cancelar"); }});
    steps.push_back(S{checklist, [] {
                          EXPECT_TRUE(list()->isVisible());  // Cancelar: the program goes on
                          // First the exit button, now the close box: both ways out must ask the
                          // question. Cancelar has to leave the changes pending, or this second
                          // attempt would close without asking and the next step would never find
                          // its window.
                          list()->close();                   // the close box
                      }, Then::StaysOpen});
    // The record already has a path, so no file dialog step follows: Guardar writes to the same
    // file.
    steps.push_back(S{saveChangesQuestion, [] { answerSaveChanges("Guardar"); }});

    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    const Record saved = kintora::record::load(path);
    AssessmentAnswers corrected = fullAnswers();
    corrected.lowerArm = 2;
    EXPECT_EQ(saved.answers, corrected);
    EXPECT_EQ(saved.identification.worker, QStringLiteral("Ana Pérez"));
}

// The other side by keyboard alone, from a record named on the command line:
// group B and the factors stay, group A is cleared, the side turns, and the new
// record is proposed under the first one's name with the side.
TEST_F(EvaluationTest, TheOtherSideByKeyboardFromARecordOnTheCommandLine) {
    const QString right = file(QStringLiteral("ana-derecho.rula"));
    const QString left = file(QStringLiteral("ana-izquierdo.rula"));
    kintora::record::save(right, rightSideRecord(), std::nullopt);
    application().setRecordArgument(right);
    std::vector<S> steps;
    steps.push_back(S{checklist, [] {
                          // Loading the file named on the command line may finish after the window
                          // is up, so the answers are awaited. The ASSERT stops this step if they
                          // never come.
                          ASSERT_TRUE(waitFor([] { return currentAnswers() == fullAnswers(); }));
                          EXPECT_EQ(list()->windowTitle(), QStringLiteral("ana-derecho.rula[*] - KINTORA"));
                          pressMenu(Qt::Key_L);  // "Evaluar el otro &lado"
                          EXPECT_EQ(ticks(), kGroupBTicks);
                          AssessmentAnswers expected = fullAnswers();
                          // 0 stands for a question not answered. Three cleared steps empty four
                          // numbers and two flags, because A.3 holds both the wrist and its twist,
                          // and A.1 holds the upper arm with its two additions.
                          expected.upperArm = expected.lowerArm = expected.wrist = expected.wristTwist = 0;
                          expected.upperArmRotated = expected.upperArmAbducted = false;
                          EXPECT_EQ(currentAnswers(), expected);
                          EXPECT_EQ(evaluation()->identification().side, Side::Left);
                          EXPECT_EQ(evaluation()->identification().worker, QStringLiteral("Ana Pérez"));
                          // This is the title of a record without a file: the new side must not
                          // inherit the path of the right one, or saving would write over it.
                          EXPECT_EQ(list()->windowTitle(), QStringLiteral("KINTORA "));
                          EXPECT_TRUE(evaluation()->isModified());
                          pressMenu(Qt::Key_C);  // "Guardar &como..."
                      }, Then::StaysOpen});
    steps.push_back(S{fileDialog, [&] {
                          EXPECT_EQ(fileNameEdit()->text(), QStringLiteral("ana-izquierdo.rula"));
                          enterFileName(left);
                      }});
    steps.push_back(S{checklist, [] { pressMenu(Qt::Key_S); }});  // "&Salir": saved, no question

    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    const Record other = kintora::record::load(left);
    EXPECT_EQ(other.identification.side, Side::Left);
    EXPECT_EQ(other.answers.upperArm, 0);
    EXPECT_EQ(other.answers.neck, 2);
    EXPECT_EQ(kintora::record::load(right), rightSideRecord());  // the first side untouched
}

}  // namespace
