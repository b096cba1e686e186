// The checklist window, driven for real on the offscreen platform.
#include "app/checklist.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontMetrics>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/backdrop.h"
#include "app/forms.h"
#include "app/startup.h"
#include "core/score_tables.h"
#include "tests/support/data_dir.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/program.h"
#include "widgets/buttons.h"

using kintora::app::forms;
using kintora::test::application;
using kintora::test::checklist;
using kintora::test::DataDir;
using kintora::test::MessageBoxAnswers;
using kintora::test::ModalDriver;
using kintora::test::waitFor;

namespace {

// Shows a fresh checklist and waits until it has loaded the tables.
std::unique_ptr<TFormPpal> showChecklist() {
    auto checklist = std::make_unique<TFormPpal>();
    // The spy is attached before show(), so an activation emitted while the window is being shown
    // is counted too. The wait is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value; when it fails, the window is still handed back and the caller goes on with
    // it.
    QSignalSpy activated(checklist.get(), &TFormPpal::activated);
    checklist->show();
    EXPECT_TRUE(waitFor([&] { return activated.count() == 1; }));
    return checklist;
}

// One row of the load test. prepare changes the data directory before the window exists;
// expectedReports is the whole list of error texts, so an empty list demands silence. name ends up
// in the test's name, where GoogleTest accepts letters and digits but no blanks.
struct LoadCase {
    const char* name;
    std::function<void(const DataDir&)> prepare;
    QStringList expectedReports;
};

class ChecklistLoad : public ::testing::TestWithParam<LoadCase> {};

TEST_P(ChecklistLoad, ReportsTheFailureAndStaysUsable) {
    DataDir data;
    GetParam().prepare(data);
    // The score tables belong to the process, not to the window, so what an earlier test loaded
    // would still be there. Assigning an empty set makes the next load the sole source of their
    // values.
    kintora::scoreTables() = kintora::ScoreTables{};
    MessageBoxAnswers reports(QStringLiteral("ErrorReport"));

    auto checklist = showChecklist();

    EXPECT_EQ(reports.texts(), GetParam().expectedReports);
    for (const QString& title : reports.titles()) EXPECT_EQ(title, QStringLiteral("Kintora"));
    EXPECT_TRUE(checklist->isVisible());
    EXPECT_TRUE(checklist->SpeedButton3->isEnabled());
    EXPECT_TRUE(checklist->BitBtn1->isEnabled());

    // Showing it again does not load again: the tables are read once per run.
    checklist->hide();
    checklist->show();
    // Gives a second load time to show itself. With area_b.dat missing, another load would raise
    // the report again and the count would go from 1 to 2.
    QTest::qWait(50);
    EXPECT_EQ(reports.texts().size(), GetParam().expectedReports.size());

    QTest::mouseClick(checklist->BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(waitFor([&] { return !checklist->isVisible(); }));
}

// Blanks are not treated alike on both sides: "7 " is refused with a report here, while " 7" is
// read as 7 in the next test. The report quotes the line as it stands, blank included.
INSTANTIATE_TEST_SUITE_P(
    Tables, ChecklistLoad,
    ::testing::Values(LoadCase{"AllPresent", [](const DataDir&) {}, {}},
                      LoadCase{"TableBMissing",
                               [](const DataDir& d) { d.remove("area_b.dat"); },
                               {QStringLiteral("File not found.")}},
                      LoadCase{"TrailingBlank",
                               [](const DataDir& d) { d.setFirstLine("area_a.dat", "7 "); },
                               {QStringLiteral("'7 ' is not a valid integer value.")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChecklistLoad, FillsTheProcessTablesFromTheWorkingDirectory) {
    DataDir data;
    data.setFirstLine("area_a.dat", " 7");
    kintora::scoreTables() = kintora::ScoreTables{};
    auto checklist = showChecklist();
    // The value 7 can come from the file alone, as the tables were emptied just before. For B and
    // C a value other than 0 is enough, since an unloaded table reads 0, as the test with table B
    // missing shows.
    EXPECT_EQ(kintora::scoreTables().A(1, 1, 1, 1), 7);
    EXPECT_NE(kintora::scoreTables().B(5, 6, 2), 0);
    EXPECT_NE(kintora::scoreTables().C(15, 15), 0);
}

TEST(ChecklistLoad, WithTableBMissingKeepsTablesAAndC) {
    DataDir data;
    data.remove("area_b.dat");
    kintora::scoreTables() = kintora::ScoreTables{};
    MessageBoxAnswers reports(QStringLiteral("ErrorReport"));
    auto checklist = showChecklist();
    EXPECT_NE(kintora::scoreTables().A(6, 3, 4, 2), 0);
    EXPECT_NE(kintora::scoreTables().C(15, 15), 0);
    EXPECT_EQ(kintora::scoreTables().B(1, 1, 1), 0);
}

// The final-score button is enabled by the repaint after the last tick mark,
// whatever the order the steps are answered in.
class FinalScore : public ::testing::TestWithParam<std::vector<int>> {};

TEST_P(FinalScore, EnabledOnlyOnceAllEightTickMarksShow) {
    DataDir data;
    auto checklist = showChecklist();
    const std::vector<int>& order = GetParam();
    for (std::size_t i = 0; i + 1 < order.size(); ++i) {
        checklist->showTickMark(order[i]);
        EXPECT_TRUE(checklist->tickMark(order[i])->isVisible());
        // The button is enabled while painting, so the check would prove nothing if made at once.
        // The 20 ms let the pending paint event run first.
        QTest::qWait(20);
        EXPECT_FALSE(checklist->SpeedButton9->isEnabled()) << "after tick " << order[i];
    }
    // Clicking the disabled button opens nothing and changes nothing.
    QTest::mouseClick(checklist->SpeedButton9, Qt::LeftButton);
    EXPECT_FALSE(checklist->SpeedButton9->isEnabled());

    checklist->showTickMark(order.back());
    EXPECT_TRUE(waitFor([&] { return checklist->SpeedButton9->isEnabled(); }));

    // Nothing disables it again: a tick shown twice, further repaints.
    checklist->showTickMark(order.front());
    checklist->repaint();
    EXPECT_TRUE(checklist->SpeedButton9->isEnabled());
}

// The orders end on marks 8, 1 and 7, so a button tied to one particular mark, or to marks
// arriving in sequence, would fail at least one of them.
INSTANTIATE_TEST_SUITE_P(Orders, FinalScore,
                         ::testing::Values(std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8},
                                           std::vector<int>{8, 7, 6, 5, 4, 3, 2, 1},
                                           std::vector<int>{3, 1, 4, 5, 2, 8, 6, 7}));

TEST(FinalScore, SevenTicksAndOutOfRangeNumbersLeaveItDisabled) {
    DataDir data;
    auto checklist = showChecklist();
    // None of these names a mark, since the marks run from 1 to 8. With the seven real ones below,
    // showTickMark() is called ten times, so an implementation that counted calls instead of
    // visible marks would enable the button and fail here.
    for (int n : {0, 9, -1}) checklist->showTickMark(n);
    for (int n = 1; n <= 7; ++n) checklist->showTickMark(n);
    checklist->repaint();
    QTest::qWait(50);
    EXPECT_FALSE(checklist->SpeedButton9->isEnabled());
    EXPECT_FALSE(checklist->Image8->isVisible());
}

TEST(ChecklistWindow, RefusesEveryResize) {
    DataDir data;
    auto checklist = showChecklist();
    const QSize design = checklist->size();
    EXPECT_EQ(checklist->clientArea()->size(), QSize(469, 401));
    EXPECT_FALSE(checklist->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_FALSE(checklist->windowFlags() & Qt::WindowMinimizeButtonHint);

    checklist->resize(700, 600);
    QTest::qWait(50);
    EXPECT_EQ(checklist->size(), design);

    checklist->showMaximized();
    QTest::qWait(100);
    EXPECT_EQ(checklist->size(), design);
    EXPECT_FALSE(checklist->windowState() & Qt::WindowMaximized);
    // Asks the form's own rule directly: 470 is one pixel more than the client area's width of 469
    // and the height is the window's own, so a change of one side alone must be turned down.
    EXPECT_FALSE(checklist->FormCanResize(QSize(470, design.height())));
}

TEST(ChecklistWindow, StartsWithTicksHiddenAndFinalScoreDisabled) {
    DataDir data;
    auto checklist = showChecklist();
    EXPECT_EQ(checklist->windowTitle(), QStringLiteral("KINTORA "));
    EXPECT_EQ(checklist->Acercade1->text(), QStringLiteral("Acerca de..."));
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(checklist->tickMark(n)->isVisible()) << n;
    EXPECT_FALSE(checklist->SpeedButton9->isEnabled());
    EXPECT_TRUE(checklist->SpeedButton3->isEnabled());
}

TEST(ChecklistWindow, NoTextIsClippedAndIconOnlyControlsAreNamed) {
    DataDir data;
    auto checklist = showChecklist();
    const QRect client(QPoint(), checklist->clientArea()->size());
    const auto labels = checklist->clientArea()->findChildren<QLabel*>();
    int texts = 0;
    for (const QLabel* label : labels) {
        if (label->text().isEmpty()) continue;  // tick marks
        ++texts;
        const QFontMetrics fm(label->font());
        EXPECT_GE(label->width(), fm.horizontalAdvance(label->text()))
            << label->objectName().toStdString();
        EXPECT_GE(label->height(), fm.height()) << label->objectName().toStdString();
        // geometry() is given in the parent's coordinates, which are those of client as long as
        // the label sits directly in the client area. A label inside another widget would have to
        // be mapped first.
        EXPECT_TRUE(client.contains(label->geometry())) << label->objectName().toStdString();
    }
    // The exact count keeps the loop from passing on an empty list. Adding or removing a label
    // with text means changing this number.
    EXPECT_EQ(texts, 14);

    // A tick mark, once shown, covers no text (the layout lets the check mark's
    // box touch the last pixel column of the muscle-use heading, no more).
    for (int n = 1; n <= 8; ++n) {
        // Built from pos() and a fixed 16 by 16 box, which works although the marks are hidden at
        // this point. A mark at x = 100 covers columns 100 to 115: a heading on the same row
        // starting at 115 shares one column and passes, one starting at 114 shares two and fails.
        // Rectangles that do not meet give width 0.
        const QRect glyph(checklist->tickMark(n)->pos(), QSize(16, 16));
        for (const QLabel* label : labels) {
            if (!label->text().isEmpty()) {
                EXPECT_LE(glyph.intersected(label->geometry()).width(), 1)
                    << "Image" << n << " over " << label->objectName().toStdString();
            }
        }
    }

    const QFontMetrics exitFm(checklist->BitBtn1->font());
    EXPECT_LE(exitFm.horizontalAdvance(QStringLiteral("Salir")) + 18 + 12,
              checklist->BitBtn1->width());

    for (const QWidget* w : checklist->clientArea()->findChildren<QWidget*>()) {
        if (w == checklist->BitBtn1) continue;  // named by its text
        // A label with text is read out by that text. Everything else in the client area, the exit
        // button apart, must carry an accessible name, so a new widget of another kind fails here
        // until it is given one. The qobject_cast makes the static_cast after it valid.
        if (qobject_cast<const QLabel*>(w) && !static_cast<const QLabel*>(w)->text().isEmpty())
            continue;
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->objectName().toStdString();
    }
    EXPECT_EQ(checklist->SpeedButton3->accessibleName(),
              QStringLiteral("Abrir A.1 Posición del brazo"));
    EXPECT_EQ(checklist->Image1->accessibleName(), QStringLiteral("A.1 respondida"));
}

TEST(ChecklistWindow, EscapeDoesNotCloseItButAltSDoes) {
    DataDir data;
    auto checklist = showChecklist();
    checklist->activateWindow();
    // Qt matches shortcuts and button mnemonics against the active window, so without this wait
    // the Alt+S below could go nowhere.
    ASSERT_TRUE(QTest::qWaitForWindowActive(checklist.get()));
    QTest::keyClick(checklist.get(), Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_TRUE(checklist->isVisible());
    QTest::keyClick(checklist.get(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return !checklist->isVisible(); }));
}

// ------------------------------------------------------------------ keyboard and screen reader

TEST(ChecklistWindow, FirstOpenButtonHasTheFocusFromTheStart) {
    DataDir data;
    auto checklist = showChecklist();
    ASSERT_TRUE(QTest::qWaitForWindowActive(checklist.get()));
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(checklist->SpeedButton3);
    EXPECT_TRUE(waitFor([&] { return button->state().focused; }, 2000));
    EXPECT_EQ(QAccessible::queryAccessibleInterface(checklist.get())->focusChild(), button);
    EXPECT_EQ(button->text(QAccessible::Name), QStringLiteral("Abrir A.1 Posición del brazo"));
}

class ChecklistRun : public kintora::test::ProgramTest {};

// A window manager that ignores the checklist's hints may minimize it; activating
// the backdrop brings it back.
TEST_F(ChecklistRun, ActivatingTheBackdropBringsItBackWhenMinimized) {
    DataDir data;
    bool broughtBack = false;
    ModalDriver driver(
        {{checklist, [&] {
              TFormPpal* list = forms().FormPpal;
              list->showMinimized();
              ASSERT_TRUE(
                  waitFor([&] { return bool(list->windowState() & Qt::WindowMinimized); }, 2000));
              forms().Form1->activateWindow();
              broughtBack = waitFor(
                  [&] {
                      return !(list->windowState() & Qt::WindowMinimized) && list->isVisible() &&
                             list->isActiveWindow();
                  },
                  3000);
              list->BitBtn1->click();
          }}});
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(broughtBack);
}

// Each step's tick mark stands on that step's row, read from the form itself (not
// from the table of steps): answering the window an open button opens shows one
// tick mark, level with that button.
TEST_F(ChecklistRun, AnsweringAStepShowsTheTickMarkOnItsRow) {
    DataDir data;
    using S = ModalDriver::Step;
    // The open buttons of the eight steps, top to bottom as the form lays them out.
    const std::vector<const char*> openButtons = {"SpeedButton3", "SpeedButton1", "SpeedButton2",
                                                  "SpeedButton4", "SpeedButton5", "SpeedButton6",
                                                  "SpeedButton7", "SpeedButton8"};
    auto visibleTicks = [] {
        QList<QWidget*> shown;
        for (auto* tick : forms().FormPpal->findChildren<kintora::ui::TickMark*>())
            if (tick->isVisible()) shown << tick;
        return shown;
    };
    std::vector<S> steps;
    for (const char* name : openButtons) {
        // The steps are only stored here and run later, inside run(), when this turn of the loop
        // is long over. The shared pointer keeps the list alive for its step.
        auto before = std::make_shared<QList<QWidget*>>();
        steps.push_back(S{checklist,
                          [name, before, visibleTicks] {
                              *before = visibleTicks();
                              QWidget* button =
                                  forms().FormPpal->findChild<QWidget*>(QString::fromLatin1(name));
                              ASSERT_NE(button, nullptr) << name;
                              // The question window opens and is answered by the next step before
                              // this call returns, so the marks can be compared straight after it.
                              // On the third button, for example, two marks are in before and
                              // three in now; removing the two leaves the new one.
                              kintora::test::click(static_cast<QAbstractButton*>(button));
                              QList<QWidget*> now = visibleTicks();
                              for (QWidget* w : *before) now.removeAll(w);
                              ASSERT_EQ(now.size(), 1) << name;
                              EXPECT_EQ(now[0]->geometry().top(), button->geometry().top()) << name;
                          },
                          ModalDriver::Then::StaysOpen});
        // One finder serves all eight question windows: whatever modal window is active counts,
        // except the checklist itself. nullptr tells the driver that the window is not there yet.
        steps.push_back(S{[] {
                              return QApplication::activeModalWidget() != forms().FormPpal
                                         ? QApplication::activeModalWidget()
                                         : nullptr;
                          },
                          [] {
                              QWidget* w = QApplication::activeModalWidget();
                              // Every option once: each question ends answered.
                              for (QRadioButton* option : w->findChildren<QRadioButton*>())
                                  kintora::test::click(option);
                              kintora::test::click(w->findChild<kintora::ui::ExitButton*>());
                          }});
    }
    steps.push_back(S{checklist, [] { forms().FormPpal->close(); }, ModalDriver::Then::StaysOpen});
    steps.push_back(S{kintora::test::saveChangesQuestion,
                      [] { kintora::test::answerSaveChanges("Descartar"); }});
    ModalDriver driver(std::move(steps));
    EXPECT_EQ(kintora::app::run(application()), 0);
    EXPECT_TRUE(driver.finished());
}

}  // namespace
