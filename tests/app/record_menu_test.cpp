// The assessment as a record, driven as an evaluator would: the "Evaluación"
// menu by mouse and by keyboard, the identification window, Qt's file dialogs,
// the unsaved-changes question on every way out, recent records, and a record
// named on the command line.
#include "app/record_menu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "app/identification_dialog.h"
#include "app/recent_records.h"
#include "app/startup.h"
#include "app/steps.h"
#include "questions/question_window.h"
#include "record/document.h"
#include "record/record_file.h"
#include "results/report_output.h"
#include "results/results_window.h"
#include "tests/support/data_dir.h"
#include "tests/support/hostile_files.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"

using kintora::AssessmentAnswers;
using kintora::app::forms;
using kintora::app::kSteps;
using kintora::app::RecentRecords;
using kintora::app::RecordMenu;
using kintora::app::Step;
using kintora::record::Identification;
using kintora::record::Record;
using kintora::record::Side;
using kintora::test::addAnswerSteps;
using kintora::test::answerSaveChanges;
using kintora::test::application;
using kintora::test::checklist;
using kintora::test::click;
using kintora::test::currentAnswers;
using kintora::test::DataDir;
using kintora::test::MessageBoxAnswers;
using kintora::test::ModalDriver;
using kintora::test::press;
using kintora::test::saveChangesQuestion;
using kintora::test::waitFor;
using S = kintora::test::ModalDriver::Step;
using Then = kintora::test::ModalDriver::Then;

namespace {

using Answers = kintora::test::StepAnswers;

// Upper arm above 90 degrees, rotated and abducted; everything else at its lightest.
const Answers kFull = {
    {"A.1", {"a14", "a15", "a16"}},
    {"A.2", {"a21"}},
    {"A.3", {"a31", "a35"}},
    {"B.1", {"b12", "b15"}},
    {"B.2", {"b22"}},
    {"B.3", {"b31"}},
    {"2", {"f32"}},
    {"3", {"f42"}},
};
// The same, as the record keeps it.
AssessmentAnswers fullAnswers() {
    // Kept in step with kFull by hand: one test clicks kFull's buttons, saves, reopens and
    // compares with this value. In group A, a14 gives upperArm 4 while a15 and a16 give the two
    // flags; a21 gives lowerArm 1. A change in kFull without the same change here fails the
    // comparison after reopening.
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

// Looks the checklist up at each call and keeps no pointer, so the lambdas that use it can be
// built before run() starts and still reach the right window. A test without a run has to call
// createWindows() first, as TheMenuBarKeepsItsHeight does.
TFormPpal* list() { return forms().FormPpal; }

// Types a text key by key, accents included.
void type(QWidget* w, const QString& text) {
    for (const QChar c : text) {
        // Qt's key codes for plain letters and digits are their upper-case ASCII codes, so 'a'
        // becomes Key_A. Anything else, such as 'é' (233, past 127), a space or a hyphen, goes as
        // Key_unknown and relies on the text sent along with it.
        const Qt::Key key = c.isLetterOrNumber() && c.unicode() < 128
                                ? Qt::Key(c.toUpper().unicode())
                                : Qt::Key_unknown;
        // The character travels as the event's text, and that is what a text field inserts; this
        // is how accents and capitals arrive without Shift being sent.
        QTest::sendKeyEvent(QTest::Click, w, key, QString(c), Qt::NoModifier);
    }
}
RecordMenu* recordMenu() { return forms().recordMenu; }
kintora::record::Document* document() { return forms().document; }

// Chooses an entry of the "Evaluación" menu with the mouse.
void clickMenu(QAction* action) {
    // Both clicks below are given in the coordinates of the widget that receives them: the first
    // in the menu bar's, the second in the opened menu's.
    QMenuBar* bar = list()->MainMenu1;
    QTest::mouseClick(bar, Qt::LeftButton, {},
                      bar->actionGeometry(list()->Evaluacion1->menuAction()).center());
    // The menu has to be open before an entry in it can be clicked. A failed ASSERT_TRUE returns
    // from this helper and not from the step that called it, so the step still goes on to its next
    // line.
    ASSERT_TRUE(waitFor([] { return list()->Evaluacion1->isVisible(); }, 3000));
    QTest::mouseClick(list()->Evaluacion1, Qt::LeftButton, {},
                      list()->Evaluacion1->actionGeometry(action).center());
}

// Opens the "Evaluación" menu with Alt+E and presses an entry's underlined letter.
void pressMenu(Qt::Key letter) {
    press(Qt::Key_E, Qt::AltModifier);
    // Waits until the menu is the active popup, not merely created, so the letter reaches it as a
    // choice of entry.
    ASSERT_TRUE(
        waitFor([] { return QApplication::activePopupWidget() == list()->Evaluacion1; }, 3000));
    // QMenu chooses the entry whose mnemonic matches the key: Key_L picks "Evaluar el otro &lado".
    // Changing an entry's underlined letter therefore changes which key the tests must send.
    QTest::keyClick(list()->Evaluacion1, letter);
}

// Qt's record file dialog while it is the active modal window.
QWidget* fileDialog() {
    // The object name tells this dialog from other modal windows, among them the results window's
    // "ReportFileDialog", which has a file name field of the same name.
    QWidget* w = QApplication::activeModalWidget();
    return w && w->objectName() == QLatin1String("RecordFileDialog") ? w : nullptr;
}
// Dereferences fileDialog() unchecked, so it may be called just in a step that waited for that
// dialog. "fileNameEdit" is the name Qt's own dialog gives its field, which a native system dialog
// would not offer.
QLineEdit* fileNameEdit() {
    return fileDialog()->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}
// Puts a path in the dialog's file name field and presses Enter.
void enterFileName(const QString& path) {
    QLineEdit* edit = fileNameEdit();
    ASSERT_NE(edit, nullptr);
    // The field already holds a proposed name; selecting it all makes the first typed character
    // replace it. Without this the path would be added to the proposal.
    edit->setFocus();
    edit->selectAll();
    type(edit, path);
    // Return accepts the dialog. The tests give a path with its folder, so the folder the dialog
    // happens to show makes no difference.
    QTest::keyClick(edit, Qt::Key_Return);
}

// The identification window while it is the active modal window.
TFormDatos* identificationWindow() {
    // qobject_cast gives null both when no modal window is active and when the active one is of
    // another type, so no name has to be compared.
    return qobject_cast<TFormDatos*>(QApplication::activeModalWidget());
}

// One entry for each of kSteps, in its order: A.1 is at index 0, A.2 at index 1. The constants
// below are written in that same order.
std::vector<bool> ticks() {
    std::vector<bool> shown;
    // A Qt widget counts as visible only while its parents are too, so this has to be asked while
    // the checklist is on the screen; with it hidden, the marks would read as all off.
    for (const Step& step : kSteps) shown.push_back(list()->tickMark(step.tickMark)->isVisible());
    return shown;
}
// The length, 8, has to equal the number of steps in kSteps, since vectors of different length
// compare unequal whatever they hold.
const std::vector<bool> kNoTicks(8, false), kAllTicks(8, true);
// Group A (A.1, A.2, A.3) cleared, group B and the two factors kept.
const std::vector<bool> kGroupBTicks = {false, false, false, true, true, true, true, true};

// The date in the form used in the proposed file names, with year, month and day joined by
// hyphens.
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// Holds nothing that depends on the moment, not even the date, so two calls give equal records. A
// test can save one, run the program and compare the file with a second one to show it was left
// alone. The accents check that text survives the file.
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

// Ground shared by the tests that run the whole program. A test builds its list of steps, hands it
// to a ModalDriver, calls run(), which returns when the program ends, and then checks what is left
// on disk or was collected along the way.
class RecordMenuTest : public kintora::test::ProgramTest {
protected:
    // Just makes the path; no file is created. Some tests write the record there beforehand,
    // others leave it to the program and then check that it appeared.
    QString file(const QString& name) const { return QDir(records.path()).filePath(name); }

    DataDir data;
    // Record files go in a folder that QTemporaryDir deletes, contents included, when the fixture
    // is destroyed. No test therefore finds another's files, even where two use the same name,
    // such as "ana.rula".
    QTemporaryDir records;
};

// The day's work by mouse: answer everything, fill the identification, save,
// start afresh, open the record again, correct an answer and save on the way out.
TEST_F(RecordMenuTest, SavedReopenedAndCorrectedByMouse) {
    const QString path = file(QStringLiteral("ana.rula"));
    // A step names the window to wait for and what to do in it. Those marked StaysOpen leave their
    // window up, because a later step happens over it or comes back to it; the others end by
    // closing theirs.
    std::vector<S> steps;
    addAnswerSteps(steps, kFull);
    steps.push_back(S{checklist,
                      [] {
                          // The caption is still the program's own although the record has
                          // changed: with neither a worker nor a side known there is nothing to
                          // name.
                          EXPECT_EQ(list()->windowTitle(), QStringLiteral("KINTORA "));
                          EXPECT_TRUE(document()->isModified());
                          clickMenu(list()->Datos1);
                      },
                      Then::StaysOpen});
    steps.push_back(S{identificationWindow, [] {
                          TFormDatos* d = identificationWindow();
                          // The record has no date yet, so the window offers the current one.
                          EXPECT_EQ(d->EditFecha->date(), QDate::currentDate());
                          type(d->EditEmpresa, QStringLiteral("Cerámicas del Sur"));
                          type(d->EditTrabajador, QStringLiteral("Ana Pérez"));
                          type(d->EditEvaluador, QStringLiteral("Luis Núñez"));
                          d->ComboLado->setFocus();
                          QTest::keyClick(d->ComboLado, Qt::Key_Home);  // "Derecho"
                          type(d->MemoObservaciones, QStringLiteral("Línea 1"));
                          // The line break is made with the Return key, as a person would, and not
                          // through type(). The record keeps it as a newline, which is checked
                          // once the file has been reopened.
                          QTest::keyClick(d->MemoObservaciones, Qt::Key_Return);
                          type(d->MemoObservaciones, QStringLiteral("Línea 2"));
                          click(d->ButtonAceptar);
                      }});
    // The record has no file yet, so "Guardar" has to ask for a name. Once it has one, saving
    // brings up no dialog, as the final "Guardar" of this test shows.
    steps.push_back(S{checklist, [] { clickMenu(list()->Guardar1); }, Then::StaysOpen});
    steps.push_back(S{fileDialog, [&] {
                          // The name proposed is the worker's and the date's.
                          EXPECT_EQ(fileNameEdit()->text(), QStringLiteral("Ana Pérez-") + today() +
                                                                QStringLiteral("-derecho.rula"));
                          enterFileName(path);
                      }});
    steps.push_back(S{checklist,
                      [&] {
                          EXPECT_TRUE(QFileInfo::exists(path));
                          // "[*]" is Qt's placeholder for the modified mark. windowTitle() returns
                          // it as it was set whether or not the mark is showing, so the state is
                          // checked apart, with isWindowModified().
                          EXPECT_EQ(
                              list()->windowTitle(),
                              QStringLiteral("ana.rula[*] - Ana Pérez, lado derecho - KINTORA"));
                          EXPECT_FALSE(list()->isWindowModified());
                          // Nothing unsaved: "Nueva" asks nothing.
                          clickMenu(list()->Nueva1);
                          EXPECT_EQ(ticks(), kNoTicks);
                          // repaint() paints at once and not at some later turn of the event loop,
                          // so anything the checklist settles while painting is done before the
                          // button is looked at.
                          list()->repaint();
                          EXPECT_FALSE(list()->SpeedButton9->isEnabled());
                          // A default-made AssessmentAnswers is the unanswered state, with 0 in
                          // each score: here upperArm goes from 4 back to 0.
                          EXPECT_EQ(currentAnswers(), AssessmentAnswers{});
                          // The question windows have controls of their own, apart from the
                          // record. An exit button still enabled here would mean that the old
                          // answer is still marked in that window although the record has been
                          // emptied.
                          for (const Step& step : kSteps)
                              EXPECT_FALSE(step.window()->exitButton()->isEnabled()) << step.name;
                          // What describes the person assessed goes (worker, company, side), while
                          // the evaluator carries over to the next record.
                          const Identification& id = document()->identification();
                          EXPECT_TRUE(id.worker.isEmpty());
                          EXPECT_TRUE(id.company.isEmpty());
                          EXPECT_EQ(id.side, Side::Unspecified);
                          EXPECT_EQ(id.evaluator, QStringLiteral("Luis Núñez"));  // kept
                          EXPECT_EQ(list()->windowTitle(), QStringLiteral("KINTORA "));
                          // The new record is unchanged, so opening goes straight to the file
                          // dialog with no question in between.
                          clickMenu(list()->Abrir1);
                      },
                      Then::StaysOpen});
    steps.push_back(S{fileDialog, [&] { enterFileName(path); }});
    steps.push_back(S{checklist,
                      [] {
                          EXPECT_EQ(currentAnswers(), fullAnswers());
                          EXPECT_EQ(ticks(), kAllTicks);
                          // SpeedButton9 opens the results. Its state is waited for, unlike the
                          // answers and ticks above, which have to be right as soon as the record
                          // is open.
                          EXPECT_TRUE(waitFor([] { return list()->SpeedButton9->isEnabled(); }));
                          const Identification& id = document()->identification();
                          EXPECT_EQ(id.worker, QStringLiteral("Ana Pérez"));
                          EXPECT_EQ(id.company, QStringLiteral("Cerámicas del Sur"));
                          EXPECT_EQ(id.side, Side::Right);
                          EXPECT_EQ(id.observations, QStringLiteral("Línea 1\nLínea 2"));
                          EXPECT_FALSE(list()->isWindowModified());
                          click(list()->SpeedButton1);  // A.2: correct the lower arm
                      },
                      Then::StaysOpen});
    steps.push_back(S{kSteps[1].window, [] {
                          QuestionWindow* w = kSteps[1].window();
                          // Takes the lower arm from 1 to 2, the one difference expected in the
                          // file at the end.
                          click(w->findChild<QAbstractButton*>(QStringLiteral("a22")));
                          click(w->exitButton());
                      }});
    steps.push_back(S{checklist,
                      [] {
                          // An answer given in a question window has to reach the checklist's
                          // caption, not just the record.
                          EXPECT_TRUE(list()->isWindowModified());
                          click(list()->BitBtn1);
                      },
                      Then::StaysOpen});
    steps.push_back(S{saveChangesQuestion, [] { answerSaveChanges("Cancelar"); }});
    steps.push_back(S{checklist,
                      [] {
                          // Cancelling must also leave the record marked as changed; otherwise the
                          // close box on the next line would end the program without asking and
                          // the last step would not happen.
                          EXPECT_TRUE(list()->isVisible());  // Cancelar: the program goes on
                          list()->close();                   // the close box
                      },
                      Then::StaysOpen});
    // The record already has its file, so this writes to the same path without a dialog, and the
    // program then ends.
    steps.push_back(S{saveChangesQuestion, [] { answerSaveChanges("Guardar"); }});

    // The driver has to exist before run(), because run() does not return until the program ends
    // and the steps happen inside it.
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    // Without this check a program that ended early, with steps still to do, would pass on its
    // exit code alone.
    EXPECT_TRUE(driver.finished());
    // Read from the disk and not from the open document, so it shows that "Guardar" really wrote
    // the correction.
    const Record saved = kintora::record::load(path);
    AssessmentAnswers corrected = fullAnswers();
    corrected.lowerArm = 2;
    EXPECT_EQ(saved.answers, corrected);
    EXPECT_EQ(saved.identification.worker, QStringLiteral("Ana Pérez"));
}

// The other side by keyboard alone, from a record named on the command line:
// group B and the factors stay, group A is cleared, the side turns, and the new
// record is proposed under the first one's name with the side.
TEST_F(RecordMenuTest, TheOtherSideByKeyboardFromARecordOnTheCommandLine) {
    const QString right = file(QStringLiteral("ana-derecho.rula"));
    const QString left = file(QStringLiteral("ana-izquierdo.rula"));
    // Written directly and not through the menu, so the program meets it as a file that was
    // already there.
    kintora::record::save(right, rightSideRecord(), std::nullopt);
    // Has to come before run(), which is where the argument is acted on.
    application().setRecordArgument(right);
    std::vector<S> steps;
    steps.push_back(
        S{checklist,
          [] {
              // The checklist can be up before the record has been read, so the answers are waited
              // for; the caption is checked only after they match.
              ASSERT_TRUE(waitFor([] { return currentAnswers() == fullAnswers(); }));
              EXPECT_EQ(list()->windowTitle(),
                        QStringLiteral("ana-derecho.rula[*] - Ana Pérez, lado derecho - KINTORA"));
              pressMenu(Qt::Key_L);  // "Evaluar el otro &lado"
              EXPECT_EQ(ticks(), kGroupBTicks);
              AssessmentAnswers expected = fullAnswers();
              // The fields behind A.1, A.2 and A.3 go to 0 and false; neck, trunk, legs, muscle
              // use and force keep the values of fullAnswers(). This is the same split as
              // kGroupBTicks, seen in the record and not in the marks.
              expected.upperArm = expected.lowerArm = expected.wrist = expected.wristTwist = 0;
              expected.upperArmRotated = expected.upperArmAbducted = false;
              EXPECT_EQ(currentAnswers(), expected);
              EXPECT_EQ(document()->identification().side, Side::Left);
              EXPECT_EQ(document()->identification().worker, QStringLiteral("Ana Pérez"));
              // The new side's record, not yet saved.
              EXPECT_EQ(list()->windowTitle(),
                        QStringLiteral("Ana Pérez, lado izquierdo[*] - KINTORA"));
              // The record opened was saved and unchanged, but the other side's is a new one
              // without a file. It counts as changed from the start, so that leaving now would
              // ask.
              EXPECT_TRUE(list()->isWindowModified());
              EXPECT_TRUE(document()->isModified());
              pressMenu(Qt::Key_C);  // "Guardar &como..."
          },
          Then::StaysOpen});
    steps.push_back(S{fileDialog, [&] {
                          // The side in the old name is replaced, not added to: "ana-derecho"
                          // becomes "ana-izquierdo" and not "ana-derecho-izquierdo".
                          EXPECT_EQ(fileNameEdit()->text(), QStringLiteral("ana-izquierdo.rula"));
                          enterFileName(left);
                      }});
    steps.push_back(S{checklist, [] { pressMenu(Qt::Key_S); }});  // "&Salir": saved, no question

    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    // Both files are read back. The new one has upperArm 0 from the cleared group and neck 2 from
    // the one kept, which shows that clearing stopped at group A.
    const Record other = kintora::record::load(left);
    EXPECT_EQ(other.identification.side, Side::Left);
    EXPECT_EQ(other.answers.upperArm, 0);
    EXPECT_EQ(other.answers.neck, 2);
    EXPECT_EQ(kintora::record::load(right), rightSideRecord());  // the first side untouched
}

// The caption says whose assessment it is and of which side as soon as the
// identification does, the file's name first once saved, with the modified mark
// from the first change on; a fresh start keeps the program's own caption.
TEST_F(RecordMenuTest, TheCaptionNamesTheWorkerAndTheSide) {
    const QString path = file(QStringLiteral("iñigo.rula"));
    // Titles are given with their "[*]", which stays in the text even when nothing is modified;
    // the second argument says whether the mark shows. It follows the file's name when there is
    // one, and otherwise the worker and side.
    auto caption = [](const char* title, bool modified) {
        EXPECT_EQ(list()->windowTitle(), QString::fromUtf8(title));
        EXPECT_EQ(list()->isWindowModified(), modified);
    };
    // Home goes to the first entry whatever was chosen before, so the second key counts from a
    // known place: Down then gives the second entry. Called on the window itself, so it has to run
    // in a step that waited for it.
    auto chooseSide = [](Qt::Key key) {
        TFormDatos* d = identificationWindow();
        d->ComboLado->setFocus();
        QTest::keyClick(d->ComboLado, Qt::Key_Home);  // "Derecho"
        if (key != Qt::Key_Home) QTest::keyClick(d->ComboLado, key);
    };
    std::vector<S> steps;
    steps.push_back(S{checklist,
                      [&] {
                          caption("KINTORA ", false);
                          clickMenu(list()->Datos1);
                      },
                      Then::StaysOpen});
    steps.push_back(S{identificationWindow, [&] {
                          type(identificationWindow()->EditTrabajador,
                               QStringLiteral("Íñigo Martínez"));
                          click(identificationWindow()->ButtonAceptar);
                      }});
    steps.push_back(S{checklist,
                      [&] {
                          caption("Íñigo Martínez[*] - KINTORA", true);
                          pressMenu(Qt::Key_D);  // "&Datos de la evaluación..."
                      },
                      Then::StaysOpen});
    steps.push_back(S{identificationWindow, [&] {
                          TFormDatos* d = identificationWindow();
                          d->EditTrabajador->setFocus();
                          // type() adds to what the field holds, so the old name is selected and
                          // deleted first.
                          QTest::keyClick(d->EditTrabajador, Qt::Key_A, Qt::ControlModifier);
                          QTest::keyClick(d->EditTrabajador, Qt::Key_Backspace);
                          chooseSide(Qt::Key_Down);  // "Izquierdo"
                          click(d->ButtonAceptar);
                      }});
    steps.push_back(S{checklist,
                      [&] {
                          // With the worker gone the side stands alone, with no comma left in
                          // front of it.
                          caption("lado izquierdo[*] - KINTORA", true);
                          clickMenu(list()->Datos1);
                      },
                      Then::StaysOpen});
    steps.push_back(S{identificationWindow, [&] {
                          type(identificationWindow()->EditTrabajador,
                               QStringLiteral("Íñigo Martínez"));
                          click(identificationWindow()->ButtonAceptar);
                      }});
    steps.push_back(S{checklist,
                      [&] {
                          caption("Íñigo Martínez, lado izquierdo[*] - KINTORA", true);
                          // Still no file, so Ctrl+S asks for one. The same key further down saves
                          // at once.
                          press(Qt::Key_S, Qt::ControlModifier);
                      },
                      Then::StaysOpen});
    steps.push_back(S{fileDialog, [&] { enterFileName(path); }});
    steps.push_back(S{checklist,
                      [&] {
                          caption("iñigo.rula[*] - Íñigo Martínez, lado izquierdo - KINTORA",
                                  false);
                          click(list()->SpeedButton1);  // A.2
                      },
                      Then::StaysOpen});
    steps.push_back(S{kSteps[1].window, [] {
                          QuestionWindow* w = kSteps[1].window();
                          click(w->findChild<QAbstractButton*>(QStringLiteral("a22")));
                          click(w->exitButton());
                      }});
    steps.push_back(S{checklist,
                      [&] {
                          caption("iñigo.rula[*] - Íñigo Martínez, lado izquierdo - KINTORA", true);
                          // Now the record has its file: no dialog comes up, and the mark must
                          // already be gone on the next line.
                          press(Qt::Key_S, Qt::ControlModifier);
                          caption("iñigo.rula[*] - Íñigo Martínez, lado izquierdo - KINTORA",
                                  false);
                          // Turning the side makes a new record: left becomes right, the file's
                          // name leaves the caption and the modified mark comes on, although the
                          // first side had just been saved.
                          clickMenu(list()->Otrolado1);
                          caption("Íñigo Martínez, lado derecho[*] - KINTORA", true);
                          // The turned record has not been saved, so "Nueva" asks; discarding it
                          // brings back the program's own caption.
                          clickMenu(list()->Nueva1);
                      },
                      Then::StaysOpen});
    steps.push_back(S{saveChangesQuestion, [] { answerSaveChanges("Descartar"); }});
    steps.push_back(S{checklist, [&] {
                          caption("KINTORA ", false);
                          click(list()->BitBtn1);
                      }});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

// The names proposed for the record, its report and a printed report carry the
// record's side, before the first save (the worker's and the date's) and after it
// (the file's).
struct SideNames {
    // Also the last part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and no two cases may share one.
    const char* name;
    Qt::Key key;  // pressed in the side's list after Home ("Derecho")
    Side side;
    const char* suffix;  // at the end of each proposed name
};
// GoogleTest finds this function by the type of its argument and uses it to show the parameter in
// messages; without it the struct would be printed as raw bytes. It has to stay in the same
// namespace as the struct.
void PrintTo(const SideNames& n, std::ostream* os) { *os << n.name; }

// Takes the folders and file() from RecordMenuTest and the case from WithParamInterface, so the
// test runs once for each entry in the list further down, with a new fixture each time.
class ProposedNames : public RecordMenuTest, public ::testing::WithParamInterface<SideNames> {};

TEST_P(ProposedNames, CarryTheSide) {
    const SideNames& side = GetParam();
    const QString suffix = QString::fromLatin1(side.suffix);
    const QString path = file(QStringLiteral("ana.rula"));
    // Filled by the print function set below, which holds a reference to it, so it has to live
    // until run() has returned.
    QStringList printed;
    std::vector<S> steps;
    addAnswerSteps(steps, kFull);
    steps.push_back(S{checklist,
                      [&] {
                          // A function takes the place of the print dialog: it notes the file name
                          // the printer has been given and returns false, so this test needs no
                          // step for a dialog.
                          recordMenu()->reportOutput()->setPrintDialog(
                              [&printed](QPrinter& printer, QWidget*) {
                                  printed << QFileInfo(printer.outputFileName()).fileName();
                                  return false;
                              });
                          clickMenu(list()->Datos1);
                      },
                      Then::StaysOpen});
    steps.push_back(S{identificationWindow, [&] {
                          TFormDatos* d = identificationWindow();
                          type(d->EditTrabajador, QStringLiteral("Ana Pérez"));
                          d->ComboLado->setFocus();
                          QTest::keyClick(d->ComboLado, Qt::Key_Home);
                          if (side.key != Qt::Key_Home) QTest::keyClick(d->ComboLado, side.key);
                          click(d->ButtonAceptar);
                      }});
    steps.push_back(S{
        checklist,
        [&] {
            EXPECT_EQ(document()->identification().side, side.side);
            // Not saved yet: the report's name carries the worker too.
            const QString report = QStringLiteral("informe-rula-Ana Pérez-") + today() + suffix +
                                   QStringLiteral(".pdf");
            // For the right side the name ends in "-derecho.pdf"; with no side given, the suffix
            // is empty and the date comes directly before ".pdf".
            EXPECT_EQ(QFileInfo(recordMenu()->reportOutput()->suggestedPath()).fileName(), report);
            press(Qt::Key_P, Qt::ControlModifier);  // "Imprimir informe..."
            // One entry, no more, and equal to the name the report output suggests: printing and
            // saving a report must agree.
            EXPECT_EQ(printed, QStringList{report});
            pressMenu(Qt::Key_C);  // "Guardar &como..."
        },
        Then::StaysOpen});
    steps.push_back(S{fileDialog, [&] {
                          EXPECT_EQ(fileNameEdit()->text(), QStringLiteral("Ana Pérez-") + today() +
                                                                suffix + QStringLiteral(".rula"));
                          enterFileName(path);
                      }});
    steps.push_back(S{
        checklist,
        [&] {
            const QString report = QStringLiteral("ana") + suffix + QStringLiteral(".pdf");
            // The file's name now takes the place of worker and date, and the side is added when
            // the name lacks it: "ana.rula" of the left side gives "ana-izquierdo.pdf". A name
            // that already ends in its side is not given it twice, as
            // TheReportIsProposedUnderTheRecordsName shows.
            EXPECT_EQ(QFileInfo(recordMenu()->reportOutput()->suggestedPath()).fileName(), report);
            clickMenu(list()->Imprimir1);
            // Stops here if printing did not reach the function a second time, since the next line
            // reads the second entry.
            ASSERT_EQ(printed.size(), 2);
            EXPECT_EQ(printed[1], report);
            pressMenu(Qt::Key_C);
        },
        Then::StaysOpen});
    steps.push_back(S{fileDialog, [&] {
                          // Saving again proposes the file's own name.
                          EXPECT_EQ(fileNameEdit()->text(), QStringLiteral("ana.rula"));
                          // Leaves the dialog without saving. The record is still as it was last
                          // saved, so the exit button in the next step brings up no question.
                          press(Qt::Key_Escape);
                      }});
    steps.push_back(S{checklist, [] { click(list()->BitBtn1); }});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

// Home, Down and End pick the first, second and last entries of the side's list, so the keys
// depend on the order checked in EveryFieldIsNamedByItsLabel.
INSTANTIATE_TEST_SUITE_P(
    Sides, ProposedNames,
    ::testing::Values(SideNames{"Right", Qt::Key_Home, Side::Right, "-derecho"},
                      SideNames{"Left", Qt::Key_Down, Side::Left, "-izquierdo"},
                      SideNames{"None", Qt::Key_End, Side::Unspecified, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each way of dropping a changed record asks first, and each answer does what it
// says: Cancelar changes nothing and the program goes on, Descartar goes ahead,
// Guardar saves first (and a cancelled save is a cancelled way out).
struct WayOut {
    // The three flags decide which steps the test adds after the question. Guardar on the way to a
    // new record, for instance, has saves true and closes false: a file dialog, then a last look
    // at the checklist.
    const char* name;
    // Stored as a function and run inside a step: the windows it uses are looked up then, not when
    // the list of cases is built.
    std::function<void()> act;  // in the checklist, with A.1 answered
    const char* answer;
    bool saves;        // Guardar's file dialog comes up (and is given a name)
    bool closes;       // the program ends
    // Looked at only when the program goes on; in the cases that close, no checklist is left to
    // check.
    bool keepsAnswer;  // A.1 is still answered afterwards
};
void PrintTo(const WayOut& w, std::ostream* os) { *os << w.name; }

class UnsavedChanges : public RecordMenuTest, public ::testing::WithParamInterface<WayOut> {};

TEST_P(UnsavedChanges, AreAskedAboutFirst) {
    const WayOut& way = GetParam();
    const QString path = file(QStringLiteral("guardada.rula"));
    std::vector<S> steps;
    // a12 puts upperArm at 2, the value looked for afterwards on the checklist and in the saved
    // file.
    addAnswerSteps(steps, {{"A.1", {"a12"}}});
    steps.push_back(S{checklist, way.act, Then::StaysOpen});
    steps.push_back(S{saveChangesQuestion, [&] { answerSaveChanges(way.answer); }});
    if (way.saves) steps.push_back(S{fileDialog, [&] { enterFileName(path); }});
    if (!way.closes) {
        // The run ends with the close box: a record still changed asks once more
        // (and is discarded), one left empty or saved closes at once.
        steps.push_back(S{checklist,
                          [&] {
                              // The mark and the record are checked separately, since one could be
                              // reset without the other.
                              EXPECT_EQ(list()->tickMark(kSteps[0].tickMark)->isVisible(),
                                        way.keepsAnswer);
                              EXPECT_EQ(currentAnswers().upperArm, way.keepsAnswer ? 2 : 0);
                              list()->close();
                          },
                          way.keepsAnswer ? Then::StaysOpen : Then::Closes});
        // After Cancelar the record is still changed, so the closing step leaves the window up for
        // one more question. After Nueva with Descartar or Guardar it is empty, and the close ends
        // the run.
        if (way.keepsAnswer)
            steps.push_back(S{saveChangesQuestion, [] { answerSaveChanges("Descartar"); }});
    }

    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    // Holds in both directions: cancelling or discarding must leave no file behind, and saving
    // must make one.
    EXPECT_EQ(QFileInfo::exists(path), way.saves);
    if (way.saves) {
        // The saved answers have to be those from before the way out went ahead. With NuevaSaved
        // the checklist already shows 0 while the file must hold 2.
        EXPECT_EQ(kintora::record::load(path).answers.upperArm, 2);
    }
}

// Between them the cases use shortcuts, the mouse, a menu letter, the exit button and the close
// box. CtrlQSaved both saves and closes, so its run ends after the file dialog, with no further
// checklist step.
INSTANTIATE_TEST_SUITE_P(
    RecordMenu, UnsavedChanges,
    ::testing::Values(
        WayOut{"NuevaCancelled", [] { press(Qt::Key_N, Qt::ControlModifier); }, "Cancelar", false,
               false, true},
        WayOut{"NuevaDiscarded", [] { clickMenu(list()->Nueva1); }, "Descartar", false, false,
               false},
        WayOut{"NuevaSaved", [] { pressMenu(Qt::Key_N); }, "Guardar", true, false, false},
        WayOut{"CloseBoxCancelled", [] { list()->close(); }, "Cancelar", false, false, true},
        WayOut{"ExitButtonDiscarded", [] { click(list()->BitBtn1); }, "Descartar", false, true,
               false},
        WayOut{"CtrlQSaved", [] { press(Qt::Key_Q, Qt::ControlModifier); }, "Guardar", true, true,
               false},
        WayOut{"AbrirCancelled", [] { press(Qt::Key_O, Qt::ControlModifier); }, "Cancelar", false,
               false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// A box ticked and unticked again leaves nothing to save: a fresh start still
// closes at once, as it always has.
TEST_F(RecordMenuTest, AFreshStartClosesAtOnce) {
    std::vector<S> steps;
    steps.push_back(S{checklist, [] { click(list()->SpeedButton3); }, Then::StaysOpen});
    steps.push_back(S{kSteps[0].window, [] {
                          QuestionWindow* w = kSteps[0].window();
                          auto* box = w->findChild<QAbstractButton*>(QStringLiteral("a15"));
                          click(box);
                          click(box);
                          // Closed directly and not by its exit button, which is disabled while
                          // the question is unanswered.
                          w->close();
                      }});
    steps.push_back(S{checklist, [] {
                          // Whether there is something to save depends on what the record holds
                          // and not on whether it was touched: two clicks on a15 bring it back to
                          // its first state.
                          EXPECT_FALSE(document()->isModified());
                          click(list()->BitBtn1);
                      }});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

// "Deshacer" and "Rehacer" in the "Evaluación" menu, by their keys and by the
// mouse: each names the change it undoes or redoes, and is enabled only while
// there is one; an answer undone is gone from the record, which is unchanged again.
TEST_F(RecordMenuTest, UndoAndRedoAnAnswerFromTheMenu) {
    std::vector<S> steps;
    steps.push_back(S{checklist,
                      [] {
                          // With nothing to undo or redo the entry is disabled and its text is the
                          // bare command, with no change named after it.
                          EXPECT_FALSE(list()->Deshacer1->isEnabled());
                          EXPECT_FALSE(list()->Rehacer1->isEnabled());
                          EXPECT_EQ(list()->Deshacer1->text(), QStringLiteral("Des&hacer"));
                          click(list()->SpeedButton3);  // A.1
                      },
                      Then::StaysOpen});
    steps.push_back(S{kSteps[0].window, [] {
                          QuestionWindow* w = kSteps[0].window();
                          click(w->findChild<QAbstractButton*>(QStringLiteral("a12")));
                          click(w->exitButton());
                      }});
    steps.push_back(
        S{checklist, [] {
              const int answered = document()->answers().upperArm;
              // Needed for the checks below to mean anything: were the answer 0, undone and redone
              // would look the same.
              EXPECT_NE(answered, 0);
              EXPECT_TRUE(document()->isModified());
              EXPECT_TRUE(list()->Deshacer1->isEnabled());
              EXPECT_EQ(list()->Deshacer1->text(),
                        QStringLiteral("Des&hacer: cambiar la posición del brazo"));
              EXPECT_EQ(list()->Deshacer1->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));

              press(Qt::Key_Z, Qt::ControlModifier);
              EXPECT_EQ(document()->answers().upperArm, 0);
              // Undoing back to the starting state also clears the modified state, so the program
              // would close without a question.
              EXPECT_FALSE(document()->isModified());
              EXPECT_FALSE(list()->Deshacer1->isEnabled());
              // The change moves from one entry to the other: once undone, it is "Rehacer" that is
              // enabled and carries its name.
              EXPECT_TRUE(list()->Rehacer1->isEnabled());
              EXPECT_EQ(list()->Rehacer1->text(),
                        QStringLiteral("Rehac&er: cambiar la posición del brazo"));

              press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
              // Redo has to bring back the very value, and make the record count as changed again.
              EXPECT_EQ(document()->answers().upperArm, answered);
              EXPECT_TRUE(document()->isModified());
              EXPECT_FALSE(list()->Rehacer1->isEnabled());

              clickMenu(list()->Deshacer1);
              // The mouse goes through the opened menu, so the result is waited for, unlike after
              // the shortcuts above, where it is checked at once.
              EXPECT_TRUE(waitFor([] { return document()->answers().upperArm == 0; }, 3000));
              EXPECT_FALSE(document()->isModified());
              click(list()->BitBtn1);  // nothing to save: closes at once
          }});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

// A record that cannot be read gives the error report naming the file and what is
// wrong, and the assessment on the checklist stays exactly as it was, still changed.
struct BadRecord {
    const char* name;
    // Puts something unreadable at the path it is given and tells whether it managed to; the test
    // stops if it did not, as a missing file would give another error from the one meant.
    std::function<bool(const std::filesystem::path&)> make;
    // Only a part, so the rest of the wording can change without touching the test.
    const char* says;  // part of the message
};
void PrintTo(const BadRecord& b, std::ostream* os) { *os << b.name; }

class BadRecords : public RecordMenuTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(BadRecords, LeaveTheOpenAssessmentAsItWas) {
    const BadRecord& bad = GetParam();
    const QString path = file(QStringLiteral("mala.rula"));
    ASSERT_TRUE(bad.make(path.toStdString()));
    // Collects the texts of the message boxes named "ErrorReport", so the failed opening needs no
    // step of its own. It has to be there before run().
    MessageBoxAnswers reports(QStringLiteral("ErrorReport"));
    std::vector<S> steps;
    // a13 gives upperArm 3 and a17 sets armSupported: a score and a flag, both to be found
    // unchanged after the failed opening.
    addAnswerSteps(steps, {{"A.1", {"a13", "a17"}}});
    steps.push_back(S{checklist,
                      [&] {
                          // The path comes straight from this function, so no file dialog appears
                          // and the same steps serve a folder and a FIFO as well as ordinary
                          // files.
                          recordMenu()->setOpenChooser(
                              [&](QWidget*, const QString&) { return path; });
                          press(Qt::Key_O, Qt::ControlModifier);
                      },
                      Then::StaysOpen});
    // The evaluator agrees to drop the answers, yet the next step expects them: they may go only
    // once the new record has been read, and here reading fails.
    steps.push_back(S{saveChangesQuestion, [] { answerSaveChanges("Descartar"); }});
    steps.push_back(S{checklist,
                      [] {
                          // The checklist can be found while the question is still on its way out,
                          // so this waits until it has gone before looking at the answers.
                          ASSERT_TRUE(waitFor([&] { return !saveChangesQuestion(); }));
                          EXPECT_EQ(currentAnswers().upperArm, 3);
                          EXPECT_TRUE(currentAnswers().armSupported);
                          EXPECT_TRUE(list()->tickMark(kSteps[0].tickMark)->isVisible());
                          // Still changed, as the answers were neither saved nor replaced; closing
                          // therefore asks again, which the last step answers.
                          EXPECT_TRUE(document()->isModified());
                          EXPECT_EQ(list()->windowTitle(), QStringLiteral("KINTORA "));
                          list()->close();
                      },
                      Then::StaysOpen});
    steps.push_back(S{saveChangesQuestion, [] { answerSaveChanges("Descartar"); }});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    // One report for one failure; the size also has to be right before the first text is read.
    ASSERT_EQ(reports.texts().size(), 1);
    EXPECT_TRUE(reports.texts()[0].contains(QStringLiteral("mala.rula")))
        << reports.texts()[0].toStdString();
    EXPECT_TRUE(reports.texts()[0].contains(QString::fromUtf8(bad.says)))
        << reports.texts()[0].toStdString();
}

// True only if the file could be opened and took all the bytes. An empty array gives true as well,
// 0 written of 0, and leaves an empty file, which the test of the command line below needs.
bool writeBytes(const std::filesystem::path& p, const QByteArray& bytes) {
    QFile f(QString::fromStdString(p.string()));
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The cases fail at different points: text that is not JSON, with the unquoted word on its second
// line and so "línea 2"; two paths that are not ordinary files; and valid JSON whose "format"
// names something else.
INSTANTIATE_TEST_SUITE_P(
    RecordMenu, BadRecords,
    ::testing::Values(
        BadRecord{"NotJson",
                  [](const auto& p) { return writeBytes(p, "{\n  \"format\": kintora\n}"); },
                  "línea 2"},
        BadRecord{"Fifo", kintora::test::makeFifo, "no es un archivo normal"},
        BadRecord{"Folder", [](const auto& p) { return std::filesystem::create_directory(p); },
                  "es una carpeta"},
        BadRecord{
            "AnotherFormat",
            [](const auto& p) { return writeBytes(p, R"({"format": "otra", "version": 1})"); },
            "no es una evaluación de Kintora"}),
    [](const auto& info) { return std::string(info.param.name); });

// A record named on the command line that cannot be read: the error report, then
// the empty checklist.
TEST_F(RecordMenuTest, ABadRecordOnTheCommandLineLeavesTheChecklistEmpty) {
    const QString path = file(QStringLiteral("vacía.rula"));
    // An empty file: it exists and can be opened, but holds no record.
    ASSERT_TRUE(writeBytes(path.toStdString(), QByteArray()));
    application().setRecordArgument(path);
    MessageBoxAnswers reports(QStringLiteral("ErrorReport"));
    std::vector<S> steps;
    steps.push_back(S{checklist, [&] {
                          // Waits for the report to have come up, so the checks after it see the
                          // checklist as the failure left it and not as it was before the file was
                          // read.
                          ASSERT_TRUE(waitFor([&] { return reports.texts().size() == 1; }));
                          EXPECT_EQ(ticks(), kNoTicks);
                          EXPECT_EQ(list()->windowTitle(), QStringLiteral("KINTORA "));
                          click(list()->BitBtn1);
                      }});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    ASSERT_EQ(reports.texts().size(), 1);
    EXPECT_TRUE(reports.texts()[0].contains(QStringLiteral("vacía.rula")));
}

// The records last opened or saved, latest first, by keyboard; one that has gone
// gives its error and leaves the list.
TEST_F(RecordMenuTest, RecentRecordsByKeyboard) {
    const QString first = file(QStringLiteral("primera.rula"));
    const QString second = file(QStringLiteral("segunda.rula"));
    Record one = rightSideRecord();
    Record two = rightSideRecord();
    two.identification.worker = QStringLiteral("Segunda");
    // Saving through record::save does not enter a file in the recent list, which is why the list
    // is still empty when the menu is first opened below.
    kintora::record::save(first, one, std::nullopt);
    kintora::record::save(second, two, std::nullopt);
    MessageBoxAnswers reports(QStringLiteral("ErrorReport"));
    std::vector<S> steps;
    steps.push_back(
        S{checklist, [&] {
              pressMenu(Qt::Key_R);
              // Nothing opened yet: the submenu has nothing to offer.
              EXPECT_FALSE(list()->Recientes1->menuAction()->isEnabled());
              // The disabled submenu did not open, so the menu itself is still up; Escape closes
              // it before pressMenu() opens it again.
              QTest::keyClick(list()->Evaluacion1, Qt::Key_Escape);
              EXPECT_TRUE(recordMenu()->openFile(first));
              EXPECT_TRUE(recordMenu()->openFile(second));
              // Opened first, then second, so the latest stands at the top: entry 1 is "segunda",
              // entry 2 is "primera".
              EXPECT_EQ(RecentRecords::list(), (QStringList{second, first}));
              pressMenu(Qt::Key_R);
              ASSERT_TRUE(waitFor([] { return list()->Recientes1->isVisible(); }, 3000));
              QTest::keyClick(list()->Recientes1, Qt::Key_2);  // "&2 primera.rula"
              EXPECT_EQ(document()->filePath(), first);
              EXPECT_EQ(document()->identification().worker, QStringLiteral("Ana Pérez"));
              // Opening an entry moves it to the top without listing it twice, which puts
              // "segunda" second.
              EXPECT_EQ(RecentRecords::list(), (QStringList{first, second}));
              // Deleted behind the program's back: the list still offers it until someone chooses
              // it.
              QFile::remove(second);
              pressMenu(Qt::Key_R);
              ASSERT_TRUE(waitFor([] { return list()->Recientes1->isVisible(); }, 3000));
              QTest::keyClick(list()->Recientes1, Qt::Key_2);
              // The failed opening leaves the open record in place, and the missing file is taken
              // off the list while the other entry stays.
              EXPECT_EQ(document()->filePath(), first);  // still the open one
              EXPECT_EQ(RecentRecords::list(), QStringList{first});
              click(list()->BitBtn1);
          }});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    ASSERT_EQ(reports.texts().size(), 1);
    EXPECT_TRUE(reports.texts()[0].contains(QStringLiteral("segunda.rula")));
}

// The results window proposes the report under the record's name.
TEST_F(RecordMenuTest, TheReportIsProposedUnderTheRecordsName) {
    const QString path = file(QStringLiteral("ana-derecho.rula"));
    kintora::record::save(path, rightSideRecord(), std::nullopt);
    application().setRecordArgument(path);
    // Set inside a step and checked after run(), so it is declared out here, where it outlives the
    // dialog.
    QString proposed;
    std::vector<S> steps;
    steps.push_back(S{checklist,
                      [] {
                          // The button is enabled once the record from the command line is in, so
                          // waiting for it also waits for the reading.
                          ASSERT_TRUE(waitFor([] { return list()->SpeedButton9->isEnabled(); }));
                          click(list()->SpeedButton9);
                      },
                      Then::StaysOpen});
    steps.push_back(S{[] { return forms().FormGraf; }, [] { click(forms().FormGraf->Button1); },
                      Then::StaysOpen});
    steps.push_back(
        S{[] {
              // Looks for the report's dialog by its own name, as fileDialog() knows just the
              // record's.
              QWidget* w = QApplication::activeModalWidget();
              return w && w->objectName() == QLatin1String("ReportFileDialog") ? w : nullptr;
          },
          [&] {
              QWidget* dialog = QApplication::activeModalWidget();
              proposed = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
              // Nothing is saved; the proposed name is all this test wants.
              press(Qt::Key_Escape);
          }});
    steps.push_back(S{[] { return forms().FormGraf; }, [] { click(forms().FormGraf->BitBtn1); }});
    steps.push_back(S{checklist, [] { click(list()->BitBtn1); }});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    // The record's name with its extension changed. It already ends in the side, so "-derecho" is
    // not added a second time.
    EXPECT_EQ(proposed, QStringLiteral("ana-derecho.pdf"));
}

// The menu bar keeps the height it had with "Acerca de..." alone: nothing on the
// checklist moves.
TEST_F(RecordMenuTest, TheMenuBarKeepsItsHeight) {
    // This test has no run(), so the windows have to be made here before list() is used.
    application().createWindows();
    // A second bar with the one entry gives the height to expect under whatever style and font are
    // in use, in place of a fixed number of pixels.
    QMenuBar plain;
    // Keeps the bar a widget inside a window; on platforms that hand menus to the system its size
    // would not be comparable.
    plain.setNativeMenuBar(false);
    plain.addAction(QStringLiteral("Acerca de..."));
    EXPECT_EQ(list()->MainMenu1->height(), plain.sizeHint().height());
    // The area below has to begin exactly where the menu bar ends, so a taller bar would push the
    // whole checklist down.
    EXPECT_EQ(list()->clientArea()->y(), plain.sizeHint().height());
    // "Evaluación" comes before "Acerca de...".
    const QList<QAction*> entries = list()->MainMenu1->actions();
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0], list()->Evaluacion1->menuAction());
    EXPECT_EQ(entries[1], list()->Acercade1);
}

// The identification window: a label with a mnemonic for every field, the
// fields' limits as the evaluator types or pastes, and only "Aceptar" keeps.
class IdentificationWindow : public ::testing::Test {
protected:
    // Made anew for each test and used without running the program: the tests call its functions
    // directly, or edit() with a driver.
    TFormDatos window;
};

TEST_F(IdentificationWindow, EveryFieldIsNamedByItsLabel) {
    // Listed in the order Tab should visit them, since the loop below also checks that each field
    // follows the one before it.
    const std::pair<const char*, QWidget*> fields[] = {
        {"&Empresa:", window.EditEmpresa},     {"&Puesto de trabajo:", window.EditPuesto},
        {"&Tarea:", window.EditTarea},         {"Tra&bajador:", window.EditTrabajador},
        {"E&valuador:", window.EditEvaluador}, {"&Fecha:", window.EditFecha},
        {"&Lado evaluado:", window.ComboLado}, {"&Observaciones:", window.MemoObservaciones},
    };
    const QList<QLabel*> labels = window.findChildren<QLabel*>();
    QWidget* previous = nullptr;
    for (const auto& [text, field] : fields) {
        // The label is looked up by the field it belongs to and not by its text, because it is
        // that link that makes the mnemonic move the focus to the field.
        const auto label = std::find_if(labels.begin(), labels.end(),
                                        [&](QLabel* l) { return l->buddy() == field; });
        ASSERT_NE(label, labels.end()) << text;
        EXPECT_EQ((*label)->text(), QString::fromUtf8(text));
        // The first field has no predecessor in the list, so the order is checked from the second
        // on.
        if (previous) {
            // Tab goes from each field to the next (past the parts of a field).
            QWidget* next = previous->nextInFocusChain();
            while (next && previous->isAncestorOf(next)) next = next->nextInFocusChain();
            // Skipping descendants matters for fields built of several widgets, such as the date
            // with its inner editor, which sit in the focus chain between one field and the next.
            EXPECT_EQ(next, field) << text;
        }
        previous = field;
    }
    // The tests above choose a side with Home, Down and End, so this order is part of what they
    // rely on.
    EXPECT_EQ(window.ComboLado->itemText(0), QStringLiteral("Derecho"));
    EXPECT_EQ(window.ComboLado->itemText(1), QStringLiteral("Izquierdo"));
    EXPECT_EQ(window.ComboLado->itemText(2), QStringLiteral("Sin indicar"));
}

TEST_F(IdentificationWindow, RefusesTextPastItsLimits) {
    Identification typed;
    ModalDriver driver({{[&] { return &window; },
                         [&] {
                             // Ten characters past the limit: of the 130 pasted, 120 are to be
                             // kept. The letter is an accented one, so the limit has to count
                             // characters and not bytes.
                             QGuiApplication::clipboard()->setText(QString(130, QChar(u'ñ')));
                             window.EditTrabajador->setFocus();
                             QTest::keyClick(window.EditTrabajador, Qt::Key_V, Qt::ControlModifier);
                             // The clipboard is shared, so the second text goes in only after the
                             // first has been pasted.
                             QGuiApplication::clipboard()->setText(QString(999, QChar(u'x')));
                             window.MemoObservaciones->setFocus();
                             QTest::keyClick(window.MemoObservaciones, Qt::Key_V,
                                             Qt::ControlModifier);
                             // The observations hold 1000 characters: after the 999 pasted, 'é'
                             // takes the last place and 'z' is refused.
                             type(window.MemoObservaciones, QStringLiteral("éz"));  // one fits
                             click(window.ButtonAceptar);
                         }}});
    // Blocks until the window closes, with the driver's step working inside it, and gives a value
    // only when "Aceptar" closed it.
    const auto kept = window.edit(Identification{});
    EXPECT_TRUE(driver.finished());
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->worker, QString(120, QChar(u'ñ')));
    EXPECT_EQ(kept->observations, QString(999, QChar(u'x')) + QStringLiteral("é"));
    EXPECT_EQ(kept->date, QDate::currentDate());  // none given: today
}

TEST_F(IdentificationWindow, CancelarAndTheCloseBoxDropTheChanges) {
    // Both rounds use the same window, so the second also checks that it can be shown again after
    // being cancelled.
    for (const bool closeBox : {false, true}) {
        ModalDriver driver({{[&] { return &window; },
                             [&] {
                                 type(window.EditEmpresa, QStringLiteral("Otra"));
                                 if (closeBox)
                                     window.close();
                                 else
                                     click(window.ButtonCancelar);
                             }}});
        // Starts from a filled record, so that dropping the changes is tried on data worth keeping
        // and not on empty fields.
        Identification given;
        given.company = QStringLiteral("Cerámicas del Sur");
        given.side = Side::Left;
        // No value at all comes back, not the old identification, so a caller can tell cancelling
        // from accepting without a change.
        EXPECT_FALSE(window.edit(given).has_value()) << closeBox;
        EXPECT_TRUE(driver.finished());
    }
}

}  // namespace
