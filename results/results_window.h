// The results window: the scores laid out as two sums leading to the grand score.
#pragma once

#include <functional>

#include "fixed_dialog.h"
#include "scoring.h"

class TFormGraf : public kintora::ui::FixedDialog {
    Q_OBJECT
public:
    using AnswersSource = std::function<kintora::AssessmentAnswers()>;
    // `answers` is asked for the answers as they stand each time the window opens.
    explicit TFormGraf(AnswersSource answers, QWidget* parent = nullptr);
};
