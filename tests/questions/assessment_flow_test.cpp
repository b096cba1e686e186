// Whole assessments through the real program: start-up, the checklist, the eight
// question windows and the results, driven by mouse or by keyboard alone.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

#include "app/application.h"
#include "app/checklist.h"
#include "app/forms.h"
#include "questions/question_windows.h"
#include "results/results_window.h"
#include "support.h"

using kintora::app::forms;
using kintora::qtest::click;

namespace {

kintora::app::KintoraApplication& app() {
    return *static_cast<kintora::app::KintoraApplication*>(QCoreApplication::instance());
}

// A working directory holding the shipped table files and clip while it lives.
class WorkingDir {
public:
    WorkingDir() : previous_(QDir::currentPath()) {
        for (const char* name : {"area_a.dat", "area_b.dat", "area_c.dat", "vond_peq.avi"})
            QFile::copy(QStringLiteral(KINTORA_DATA_DIR "/") + QLatin1String(name),
                        dir_.filePath(QLatin1String(name)));
        QDir::setCurrent(dir_.path());
    }
    ~WorkingDir() { QDir::setCurrent(previous_); }

private:
    QTemporaryDir dir_;
    QString previous_;
};

// A person's session: each step waits until `window` is the modal window, then acts
// in it. A step's action may open another modal window; the next step is already
// watching by then. Gives up after a while, closing what is open, so a fault
// cannot hang the run.
class Session {
public:
    struct Step {
        std::function<QWidget*()> window;
        std::function<void()> act;
        int settle = 3;  // ticks the window must have been modal before acting
    };

    explicit Session(std::vector<Step> steps) : steps_(std::move(steps)) { clock_.start(); }

    // Runs the program until it ends; returns its exit code.
    int run() {
        arm(0);
        return kintora::app::run(app());
    }
    std::size_t done() const { return done_; }
    std::size_t size() const { return steps_.size(); }

private:
    void arm(std::size_t i) {
        if (i >= steps_.size()) return;
        auto* timer = new QTimer;
        auto seen = std::make_shared<int>(0);
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [this, timer, i, seen] {
            QWidget* modal = QApplication::activeModalWidget();
            if (clock_.elapsed() > 20000) {  // stuck: close windows until the program ends
                if (modal) modal->close();
                return;
            }
            if (!modal || modal != steps_[i].window() || !modal->isVisible()) return;
            // The offscreen platform has no window manager to give the focus back
            // to the window under a closed modal one; do what a desktop would.
            if (QApplication::activeWindow() != modal) {
                modal->activateWindow();
                return;
            }
            if (++*seen < steps_[i].settle) return;
            timer->stop();
            timer->deleteLater();
            arm(i + 1);
            done_ = i + 1;
            steps_[i].act();
        });
        timer->start();
    }

    std::vector<Step> steps_;
    std::size_t done_ = 0;
    QElapsedTimer clock_;
};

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
const QStringList kUpperArmSix = {
    QStringLiteral("BRAZO                  6"), QStringLiteral("ANTEBRAZO        1"),
    QStringLiteral("MUÑECA               1"), QStringLiteral("LAT. MUÑECA      1"),
    QStringLiteral("CUELLO           1"), QStringLiteral("TRONCO          1"),
    QStringLiteral("PIERNAS          1"), QStringLiteral("   7"), QStringLiteral("   1"),
    QStringLiteral("   0"), QStringLiteral("   0"), QStringLiteral("   0"), QStringLiteral("   0"),
    QStringLiteral("   7"), QStringLiteral("   1"), QStringLiteral("   5")};

TEST(WholeAssessment, ByMouseThroughTheChecklist) {
    WorkingDir dir;
    TFormPpal* list = nullptr;
    auto clickIn = [](QuestionWindow* w, std::initializer_list<const char*> names) {
        for (const char* n : names) click(w->findChild<QAbstractButton*>(QString::fromLatin1(n)));
        click(w->exitButton());
    };
    auto open = [&](kintora::ui::SpeedButton* TFormPpal::*button) {
        EXPECT_FALSE(list->SpeedButton9->isEnabled());
        click(list->*button);
    };
    using S = Session::Step;
    QStringList figures;
    bool finalEnabledBeforeEighth = true;
    Session session({
        S{checklist, [&] { list = forms().FormPpal; open(&TFormPpal::SpeedButton3); }},
        S{[] { return forms().FormA1; }, [&] { clickIn(forms().FormA1, {"a14", "a15", "a16"}); }},
        S{checklist, [&] { open(&TFormPpal::SpeedButton1); }},
        S{[] { return forms().FormA2; }, [&] { clickIn(forms().FormA2, {"a21"}); }},
        S{checklist, [&] { open(&TFormPpal::SpeedButton2); }},
        S{[] { return forms().FormA3; }, [&] { clickIn(forms().FormA3, {"a31", "a35"}); }},
        S{checklist, [&] { open(&TFormPpal::SpeedButton4); }},
        S{[] { return forms().FormB1; }, [&] { clickIn(forms().FormB1, {"b11"}); }},
        S{checklist, [&] { open(&TFormPpal::SpeedButton5); }},
        S{[] { return forms().FormB2; }, [&] { clickIn(forms().FormB2, {"b21"}); }},
        S{checklist, [&] { open(&TFormPpal::SpeedButton6); }},
        S{[] { return forms().FormB3; }, [&] { clickIn(forms().FormB3, {"b31"}); }},
        S{checklist, [&] { open(&TFormPpal::SpeedButton7); }},
        S{[] { return forms().FormF3; }, [&] { clickIn(forms().FormF3, {"f32"}); }},
        // Seven steps answered: the checklist has repainted, the final score stays off.
        S{checklist,
          [&] {
              list->repaint();
              for (int n : {1, 2, 4, 5, 6, 7, 8}) EXPECT_TRUE(list->tickMark(n)->isVisible()) << n;
              EXPECT_FALSE(list->tickMark(3)->isVisible());
              finalEnabledBeforeEighth = list->SpeedButton9->isEnabled();
              open(&TFormPpal::SpeedButton8);
          },
          10},
        S{[] { return forms().FormF4; }, [&] { clickIn(forms().FormF4, {"f41"}); }},
        // The eighth answer enables the final score at the next repaint.
        S{checklist,
          [&] {
              EXPECT_TRUE(kintora::qtest::waitFor([&] { return list->SpeedButton9->isEnabled(); }));
              click(list->SpeedButton9);
          }},
        S{[] { return forms().FormGraf; },
          [&] {
              figures = resultTexts();
              click(forms().FormGraf->BitBtn1);
          }},
        S{checklist, [&] { click(list->BitBtn1); }},
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_EQ(session.done(), session.size());
    EXPECT_FALSE(finalEnabledBeforeEighth);
    EXPECT_EQ(figures, kUpperArmSix);
    app().destroyWindows();
}

// Presses Tab in the modal window until `target` has the focus (at most a full round).
bool tabTo(QWidget* target) {
    for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget()
                                                    : QApplication::activeModalWidget(),
                        Qt::Key_Tab);
    return QApplication::focusWidget() == target;
}

void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget()
                                                   : QApplication::activeModalWidget();
    QTest::keyClick(target, key, mods);
}

TEST(WholeAssessment, ByKeyboardAlone) {
    WorkingDir dir;
    using S = Session::Step;
    // Opens a step from the checklist: Tab to its open button, Space.
    auto openStep = [](kintora::ui::SpeedButton* TFormPpal::*button) {
        return S{checklist, [button] {
                     EXPECT_TRUE(tabTo(forms().FormPpal->*button));
                     press(Qt::Key_Space);
                 }};
    };
    // In a question window: the first option has the focus; Down moves the choice
    // on `downs` times; Alt+S leaves.
    auto answerStep = [](std::function<QuestionWindow*()> window, int downs) {
        return S{[window] { return window(); },
                 [window, downs] {
                     press(Qt::Key_Space);
                     for (int i = 0; i < downs; ++i) press(Qt::Key_Down);
                     if (auto* wrist = qobject_cast<TFormA3*>(window())) {
                         EXPECT_TRUE(tabTo(wrist->a36));  // the twist: end of range
                         press(Qt::Key_Space);
                     }
                     press(Qt::Key_S, Qt::AltModifier);
                 }};
    };
    QStringList figures;
    Session session({
        openStep(&TFormPpal::SpeedButton3), answerStep([] { return forms().FormA1; }, 2),  // a13
        openStep(&TFormPpal::SpeedButton1), answerStep([] { return forms().FormA2; }, 1),  // a22
        openStep(&TFormPpal::SpeedButton2), answerStep([] { return forms().FormA3; }, 1),  // a32, a36
        openStep(&TFormPpal::SpeedButton4), answerStep([] { return forms().FormB1; }, 1),  // b12
        openStep(&TFormPpal::SpeedButton5), answerStep([] { return forms().FormB2; }, 1),  // b22
        openStep(&TFormPpal::SpeedButton6), answerStep([] { return forms().FormB3; }, 2),  // b33
        openStep(&TFormPpal::SpeedButton7), answerStep([] { return forms().FormF3; }, 0),  // f31
        openStep(&TFormPpal::SpeedButton8), answerStep([] { return forms().FormF4; }, 2),  // f43
        S{checklist,
          [] {
              EXPECT_TRUE(kintora::qtest::waitFor(
                  [] { return forms().FormPpal->SpeedButton9->isEnabled(); }));
              EXPECT_TRUE(tabTo(forms().FormPpal->SpeedButton9));
              press(Qt::Key_Space);
          }},
        S{[] { return forms().FormGraf; },
          [&] {
              figures = resultTexts();
              press(Qt::Key_S, Qt::AltModifier);
          }},
        S{checklist, [] { press(Qt::Key_S, Qt::AltModifier); }},
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_EQ(session.done(), session.size());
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
