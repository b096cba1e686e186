// The analysis of a clip of a work cycle: the pose model over its frames, the
// joints smoothed over time, and for each analysed frame its angles, the view's
// judgement, the doubtful joints, the options the angles propose and, with the
// evaluator's answers for what a camera cannot see, the grand score of each side.
// Plain C++; it runs on the caller's thread (a worker thread: it takes seconds a
// clip second), decoding the clip on a thread of its own beside it.
//
//   cycle::Settings settings;
//   settings.clip = path;
//   settings.rate = cycle::Rate::FivePerSecond;
//   const cycle::Analysis analysis = cycle::analyse(settings, &tables, progress);
//
// The body is followed from frame to frame: a full proposal (pose.h) on the first
// frame and whenever the body is lost, else one pass of the model on the crop the
// previous frame's hips and shoulders give (pose::Request::track).
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/cycle_summary.h"
#include "core/posture_geometry.h"
#include "core/posture_lists.h"
#include "core/score_tables.h"
#include "core/scoring.h"
#include "pose/pose.h"
#include "pose/pose_judgement.h"
#include "video/video.h"

namespace kintora::cycle {

// Which frames are analysed: every frame, or the first frame at or after each
// tenth or fifth of a second from the first frame's time, by the frames' time
// stamps.
enum class Rate { EveryFrame, TenPerSecond, FivePerSecond };

// The seconds between analysed frames (0 for every frame).
double interval(Rate rate);

// Picks frames by their times: the first frame, then the first one at or after
// each multiple of the interval past the first frame's time (within a
// millisecond, the time stamps' rounding). A frame later than several multiples
// stands for them all.
class FramePicker {
public:
    explicit FramePicker(Rate rate) : interval_(interval(rate)) {}
    // Whether the frame of this time is analysed; times come in increasing order.
    bool take(double time);

private:
    double interval_;
    std::optional<double> first_;
    long long next_ = 0;  // the multiple of the interval the next frame must reach
};

struct Settings {
    std::string clip;
    Rate rate = Rate::EveryFrame;
    // On a clip of several people, a point on the worker in the first frame's
    // pixels; after it, the worker is followed.
    std::optional<pose::Point> person;
    // The posture's view; none to take each frame's from its judgement (the
    // frontal view for a body seen from the front, else the lateral view of the
    // way it faces, else that of the side the model sees better).
    std::optional<posture::View> view;
    // The evaluator's answers for what the camera cannot see: the modifiers, the
    // wrist's twist, the legs, muscle use and force. Their main options of the
    // upper arm, lower arm, wrist, neck and trunk are replaced by each frame's.
    AssessmentAnswers answers;
    // Set from another thread to stop: the frames analysed until then are kept.
    const std::atomic<bool>* cancel = nullptr;
    // The pose model file; empty for the module's own.
    std::string modelPath;
};

// How far the analysis is, after each analysed frame.
struct Progress {
    int frames = 0;                     // frames analysed
    double clipTime = 0;                // the last analysed frame's time
    double duration = 0;                // the clip's length, 0 when it does not say
    std::optional<double> secondsLeft;  // estimated, once a frame has been analysed
    // The last analysed frame's posture on each side, measured on its joints as
    // found (before the smoothing over time, which needs the frames after it):
    // a timeline drawn while the analysis runs, which the result then replaces.
    FramePosture right, left;
};
using ProgressCallback = std::function<void(const Progress&)>;

// One side's posture on a frame.
struct SideDetail {
    posture::Posture posture;  // the side's 9 joints (smoothed), each Proposed
    posture::Angles angles;
    std::vector<posture::Proposal> proposals;  // from the angles (posture::proposeAll)
};

// What an analysed frame shows.
struct FrameDetail {
    double time = 0;
    bool body = false;     // whether the model found the body (else nothing below is set)
    bool tracked = false;  // found by the one pass on the previous frame's crop
    // The model's 33 landmarks, smoothed over time, in the frame's pixels.
    std::array<pose::Joint, pose::kLandmarkCount> joints{};
    pose::ViewJudgement judgement;
    std::array<pose::Doubts, pose::kLandmarkCount> doubts{};
    posture::View view = posture::View::RightLateral;  // the view the angles use
    SideDetail right, left;
    const SideDetail& side(Side s) const { return s == Side::Left ? left : right; }
};

// Why an analysis ended before the clip's end, or could not start.
enum class Failure {
    None,
    Module,  // the video or pose module cannot be loaded (see message)
    Video,   // see videoError
    Pose,    // the model is missing or unreadable (see poseError)
};

struct Analysis {
    video::Info info;
    std::vector<FrameDetail> frames;  // in time order
    // Per side, what cycle_summary's summarize() takes: each analysed frame's
    // options (a band held by one frame alone is taken as its neighbours') and
    // grand score, which is none where the body was lost, an option is missing or
    // the evaluator's answers do not score.
    std::vector<FramePosture> right, left;
    const std::vector<FramePosture>& postures(Side s) const {
        return s == Side::Left ? left : right;
    }
    bool stopped = false;  // cancelled: the frames are those analysed until then
    Failure failure = Failure::None;
    video::Error videoError = video::Error::None;
    FileFailure fileFailure = FileFailure::None;  // with videoError File
    pose::Error poseError = pose::Error::None;
    std::string message;  // English details for logs
};

// Analyses the clip. `tables` may be null: no frame is then scored. Never throws
// for a clip, a model or a module: see Analysis::failure. A clip cut short gives
// the frames it has and Failure::Video.
Analysis analyse(const Settings& settings, const ScoreTables* tables,
                 const ProgressCallback& progress = {});

// The smoothing over time, on their own for their tests: each landmark's
// coordinates over the frames where the body was found, a centred median of three
// (a joint that jumps for one frame is ignored), then a centred mean of three.
// Runs of found frames are smoothed apart; their first and last frames keep
// their median's ends.
void smoothJoints(std::vector<FrameDetail>& frames);
// Each question's option held by one frame alone, between two frames that agree
// on another, is taken as theirs. Frames without the option (0: the body lost,
// the angle not measured) are left as they are and change no neighbour.
void dropOneFrameBands(std::vector<FramePosture>& postures);

}  // namespace kintora::cycle
