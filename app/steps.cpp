/*
 * Keeps the question windows and the checklist's tick marks in step with one document. Each window
 * is handed the document itself, while the ticks are worked out afresh for every step, once on
 * connecting and again at each signal that the answers changed or the document was replaced.
 */
#include "app/steps.h"

#include "app/checklist.h"
#include "app/forms.h"
#include "questions/question_windows.h"
#include "record/document.h"
#include "record/question_table.h"
#include "widgets/error_report.h"

namespace kintora::app {

// kSteps is defined with the checklist it lists the buttons of (app/checklist.cpp).

namespace {

// Each step's tick mark shown while the document's answers answer its window.
void showTickMarks(const record::Document& document, TFormPpal& checklist) {
    for (const Step& step : kSteps) {
        const QuestionWindow* window = step.window();
        kintora::ui::TickMark* tick = checklist.tickMark(step.tickMark);
        if (!window || !tick) continue;
        const bool answered = record::answersWindow(window->texts(), document.answers());
        // isVisibleTo tells the tick's own state even while the checklist is hidden, when
        // isVisible would be false for a tick already on.
        if (answered && !tick->isVisibleTo(&checklist))
            checklist.showTickMark(step.tickMark);
        else if (!answered && tick->isVisibleTo(&checklist))
            checklist.hideTickMark(step.tickMark);
    }
}

}  // namespace

void showDocument(record::Document& document, TFormPpal& checklist) {
    for (const Step& step : kSteps)
        if (QuestionWindow* w = step.window()) w->showDocument(document);
    const auto follows = [&document, &checklist] {
        ui::guarded([&] { showTickMarks(document, checklist); });
    };
    // With the checklist as context, the connection ends when either object is destroyed, so the
    // captured references are not used after that.
    QObject::connect(&document, &record::Document::answersChanged, &checklist, follows);
    QObject::connect(&document, &record::Document::replaced, &checklist, follows);
    // The signals tell only of later changes; this sets the ticks for the answers already there.
    showTickMarks(document, checklist);
}

}  // namespace kintora::app
