#include "app/photo_binding.h"

#include <QAction>
#include <algorithm>

#include "app/checklist.h"
#include "app/forms.h"
#include "app/record_menu.h"
#include "core/answer_fields.h"
#include "core/posture_lists.h"
#include "measurement/photo_window.h"
#include "questions/question_windows.h"
#include "record/document.h"
#include "widgets/error_report.h"

namespace kintora::app {

using posture::Question;

namespace {

// The question window that asks `question`.
QuestionWindow* windowOf(Question question) {
    switch (question) {
    case Question::UpperArm: return forms().FormA1;
    case Question::LowerArm: return forms().FormA2;
    case Question::Wrist: return forms().FormA3;
    case Question::Neck: return forms().FormB1;
    case Question::Trunk: return forms().FormB2;
    }
    return nullptr;
}

// The answer a question's option is kept in.
const AnswerField* fieldOf(Question question) {
    const auto answer = posture::questionRow(question).answer;
    for (const AnswerField& field : kAnswerFields)
        if (field.option == answer) return &field;
    return nullptr;
}

}  // namespace

PhotoBinding::PhotoBinding(TFormPpal* checklist, RecordMenu* menu)
    : QObject(menu), checklist_(checklist), menu_(menu) {
    connect(checklist->Foto1, &QAction::triggered, this, [this] { ui::guarded([this] { showWindow(); }); });
    connect(menu->document(), &record::Document::changed, this,
            [this] { ui::guarded([this] { follow(); }); });
    menu->setSaveGuard([this] { return offerFaceBlur(); });
}

PhotoBinding::~PhotoBinding() = default;

PhotoWindow* PhotoBinding::window() const { return window_.data(); }

PhotoWindow* PhotoBinding::ensureWindow() {
    if (window_) return window_;
    window_ = new PhotoWindow(menu_->document(), checklist_);
    connect(window_, &PhotoWindow::answersAccepted, this,
            [this](const std::vector<posture::Proposal>& p) { ui::guarded([&] { accept(p); }); });
    follow();
    return window_;
}

void PhotoBinding::showWindow() {
    PhotoWindow* window = ensureWindow();
    window->show();
    window->raise();
    window->activateWindow();
}

bool PhotoBinding::offerFaceBlur() {
    // A photo whose face the evaluator already chose about (in the window, at an
    // earlier save, or for the other side of the same photo) is not asked again;
    // one never shown in the window (a recovered copy) is asked through it.
    const record::Document* document = menu_->document();
    const record::PhotoState& photo = document->photoState();
    if (!photo.hasPhoto() || photo.faceBlurChosen()) return true;
    return ensureWindow()->offerFaceBlur();
}

void PhotoBinding::accept(const std::vector<posture::Proposal>& proposals) {
    // The answers accepted together are one change, undone together; the question
    // windows and their tick marks follow the document.
    record::Document* document = menu_->document();
    AssessmentAnswers answers = document->answers();
    for (const posture::Proposal& p : proposals) {
        const AnswerField* field = fieldOf(p.question);
        if (!field || p.option < 1 || p.option > field->max) continue;
        setAnswerValue(answers, *field, p.option);
    }
    document->setAnswers(answers);
}

void PhotoBinding::follow() {
    const record::Document* document = menu_->document();
    if (window_) {
        window_->setSide(document->identification().side);
        window_->setCurrentAnswers(document->answers());
    }
    showMeasuredAngles();
}

void PhotoBinding::showMeasuredAngles() {
    const record::PhotoState& photo = menu_->document()->photoState();
    const std::optional<posture::Posture> posture =
        photo.hasPhoto() ? std::optional(photo.posture) : std::nullopt;
    if (posture == shownPosture_) return;
    shownPosture_ = posture;
    const std::vector<QuestionAngle> angles =
        posture ? questionAngles(photo) : std::vector<QuestionAngle>{};
    for (const posture::QuestionRow& row : posture::kQuestionRows) {
        const Question q = row.question;
        QuestionWindow* window = windowOf(q);
        if (!window) continue;
        const auto it = std::find_if(angles.begin(), angles.end(),
                                     [q](const QuestionAngle& a) { return a.question == q; });
        if (it == angles.end()) {
            window->setMeasuredAngle(std::nullopt);
        } else {
            window->setMeasuredAngle(it->degrees, it->abduction ? QuestionWindow::Movement::Abduction
                                                                : QuestionWindow::Movement::Flexion);
        }
    }
}

}  // namespace kintora::app
