// "Proponer puntos" as a session of its own, without widgets: it asks the pose
// model (measurement/point_proposal.h) for the joints on the photo of the
// measurement it reads, hands the points found over to be placed as one step, and
// keeps what follows from them: the joints the evaluator is asked to check (while
// their points stay unchecked in the measurement), the notes to show (which side was taken, a
// tilted trunk, several people, why the proposal is not available) and the clicks on the photo it
// waits for (the hips' and shoulders' centres for a search along the body, the worker among several
// people).
//
// It reads the measurement through a pointer it is given (the one the photo window
// edits) and never changes it: the points go out through pointsProposed(), and
// whoever edits the measurement makes the change. Every change of what it shows is
// announced by changed(). A proposal is for the photo it was asked on: an outcome
// for another is dropped, and a new photo forgets the flags, notes and clicks.
//
// A proposal also tells which way the body faces and whether it is seen from the
// side or the front (pose/pose_judgement.h). When that contradicts the view
// chosen, the session offers the view the body calls for, and holds back the
// answers that depend on the view until the evaluator switches to it or confirms
// the chosen one; a new proposal, a new photo or another view drops the offer.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <bitset>
#include <optional>

#include "core/posture_geometry.h"
#include "pose/pose.h"
#include "pose/pose_judgement.h"
#include "pose/pose_posture.h"
#include "record/photo_state.h"

namespace kintora {

class PointProposal;
struct ProposalOutcome;

// Below this visibility a proposed joint is flagged for the evaluator to check.
using pose::kCheckBelowVisibility;
// A proposed trunk (hip centre to shoulder centre) further than this from the
// photo's vertical, in degrees, is taken for a body the upright search may have
// misread: the session offers to search again along an axis the evaluator clicks.
inline constexpr double kTiltedTrunkDegrees = 30;

class ProposalSession : public QObject {
    Q_OBJECT
public:
    enum class State {
        Idle,
        Searching,       // the model is looking for the joints
        HipCentre,       // waiting for a click on the hips' centre
        ShoulderCentre,  // then on the shoulders' centre
        Person,          // waiting for a click on the worker among several people
    };
    using Flags = std::bitset<posture::kJointCount>;

    // Reads `measurement` (which must outlive every call but the destructor).
    explicit ProposalSession(const record::PhotoState* measurement, QObject* parent = nullptr);
    // Cancels a search running; its outcome is never delivered.
    ~ProposalSession() override;

    // The side whose joints are proposed; none for the side the model sees better
    // (the notes then say which it took).
    void setSide(std::optional<pose::Side> side) { side_ = side; }

    // What runs the model (tests replace its model).
    PointProposal* runner() const { return runner_; }

    State state() const;
    bool searching() const;
    // Whether a click on the photo is taken by the session (see click()).
    bool awaitingClick() const { return picking_ != State::Idle; }
    // What the evaluator is asked to do while searching or waiting for a click;
    // empty otherwise.
    QString prompt() const;
    // What is said about the last proposal, one note a line.
    const QStringList& notes() const { return notes_; }
    // Whether the last proposal saw several people (the worker can be chosen).
    bool severalPeople() const { return severalPeople_; }
    // The proposed joints the evaluator is still asked to check (seen poorly,
    // on the photo's edge, or made doubtful by the body's proportions): while
    // the proposal's photo is shown and the point stays unchecked (of origin
    // Proposed) where the model put it.
    Flags flagged() const;

    // Starts a search on the photo shown (none without a photo), along `axis` or
    // for the body nearest `person` when given; a search running is superseded.
    void start(std::optional<pose::Axis> axis = std::nullopt,
               std::optional<pose::Point> person = std::nullopt);
    // Takes `result` as the outcome of a search on the photo shown, as if one had
    // just ended with it, but leaves the points as they are: for a draft, whose
    // points were proposed from that result when it was made (they are flagged
    // while they stay there, the notes and the view's judgement are said again).
    // Stops a search running.
    void restore(const pose::Result& result);
    // Stops the search running, if any.
    void stop();
    // The measurement `m` with the joints of `result` (found on m's photo by
    // other means: a frame of a video analysed) placed as a proposal places them,
    // for the side set, else the one the model sees better.
    record::PhotoState proposedOn(const record::PhotoState& m, const pose::Result& result) const;
    // Takes `result` for the photo shown as if it had been proposed on it: its
    // points go out through pointsProposed() where they differ from the ones
    // shown, and the flags, notes and view's judgement follow as a proposal's.
    void adopt(const pose::Result& result);
    // Escape: leaves the clicks waited for, or else stops the search.
    void escape();
    // Waits for the hips' centre (then the shoulders'), or for the worker among
    // several people; State::Idle waits for nothing. Nothing waits without a
    // photo. Returns whether a click is now waited for.
    bool waitForClick(State what);
    // A click on the photo: taken when one is waited for (returns true), else
    // left for placing a joint (returns false).
    bool click(posture::Point p);
    // What the last proposal's body says about the view: none without one, or
    // once the view, the photo or the proposal has changed since.
    std::optional<pose::ViewJudgement> viewJudgement() const;
    // The view the last proposal's body calls for while the view chosen
    // contradicts it and the evaluator has not confirmed the chosen one.
    std::optional<posture::View> offeredView() const;
    // The chosen view is right, whatever the body looks like.
    void confirmView();
    // Whether the answer to `question` is held back while a view is offered.
    // The flexions of the upper arm, the neck and the trunk are signed by the
    // way the body faces and are flexions only on a side view: all held. The
    // wrist's answer takes the size of its bend only, which a mirrored body
    // keeps, but a body seen from the front bends its wrist sideways in the
    // photo: held then. The elbow's bend has no sign and is measured on any
    // view: never held.
    bool holdsBack(posture::Question question) const;

    // To be called whenever the measurement read changes: a photo other than
    // the last one seen forgets the proposal (a new photo, Undo back to another
    // one). Emits nothing.
    void followPhoto();
    // Forgets the proposal: stops a search, and drops the flags, the notes and
    // the clicks waited for (a new measurement). Emits nothing.
    void forget();
    // Another photo is coming: a search on the one shown is of no use.
    void photoComing() { stop(); }
    // The window is closed: the search stops and no click is waited for; the
    // flags and notes stay for when it is shown again.
    void close();

signals:
    // The points of a proposal, as the measurement they make (differing from the
    // one read): to be made one step Undo takes back.
    void pointsProposed(const kintora::record::PhotoState& after);
    // What the session shows changed.
    void changed();

private:
    // The last proposal placed: its photo, its points, and the joints to check.
    struct Proposed {
        qint64 photoKey = 0;
        posture::Posture posture;
        Flags toCheck;
    };

    // The judgement of the last proposal's body, for the photo and the view it
    // was made on.
    struct ViewCheck {
        qint64 photoKey = 0;
        posture::View chosen = posture::View::RightLateral;
        pose::ViewJudgement judgement;
        bool confirmed = false;
    };

    void finished(const ProposalOutcome& outcome);
    void take(const ProposalOutcome& outcome);
    void place(const ProposalOutcome& outcome);
    pose::Side sideFor(const pose::Result& r) const;

    const record::PhotoState* measurement_;
    std::optional<pose::Side> side_;
    // restore() is taking an outcome: its points are not proposed again.
    bool restoring_ = false;
    // The photo last seen by followPhoto() (its cacheKey()).
    qint64 photoKey_ = 0;
    // The click waited for: Idle for none (never Searching).
    State picking_ = State::Idle;
    std::optional<pose::Point> pickedHip_;
    std::optional<Proposed> proposed_;
    std::optional<ViewCheck> viewCheck_;
    QStringList notes_;
    bool severalPeople_ = false;
    PointProposal* runner_;
};

}  // namespace kintora
