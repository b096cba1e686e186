// The eight steps of an assessment as the checklist lists them: the step's open
// button on the checklist, the question window it opens, and the number of the
// tick mark (ImageN) the checklist shows once that window's main question is
// answered. It is the program's one list of the question windows: the checklist,
// the start-up wiring (the windows as views of the document), the report and the
// tests all read it.
#pragma once

#include <array>

#include "core/assessment_description.h"
#include "core/scoring.h"

class QuestionWindow;
class TFormPpal;

namespace kintora::ui {
class SpeedButton;
}
namespace kintora::record {
class Document;
}

namespace kintora::app {

struct Step {
    const char* name;  // as the checklist numbers it: "A.1", ..., "2", "3"
    kintora::ui::SpeedButton* TFormPpal::*openButton;
    QuestionWindow* (*window)();  // the step's window, null before start-up
    int tickMark;
};

extern const std::array<Step, 8> kSteps;

// The answers as the question windows hold them now.
AssessmentAnswers currentAnswers();
// What `answers` say in the question windows' words, in the checklist's order.
AssessmentDescription describeAnswers(const AssessmentAnswers& answers);
// Makes every question window a view of `document`: a change in a window is
// written into the document, and a record put in place (an open, "Nueva", the
// other side, a recovered copy) sets every window, its exit button and its tick
// mark to the document's answers.
void showDocument(record::Document& document);

}  // namespace kintora::app
