#include "app/photo_binding.h"

#include <QAction>
#include <QRectF>
#include <QScopedValueRollback>
#include <algorithm>

#include "app/checklist.h"
#include "app/forms.h"
#include "app/record_menu.h"
#include "core/answer_fields.h"
#include "core/posture_lists.h"
#include "measurement/photo_measurement.h"
#include "measurement/photo_window.h"
#include "questions/question_windows.h"
#include "record/document.h"
#include "record/photo.h"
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

QRectF boundingRect(const BlurEllipse& e) {
    return {e.centre.x - e.radiusX, e.centre.y - e.radiusY, 2 * e.radiusX, 2 * e.radiusY};
}

BlurEllipse ellipseIn(const QRectF& r) {
    return {{r.center().x(), r.center().y()}, r.width() / 2, r.height() / 2};
}

// `posture` measured on an image of `from` pixels, in an image of `to` pixels.
posture::Posture rescaled(const posture::Posture& posture, QSize from, QSize to) {
    if (from == to || from.isEmpty()) return posture;
    const double sx = double(to.width()) / from.width(), sy = double(to.height()) / from.height();
    auto scale = [&](posture::Point p) {
        return posture::Point{std::clamp(p.x * sx, 0.0, double(to.width())),
                              std::clamp(p.y * sy, 0.0, double(to.height()))};
    };
    posture::Posture out;
    out.view = posture.view;
    for (std::size_t i = 0; i < out.points.size(); ++i)
        if (posture.points[i]) out.points[i] = scale(*posture.points[i]);
    if (posture.vertical)
        out.vertical = posture::VerticalReference{scale(posture.vertical->a), scale(posture.vertical->b)};
    return out;
}

QRectF rescaled(const QRectF& r, QSize from, QSize to) {
    if (from == to || from.isEmpty()) return r;
    const double sx = double(to.width()) / from.width(), sy = double(to.height()) / from.height();
    return {r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy};
}

}  // namespace

PhotoBinding::PhotoBinding(TFormPpal* checklist, RecordMenu* menu)
    : QObject(menu), checklist_(checklist), menu_(menu) {
    connect(checklist->Foto1, &QAction::triggered, this, [this] { ui::guarded([this] { showWindow(); }); });
    record::Document* document = menu->document();
    connect(document, &record::Document::replaced, this,
            [this] { ui::guarded([this] { showRecordPhoto(); }); });
    connect(document, &record::Document::changed, this, [this] { ui::guarded([this] { follow(); }); });
    // A photo changed from elsewhere (undone or redone from the menu) is shown
    // afresh; the window's own changes are already shown.
    connect(document, &record::Document::photoChanged, this, [this] {
        ui::guarded([this] {
            if (!storing_) showRecordPhoto();
        });
    });
    menu->setSaveGuard([this] { return offerFaceBlur(); });
}

PhotoBinding::~PhotoBinding() = default;

PhotoWindow* PhotoBinding::window() const { return window_.data(); }

PhotoWindow* PhotoBinding::ensureWindow() {
    if (window_) return window_;
    window_ = new PhotoWindow(checklist_);
    connect(window_, &PhotoWindow::measurementChanged, this,
            [this](const PhotoMeasurement& m) { ui::guarded([&] { store(m); }); });
    connect(window_, &PhotoWindow::answersAccepted, this,
            [this](const std::vector<posture::Proposal>& p) { ui::guarded([&] { accept(p); }); });
    showRecordPhoto();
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
    if (!document->photo() || document->faceBlurChosen()) return true;
    return ensureWindow()->offerFaceBlur();
}

void PhotoBinding::store(const PhotoMeasurement& m) {
    const QScopedValueRollback<bool> storing(storing_, true);
    record::Document* document = menu_->document();
    if (!m.hasPhoto()) {
        encoded_.reset();
        document->clearPhoto();
        return;
    }
    storePhoto(m);
    document->setFaceBlurChosen(m.faceBlur != FaceBlur::NotAsked);
}

void PhotoBinding::storePhoto(const PhotoMeasurement& m) {
    record::Document* document = menu_->document();
    const bool blurred = m.faceBlur == FaceBlur::Blurred && m.blur;
    const std::optional<QRectF> blur = m.blur ? std::optional(boundingRect(*m.blur)) : std::nullopt;
    const bool samePixels = encoded_ && encoded_->imageKey == m.photo.cacheKey() &&
                            encoded_->blurred == blurred && (!blurred || encoded_->blur == blur) &&
                            document->photo() && document->photo()->jpeg == encoded_->photo.jpeg;
    if (!samePixels) {
        // The pixels changed (another photo, the face blurred or its ellipse
        // moved): encoded once, here.
        const record::Photo photo = record::keptPhoto(m.shownPhoto(), m.posture, blurred, blur);
        encoded_ = Encoded{m.photo.cacheKey(), blurred, blur, photo, m.photo.size()};
        document->setPhoto(photo);
        return;
    }
    // Only the view, the points or an unused ellipse changed: the kept pixels stay.
    record::Photo photo = *document->photo();
    photo.posture = rescaled(m.posture, encoded_->imageSize, photo.size);
    photo.faceBlurred = blurred;
    photo.blur = blur ? std::optional(rescaled(*blur, encoded_->imageSize, photo.size)) : std::nullopt;
    document->setPhoto(photo);
}

void PhotoBinding::showRecordPhoto() {
    if (window_) {
        const record::Document* document = menu_->document();
        PhotoMeasurement m;
        encoded_.reset();
        if (const std::optional<record::Photo>& photo = document->photo()) {
            m.photo = record::photoImage(*photo);
            m.posture = photo->posture;
            if (photo->blur) m.blur = ellipseIn(*photo->blur);
            m.faceBlur = photo->faceBlurred              ? FaceBlur::Blurred
                         : document->faceBlurChosen() ? FaceBlur::Declined
                                                      : FaceBlur::NotAsked;
            encoded_ = Encoded{m.photo.cacheKey(), m.faceBlur == FaceBlur::Blurred && m.blur.has_value(),
                               photo->blur, *photo, m.photo.size()};
        }
        window_->setMeasurement(m);
    }
    follow();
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
    const std::optional<record::Photo>& photo = menu_->document()->photo();
    const std::optional<posture::Posture> posture =
        photo ? std::optional(photo->posture) : std::nullopt;
    if (posture == shownPosture_) return;
    shownPosture_ = posture;
    PhotoMeasurement m;
    if (posture) m.posture = *posture;
    const std::vector<QuestionAngle> angles = posture ? questionAngles(m) : std::vector<QuestionAngle>{};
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
