// The eight steps of an assessment as the checklist lists them: the step's open
// button on the checklist, the question window it opens, and the number of the
// tick mark (ImageN) the checklist shows once that window's main question is
// answered. It is the program's one list of the question windows: the checklist,
// the start-up wiring (the windows and the tick marks as views of the document)
// and the tests read it.
#pragma once

#include <array>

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

// Makes every question window, and the checklist's tick marks, views of
// `document`: a change in a window is written into the document, and whenever
// the document's answers change (a window's, the photo's proposals, an open,
// "Nueva", the other side, a recovered copy) every window, its exit button and
// its tick mark show them. The final-score button follows the tick marks.
void showDocument(record::Document& document, TFormPpal& checklist);

}  // namespace kintora::app
