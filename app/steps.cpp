/*
 * Holds the table of steps and the loops that gather, describe and show answers through it. Each
 * loop asks the step for its window at that moment and passes over a null one, so a step without a
 * window adds nothing.
 */
#include "app/steps.h"

#include "app/checklist.h"
#include "app/forms.h"
#include "questions/question_windows.h"

namespace kintora::app {

// The last number is not the row: A.3, the third row, has tick mark 5, and step 3, the eighth, has
// 3. Row order is also the order of the described questions.
const std::array<Step, 8> kSteps = {{
    {"A.1", &TFormPpal::SpeedButton3, []() -> QuestionWindow* { return forms().FormA1; }, 1},
    {"A.2", &TFormPpal::SpeedButton1, []() -> QuestionWindow* { return forms().FormA2; }, 2},
    {"A.3", &TFormPpal::SpeedButton2, []() -> QuestionWindow* { return forms().FormA3; }, 5},
    {"B.1", &TFormPpal::SpeedButton4, []() -> QuestionWindow* { return forms().FormB1; }, 6},
    {"B.2", &TFormPpal::SpeedButton5, []() -> QuestionWindow* { return forms().FormB2; }, 7},
    {"B.3", &TFormPpal::SpeedButton6, []() -> QuestionWindow* { return forms().FormB3; }, 8},
    {"2", &TFormPpal::SpeedButton7, []() -> QuestionWindow* { return forms().FormF3; }, 4},
    {"3", &TFormPpal::SpeedButton8, []() -> QuestionWindow* { return forms().FormF4; }, 3},
}};

AssessmentAnswers currentAnswers() {
    AssessmentAnswers answers;
    for (const Step& step : kSteps)
        if (const QuestionWindow* w = step.window()) w->collect(answers);
    return answers;
}

AssessmentDescription describeAnswers(const AssessmentAnswers& answers) {
    AssessmentDescription out;
    // Each window gets the whole of `answers`, so the text follows the argument even where the
    // windows now hold other answers.
    for (const Step& step : kSteps)
        if (const QuestionWindow* w = step.window())
            for (DescribedQuestion& q : w->describe(answers)) out.push_back(std::move(q));
    return out;
}

void showDocument(record::Document& document) {
    for (const Step& step : kSteps)
        if (QuestionWindow* w = step.window()) w->showDocument(document);
}

}  // namespace kintora::app
