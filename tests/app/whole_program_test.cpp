// Whole runs of the program in-process: start-up, the checklist, every step's
// question window, the results and the about box, driven by mouse or by keyboard
// alone, as an evaluator would.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QLineEdit>
#include <QMenuBar>

#include <map>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "app/steps.h"
#include "questions/question_windows.h"
#include "results/about_box.h"
#include "results/results_window.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"

using kintora::app::forms;
using kintora::app::kSteps;
using kintora::app::Step;
using kintora::test::click;
using kintora::test::DataDir;
using kintora::test::ModalDriver;
using kintora::test::press;
using kintora::test::tabTo;
using kintora::test::waitFor;
using S = kintora::test::ModalDriver::Step;
using Then = kintora::test::ModalDriver::Then;

namespace {

kintora::app::KintoraApplication& app() {
    return *static_cast<kintora::app::KintoraApplication*>(QCoreApplication::instance());
}

QWidget* checklist() { return forms().FormPpal; }

QStringList resultTexts() {
    QStringList texts;
    for (const char* name : {"Editb", "Editantb", "Editm", "Editlm", "Editcll", "Editt", "Editp",
                             "EditPA", "EditPB", "EditMA", "EditMB", "EditFA", "EditFB", "EditC",
                             "EditD", "EditTot"})
        texts << forms().FormGraf->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    return texts;
}

// Upper arm above 90 degrees, rotated and abducted (6); everything else at its
// lightest: A[6][1][1][1] = 7, B[1][1][1] = 1, C[7][1] = 5.
const std::map<std::string, std::vector<const char*>> kUpperArmSixAnswers = {
    {"A.1", {"a14", "a15", "a16"}}, {"A.2", {"a21"}}, {"A.3", {"a31", "a35"}},
    {"B.1", {"b11"}},               {"B.2", {"b21"}}, {"B.3", {"b31"}},
    {"2", {"f32"}},                 {"3", {"f41"}},
};
const QStringList kUpperArmSixFigures = {
    QStringLiteral("BRAZO                  6"), QStringLiteral("ANTEBRAZO        1"),
    QStringLiteral("MUÑECA               1"), QStringLiteral("LAT. MUÑECA      1"),
    QStringLiteral("CUELLO           1"), QStringLiteral("TRONCO          1"),
    QStringLiteral("PIERNAS          1"), QStringLiteral("   7"), QStringLiteral("   1"),
    QStringLiteral("   0"), QStringLiteral("   0"), QStringLiteral("   0"), QStringLiteral("   0"),
    QStringLiteral("   7"), QStringLiteral("   1"), QStringLiteral("   5")};

// Every step by mouse, in the checklist's order: each open button reaches its
// step's window, answering it shows that step's tick mark, and only the eighth
// answer enables the final score; then the results, the about box, and the end.
TEST(WholeProgram, ByMouseThroughTheChecklist) {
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
        steps.push_back(S{[&step] { return step.window(); }, [&step] {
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
    steps.push_back(S{[] { return forms().FormGraf; }, [&] {
                          figures = resultTexts();
                          click(forms().FormGraf->BitBtn1);
                      }});
    steps.push_back(S{checklist,
                      [&] {
                          QTest::mouseClick(list->MainMenu1, Qt::LeftButton, {},
                                            list->MainMenu1->actionGeometry(list->Acercade1).center());
                      },
                      Then::StaysOpen});
    steps.push_back(S{[] { return forms().AboutBox; }, [&] {
                          aboutOpened = true;
                          click(forms().AboutBox->OKButton);
                      }});
    steps.push_back(S{checklist, [&] { click(list->BitBtn1); }});

    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(app()), 0);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(figures, kUpperArmSixFigures);
    EXPECT_TRUE(aboutOpened);
    app().destroyWindows();
}

TEST(WholeProgram, ByKeyboardAlone) {
    DataDir data;
    // Opens a step from the checklist: Tab to its open button, Space.
    auto openStep = [](kintora::ui::SpeedButton* TFormPpal::*button) {
        return S{checklist,
                 [button] {
                     EXPECT_TRUE(tabTo(forms().FormPpal->*button));
                     press(Qt::Key_Space);
                 },
                 Then::StaysOpen};
    };
    // In a question window: the first option gets the focus; Space chooses it,
    // Down moves the choice on `downs` times; Alt+S leaves.
    auto answerStep = [](QuestionWindow* (*window)(), int downs) {
        return S{window, [window, downs] {
                     ASSERT_TRUE(waitFor([] {
                         return qobject_cast<QRadioButton*>(QApplication::focusWidget());
                     }, 2000));
                     press(Qt::Key_Space);
                     for (int i = 0; i < downs; ++i) press(Qt::Key_Down);
                     if (auto* wrist = qobject_cast<TFormA3*>(window())) {
                         EXPECT_TRUE(tabTo(wrist->a36));  // the twist: end of range
                         press(Qt::Key_Space);
                     }
                     press(Qt::Key_S, Qt::AltModifier);
                 }};
    };
    // Down presses per step, in the checklist's order: a13, a22, a32 (and a36),
    // b12, b22, b33, f31, f43.
    const int downs[] = {2, 1, 1, 1, 1, 2, 0, 2};
    std::vector<S> steps;
    for (std::size_t i = 0; i < kSteps.size(); ++i) {
        steps.push_back(openStep(kSteps[i].openButton));
        steps.push_back(answerStep(kSteps[i].window, downs[i]));
    }
    QStringList figures;
    steps.push_back(S{checklist,
                      [] {
                          EXPECT_TRUE(waitFor([] { return forms().FormPpal->SpeedButton9->isEnabled(); }));
                          EXPECT_TRUE(tabTo(forms().FormPpal->SpeedButton9));
                          press(Qt::Key_Space);
                      },
                      Then::StaysOpen});
    steps.push_back(S{[] { return forms().FormGraf; }, [&] {
                          figures = resultTexts();
                          press(Qt::Key_S, Qt::AltModifier);
                      }});
    steps.push_back(S{checklist, [] { press(Qt::Key_S, Qt::AltModifier); }});

    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(app()), 0);
    EXPECT_TRUE(driver.finished());
    // A[3][2][2][2] = 4, B[2][2][2] = 3; muscle 1 and force 2 add 3: C 7, D 6; C[7][6] = 7.
    const QStringList expected = {
        QStringLiteral("BRAZO                  3"), QStringLiteral("ANTEBRAZO        2"),
        QStringLiteral("MUÑECA               2"), QStringLiteral("LAT. MUÑECA      2"),
        QStringLiteral("CUELLO           2"), QStringLiteral("TRONCO          2"),
        QStringLiteral("PIERNAS          2"), QStringLiteral("   4"), QStringLiteral("   3"),
        QStringLiteral("   1"), QStringLiteral("   1"), QStringLiteral("   2"), QStringLiteral("   2"),
        QStringLiteral("   7"), QStringLiteral("   6"), QStringLiteral("   7")};
    EXPECT_EQ(figures, expected);
    app().destroyWindows();
}

}  // namespace
