#include "questions/question_windows.h"

kintora::AssessmentAnswers collectAnswers(std::initializer_list<const QuestionWindow*> windows) {
    kintora::AssessmentAnswers answers;
    for (const QuestionWindow* w : windows)
        if (w) w->collect(answers);
    return answers;
}
