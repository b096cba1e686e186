// The eight question windows. Each is created once at start-up and keeps its
// answers for the whole run.
#pragma once

#include <initializer_list>

#include "questions/form_a.h"  // TFormA1 upper arm, TFormA2 lower arm, TFormA3 wrist and twist
#include "questions/form_b.h"  // TFormB1 neck, TFormB2 trunk, TFormB3 legs
#include "questions/form_f.h"  // TFormF3 muscle use, TFormF4 force
#include "questions/question_window.h"

// Constructors, as start-up calls them: TFormXX(QWidget* parent = nullptr).

// The assessment answers as they stand in the given windows (each writes its own
// fields; a null window is skipped and its fields stay unanswered).
kintora::AssessmentAnswers collectAnswers(std::initializer_list<const QuestionWindow*> windows);
// What `answers` say in the given windows' words, window after window.
kintora::AssessmentDescription describeAnswers(
    std::initializer_list<const QuestionWindow*> windows, const kintora::AssessmentAnswers& answers);
