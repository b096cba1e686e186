// The question with three answers: whichever way the evaluator answers it (a
// button, Enter, Escape, the close box), the answer is the one the box shows.
#include "widgets/three_way_question.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <functional>

#include "tests/support/input.h"
#include "tests/support/modal_driver.h"

using kintora::test::ModalDriver;

namespace {

// One way of answering the box. The name becomes the test's suffix, and expected is the position,
// from 0, of the answering button in the array given to askThreeWay.
struct Way {
    const char* name;
    std::function<void(QMessageBox*)> answer;
    int expected;
};
// GoogleTest finds this by argument lookup and prints the name on failure; without it the
// parameter would appear as raw bytes.
void PrintTo(const Way& w, std::ostream* os) { *os << w.name; }

// Looks a button up by object name, not caption, and gives null if there is none.
QPushButton* button(QMessageBox* box, const char* name) {
    return box->findChild<QPushButton*>(QString::fromLatin1(name));
}

// Enter expects 0 because Uno is the default button. Escape and the close box expect 2 because
// Tres is the escape button.
const Way kWays[] = {
    {"FirstButton", [](QMessageBox* box) { kintora::test::click(button(box, "Uno")); }, 0},
    {"SecondButton", [](QMessageBox* box) { kintora::test::click(button(box, "Dos")); }, 1},
    {"ThirdButton", [](QMessageBox* box) { kintora::test::click(button(box, "Tres")); }, 2},
    {"Enter", [](QMessageBox*) { kintora::test::press(Qt::Key_Return); }, 0},
    {"Escape", [](QMessageBox*) { kintora::test::press(Qt::Key_Escape); }, 2},
    {"CloseBox", [](QMessageBox* box) { box->close(); }, 2},
};

class ThreeWayQuestion : public ::testing::TestWithParam<Way> {};

TEST_P(ThreeWayQuestion, AnswersAsTheBoxShows) {
    QMessageBox* shown = nullptr;
    // The driver is set up before the question is asked, since askThreeWay does not return until
    // the box is answered. It is declared after shown, which its second lambda writes to, so shown
    // outlives it.
    ModalDriver driver({{[] { return QApplication::activeModalWidget(); },
                         [&] {
                             shown = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                             // A failed ASSERT here leaves the lambda, not the test, so the test
                             // checks again once askThreeWay has returned.
                             ASSERT_NE(shown, nullptr);
                             EXPECT_EQ(shown->objectName(), QStringLiteral("Pregunta"));
                             EXPECT_EQ(shown->windowTitle(), QStringLiteral("Título"));
                             EXPECT_EQ(shown->text(), QStringLiteral("¿Sí o no?"));
                             EXPECT_EQ(shown->icon(), QMessageBox::Question);
                             ASSERT_NE(button(shown, "Uno"), nullptr);
                             EXPECT_EQ(button(shown, "Uno")->text(), QStringLiteral("&Uno"));
                             EXPECT_EQ(shown->defaultButton(), button(shown, "Uno"));
                             EXPECT_EQ(shown->escapeButton(), button(shown, "Tres"));
                             EXPECT_EQ(shown->buttonRole(button(shown, "Dos")),
                                       QMessageBox::DestructiveRole);
                             // Answering comes last because it ends the box. From here on shown
                             // may dangle, and the test merely compares it with null.
                             GetParam().answer(shown);
                         }}});
    const int answer = kintora::ui::askThreeWay(
        nullptr, QStringLiteral("Título"), QStringLiteral("¿Sí o no?"), QStringLiteral("Pregunta"),
        {{{QStringLiteral("&Uno"), QMessageBox::AcceptRole, QStringLiteral("Uno")},
          {QStringLiteral("&Dos"), QMessageBox::DestructiveRole, QStringLiteral("Dos")},
          {QStringLiteral("&Tres"), QMessageBox::RejectRole, QStringLiteral("Tres")}}});
    EXPECT_TRUE(driver.finished());
    EXPECT_NE(shown, nullptr);
    EXPECT_EQ(answer, GetParam().expected);
}

// GoogleTest accepts letters and digits in these names and needs each to be unique, so a new entry
// in kWays must keep to that.
INSTANTIATE_TEST_SUITE_P(Ways, ThreeWayQuestion, ::testing::ValuesIn(kWays),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
