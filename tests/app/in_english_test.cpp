// A whole assessment in the English program, by keyboard alone, as an evaluator
// whose desktop is in English makes it: the checklist, the eight question windows
// and the results in English with the right figures, the report saved and read
// back in English, and the unsaved-changes question answered in English.
//
// These tests run in app_tests_in_english, which starts app_tests with an English
// desktop; in the Spanish runs they are skipped.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "app/checklist.h"
#include "app/forms.h"
#include "app/startup.h"
#include "app/steps.h"
#include "questions/question_windows.h"
#include "record/document.h"
#include "results/report_output.h"
#include "results/results_window.h"
#include "tests/results/pdf_reading.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"
#include "widgets/translations.h"

using kintora::app::forms;
using kintora::app::kSteps;
using kintora::app::Step;
using kintora::test::application;
using kintora::test::checklist;
using kintora::test::DataDir;
using kintora::test::ModalDriver;
using kintora::test::press;
using kintora::test::saveChangesQuestion;
using kintora::test::tabTo;
using kintora::test::waitFor;
using S = kintora::test::ModalDriver::Step;
using Then = kintora::test::ModalDriver::Then;

namespace {

// The fixture keeps the test body from running outside an English desktop: a skip or a failed
// assertion in SetUp ends SetUp and the body is not entered.
class InEnglish : public kintora::test::ProgramTest {
protected:
    void SetUp() override {
        kintora::test::ProgramTest::SetUp();
        if (!qEnvironmentVariableIsSet("KINTORA_TEST_DESKTOP_LANGUAGE"))
            GTEST_SKIP() << "run by app_tests_in_english";
        // The variable only tells who started the run; this checks that the program really picked
        // English, without which every text compared below would differ.
        ASSERT_EQ(kintora::ui::language(), QStringLiteral("en"));
    }
};

// Reads the accessible description, the text a screen reader is given; the checklist's buttons say
// there whether their question is answered.
QString description(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
}

// A part's figure as the results window shows it: its name, blanks, the figure.
QString figure(const char* name, int blanks, int value) {
    // The number of blanks is passed in because it differs from part to part: figure("WRIST", 16,
    // 2) is "WRIST", sixteen blanks and "2".
    return QString::fromLatin1(name) + QString(blanks, u' ') + QString::number(value);
}

// a13, a22, a32 and a36, b12, b22, b33, f31, f43: A[3][2][2][2] = 4,
// B[2][2][2] = 3; muscle 1 and force 2 add 3: C 7, D 6; C[7][6] = 7, level 4.
const std::map<std::string, std::vector<Qt::Key>> kKeys = {
    {"A.1", {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down}},
    {"A.2", {Qt::Key_Space, Qt::Key_Down}},
    {"A.3", {Qt::Key_Space, Qt::Key_Down, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space}},
    {"B.1", {Qt::Key_Space, Qt::Key_Down}},
    {"B.2", {Qt::Key_Space, Qt::Key_Down}},
    {"B.3", {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down}},
    {"2", {Qt::Key_Space}},
    {"3", {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down}},
};

// The steps are only collected here and are played while run() has control. What they capture by
// reference, such as report, figures and level, is therefore declared in the test body and
// outlives the run.
TEST_F(InEnglish, WholeAssessmentByKeyboardWithItsReport) {
    DataDir data;
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    const QString report = out.filePath(QStringLiteral("assessment.pdf"));
    std::vector<S> steps;
    steps.push_back(
        S{checklist,
          [&report] {
              // The window is looked up when the step is played; when the list is built, run() has
              // not been called yet.
              TFormPpal* list = forms().FormPpal;
              EXPECT_EQ(list->LF1->text(), QStringLiteral("1.- POSTURE RISK FACTOR."));
              // Qt's own texts stay its built-in English.
              EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                        QStringLiteral("Cancel"));
              // The starting state, so that "Answered" further on is known to come from the keys
              // pressed in the question's window.
              for (const Step& step : kSteps)
                  EXPECT_EQ(description(list->*step.openButton), QStringLiteral("Not answered"))
                      << step.name;
              // Saving the report then takes this path instead of asking for one. The chooser is
              // kept after this step ends, so it holds its own copy of the path.
              forms().reportOutput->setFileChooser(
                  [report](QWidget*, const QString&) { return report; });
              // The caption says the worker and the side in English.
              kintora::record::Identification id = forms().document->identification();
              id.worker = QStringLiteral("Ana");
              id.side = kintora::record::Side::Left;
              forms().document->setIdentification(id);
              // windowTitle() gives the caption as it was set, with "[*]", Qt's place for the
              // modified mark, still in it.
              EXPECT_EQ(list->windowTitle(), QStringLiteral("Ana, left side[*] - KINTORA"));
          },
          Then::StaysOpen});
    for (const Step& step : kSteps) {
        // Each question takes two steps, one on the checklist to open its window and one in that
        // window. Capturing step by reference holds after the loop, as it refers to the element of
        // kSteps and not to a loop copy.
        steps.push_back(S{checklist,
                          [&step] {
                              ASSERT_TRUE(tabTo(forms().FormPpal->*step.openButton)) << step.name;
                              press(Qt::Key_Space);
                              // The key press returns only when the question's window has closed
                              // again, so the next step in the list has already been played by the
                              // time this line runs.
                              EXPECT_EQ(description(forms().FormPpal->*step.openButton),
                                        QStringLiteral("Answered"))
                                  << step.name;
                          },
                          Then::StaysOpen});
        steps.push_back(S{
            step.window, [&step] {
                // Keys go to the widget with the focus, so none may be sent until an option has
                // it.
                ASSERT_TRUE(waitFor(
                    [] { return qobject_cast<QRadioButton*>(QApplication::focusWidget()); }, 2000))
                    << step.name;
                // Space checks the focused option and each Down moves the choice on by one: for
                // A.1, Space, Down, Down goes a11, a12, a13. In A.3 two Tabs leave the options for
                // a36, which Space checks. at() throws for a step without an entry, so kKeys needs
                // one for every name in kSteps.
                for (Qt::Key key : kKeys.at(step.name)) press(key);
                press(Qt::Key_X, Qt::AltModifier);  // "E&xit"
            }});
    }
    QStringList figures;
    QString level;
    steps.push_back(S{checklist,
                      [] {
                          // A disabled button cannot take the focus, so tabbing to it has to wait
                          // until it is enabled.
                          EXPECT_TRUE(
                              waitFor([] { return forms().FormPpal->SpeedButton9->isEnabled(); }));
                          ASSERT_TRUE(tabTo(forms().FormPpal->SpeedButton9));
                          press(Qt::Key_Space);
                      },
                      Then::StaysOpen});
    steps.push_back(
        S{[] { return forms().FormGraf; },
          [&] {
              TFormGraf* graf = forms().FormGraf;
              EXPECT_EQ(graf->windowTitle(), QStringLiteral("FINAL SCORE OF THE RISK FACTORS."));
              // The order matters: the list compared after the run has the seven parts first, then
              // C, D and the total.
              for (QLineEdit* e :
                   {graf->Editb, graf->Editantb, graf->Editm, graf->Editlm, graf->Editcll,
                    graf->Editt, graf->Editp, graf->EditC, graf->EditD, graf->EditTot})
                  figures << e->text();
              level = graf->Label6->text();
              press(Qt::Key_S, Qt::AltModifier);  // "&Save report..."
              // The window is left only once the report is on disk; it is read after the run.
              EXPECT_TRUE(waitFor([&report] { return QFileInfo::exists(report); }));
              press(Qt::Key_X, Qt::AltModifier);
          }});
    steps.push_back(S{checklist, [] { press(Qt::Key_X, Qt::AltModifier); }, Then::StaysOpen});
    steps.push_back(S{saveChangesQuestion, [] {
                          auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                          ASSERT_TRUE(box);
                          EXPECT_EQ(box->text(),
                                    QStringLiteral("Save the changes to the assessment?"));
                          press(Qt::Key_D, Qt::AltModifier);  // "&Discard"
                      }});

    // The driver has to exist before run() is called, since run() returns only when the program
    // has ended.
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    // A.3 supplies two figures, the wrist's from a32 and the twist's from a36. A figure need not
    // be the option's position: b33, the third option for the legs, scores 2.
    EXPECT_EQ(figures, (QStringList{figure("UPPER ARM", 14, 3), figure("LOWER ARM", 8, 2),
                                    figure("WRIST", 16, 2), figure("WRIST TWIST", 6, 2),
                                    figure("NECK", 13, 2), figure("TRUNK", 11, 2),
                                    figure("LEGS", 13, 2), QStringLiteral("   7"),
                                    QStringLiteral("   6"), QStringLiteral("   7")}));
    EXPECT_EQ(level, QStringLiteral("Action level 4: investigate and implement change now."));

    // The report, as anyone opening it reads it: English throughout, its date in
    // the desktop's English.
    const QString text = kintora::test::pdfLines(report).simplified();
    // Runs of blanks and line breaks were reduced to single blanks, so "Lower arm 2" matches
    // however far apart the label and its figure are printed.
    for (const QString& expected :
         {QStringLiteral("RULA assessment"), QStringLiteral("Answers"), QStringLiteral("Scores"),
          QStringLiteral("A.1.-Upper arm position."),
          QStringLiteral("Shoulder between 45 and 90 degrees of flexion"),
          QStringLiteral("Lower arm 2"), QStringLiteral("Group A"), QStringLiteral("Total"),
          QStringLiteral("Action level 4: investigate and implement change now."),
          QStringLiteral("Report: ") +
              QLocale(QLocale::English, QLocale::UnitedKingdom)
                  .toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"))})
        EXPECT_TRUE(text.contains(expected))
            << expected.toStdString() << "\nin: " << text.toStdString();
    // The checks above would also pass if Spanish stood beside the English, so these words must be
    // absent.
    for (const QString& spanish :
         {QStringLiteral("Evaluación"), QStringLiteral("Nivel de actuación"),
          QStringLiteral("Respuestas"), QStringLiteral("Brazo")})
        EXPECT_FALSE(text.contains(spanish))
            << spanish.toStdString() << "\nin: " << text.toStdString();
}

}  // namespace
