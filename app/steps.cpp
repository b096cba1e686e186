#include "app/steps.h"

#include "app/forms.h"
#include "questions/question_windows.h"

namespace kintora::app {

// kSteps is defined with the checklist it lists the buttons of (app/checklist.cpp).


AssessmentAnswers currentAnswers() {
    AssessmentAnswers answers;
    for (const Step& step : kSteps)
        if (const QuestionWindow* w = step.window()) w->collect(answers);
    return answers;
}

AssessmentDescription describeAnswers(const AssessmentAnswers& answers) {
    AssessmentDescription out;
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
