// The answers as question windows show them: the chosen state of each option
// and the ticked state of each box, read from the controls the windows' table
// names. For tests that check what an evaluator sees, beside what the document
// holds.
#pragma once

#include <QAbstractButton>
#include <QString>
#include <initializer_list>

#include "core/scoring.h"
#include "questions/question_window.h"
#include "record/question_table.h"

namespace kintora::test {

// Writes into `answers` the answers `window` shows (none chosen included).
inline void collectShown(const QuestionWindow& window, AssessmentAnswers& answers) {
    auto checked = [&window](const char* control) {
        const auto* b = window.findChild<const QAbstractButton*>(QString::fromLatin1(control));
        return b && b->isChecked();
    };
    for (const record::QuestionText& q : window.texts().questions) {
        answers.*q.chosen = 0;
        for (std::size_t i = 0; i < q.options.size(); ++i)
            if (checked(q.options[i].control)) answers.*q.chosen = int(i) + 1;
        for (const record::ModifierText& m : q.modifiers) answers.*m.ticked = checked(m.control);
    }
}

// The answers the given windows show (a null window is skipped and its answers
// stay unanswered).
inline AssessmentAnswers collectAnswers(std::initializer_list<const QuestionWindow*> windows) {
    AssessmentAnswers answers;
    for (const QuestionWindow* w : windows)
        if (w) collectShown(*w, answers);
    return answers;
}

}  // namespace kintora::test
