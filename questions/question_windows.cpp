/*
 * Walks the given question windows in their listed order, gathering their answers into one fresh
 * struct or moving the questions they describe into one flat list.
 */
#include "questions/question_windows.h"

kintora::AssessmentAnswers collectAnswers(std::initializer_list<const QuestionWindow*> windows) {
    kintora::AssessmentAnswers answers;
    for (const QuestionWindow* w : windows)
        if (w) w->collect(answers);
    return answers;
}

kintora::AssessmentDescription describeAnswers(
    std::initializer_list<const QuestionWindow*> windows, const kintora::AssessmentAnswers& answers) {
    kintora::AssessmentDescription out;
    for (const QuestionWindow* w : windows)
        if (w)
            for (kintora::DescribedQuestion& q : w->describe(answers)) out.push_back(std::move(q));
    return out;
}
