// The line of a question window that gives the angle measured on the photo: it
// lies in free space, moves no control, changes no text, and is heard with the
// window; in Spanish and English, at whatever scale the run has.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "questions/question_windows.h"
#include "tests/support/english.h"

namespace {

// Runs setMeasuredAngle() on five question windows, once for each row of kLines in Spanish and
// once in English. A run notes the position and text of every child widget, sets the angle, and
// then compares: the line must show the expected words without touching or changing what was
// there, and the window's accessible description must end in it. Withdrawing the angle has to undo
// both.
struct LineCase {
    const char* window;
    double degrees;
    QuestionWindow::Movement movement;
    const char* spanish;
    const char* english;
};

// A name that matches none of the first four gives TFormB2, so a row for a further window needs
// its own branch here.
std::unique_ptr<QuestionWindow> make(const std::string& name) {
    if (name == "A1") return std::make_unique<TFormA1>();
    if (name == "A2") return std::make_unique<TFormA2>();
    if (name == "A3") return std::make_unique<TFormA3>();
    if (name == "B1") return std::make_unique<TFormB1>();
    return std::make_unique<TFormB2>();
}

class MeasuredLine : public ::testing::TestWithParam<std::tuple<LineCase, bool>> {};

TEST_P(MeasuredLine, LiesInFreeSpaceMovesNothingAndIsHeard) {
    const auto& [c, inEnglish] = GetParam();
    // Declared ahead of the window, so the translation is installed when the window takes its
    // texts and is removed only after the window is gone. It stays empty in the Spanish runs.
    std::optional<kintora::test::EnglishTexts> english;
    if (inEnglish) {
        english.emplace();
        ASSERT_TRUE(english->loaded());
    }
    SCOPED_TRACE("scale " + std::to_string(qApp->devicePixelRatio()));
    auto window = make(c.window);
    window->show();
    // Positions are noted only once the window is exposed; otherwise layout done on showing could
    // pass for a move caused by the line.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    const QString description = window->accessibleDescription();
    std::map<QWidget*, std::pair<QRect, QString>> before;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        const auto* label = qobject_cast<QLabel*>(w);
        const auto* button = qobject_cast<QAbstractButton*>(w);
        before[w] = {w->geometry(), label ? label->text() : button ? button->text() : QString()};
    }

    window->setMeasuredAngle(c.degrees, c.movement);
    QLabel* line = window->measuredLine();
    ASSERT_NE(line, nullptr);
    const QString text = QString::fromUtf8(inEnglish ? c.english : c.spanish);
    EXPECT_EQ(line->text(), text);
    EXPECT_TRUE(line->isVisible());
    EXPECT_TRUE(window->rect().contains(line->geometry()));
    EXPECT_GE(line->width(), line->sizeHint().width());
    // The description the window had before must still be in it, with the measured text added at
    // the end rather than put in its place.
    EXPECT_TRUE(window->accessibleDescription().contains(description));
    EXPECT_TRUE(window->accessibleDescription().endsWith(text));
    EXPECT_EQ(line->accessibleName(), text);
    for (const auto& [w, was] : before) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_EQ(w->geometry(), was.first);
        if (const auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(label->text(), was.second);
        }
        if (const auto* button = qobject_cast<QAbstractButton*>(w)) {
            EXPECT_EQ(button->text(), was.second);
        }
        // geometry() is relative to the parent, so only the window's direct children can be
        // compared with the line's rectangle. Hidden ones may lie beneath it.
        if (w != line && w->parentWidget() == window.get() && w->isVisible()) {
            EXPECT_FALSE(w->geometry().intersects(line->geometry()));
        }
    }

    // Gone with the measurement, and the window is heard as before.
    window->setMeasuredAngle(std::nullopt);
    // The label is used here after the measurement is withdrawn, so the window has to hide it and
    // must not delete it.
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(window->accessibleDescription(), description);
}

// Angles are shown as whole degrees, 31.4 as 31 and 64.6 as 65. A negative flexion reads as
// extension without its sign: -17 becomes "17° de extensión".
const LineCase kLines[] = {
    {"A1", 52, QuestionWindow::Movement::Flexion, "Medido en la foto: 52° de flexión",
     "Measured on the photo: 52° of flexion"},
    {"A1", 31.4, QuestionWindow::Movement::Abduction, "Medido en la foto: 31° de abducción",
     "Measured on the photo: 31° of abduction"},
    {"A2", 118, QuestionWindow::Movement::Flexion, "Medido en la foto: 118° de flexión",
     "Measured on the photo: 118° of flexion"},
    {"A3", -17, QuestionWindow::Movement::Flexion, "Medido en la foto: 17° de extensión",
     "Measured on the photo: 17° of extension"},
    {"B1", -8, QuestionWindow::Movement::Flexion, "Medido en la foto: 8° de extensión",
     "Measured on the photo: 8° of extension"},
    {"B2", 64.6, QuestionWindow::Movement::Flexion, "Medido en la foto: 65° de flexión",
     "Measured on the photo: 65° of flexion"},
};

// Six rows in two languages make twelve tests. The index keeps their names apart, since A1 has two
// rows: A1_0_Spanish and A1_2_Spanish.
INSTANTIATE_TEST_SUITE_P(FiveWindows, MeasuredLine,
                         ::testing::Combine(::testing::ValuesIn(kLines), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).window) + "_" +
                                    std::to_string(info.index) +
                                    (std::get<1>(info.param) ? "_English" : "_Spanish");
                         });

}  // namespace
