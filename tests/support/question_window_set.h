// The eight question windows made together, without the program, for tests that
// answer in them and read what they show. Made alone, each shows a document of
// its own; showDocument() makes them views of one.
#pragma once

#include <vector>

#include "questions/question_windows.h"
#include "record/question_table.h"
#include "tests/support/shown_answers.h"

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
    // The answers the windows show.
    AssessmentAnswers answers() const {
        return collectAnswers({&a1, &a2, &a3, &b1, &b2, &b3, &f3, &f4});
    }
    // What `answers` say, worded as the windows word them.
    static AssessmentDescription describe(const AssessmentAnswers& answers) {
        return record::describeAnswers(answers);
    }
};

}  // namespace kintora::test
