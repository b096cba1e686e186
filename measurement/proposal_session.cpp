#include "measurement/proposal_session.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>

#include "core/module_loader.h"
#include "measurement/point_proposal.h"

namespace kintora {

using posture::Joint;
using posture::Point;

namespace {

// The angle in degrees between the proposed trunk (hip centre to shoulder
// centre) and the photo's upward vertical.
double trunkTilt(const pose::Result& r) {
    const auto& j = r.joints;
    const double dx = (j[pose::LeftShoulder].at.x + j[pose::RightShoulder].at.x -
                       j[pose::LeftHip].at.x - j[pose::RightHip].at.x) /
                      2;
    const double up = (j[pose::LeftHip].at.y + j[pose::RightHip].at.y - j[pose::LeftShoulder].at.y -
                       j[pose::RightShoulder].at.y) /
                      2;
    if (dx == 0 && up == 0) return 0;
    return std::atan2(std::abs(dx), up) * 180 / std::numbers::pi;
}

// Why the proposal is not available, in the program's language.
QString unavailable(const QString& why, const std::string& detail) {
    QString text = ProposalSession::tr(
                       "La propuesta de puntos no está disponible: %1. Los puntos se pueden "
                       "colocar a mano.")
                       .arg(why);
    if (!detail.empty()) text += QStringLiteral("\n(") + QString::fromStdString(detail) + u')';
    return text;
}

}  // namespace

ProposalSession::ProposalSession(const record::PhotoState* measurement, QObject* parent)
    : QObject(parent),
      measurement_(measurement),
      photoKey_(measurement->photo.cacheKey()),
      runner_(new PointProposal(this)) {
    connect(runner_, &PointProposal::finished, this, &ProposalSession::finished);
}

ProposalSession::~ProposalSession() {
    // The runner, a child, joins its worker when deleted, right after this; an
    // outcome it has posted is dropped with it.
    runner_->disconnect(this);
    runner_->cancel();
}

bool ProposalSession::searching() const { return runner_->busy(); }

ProposalSession::State ProposalSession::state() const {
    return searching() ? State::Searching : picking_;
}

QString ProposalSession::prompt() const {
    switch (state()) {
        case State::Idle:
            break;
        case State::Searching:
            return tr("Buscando las articulaciones...");
        case State::HipCentre:
            return tr("Haga clic en el centro de las caderas");
        case State::ShoulderCentre:
            return tr("Haga clic en el centro de los hombros");
        case State::Person:
            return tr("Haga clic en el trabajador");
    }
    return {};
}

ProposalSession::Flags ProposalSession::flagged() const {
    Flags out;
    if (!proposed_ || proposed_->photoKey != measurement_->photo.cacheKey()) return out;
    // A joint stays flagged while it is unchecked where the model put it.
    for (Joint j : posture::kJoints) {
        const auto i = std::size_t(j);
        out.set(i, proposed_->toCheck.test(i) && posture::unchecked(measurement_->posture, j) &&
                       measurement_->posture[j] == proposed_->posture[j]);
    }
    return out;
}

void ProposalSession::start(std::optional<pose::Axis> axis, std::optional<pose::Point> person) {
    if (!measurement_->hasPhoto()) return;
    picking_ = State::Idle;
    pickedHip_.reset();
    notes_.clear();
    viewCheck_.reset();
    runner_->start(measurement_->photo, axis, person);
    emit changed();
}

void ProposalSession::restore(const pose::Result& result) {
    if (!measurement_->hasPhoto()) return;
    forget();
    ProposalOutcome outcome;
    outcome.photoKey = measurement_->photo.cacheKey();
    outcome.result = result;
    restoring_ = true;
    finished(outcome);
    restoring_ = false;
}

void ProposalSession::stop() {
    if (!runner_->busy()) return;
    runner_->cancel();
    emit changed();
}

void ProposalSession::escape() {
    if (picking_ != State::Idle)
        waitForClick(State::Idle);
    else
        stop();
}

bool ProposalSession::waitForClick(State what) {
    if (what == State::Searching) return awaitingClick();
    if (what != State::Idle && !measurement_->hasPhoto()) return false;
    picking_ = what;
    pickedHip_.reset();
    emit changed();
    return awaitingClick();
}

bool ProposalSession::click(Point p) {
    switch (picking_) {
        case State::Idle:
        case State::Searching:
            return false;
        case State::HipCentre:
            pickedHip_ = pose::Point{p.x, p.y};
            picking_ = State::ShoulderCentre;
            emit changed();
            return true;
        case State::ShoulderCentre:
            if (!pickedHip_)
                waitForClick(State::HipCentre);
            else
                start(pose::Axis{*pickedHip_, pose::Point{p.x, p.y}});
            return true;
        case State::Person:
            start(std::nullopt, pose::Point{p.x, p.y});
            return true;
    }
    return false;
}

std::optional<pose::ViewJudgement> ProposalSession::viewJudgement() const {
    if (!viewCheck_ || viewCheck_->photoKey != measurement_->photo.cacheKey() ||
        viewCheck_->chosen != measurement_->posture.view)
        return std::nullopt;
    return viewCheck_->judgement;
}

std::optional<posture::View> ProposalSession::offeredView() const {
    const auto judgement = viewJudgement();
    if (!judgement || viewCheck_->confirmed) return std::nullopt;
    return pose::betterView(*judgement, measurement_->posture.view);
}

void ProposalSession::confirmView() {
    if (!offeredView()) return;
    viewCheck_->confirmed = true;
    emit changed();
}

bool ProposalSession::holdsBack(posture::Question question) const {
    const auto offered = offeredView();
    if (!offered) return false;
    switch (question) {
        case posture::Question::UpperArm:
        case posture::Question::Neck:
        case posture::Question::Trunk:
            return true;
        case posture::Question::Wrist:
            return *offered == posture::View::Frontal;
        case posture::Question::LowerArm:
            break;
    }
    return false;
}

void ProposalSession::followPhoto() {
    const qint64 key = measurement_->photo.cacheKey();
    if (key != photoKey_) {
        photoKey_ = key;
        forget();
        return;
    }
    // Another view: the evaluator has chosen; the body's judgement was for the
    // one before.
    if (viewCheck_ && viewCheck_->chosen != measurement_->posture.view) viewCheck_.reset();
}

void ProposalSession::forget() {
    runner_->cancel();
    proposed_.reset();
    viewCheck_.reset();
    picking_ = State::Idle;
    pickedHip_.reset();
    notes_.clear();
    severalPeople_ = false;
}

void ProposalSession::close() {
    if (runner_->busy()) runner_->cancel();
    waitForClick(State::Idle);
}

void ProposalSession::finished(const ProposalOutcome& outcome) {
    // Called from the event loop: nothing may escape it. What the receivers of
    // the signals do is theirs to guard; a failure here is the search's.
    try {
        take(outcome);
    } catch (const std::exception& e) {
        notes_ = {unavailable(tr("la búsqueda ha fallado"), e.what())};
    } catch (...) {
        notes_ = {unavailable(tr("la búsqueda ha fallado"), "unknown error")};
    }
    emit changed();
}

void ProposalSession::take(const ProposalOutcome& outcome) {
    // An outcome for a photo no longer shown is of no use.
    if (outcome.photoKey != measurement_->photo.cacheKey()) return;
    const pose::Result& r = outcome.result;
    const std::string& detail = r.message;
    if (outcome.moduleError) {
        notes_ = {unavailable(*outcome.moduleError == ModuleError::Kind::Missing
                                  ? tr("no se encuentra el módulo del modelo de postura")
                                  : tr("el módulo del modelo de postura no se puede cargar"),
                              detail)};
    } else if (outcome.failure) {
        notes_ = {unavailable(tr("la búsqueda ha fallado"), *outcome.failure)};
    } else {
        switch (r.error) {
            case pose::Error::None:
                place(outcome);
                break;
            case pose::Error::NoBody:
                if (outcome.withAxis || outcome.withPerson) {
                    notes_ = {
                        tr("Tampoco así se ha encontrado a nadie en la foto. Coloque los puntos a "
                           "mano.")};
                } else {
                    notes_ = {
                        tr("No se ha encontrado a nadie en la foto. Si hay alguien (tumbado o muy "
                           "inclinado, por ejemplo), haga clic en el centro de sus caderas y "
                           "después en el de sus hombros para buscarlo a lo largo de esa línea "
                           "(Esc para dejarlo).")};
                    picking_ = State::HipCentre;
                }
                break;
            case pose::Error::ModelMissing:
                notes_ = {unavailable(tr("no se encuentra el modelo de postura"), detail)};
                break;
            case pose::Error::ModelUnreadable:
                notes_ = {unavailable(tr("el modelo de postura no se puede leer"), detail)};
                break;
            case pose::Error::BadPhoto:
                notes_ = {unavailable(tr("la foto no se puede analizar"), detail)};
                break;
            case pose::Error::Cancelled:
                break;
        }
    }
}

pose::Side ProposalSession::sideFor(const pose::Result& r) const {
    if (side_) return *side_;
    return pose::moreVisibleLateralView(r) == posture::View::LeftLateral ? pose::Side::Left
                                                                         : pose::Side::Right;
}

record::PhotoState ProposalSession::proposedOn(const record::PhotoState& m,
                                               const pose::Result& r) const {
    const pose::Side side = sideFor(r);
    const posture::Posture proposed = pose::postureOf(r, side, m.posture.view);
    record::PhotoState after = m;
    const double right = m.photo.width() - 1, bottom = m.photo.height() - 1;
    for (Joint j : posture::kJoints) {
        const auto& p = proposed[j];
        if (!p || !std::isfinite(p->x) || !std::isfinite(p->y)) {
            after.posture[j].reset();
            after.posture.setOrigin(j, posture::Origin::Placed);
            continue;
        }
        // A point the model puts beyond the photo's edge (a hip out of the
        // frame) is kept on the edge, where it can be seen and moved, and
        // flagged: a record holds no point outside its photo.
        after.posture[j] = Point{std::clamp(p->x, 0.0, right), std::clamp(p->y, 0.0, bottom)};
        after.posture.setOrigin(j, posture::Origin::Proposed);
    }
    return after;
}

void ProposalSession::adopt(const pose::Result& result) {
    stop();
    forget();
    photoKey_ = measurement_->photo.cacheKey();
    ProposalOutcome outcome;
    outcome.photoKey = photoKey_;
    outcome.result = result;
    finished(outcome);
}

void ProposalSession::place(const ProposalOutcome& outcome) {
    const pose::Result& r = outcome.result;
    const pose::Side side = sideFor(r);
    if (!side_) {
        notes_ << (side == pose::Side::Left
                       ? tr("El lado evaluado no está indicado: se han propuesto los puntos del "
                            "lado izquierdo, el que mejor se ve.")
                       : tr("El lado evaluado no está indicado: se han propuesto los puntos del "
                            "lado derecho, el que mejor se ve."));
    }
    // The view stays the evaluator's: the model sees a body, not where the camera
    // stood, and a view chosen here would pass unnoticed.
    const record::PhotoState& m = *measurement_;
    const posture::Posture proposed = pose::postureOf(r, side, m.posture.view);
    const record::PhotoState after = proposedOn(m, r);
    Proposed flags;
    flags.photoKey = m.photo.cacheKey();
    // The body's proportions may make a joint doubtful too (a torso too short for
    // its neck or upper arm, a thigh out to the side of a standing body).
    const auto doubts =
        pose::doubtfulJoints(r, m.photo.width(), m.photo.height(), pose::judgeView(r));
    constexpr pose::Doubts kProportions = pose::ShortTorso | pose::ThighSideways;
    Flags seenPoorly, misproportioned;
    for (Joint j : posture::kJoints) {
        const auto& p = proposed[j];
        const pose::Joint& joint = r.joints[std::size_t(pose::landmarkOf(j, side))];
        if (!p || !std::isfinite(p->x) || !std::isfinite(p->y)) continue;
        const Point on = *after.posture[j];
        const int landmark = pose::landmarkOf(j, side);
        const bool hardlySeen = joint.visibility < kCheckBelowVisibility || !(on == *p);
        const bool outOfProportion = doubts[std::size_t(landmark)] & kProportions;
        flags.toCheck.set(std::size_t(j), hardlySeen || outOfProportion);
        seenPoorly.set(std::size_t(j), hardlySeen);
        misproportioned.set(std::size_t(j), outOfProportion && !hardlySeen);
    }
    flags.posture = after.posture;
    // Judged before the points go out: their receiver may change the view.
    viewCheck_ = ViewCheck{flags.photoKey, m.posture.view, pose::judgeView(r)};
    if (!restoring_ && !(after == m)) emit pointsProposed(after);
    proposed_ = flags;

    severalPeople_ = r.bodies.size() > 1;
    if (severalPeople_)
        notes_ << tr(
            "Hay varias personas en la foto: se han propuesto los puntos de una. Si no es "
            "el trabajador, pulse «Elegir persona» y haga clic en él.");
    if (!outcome.withAxis && trunkTilt(r) > kTiltedTrunkDegrees) {
        notes_ << tr(
            "El tronco propuesto está muy inclinado y los puntos pueden estar mal. Para "
            "buscar de nuevo a lo largo del cuerpo, haga clic en el centro de las caderas "
            "y después en el de los hombros (Esc para dejar los puntos así).");
        picking_ = State::HipCentre;
    }
    if (seenPoorly.any())
        notes_ << tr(
            "Los puntos marcados con un círculo rojo discontinuo se ven poco: muévalos a "
            "su sitio o confírmelos.");
    if (misproportioned.any())
        notes_ << tr(
            "Las proporciones del cuerpo hacen dudar de los puntos marcados con un círculo rojo "
            "discontinuo (un tronco más corto de lo que permite el brazo, un muslo hacia un lado "
            "en una persona de pie): muévalos a su sitio o confírmelos.");
}

}  // namespace kintora
