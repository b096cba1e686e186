// The eight question windows, driven for real on the offscreen platform.
#include "questions/question_windows.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "record/document.h"
#include "record/question_table.h"
#include "tests/support/english.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"
#include "tests/support/question_window_set.h"
#include "tests/support/shown_answers.h"
#include "widgets/buttons.h"

using kintora::AssessmentAnswers;
using kintora::test::click;
using kintora::test::press;
using kintora::test::runModal;
using kintora::test::waitFor;

namespace kintora {
// Readable failure messages for answers.
void PrintTo(const AssessmentAnswers& a, std::ostream* os) {
    *os << "{upperArm " << a.upperArm << (a.upperArmRotated ? " rotated" : "")
        << (a.upperArmAbducted ? " abducted" : "") << (a.armSupported ? " supported" : "")
        << ", lowerArm " << a.lowerArm << (a.lowerArmAcrossOrOut ? " across" : "") << ", wrist "
        << a.wrist << (a.wristDeviated ? " deviated" : "") << ", twist " << a.wristTwist
        << ", neck " << a.neck << (a.neckSideBent ? " side-bent" : "")
        << (a.neckTwisted ? " twisted" : "") << ", trunk " << a.trunk
        << (a.trunkTwisted ? " twisted" : "") << (a.trunkSideBent ? " side-bent" : "") << ", legs "
        << a.legs << ", muscleUse " << a.muscleUse << ", force " << a.force << "}";
}
}  // namespace kintora

namespace {

// Builds a window from its class name less the "TForm". Callers use the result without testing it
// for null, so a name used in kWindows or in a case table needs a branch here.
std::unique_ptr<QuestionWindow> makeWindow(const std::string& name) {
    if (name == "A1") return std::make_unique<TFormA1>();
    if (name == "A2") return std::make_unique<TFormA2>();
    if (name == "A3") return std::make_unique<TFormA3>();
    if (name == "B1") return std::make_unique<TFormB1>();
    if (name == "B2") return std::make_unique<TFormB2>();
    if (name == "B3") return std::make_unique<TFormB3>();
    if (name == "F3") return std::make_unique<TFormF3>();
    if (name == "F4") return std::make_unique<TFormF4>();
    ADD_FAILURE() << "no window " << name;
    return nullptr;
}

// The tests that loop over every window take their names from here. A window added to makeWindow()
// but not to this list is passed over by them.
const std::vector<std::string> kWindows = {"A1", "A2", "A3", "B1", "B2", "B3", "F3", "F4"};

// Looks the control up by object name at any depth, so one inside a group box is found too. A
// missing name is recorded as a failure but does not stop the test, and the caller then gets null.
QAbstractButton* control(QWidget* window, const char* name) {
    auto* b = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << "no control " << name;
    return b;
}

// The answers the window shows.
AssessmentAnswers collected(const QuestionWindow& w) {
    // Starts with every question unanswered and every modifier off. Comparing the whole result
    // with an expected value therefore also shows that no other field was filled in.
    AssessmentAnswers a;
    kintora::test::collectShown(w, a);
    return a;
}

// Opens `window` modally, lets `whileOpen` act in it, and returns once it has closed.
void openModally(QuestionWindow& window, std::function<void()> whileOpen) {
    // `whileOpen` has to end the modal run itself, as each caller does with the exit button,
    // close() or Alt+S. A fatal assertion inside it leaves only the callback, not the test that
    // passed it.
    EXPECT_TRUE(runModal(window, std::move(whileOpen)));
    EXPECT_FALSE(window.isVisible());
}

// ------------------------------------------------------------------ choosing

struct OptionCase {
    const char* window;
    const char* option;
};

class ChoosingAnOption : public ::testing::TestWithParam<OptionCase> {};

// Every main option of the single-question windows answers the step by itself,
// including the ones scoring 0 (f32, f41).
TEST_P(ChoosingAnOption, EnablesTheExitButtonAndAnswers) {
    auto window = makeWindow(GetParam().window);
    // The spy is attached before the window is shown, so an answered() sent merely by opening it
    // would be counted and break the count of one below.
    QSignalSpy answered(window.get(), &QuestionWindow::answered);
    window->show();
    // Unless the button starts disabled, finding it enabled after the click would prove nothing
    // about the click.
    ASSERT_FALSE(window->exitButton()->isEnabled());

    QAbstractButton* option = control(window.get(), GetParam().option);
    click(option);
    EXPECT_TRUE(option->isChecked());
    EXPECT_TRUE(window->exitButton()->isEnabled());
    EXPECT_EQ(answered.count(), 1);

    // Clicking the chosen option again neither clears it nor answers again.
    click(option);
    EXPECT_TRUE(option->isChecked());
    EXPECT_EQ(answered.count(), 1);

    // The enabled exit button closes the window.
    click(window->exitButton());
    EXPECT_FALSE(window->isVisible());
}

// The wrist window A3 has no rows, because none of its options answers the step alone; WristRule
// covers it. Modifiers are left out since they do not answer a step. Option names differ from
// window to window, so the name alone makes a unique test name.
INSTANTIATE_TEST_SUITE_P(
    AllOptions, ChoosingAnOption,
    ::testing::Values(OptionCase{"A1", "a11"}, OptionCase{"A1", "a12"}, OptionCase{"A1", "a13"},
                      OptionCase{"A1", "a14"}, OptionCase{"A2", "a21"}, OptionCase{"A2", "a22"},
                      OptionCase{"B1", "b11"}, OptionCase{"B1", "b12"}, OptionCase{"B1", "b13"},
                      OptionCase{"B1", "b14"}, OptionCase{"B2", "b21"}, OptionCase{"B2", "b22"},
                      OptionCase{"B2", "b23"}, OptionCase{"B2", "b24"}, OptionCase{"B3", "b31"},
                      OptionCase{"B3", "b32"}, OptionCase{"B3", "b33"}, OptionCase{"F3", "f31"},
                      OptionCase{"F3", "f32"}, OptionCase{"F4", "f41"}, OptionCase{"F4", "f42"},
                      OptionCase{"F4", "f43"}, OptionCase{"F4", "f44"}, OptionCase{"F4", "f45"},
                      OptionCase{"F4", "f46"}),
    [](const auto& info) { return std::string(info.param.option); });

// The second choice must replace the first in the answer as well as on screen: b22 stands for
// trunk 2 and b24 for trunk 4, and the collected value has to be 4.
TEST(QuestionWindow, ChangingTheChoiceKeepsOneOptionChosen) {
    TFormB2 w;
    w.show();
    click(w.b22);
    click(w.b24);
    EXPECT_FALSE(w.b22->isChecked());
    EXPECT_TRUE(w.b24->isChecked());
    EXPECT_EQ(collected(w).trunk, 4);
}

// An option chosen without any mouse or key event (as assistive technology does)
// answers the step too.
TEST(QuestionWindow, ChoosingWithoutTheMouseAnswersToo) {
    TFormF4 w;
    QSignalSpy answered(&w, &QuestionWindow::answered);
    // setChecked() emits toggled() but not clicked(), so a window that listened for clicks alone
    // would miss this answer. The window is not even shown here.
    w.f45->setChecked(true);
    EXPECT_TRUE(w.exitButton()->isEnabled());
    EXPECT_EQ(answered.count(), 1);
}

// Windows without any check box run through the loops with nothing to click. For them the test
// shows that merely opening the window answers nothing.
TEST(QuestionWindow, ModifiersAloneEnableNothing) {
    for (const std::string& name : kWindows) {
        SCOPED_TRACE(name);
        auto window = makeWindow(name);
        QSignalSpy answered(window.get(), &QuestionWindow::answered);
        window->show();
        const QList<QCheckBox*> boxes = window->findChildren<QCheckBox*>();
        for (QCheckBox* box : boxes) click(box);
        // Checked in a second loop, after all the clicks, to show that the boxes are independent:
        // had ticking one cleared another, it would be seen here.
        for (QCheckBox* box : boxes)
            EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_FALSE(window->exitButton()->isEnabled());
        EXPECT_EQ(answered.count(), 0);
        // They can be unticked freely.
        for (QCheckBox* box : boxes) click(box);
        // With every box unticked the answers must equal a fresh set, so no modifier may stay
        // behind in its field.
        EXPECT_EQ(collected(*window), AssessmentAnswers{});
    }
}

TEST(QuestionWindow, ClosingWithoutChoosingLeavesEverythingAsItWas) {
    for (const std::string& name : kWindows) {
        SCOPED_TRACE(name);
        auto window = makeWindow(name);
        QSignalSpy answered(window.get(), &QuestionWindow::answered);
        // The close box closes it although the exit button is disabled.
        openModally(*window, [&] { window->close(); });
        EXPECT_FALSE(window->exitButton()->isEnabled());
        EXPECT_EQ(answered.count(), 0);
        // Leaving by the close box must not write a default choice: every field stays at its
        // unanswered value.
        EXPECT_EQ(collected(*window), AssessmentAnswers{});
    }
}

// The same window object is opened twice, so its controls carry the choices over. There is no
// cancelling either: a17 is unticked in the second round and the window left by its close box, yet
// the change stays. What remains is upper arm 3, rotated, not supported.
TEST(QuestionWindow, ReopeningShowsTheEarlierChoicesAndNothingClearsThem) {
    TFormA1 w;
    openModally(w, [&] {
        click(w.a13);
        click(w.a15);
        click(w.a17);
        click(w.exitButton());
    });
    openModally(w, [&] {
        EXPECT_TRUE(w.a13->isChecked());
        EXPECT_TRUE(w.a15->isChecked());
        EXPECT_FALSE(w.a16->isChecked());
        EXPECT_TRUE(w.a17->isChecked());
        EXPECT_TRUE(w.exitButton()->isEnabled());
        click(w.a17);  // untick, then leave by the close box
        w.close();
    });
    const AssessmentAnswers a = collected(w);
    EXPECT_EQ(a.upperArm, 3);
    EXPECT_TRUE(a.upperArmRotated);
    EXPECT_FALSE(a.armSupported);
    EXPECT_TRUE(w.exitButton()->isEnabled());
}

// ------------------------------------------------------------------ wrist rule

class WristRule : public ::testing::TestWithParam<bool> {};

// The wrist step is answered only once both its questions are, in either order.
TEST_P(WristRule, NeedsBothThePositionAndTheTwist) {
    // With the position first the clicks are a32, a31, a36, which leaves position 1 and twist 2.
    // With the twist first they are a35, a36, a33, which leaves twist 2 and position 3.
    const bool positionFirst = GetParam();
    TFormA3 w;
    QSignalSpy answered(&w, &QuestionWindow::answered);
    w.show();
    QRadioButton* first = positionFirst ? w.a32 : w.a35;
    QRadioButton* second = positionFirst ? w.a36 : w.a33;

    click(first);
    // Changing the first answer still does not answer the step.
    click(positionFirst ? w.a31 : w.a36);
    EXPECT_FALSE(w.exitButton()->isEnabled());
    // Two clicks within one question must not be counted as two answered questions, so the signal
    // has to wait for the other set.
    EXPECT_EQ(answered.count(), 0);

    click(second);
    EXPECT_TRUE(w.exitButton()->isEnabled());
    // answered() comes once, at the click that completes the pair, and not once for each question.
    EXPECT_EQ(answered.count(), 1);
    // The two questions are separate sets: each keeps its own choice.
    EXPECT_TRUE((positionFirst ? w.a31 : w.a36)->isChecked());
    EXPECT_TRUE(second->isChecked());
}

INSTANTIATE_TEST_SUITE_P(BothOrders, WristRule, ::testing::Bool(), [](const auto& info) {
    return info.param ? "PositionFirst" : "TwistFirst";
});

// The position is chosen here as well, so what keeps the button disabled is the missing twist:
// ticking a34 does not stand in for it. A plain TEST can share the fixture's name because the
// parameterized tests run under the suite name BothOrders/WristRule.
TEST(WristRule, DeviationAloneAnswersNothing) {
    TFormA3 w;
    w.show();
    click(w.a31);
    click(w.a34);
    EXPECT_FALSE(w.exitButton()->isEnabled());
}

// ------------------------------------------------------------------ force window

TEST(ForceWindow, SecondLineOfTheStaticOptionIsNotPartOfIt) {
    TFormF4 w;
    w.show();
    // The wording of f43 continues in this separate label. The click goes to the label itself, at
    // a point inside it, and must not be passed on to the option.
    QTest::mouseClick(w.StaticText1, Qt::LeftButton, Qt::NoModifier, QPoint(10, 8));
    EXPECT_FALSE(w.f43->isChecked());
    EXPECT_FALSE(w.exitButton()->isEnabled());
}

// ------------------------------------------------------------------ keyboard

// Answering with the keyboard only: Space chooses the focused option, an arrow
// key moves the choice, Tab reaches each exclusive option set once (at its chosen
// option), then the modifiers after it in reading order, and the exit button
// last; Space ticks a modifier; Shift+Tab goes round the other way; Alt+S leaves.
struct KeyboardCase {
    const char* window;
    std::vector<Qt::Key> answer;     // pressed from the first focus on
    std::vector<const char*> round;  // the Tab round that follows, from the chosen option
};

class Keyboard : public ::testing::TestWithParam<KeyboardCase> {};
// googletest prints a parameter through this overload. Without it a failing case would show the
// raw bytes of the struct and not the window's name.
void PrintTo(const KeyboardCase& c, std::ostream* os) { *os << c.window; }

// Gives a name even when nothing has the focus, so a lost focus shows up in the compared lists as
// "(none)" instead of crashing the test.
QString focusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QStringLiteral("(none)");
}

TEST_P(Keyboard, TabReachesOptionsOnceThenModifiersThenExit) {
    const KeyboardCase& c = GetParam();
    auto window = makeWindow(c.window);
    QStringList forward, backward;
    std::vector<std::string> ticked;
    openModally(*window, [&] {
        // press() is given no target, so some widget must have the focus before the first key, and
        // the focus may arrive only after the window has opened. A failed assertion here leaves
        // the callback, and the comparisons after openModally() still run.
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() != nullptr; }, 2000));
        for (Qt::Key key : c.answer) press(key);
        ASSERT_TRUE(window->exitButton()->isEnabled()) << "the keys did not answer the window";
        // Both rounds are measured from the option the answering keys ended on, and each stops
        // when the focus is back there.
        const QString start = focusName();
        // The limit of 12 ends the round if Tab never returns to the start. The longest expected
        // round has five stops, in window A1.
        for (int i = 0; i < 12; ++i) {
            forward << focusName();
            // Boxes are ticked on the forward round only; a second Space on the way back would
            // untick them. Only those that Space really ticked are noted.
            if (auto* box = qobject_cast<QCheckBox*>(QApplication::focusWidget())) {
                press(Qt::Key_Space);
                if (box->isChecked()) ticked.push_back(box->objectName().toStdString());
            }
            press(Qt::Key_Tab);
            if (focusName() == start) break;
        }
        // Here the key comes before the name is noted, and names are put in front, so the list
        // ends up in forward order. In A2 the focus goes from a21 to BitBtn1, a23 and a21 again,
        // which is stored as a21, a23, BitBtn1.
        for (int i = 0; i < 12; ++i) {
            press(Qt::Key_Backtab);
            backward.prepend(focusName());
            if (focusName() == start) break;
        }
        // Leaves through the exit button's shortcut, which works only because the window is
        // answered. This is also what ends the modal run.
        press(Qt::Key_S, Qt::AltModifier);
    });
    QStringList expected;
    for (const char* name : c.round) expected << QString::fromLatin1(name);
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(backward, expected);
    // Every modifier was reached and ticked from the keyboard.
    std::vector<std::string> modifiers;
    for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
        modifiers.push_back(box->objectName().toStdString());
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
    }
    // findChildren() need not follow the Tab order, so both lists are sorted before they are
    // compared. In a window without modifiers both are empty, and equal.
    std::sort(modifiers.begin(), modifiers.end());
    std::sort(ticked.begin(), ticked.end());
    EXPECT_EQ(ticked, modifiers);
}

// Each round begins at the option chosen last by the answering keys: in A1 Space takes a11 and
// Down moves on to a12. A3 is answered in its position set and then in its twist set, so its round
// starts in the second set and meets the exit button before a31.
INSTANTIATE_TEST_SUITE_P(
    EveryWindow, Keyboard,
    ::testing::Values(
        KeyboardCase{"A1", {Qt::Key_Space, Qt::Key_Down}, {"a12", "a15", "a16", "a17", "BitBtn1"}},
        KeyboardCase{"A2", {Qt::Key_Space}, {"a21", "a23", "BitBtn1"}},
        // The twist options are a set of their own, after the deviation box.
        KeyboardCase{"A3",
                     {Qt::Key_Space, Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Space, Qt::Key_Down},
                     {"a35", "BitBtn1", "a31", "a34"}},
        KeyboardCase{
            "B1", {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down}, {"b13", "b15", "b16", "BitBtn1"}},
        KeyboardCase{"B2", {Qt::Key_Space}, {"b21", "b25", "b26", "BitBtn1"}},
        KeyboardCase{"B3", {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down}, {"b33", "BitBtn1"}},
        KeyboardCase{"F3", {Qt::Key_Space, Qt::Key_Down}, {"f32", "BitBtn1"}},
        KeyboardCase{"F4", {Qt::Key_Space, Qt::Key_Down, Qt::Key_Down}, {"f43", "BitBtn1"}}),
    [](const auto& info) { return std::string(info.param.window); });

// The answers given by keyboard are the ones collected.
TEST(QuestionWindow, KeyboardAnswersAreCollected) {
    TFormA1 w;
    openModally(w, [&] {
        // The keys below are counted from a11, so it is not enough that something has the focus:
        // starting elsewhere would choose another option.
        ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == w.a11; }, 2000));
        press(Qt::Key_Space);
        press(Qt::Key_Down);
        press(Qt::Key_Down);  // a13
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);  // a16
        press(Qt::Key_Space);
        press(Qt::Key_S, Qt::AltModifier);
    });
    // Space takes a11 and two Downs lead to a13, hence 3. The first Tab stops at a15 without
    // ticking it, so the rotation must stay false, and the second reaches a16, the abduction.
    AssessmentAnswers expected;
    expected.upperArm = 3;
    expected.upperArmAbducted = true;
    EXPECT_EQ(collected(w), expected);
}

// ------------------------------------------------------------------ screen reader

struct ReaderCase {
    const char* window;
    const char* caption;
    const char* question;
};

class ScreenReader : public ::testing::TestWithParam<ReaderCase> {};
void PrintTo(const ReaderCase& c, std::ostream* os) { *os << c.window; }

// A screen reader announces the window with its question, and can reach and
// tick every modifier.
TEST_P(ScreenReader, HearsTheQuestionAndCanTickEveryModifier) {
    auto window = makeWindow(GetParam().window);
    window->show();
    // Qt keeps the accessible interface and owns it, so the test must not delete it.
    QAccessibleInterface* form = QAccessible::queryAccessibleInterface(window.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->text(QAccessible::Name), QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(form->text(QAccessible::Description), QString::fromUtf8(GetParam().question));
    // The title on screen and the name read aloud are compared with the same caption, so neither
    // can change without the other.
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(GetParam().caption));

    for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
        SCOPED_TRACE(box->objectName().toStdString());
        QAccessibleInterface* modifier = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(modifier, nullptr);
        EXPECT_EQ(modifier->role(), QAccessible::CheckBox);
        EXPECT_EQ(modifier->text(QAccessible::Name), box->text());
        EXPECT_TRUE(modifier->state().focusable);
        // The toggle below proves something only if the box starts unticked; on a ticked one it
        // would take the tick away.
        EXPECT_FALSE(modifier->state().checked);
        ASSERT_NE(modifier->actionInterface(), nullptr);
        // Works the box through the accessibility interface, with no mouse or key event, and then
        // reads the result from both the interface and the widget, which must agree.
        modifier->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
        EXPECT_TRUE(modifier->state().checked);
        EXPECT_TRUE(box->isChecked());
    }
}

// Texts are compared character by character, spacing included: the question of A1 has no space
// after its dash, while that of A2 has one.
INSTANTIATE_TEST_SUITE_P(
    EveryWindow, ScreenReader,
    ::testing::Values(ReaderCase{"A1", "ÁREA A", "A.1.-Posición del brazo."},
                      ReaderCase{"A2", "ÁREA A", "A.2.- Posición del antebrazo."},
                      ReaderCase{"A3", "ÁREA A", "A.3.1- Puntuación de la muñeca."},
                      ReaderCase{"B1", "ÁREA B", "B.1.- Posición del cuello."},
                      ReaderCase{"B2", "ÁREA B", "B.2.- Posición del tronco."},
                      ReaderCase{"B3", "ÁREA B", "B.3.- Posición de las piernas."},
                      ReaderCase{"F3", "CONTRACCIÓN ESTÁTICA DEL MÚSCULO.", "FACTOR 2:"},
                      ReaderCase{"F4", "RIESGO POR FUERZAS.", "FACTOR 3:"}),
    [](const auto& info) { return std::string(info.param.window); });

// ------------------------------------------------------------------ answers

// Each control hands over the right field and value, and nothing else.
TEST(QuestionWindow, CollectMapsEveryControlToItsField) {
    using A = AssessmentAnswers;
    // `expect` changes one field of a fresh set of answers, the one the control stands for. The
    // same value then serves as the expected result of a click and as the input put on a document.
    struct Row {
        const char* window;
        const char* control;
        std::function<void(A&)> expect;
    };
    // The values number the options from 1 and are not points: f43 is force 3 but scores 2. Zero
    // is left for a question without an answer. In A3 the numbering starts again at a35, which
    // opens the twist question.
    const std::vector<Row> rows = {
        {"A1", "a11", [](A& a) { a.upperArm = 1; }},
        {"A1", "a12", [](A& a) { a.upperArm = 2; }},
        {"A1", "a13", [](A& a) { a.upperArm = 3; }},
        {"A1", "a14", [](A& a) { a.upperArm = 4; }},
        {"A1", "a15", [](A& a) { a.upperArmRotated = true; }},
        {"A1", "a16", [](A& a) { a.upperArmAbducted = true; }},
        {"A1", "a17", [](A& a) { a.armSupported = true; }},
        {"A2", "a21", [](A& a) { a.lowerArm = 1; }},
        {"A2", "a22", [](A& a) { a.lowerArm = 2; }},
        {"A2", "a23", [](A& a) { a.lowerArmAcrossOrOut = true; }},
        {"A3", "a31", [](A& a) { a.wrist = 1; }},
        {"A3", "a32", [](A& a) { a.wrist = 2; }},
        {"A3", "a33", [](A& a) { a.wrist = 3; }},
        {"A3", "a34", [](A& a) { a.wristDeviated = true; }},
        {"A3", "a35", [](A& a) { a.wristTwist = 1; }},
        {"A3", "a36", [](A& a) { a.wristTwist = 2; }},
        {"B1", "b11", [](A& a) { a.neck = 1; }},
        {"B1", "b12", [](A& a) { a.neck = 2; }},
        {"B1", "b13", [](A& a) { a.neck = 3; }},
        {"B1", "b14", [](A& a) { a.neck = 4; }},
        {"B1", "b15", [](A& a) { a.neckSideBent = true; }},
        {"B1", "b16", [](A& a) { a.neckTwisted = true; }},
        {"B2", "b21", [](A& a) { a.trunk = 1; }},
        {"B2", "b22", [](A& a) { a.trunk = 2; }},
        {"B2", "b23", [](A& a) { a.trunk = 3; }},
        {"B2", "b24", [](A& a) { a.trunk = 4; }},
        {"B2", "b25", [](A& a) { a.trunkTwisted = true; }},
        {"B2", "b26", [](A& a) { a.trunkSideBent = true; }},
        {"B3", "b31", [](A& a) { a.legs = 1; }},
        {"B3", "b32", [](A& a) { a.legs = 2; }},
        {"B3", "b33", [](A& a) { a.legs = 3; }},
        {"F3", "f31", [](A& a) { a.muscleUse = 1; }},
        {"F3", "f32", [](A& a) { a.muscleUse = 2; }},
        {"F4", "f41", [](A& a) { a.force = 1; }},
        {"F4", "f42", [](A& a) { a.force = 2; }},
        {"F4", "f43", [](A& a) { a.force = 3; }},
        {"F4", "f44", [](A& a) { a.force = 4; }},
        {"F4", "f45", [](A& a) { a.force = 5; }},
        {"F4", "f46", [](A& a) { a.force = 6; }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.control);
        auto window = makeWindow(row.window);
        // Every row gets a fresh window, so a choice from an earlier row cannot slip into the
        // comparison of the whole set.
        window->show();
        click(control(window.get(), row.control));
        A expected;
        row.expect(expected);
        EXPECT_EQ(collected(*window), expected);

        // The click wrote that one answer into the window's document.
        EXPECT_EQ(window->document().answers(), expected);

        // The document's answers set that one control, and clear it again.
        kintora::record::Document document;
        // A second window, bound to its own document, tests the opposite direction: from answers
        // to controls. The document is declared first so that it outlives the window showing it.
        auto restored = makeWindow(row.window);
        restored->showDocument(document);
        restored->show();
        QSignalSpy changed(restored.get(), &QuestionWindow::changed);
        document.setAnswers(expected);
        EXPECT_TRUE(control(restored.get(), row.control)->isChecked());
        EXPECT_EQ(collected(*restored), expected);
        // Clearing is tested in the same window that showed the answer, as a control could follow
        // a new answer and still keep its mark when the answer goes.
        document.setAnswers(A{});
        EXPECT_FALSE(control(restored.get(), row.control)->isChecked());
        EXPECT_EQ(collected(*restored), A{});
        EXPECT_EQ(changed.count(), 0);  // the document's answers are not the evaluator's change
    }
}

// The document's answers bring the exit button along: answered() when they
// answer the window, unanswered() when they don't; the wrist needs its position
// and its twist.
TEST(QuestionWindow, TheDocumentsAnswersSetTheExitButtonToMatch) {
    // The document comes before the window in the test, so it is destroyed after it. The steps
    // then run through a position alone, both answers, none, and finally two clicks.
    kintora::record::Document document;
    TFormA3 wrist;
    wrist.showDocument(document);
    wrist.show();
    QSignalSpy answered(&wrist, &QuestionWindow::answered);
    QSignalSpy unanswered(&wrist, &QuestionWindow::unanswered);
    AssessmentAnswers a;
    a.wrist = 2;
    document.setAnswers(a);
    EXPECT_FALSE(wrist.exitButton()->isEnabled());
    EXPECT_EQ(answered.count(), 0);
    // unanswered() is sent although the window was not answered before: a wrist position without
    // its twist reports the window's state, not just a change of it.
    EXPECT_EQ(unanswered.count(), 1);
    a.wristTwist = 2;
    document.setAnswers(a);
    EXPECT_TRUE(wrist.exitButton()->isEnabled());
    EXPECT_TRUE(wrist.a36->isChecked());
    EXPECT_FALSE(wrist.a35->isChecked());
    EXPECT_EQ(answered.count(), 1);
    document.setAnswers(AssessmentAnswers{});
    EXPECT_FALSE(wrist.exitButton()->isEnabled());
    // Qt refuses to uncheck the chosen button of an exclusive set through setChecked(false) alone,
    // so emptying a question takes more than that. Here a32 and a36 were chosen just before, and
    // both must be cleared.
    EXPECT_FALSE(wrist.a31->isChecked() || wrist.a32->isChecked() || wrist.a33->isChecked() ||
                 wrist.a35->isChecked() || wrist.a36->isChecked());
    EXPECT_EQ(unanswered.count(), 2);
    // Afterwards the evaluator chooses as before, and the window answers.
    click(wrist.a31);
    click(wrist.a35);
    EXPECT_TRUE(wrist.exitButton()->isEnabled());
    // The first click, on a31, gives only the position; the second, on a35, completes the pair.
    // The count therefore rises by one, from 1 to 2, which also shows that clearing left the
    // window able to answer again.
    EXPECT_EQ(answered.count(), 2);
}

// Choosing and ticking are changes; a click on the chosen option is none.
TEST(QuestionWindow, TheEvaluatorsChoicesAreChanges) {
    TFormB1 neck;
    neck.show();
    QSignalSpy changed(&neck, &QuestionWindow::changed);
    click(neck.b12);
    EXPECT_EQ(changed.count(), 1);
    click(neck.b12);
    EXPECT_EQ(changed.count(), 1);
    click(neck.b14);
    // Going from b12 to b14 toggles two buttons, one off and one on, but must be reported as a
    // single change.
    EXPECT_EQ(changed.count(), 2);
    click(neck.b15);
    click(neck.b15);
    // Unlike a click on the chosen option, a second click on a modifier does alter the answers, so
    // ticking and unticking b15 count as one change each: 2 + 2 = 4.
    EXPECT_EQ(changed.count(), 4);
}

// Only four windows exist here, and the list holds a null among them, which has to be skipped. The
// questions of the windows left out (lower arm, neck, trunk, muscle use) must stay unanswered in
// the result.
TEST(QuestionWindow, CollectAnswersGathersEveryWindow) {
    TFormA1 a1;
    TFormA3 a3;
    TFormB3 b3;
    TFormF4 f4;
    for (QWidget* w : std::initializer_list<QWidget*>{&a1, &a3, &b3, &f4}) w->show();
    click(a1.a12);
    click(a1.a16);
    click(a3.a33);
    click(a3.a35);
    click(b3.b32);
    click(f4.f41);
    AssessmentAnswers expected;
    expected.upperArm = 2;
    expected.upperArmAbducted = true;
    expected.wrist = 3;
    expected.wristTwist = 1;
    expected.legs = 2;
    expected.force = 1;
    EXPECT_EQ(kintora::test::collectAnswers({&a1, nullptr, &a3, &b3, &f4}), expected);
}

// ------------------------------------------------------------------ presentation

// Every control lies inside its window, every illustration has a picture and a
// name a screen reader can say.
TEST(QuestionWindow, TextsFitAndIllustrationsAreNamed) {
    for (const std::string& name : kWindows) {
        SCOPED_TRACE(name);
        auto window = makeWindow(name);
        window->show();
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            // The exit button is left out of the position check and is measured by its width
            // further down.
            if (b == window->exitButton()) continue;
            // A button may lie inside a group box, so its corner is first translated into the
            // window's coordinates. It is the bottom right corner that is compared, the one to
            // leave the window first when a button is too wide or too low.
            EXPECT_TRUE(window->rect().contains(b->mapTo(window.get(), b->rect().bottomRight())))
                << b->objectName().toStdString();
        }
        // Measured in the button's own font, so the check follows whatever font the run uses.
        const QFontMetrics exitFm(window->exitButton()->font());
        EXPECT_LE(exitFm.horizontalAdvance(QStringLiteral("Salir")) + 18 + 12,
                  window->exitButton()->width());
        // A group box's minimum width takes its title into account, so a title longer than its
        // frame fails here.
        for (QGroupBox* g : window->findChildren<QGroupBox*>())
            EXPECT_LE(g->minimumSizeHint().width(), g->width()) << g->objectName().toStdString();
        for (QLabel* l : window->findChildren<QLabel*>()) {
            // A label without text is taken for an illustration and needs both a picture and an
            // accessible name. An empty label added for any other purpose would fail here. The
            // others must be at least as wide as their text asks for.
            if (l->text().isEmpty()) {
                EXPECT_FALSE(l->pixmap().isNull()) << l->objectName().toStdString();
                EXPECT_FALSE(l->accessibleName().isEmpty()) << l->objectName().toStdString();
            } else {
                EXPECT_LE(l->sizeHint().width(), l->width()) << l->objectName().toStdString();
            }
        }
    }
}

}  // namespace

// ------------------------------------------------------------------ description

namespace {

// Every option and modifier of every window as the windows describe it, in the
// language installed now: each option chosen in turn, every modifier ticked.
std::vector<kintora::DescribedChoice> everyChoice() {
    // Built anew on every call, so the texts are those of the language installed at that moment. A
    // translation has to be installed before this function is called.
    const kintora::test::QuestionWindowSet windows;
    std::vector<kintora::DescribedChoice> out;
    // Six passes are enough, since force has the most options, six. A question with fewer gets
    // numbers beyond its last option, such as 4 to 6 for the legs, and describe() has to cope with
    // them: a choice with an empty text would fail in the caller.
    for (int n = 1; n <= 6; ++n) {
        AssessmentAnswers a;
        a.upperArm = a.lowerArm = a.wrist = a.wristTwist = a.neck = a.trunk = a.legs = a.muscleUse =
            a.force = n;
        // Modifiers are ticked in the first pass only, so that each is listed once and not six
        // times.
        a.upperArmRotated = a.upperArmAbducted = a.armSupported = a.lowerArmAcrossOrOut =
            a.wristDeviated = a.neckSideBent = a.neckTwisted = a.trunkTwisted = a.trunkSideBent =
                n == 1;
        for (const kintora::DescribedQuestion& q : windows.describe(a))
            for (const kintora::DescribedChoice& c : q.choices) out.push_back(c);
    }
    return out;
}

// The text without points is the window's own text up to the points it ends in,
// and those are the points the scorer gives: a list that prints the points beside
// it says the same as the window, once.
void expectPlainTextsAreTheTextsLessTheirPoints() {
    const std::vector<kintora::DescribedChoice> choices = everyChoice();
    ASSERT_FALSE(choices.empty());
    // Both kinds of text must turn up in the loop. Otherwise a description that lost all its
    // points, or one that gave points to every text, could still get through.
    bool somePoints = false, someWithout = false;
    for (const kintora::DescribedChoice& c : choices) {
        const QString text = QString::fromStdString(c.text);
        const QString plain = QString::fromStdString(c.plainText);
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(plain.isEmpty());
        EXPECT_EQ(plain, plain.trimmed());
        // Fatal, because the tail is cut off by the length of the plain text and would mean
        // nothing if the full text did not begin with it.
        ASSERT_TRUE(text.startsWith(plain)) << c.plainText;
        const QString tail = text.mid(plain.size()).trimmed();
        if (tail.isEmpty()) {
            someWithout = true;
            // Nothing was removed here, so the text must hold no points at all. Points written in
            // a form that was not recognised would stay in the plain text and be caught by this
            // check.
            EXPECT_FALSE(text.contains(QStringLiteral("p)")) ||
                         text.contains(QStringLiteral("p.)")));
            continue;
        }
        somePoints = true;
        // A modifier's points carry a plus sign and an option's do not, so 1 point reads "(+1p"
        // for a modifier and "(1p" for an option. A negative number brings its own minus.
        const QString points = (c.modifier && c.points >= 0 ? QStringLiteral("+") : QString()) +
                               QString::number(c.points) + u'p';
        EXPECT_TRUE(tail.startsWith(u'(' + points)) << tail.toStdString();
        EXPECT_TRUE(tail.endsWith(u')') || tail.endsWith(QStringLiteral(").")))
            << tail.toStdString();
        // Just one bracket may be cut off. If the wording has brackets of its own, they belong to
        // the plain text and must not vanish with the points.
        EXPECT_EQ(tail.count(u'('), 1) << tail.toStdString();
    }
    EXPECT_TRUE(somePoints);
    EXPECT_TRUE(someWithout);  // the neck's texts carry no points
}

}  // namespace

// No translation is installed in this test, so the windows describe themselves in Spanish.
TEST(Description, GivesEachTextWithoutItsPoints) { expectPlainTextsAreTheTextsLessTheirPoints(); }

TEST(Description, GivesEachEnglishTextWithoutItsPoints) {
    // Has to live until the check is done, because the windows are built inside it and take their
    // texts from the translation.
    kintora::test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    expectPlainTextsAreTheTextsLessTheirPoints();
}

TEST(Description, TheForceOptionOnTwoLinesIsOneTextWithoutItsPoints) {
    AssessmentAnswers a;
    a.force = 3;
    // Here the window goes by its full class name, and the description comes from the question
    // table without any window being built. Force is the only question answered, so the first
    // choice of the first question is the one wanted.
    const kintora::DescribedChoice c =
        kintora::record::describe(*kintora::record::questionWindow("TFormF4"), a)
            .front()
            .choices.front();
    EXPECT_EQ(
        QString::fromStdString(c.plainText),
        QStringLiteral("Entre 2 y 10 Kgs. y requiere una postura estática [mantenida más de un "
                       "minuto] o requiere movimientos repetitivos [más de 4 veces por minuto]"));
    // Force 3 is the third option, and it scores 2: the answer's value must not be taken for its
    // points.
    EXPECT_EQ(c.points, 2);
}

// The description words what was clicked exactly as the window shows it: every
// option and box of every window, clicked in turn, described from the answers
// the click wrote.
TEST(Description, WordsEachClickedChoiceAsItsWindowShowsIt) {
    // Each control is clicked once in the same window, so the answers pile up: a new option
    // replaces the last, while ticked boxes stay. The description may then hold several texts, and
    // the one just clicked is looked for among them at any position.
    for (const std::string& name : kWindows) {
        auto window = makeWindow(name);
        window->show();
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (b == window->exitButton()) continue;
            SCOPED_TRACE(b->objectName().toStdString());
            click(b);
            ASSERT_TRUE(b->isChecked());
            QString shown = b->text();
            // This option's text runs on in a label of its own, so the two are joined with a space
            // to match the single text of the description.
            if (b->objectName() == QLatin1String("f43"))
                shown += u' ' + window->findChild<QLabel*>(QStringLiteral("StaticText1"))->text();
            std::vector<std::string> texts;
            // The description is made from the answers in the window's document, not from its
            // controls. A click that marked the button but wrote the wrong answer would therefore
            // give other words and fail.
            for (const kintora::DescribedQuestion& q :
                 kintora::record::describe(window->texts(), window->document().answers()))
                for (const kintora::DescribedChoice& c : q.choices) texts.push_back(c.text);
            EXPECT_NE(std::find(texts.begin(), texts.end(), shown.toStdString()), texts.end());
        }
    }
}
