// What the eight question windows have in common: a fixed frame with a close box,
// exclusive main options, independent modifier boxes, and an exit button that is
// enabled, together with the window's tick mark on the checklist, once the main
// question is answered.
#pragma once

#include "fixed_dialog.h"
#include "scoring.h"

namespace kintora::ui {
class ExitButton;
}

class QuestionWindow : public kintora::ui::FixedDialog {
    Q_OBJECT
public:
    QuestionWindow(const QString& caption, QSize clientSize, QWidget* parent = nullptr);

    // Writes this window's part of the assessment answers (the states of its
    // option buttons and modifier boxes) into `answers`.
    virtual void collect(kintora::AssessmentAnswers& answers) const = 0;

    kintora::ui::ExitButton* exitButton() const { return BitBtn1; }

signals:
    // The main question has been answered: the checklist shows this window's tick mark.
    void answered();

protected:
    kintora::ui::ExitButton* BitBtn1 = nullptr;
};
