// The eight question windows. Each is created once at start-up and keeps its
// answers for the whole run.
#pragma once

#include "question_window.h"

class TFormA1;  // upper arm
class TFormA2;  // lower arm
class TFormA3;  // wrist and wrist twist
class TFormB1;  // neck
class TFormB2;  // trunk
class TFormB3;  // legs
class TFormF3;  // muscle use
class TFormF4;  // force

// Constructors, as start-up calls them: TFormXX(QWidget* parent = nullptr).
// Full declarations live in form_a.h, form_b.h and form_f.h.
