/*
 * Builds a modal message box on the stack, blocks until it closes, then matches the clicked button
 * back to its index in `answers`.
 */
#include "widgets/three_way_question.h"

#include <QPushButton>

namespace kintora::ui {

int askThreeWay(QWidget* parent, const QString& caption, const QString& question,
                const QString& objectName, const std::array<QuestionAnswer, 3>& answers) {
    QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::NoButton, parent);
    box.setObjectName(objectName);
    std::array<QPushButton*, 3> buttons{};
    for (std::size_t i = 0; i < answers.size(); ++i) {
        buttons[i] = box.addButton(answers[i].text, answers[i].role);
        if (!answers[i].objectName.isEmpty()) buttons[i]->setObjectName(answers[i].objectName);
    }
    box.setDefaultButton(buttons[0]);
    box.setEscapeButton(buttons[2]);
    box.exec();
    // Only the first two buttons are compared; the third one, Escape and the close box all end in
    // the 2 below.
    for (std::size_t i = 0; i < 2; ++i)
        if (box.clickedButton() == buttons[i]) return int(i);
    return 2;
}

}  // namespace kintora::ui
