// Whole runs of the program in-process: start-up, the checklist, every step's
// question window, the results and the about box, driven by mouse or by keyboard
// alone, as an evaluator would; the keyboard runs read the checklist as a screen
// reader does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>
#include <map>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "app/startup.h"
#include "app/steps.h"
#include "questions/question_windows.h"
#include "results/about_box.h"
#include "results/results_window.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"

using kintora::app::forms;
using kintora::app::kSteps;
using kintora::app::Step;
using kintora::test::answerSaveChanges;
using kintora::test::application;
using kintora::test::checklist;
using kintora::test::click;
using kintora::test::DataDir;
using kintora::test::MessageBoxAnswers;
using kintora::test::ModalDriver;
using kintora::test::press;
using kintora::test::saveChangesQuestion;
using kintora::test::tabTo;
using kintora::test::waitFor;
using S = kintora::test::ModalDriver::Step;
using Then = kintora::test::ModalDriver::Then;

namespace {

QStringList resultTexts() {
    QStringList texts;
    for (const char* name :
         {"Editb", "Editantb", "Editm", "Editlm", "Editcll", "Editt", "Editp", "EditPA", "EditPB",
          "EditMA", "EditMB", "EditFA", "EditFB", "EditC", "EditD", "EditTot"})
        texts << forms().FormGraf->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    return texts;
}

// Upper arm above 90 degrees, rotated and abducted (6); everything else at its
// lightest: A[6][1][1][1] = 7, B[1][1][1] = 1, C[7][1] = 5.
const std::map<std::string, std::vector<const char*>> kUpperArmSixAnswers = {
    {"A.1", {"a14", "a15", "a16"}},
    {"A.2", {"a21"}},
    {"A.3", {"a31", "a35"}},
    {"B.1", {"b11"}},
    {"B.2", {"b21"}},
    {"B.3", {"b31"}},
    {"2", {"f32"}},
    {"3", {"f41"}},
};
const QStringList kUpperArmSixFigures = {QStringLiteral("BRAZO                  6"),
                                         QStringLiteral("ANTEBRAZO        1"),
                                         QStringLiteral("MUÑECA               1"),
                                         QStringLiteral("LAT. MUÑECA      1"),
                                         QStringLiteral("CUELLO           1"),
                                         QStringLiteral("TRONCO          1"),
                                         QStringLiteral("PIERNAS          1"),
                                         QStringLiteral("   7"),
                                         QStringLiteral("   1"),
                                         QStringLiteral("   0"),
                                         QStringLiteral("   0"),
                                         QStringLiteral("   0"),
                                         QStringLiteral("   0"),
                                         QStringLiteral("   7"),
                                         QStringLiteral("   1"),
                                         QStringLiteral("   5")};

class WholeProgram : public kintora::test::ProgramTest {};

// Every step by mouse, in the checklist's order: each open button reaches its
// step's window, answering it shows that step's tick mark, and only the eighth
// answer enables the final score; then the results, the about box, and the end.
TEST_F(WholeProgram, ByMouseThroughTheChecklist) {
    DataDir data;
    TFormPpal* list = nullptr;
    std::vector<S> steps;
    steps.push_back(S{checklist, [&] { list = forms().FormPpal; }, Then::StaysOpen});
    for (const Step& step : kSteps) {
        steps.push_back(S{checklist,
                          [&list, &step] {
                              list->repaint();  // the final-score rule runs on repaint
                              EXPECT_FALSE(list->SpeedButton9->isEnabled()) << step.name;
                              click(list->*step.openButton);
                              EXPECT_FALSE(step.window()->isVisible()) << step.name;
                              EXPECT_TRUE(list->tickMark(step.tickMark)->isVisible()) << step.name;
                          },
                          Then::StaysOpen});
        steps.push_back(S{[&step] { return step.window(); },
                          [&step] {
                              QuestionWindow* w = step.window();
                              for (const char* name : kUpperArmSixAnswers.at(step.name))
                                  click(w->findChild<QAbstractButton*>(QString::fromLatin1(name)));
                              EXPECT_TRUE(w->exitButton()->isEnabled()) << step.name;
                              click(w->exitButton());
                          }});
    }
    QStringList figures;
    bool aboutOpened = false;
    steps.push_back(S{checklist,
                      [&] {
                          // The eighth answer enables the final score at the next repaint.
                          EXPECT_TRUE(waitFor([&] { return list->SpeedButton9->isEnabled(); }));
                          click(list->SpeedButton9);
                      },
                      Then::StaysOpen});
    steps.push_back(S{[] { return forms().FormGraf; },
                      [&] {
                          figures = resultTexts();
                          click(forms().FormGraf->BitBtn1);
                      }});
    steps.push_back(S{checklist,
                      [&] {
                          QTest::mouseClick(
                              list->MainMenu1, Qt::LeftButton, {},
                              list->MainMenu1->actionGeometry(list->Acercade1).center());
                      },
                      Then::StaysOpen});
    steps.push_back(S{[] { return forms().AboutBox; },
                      [&] {
                          aboutOpened = true;
                          click(forms().AboutBox->OKButton);
                      }});
    steps.push_back(S{checklist, [&] { click(list->BitBtn1); }, Then::StaysOpen});
    // The answers are unsaved changes: closing asks about them first.
    steps.push_back(S{saveChangesQuestion, [] { answerSaveChanges("Descartar"); }});

    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(figures, kUpperArmSixFigures);
    EXPECT_TRUE(aboutOpened);
}

// What a screen reader reads of a control.
QString description(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Description);
}

// A whole assessment by keyboard alone: the keys pressed in each step's window,
// from the focus it opens with, and the figures the results window then shows.
struct KeyboardCase {
    const char* name;
    std::map<std::string, std::vector<Qt::Key>> keys;  // by step
    QStringList figures;
};
void PrintTo(const KeyboardCase& c, std::ostream* os) { *os << c.name; }

class ByKeyboardAlone : public kintora::test::ProgramTestWithParam<KeyboardCase> {};

// Each step is opened from the checklist by Tab and Space, answered, and left by
// Alt+S; the open buttons tell a screen reader which steps are answered.
TEST_P(ByKeyboardAlone, EndsWithTheRightFigures) {
    DataDir data;
    const KeyboardCase& c = GetParam();
    std::vector<S> steps;
    steps.push_back(
        S{checklist,
          [] {
              TFormPpal* list = forms().FormPpal;
              // The focus is on the first open button before any key.
              EXPECT_EQ(QApplication::focusWidget(), list->SpeedButton3);
              for (const Step& step : kSteps)
                  EXPECT_EQ(description(list->*step.openButton), QStringLiteral("Sin responder"))
                      << step.name;
          },
          Then::StaysOpen});
    for (const Step& step : kSteps) {
        steps.push_back(S{checklist,
                          [&step] {
                              ASSERT_TRUE(tabTo(forms().FormPpal->*step.openButton)) << step.name;
                              press(Qt::Key_Space);
                              EXPECT_EQ(description(forms().FormPpal->*step.openButton),
                                        QStringLiteral("Respondida"))
                                  << step.name;
                          },
                          Then::StaysOpen});
        steps.push_back(S{
            step.window, [&step, &c] {
                ASSERT_TRUE(waitFor(
                    [] { return qobject_cast<QRadioButton*>(QApplication::focusWidget()); }, 2000))
                    << step.name;
                for (Qt::Key key : c.keys.at(step.name)) press(key);
                press(Qt::Key_S, Qt::AltModifier);
            }});
    }
    QStringList figures;
    steps.push_back(S{checklist,
                      [] {
                          EXPECT_TRUE(
                              waitFor([] { return forms().FormPpal->SpeedButton9->isEnabled(); }));
                          ASSERT_TRUE(tabTo(forms().FormPpal->SpeedButton9));
                          press(Qt::Key_Space);
                      },
                      Then::StaysOpen});
    steps.push_back(S{[] { return forms().FormGraf; },
                      [&] {
                          figures = resultTexts();
                          press(Qt::Key_S, Qt::AltModifier);
                      }});
    steps.push_back(S{checklist, [] { press(Qt::Key_S, Qt::AltModifier); }, Then::StaysOpen});
    steps.push_back(S{saveChangesQuestion, [] {
                          press(Qt::Key_D, Qt::AltModifier);  // "&Descartar"
                      }});

    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(figures, c.figures);
}

constexpr Qt::Key Space = Qt::Key_Space, Down = Qt::Key_Down, Tab = Qt::Key_Tab;

INSTANTIATE_TEST_SUITE_P(
    Assessments, ByKeyboardAlone,
    ::testing::Values(
        // a13, a22, a32 and a36, b12, b22, b33, f31, f43.
        // A[3][2][2][2] = 4, B[2][2][2] = 3; muscle 1 and force 2 add 3: C 7, D 6;
        // C[7][6] = 7.
        KeyboardCase{
            "OptionsOnly",
            {{"A.1", {Space, Down, Down}},
             {"A.2", {Space, Down}},
             {"A.3", {Space, Down, Tab, Tab, Space}},  // past a34 to the twist, a36
             {"B.1", {Space, Down}},
             {"B.2", {Space, Down}},
             {"B.3", {Space, Down, Down}},
             {"2", {Space}},
             {"3", {Space, Down, Down}}},
            {QStringLiteral("BRAZO                  3"), QStringLiteral("ANTEBRAZO        2"),
             QStringLiteral("MUÑECA               2"), QStringLiteral("LAT. MUÑECA      2"),
             QStringLiteral("CUELLO           2"), QStringLiteral("TRONCO          2"),
             QStringLiteral("PIERNAS          2"), QStringLiteral("   4"), QStringLiteral("   3"),
             QStringLiteral("   1"), QStringLiteral("   1"), QStringLiteral("   2"),
             QStringLiteral("   2"), QStringLiteral("   7"), QStringLiteral("   6"),
             QStringLiteral("   7")}},
        // A modifier ticked in every window that has them: a13 and a16, a22 and a23,
        // a32, a34 and a36, b12 and b16, b22 and b25, b33, f31, f43.
        // Upper arm 3+1, lower arm 2+1, wrist 2+1, twist 2: A[4][3][3][2] (line 94
        // of area_a.dat) = 5. Neck 2+1, trunk 2+1, legs 2: B[3][3][2] (line 30 of
        // area_b.dat) = 5. Muscle 1 and force 2 add 3: C 8, D 8; C[8][8] (line 113
        // of area_c.dat) = 7.
        KeyboardCase{
            "WithModifiers",
            {{"A.1", {Space, Down, Down, Tab, Tab, Space}},
             {"A.2", {Space, Down, Tab, Space}},
             {"A.3", {Space, Down, Tab, Space, Tab, Space}},
             {"B.1", {Space, Down, Tab, Tab, Space}},
             {"B.2", {Space, Down, Tab, Space}},
             {"B.3", {Space, Down, Down}},
             {"2", {Space}},
             {"3", {Space, Down, Down}}},
            {QStringLiteral("BRAZO                  4"), QStringLiteral("ANTEBRAZO        3"),
             QStringLiteral("MUÑECA               3"), QStringLiteral("LAT. MUÑECA      2"),
             QStringLiteral("CUELLO           3"), QStringLiteral("TRONCO          3"),
             QStringLiteral("PIERNAS          2"), QStringLiteral("   5"), QStringLiteral("   5"),
             QStringLiteral("   1"), QStringLiteral("   1"), QStringLiteral("   2"),
             QStringLiteral("   2"), QStringLiteral("   8"), QStringLiteral("   8"),
             QStringLiteral("   7")}}),
    [](const auto& info) { return std::string(info.param.name); });

// Neck extended, side-bent and twisted (b14, b15, b16: 6) is scored from Table B's
// sixth neck row with the shipped tables: the results window shows the figures and
// no error box comes up. Trunk b24 (4), legs b33 (2): B[6][4][2] = 9; everything
// else at its lightest: A 1, C 1, D 9; C[1][7] = 5.
TEST_F(WholeProgram, NeckScoreSixShowsTheResults) {
    DataDir data;
    MessageBoxAnswers reports(QStringLiteral("ErrorReport"));
    const kintora::test::StepAnswers answers = {
        {"A.1", {"a11"}}, {"A.2", {"a21"}}, {"A.3", {"a31", "a35"}}, {"B.1", {"b14", "b15", "b16"}},
        {"B.2", {"b24"}}, {"B.3", {"b33"}}, {"2", {"f32"}},          {"3", {"f41"}},
    };
    std::vector<S> steps;
    kintora::test::addAnswerSteps(steps, answers);
    steps.push_back(S{checklist,
                      [] {
                          EXPECT_TRUE(
                              waitFor([] { return forms().FormPpal->SpeedButton9->isEnabled(); }));
                          click(forms().FormPpal->SpeedButton9);
                      },
                      Then::StaysOpen});
    QStringList figures;
    steps.push_back(S{[] { return forms().FormGraf; },
                      [&] {
                          figures = resultTexts();
                          click(forms().FormGraf->BitBtn1);
                      }});
    steps.push_back(S{checklist, [] { click(forms().FormPpal->BitBtn1); }, Then::StaysOpen});
    steps.push_back(S{saveChangesQuestion, [] { answerSaveChanges("Descartar"); }});

    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(reports.texts(), QStringList());
    EXPECT_EQ(
        figures,
        (QStringList{QStringLiteral("BRAZO                  1"),
                     QStringLiteral("ANTEBRAZO        1"), QStringLiteral("MUÑECA               1"),
                     QStringLiteral("LAT. MUÑECA      1"), QStringLiteral("CUELLO           6"),
                     QStringLiteral("TRONCO          4"), QStringLiteral("PIERNAS          2"),
                     QStringLiteral("   1"), QStringLiteral("   9"), QStringLiteral("   0"),
                     QStringLiteral("   0"), QStringLiteral("   0"), QStringLiteral("   0"),
                     QStringLiteral("   1"), QStringLiteral("   9"), QStringLiteral("   5")}));
}

}  // namespace
