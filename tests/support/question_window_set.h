// The eight question windows made together, without the program, for tests and
// benchmarks that set answers in them, collect them or describe them in the
// windows' own words.
#pragma once

#include <vector>

#include "questions/question_windows.h"

namespace kintora::test {

struct QuestionWindowSet {
    TFormA1 a1;
    TFormA2 a2;
    TFormA3 a3;
    TFormB1 b1;
    TFormB2 b2;
    TFormB3 b3;
    TFormF3 f3;
    TFormF4 f4;

    std::vector<QuestionWindow*> all() { return {&a1, &a2, &a3, &b1, &b2, &b3, &f3, &f4}; }
    AssessmentAnswers answers() const { return collectAnswers({&a1, &a2, &a3, &b1, &b2, &b3, &f3, &f4}); }
    AssessmentDescription describe(const AssessmentAnswers& answers) const {
        return describeAnswers({&a1, &a2, &a3, &b1, &b2, &b3, &f3, &f4}, answers);
    }
};

}  // namespace kintora::test
