// A whole run through the real start-up: every open button reaches its window,
// answering it shows the matching tick mark, and the eighth answer enables the
// final score.
#include <gtest/gtest.h>

#include <QMenuBar>
#include <QRadioButton>

#include <set>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "questions/question_windows.h"
#include "results/about_box.h"
#include "results/results_window.h"
#include "support.h"

using kintora::app::forms;
using kintora::testing::DataDir;
using kintora::testing::waitFor;
using kintora::testing::whenReady;

namespace {

// A null pointer gives false, so this can be asked before the window has been created. A window
// covered by another modal one also gives false, because only the topmost counts.
bool isModal(const QWidget* w) { return w && QApplication::activeModalWidget() == w && w->isVisible(); }

// Clicks `button` and, once `window` is up, chooses the first option of each of
// its option sets and leaves through its exit button.
void answerThrough(QAbstractButton* button, QuestionWindow* window) {
    // Arranged before the click below: the modal window holds that click until it closes, so the
    // answering has to run from inside it.
    whenReady([window] { return isModal(window); }, [window] {
        std::set<QObject*> sets;
        // The buttons of one option set share a parent, and insert() reports true only the first
        // time a parent is seen. Two sets of three options therefore get two clicks, not six.
        for (QRadioButton* option : window->findChildren<QRadioButton*>())
            if (sets.insert(option->parent()).second) QTest::mouseClick(option, Qt::LeftButton);
        EXPECT_TRUE(window->exitButton()->isEnabled()) << window->objectName().toStdString();
        QTest::mouseClick(window->exitButton(), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
}

TEST(Flow, EveryStepOpensItsWindowAndTheEighthAnswerEnablesTheFinalScore) {
    DataDir data;
    bool finished = false;
    // The whole walk is set up here but runs inside run() below, which returns only once the
    // program ends. The locals captured by reference outlive it.
    whenReady([] { return isModal(forms().FormPpal); }, [&] {
        TFormPpal* c = forms().FormPpal;
        const kintora::app::Forms& f = forms();
        struct Step {
            QAbstractButton* button;
            QuestionWindow* window;
            int imageNumber;
        };
        // Tick mark numbers don't follow the button numbers: SpeedButton2 goes with 5,
        // SpeedButton8 with 3.
        const Step steps[] = {
            {c->SpeedButton3, f.FormA1, 1}, {c->SpeedButton1, f.FormA2, 2},
            {c->SpeedButton2, f.FormA3, 5}, {c->SpeedButton4, f.FormB1, 6},
            {c->SpeedButton5, f.FormB2, 7}, {c->SpeedButton6, f.FormB3, 8},
            {c->SpeedButton7, f.FormF3, 4}, {c->SpeedButton8, f.FormF4, 3},
        };
        for (const Step& step : steps) {
            // Checked before each answer, so the last pass proves that seven answers are not
            // enough.
            EXPECT_FALSE(c->SpeedButton9->isEnabled());
            answerThrough(step.button, step.window);
            EXPECT_FALSE(step.window->isVisible());
            EXPECT_TRUE(c->tickMark(step.imageNumber)->isVisible()) << step.imageNumber;
        }
        EXPECT_TRUE(waitFor([c] { return c->SpeedButton9->isEnabled(); }));

        // Without this flag, a window that never opened would go unnoticed.
        bool resultsOpened = false;
        whenReady([] { return isModal(forms().FormGraf); }, [&] {
            resultsOpened = true;
            forms().FormGraf->close();
        });
        QTest::mouseClick(c->SpeedButton9, Qt::LeftButton);
        EXPECT_TRUE(resultsOpened);

        bool aboutOpened = false;
        whenReady([] { return isModal(forms().AboutBox); }, [&] {
            aboutOpened = true;
            QTest::mouseClick(forms().AboutBox->OKButton, Qt::LeftButton);
        });
        // A menu bar entry is no widget of its own, so the click aims at the centre of its
        // rectangle in the bar.
        QTest::mouseClick(c->MainMenu1, Qt::LeftButton, {},
                          c->MainMenu1->actionGeometry(c->Acercade1).center());
        EXPECT_TRUE(aboutOpened);

        // Set last, since an exit code of 0 alone would not show that the walk got this far.
        finished = true;
        QTest::mouseClick(c->BitBtn1, Qt::LeftButton);
    });
    auto& app = *static_cast<kintora::app::KintoraApplication*>(QCoreApplication::instance());
    EXPECT_EQ(kintora::app::run(app), 0);
    EXPECT_TRUE(finished);
    app.destroyWindows();
}

}  // namespace
