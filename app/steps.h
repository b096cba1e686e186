// The eight steps of an assessment as the checklist lists them: the step's open
// button on the checklist, the question window it opens, and the number of the
// tick mark (ImageN) the checklist shows once that window's main question is
// answered. The checklist, the start-up wiring and the tests all read this table.
#pragma once

#include <array>

class QuestionWindow;
class TFormPpal;

namespace kintora::ui {
class SpeedButton;
}

namespace kintora::app {

struct Step {
    const char* name;  // as the checklist numbers it: "A.1", ..., "2", "3"
    kintora::ui::SpeedButton* TFormPpal::*openButton;
    QuestionWindow* (*window)();  // the step's window, null before start-up
    int tickMark;
};

extern const std::array<Step, 8> kSteps;

}  // namespace kintora::app
