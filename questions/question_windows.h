// The eight question windows. Each is created once at start-up and shows the
// open document's answers for the whole run.
#pragma once

#include "questions/form_a.h"  // TFormA1 upper arm, TFormA2 lower arm, TFormA3 wrist and twist
#include "questions/form_b.h"  // TFormB1 neck, TFormB2 trunk, TFormB3 legs
#include "questions/form_f.h"  // TFormF3 muscle use, TFormF4 force
#include "questions/question_window.h"

// Constructors, as start-up calls them: TFormXX(QWidget* parent = nullptr).
