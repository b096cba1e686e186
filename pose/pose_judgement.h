// What the pose model's landmarks say about the photo beyond the points
// themselves: which way the body faces and whether it is seen from the side or
// the front (so that the posture's view can be checked against the body), and
// which joints are doubtful, with the reasons, for the evaluator to look at
// before the angles are trusted. Header only, plain C++, so that the photo window
// and kintora-pose share the rules without linking the module.
//
// The figures below were measured on the model's proposals for basketball1.png
// (a man facing the camera, every joint seen), camera.png (a man bent over a
// camera, his right side to the camera, hips out of the frame) and astronaut.png
// (a bust facing the camera, hips out of the frame), and their mirrored and
// enlarged copies; see the README's "Pose model" section.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "core/posture_geometry.h"
#include "core/posture_lists.h"
#include "pose/pose.h"

namespace kintora::pose {

// Below this visibility (the model's confidence in [0, 1] that a joint is seen),
// a proposed joint is doubtful.
inline constexpr double kCheckBelowVisibility = 0.5;

// Which way the body faces in the photo: toward its left (-x) or right (+x) edge.
enum class Facing { Unknown, Left, Right };

// How the camera sees the body.
enum class Aspect { Unclear, Lateral, Frontal };

// The lateral view that matches a facing. On a lateral view the worker faces the
// side of the photo the view names (core/posture_geometry.h: on "Lateral derecho"
// forward is +x). Seen from above, a worker facing the photo's right (+x) has his
// right side toward the camera: "Lateral derecho" is a body facing right, showing
// its right side, and "Lateral izquierdo" a body facing left, showing its left.
// The view follows the facing whatever side is assessed: a left side assessed on
// a body facing right is the far side of a "Lateral derecho" photo, and its
// angles are measured with that view.
constexpr std::optional<posture::View> lateralViewFor(Facing facing) {
    switch (facing) {
        case Facing::Right:
            return posture::View::RightLateral;
        case Facing::Left:
            return posture::View::LeftLateral;
        case Facing::Unknown:
            break;
    }
    return std::nullopt;
}

// The side a body facing that way shows the camera (none for an unknown facing).
constexpr std::optional<Side> nearSide(Facing facing) {
    switch (facing) {
        case Facing::Right:
            return Side::Right;
        case Facing::Left:
            return Side::Left;
        case Facing::Unknown:
            break;
    }
    return std::nullopt;
}

// The thresholds of the view's judgement.
//
// The head shows the facing when the nose lies beyond both ears (further from
// their midpoint than half their spread: turned more than half-way) and ahead of
// the shoulders' centre by this many torso lengths, on the same side. Measured:
// 0.53-0.61 on camera.png and its copies, 0.08 on basketball1.png (whose head is
// turned, the nose just past the ear, the body not), 0.1-0.13 on astronaut.png.
inline constexpr double kFacingNoseAhead = 0.15;
// Facing unknown, the body is frontal when the shoulders lie this many torso
// lengths apart (measured: 0.48-0.53 on basketball1.png, 1.0-1.1 on astronaut.png;
// 0.33-0.54 on camera.png, lateral by its facing) and the arms of the two sides
// are seen alike: the less seen side's elbow and wrist visibilities at least this
// share of the better seen side's (0.58-0.94 on the frontal photos; 0.14-0.25 on
// camera.png).
inline constexpr double kFrontalShoulderSpread = 0.4;
inline constexpr double kFrontalSideBalance = 0.5;
// Facing unknown, shoulders nearer than this (in torso lengths) overlap as on a
// side view.
inline constexpr double kLateralShoulderSpread = 0.25;

// The judgement, with the measures it comes from (in torso lengths: hip centre to
// shoulder centre).
struct ViewJudgement {
    Facing facing = Facing::Unknown;
    Aspect aspect = Aspect::Unclear;
    // The nose's distance from the ears' midpoint, along x, in halves of the ears'
    // spread along x: beyond 1 (or below -1) the nose lies past both ears.
    double headTurn = 0;
    // The nose's distance ahead of the shoulders' centre, along x.
    double noseAhead = 0;
    // The distance between the shoulders.
    double shoulderSpread = 0;
    // The less seen side's elbow and wrist visibilities over the better seen
    // side's (1 when neither side's arm is seen).
    double sideBalance = 1;
    double torsoLength = 0;  // in the photo's pixels
};

namespace judgement_detail {

inline Point midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }
inline double distance(Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
inline Point at(const Result& r, int landmark) { return r.joints[std::size_t(landmark)].at; }
inline double seen(const Result& r, int landmark) {
    return r.joints[std::size_t(landmark)].visibility;
}
inline bool finite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace judgement_detail

inline ViewJudgement judgeView(const Result& r) {
    using namespace judgement_detail;
    ViewJudgement j;
    const Point shoulders = midpoint(at(r, LeftShoulder), at(r, RightShoulder));
    const Point hips = midpoint(at(r, LeftHip), at(r, RightHip));
    const Point ears = midpoint(at(r, LeftEar), at(r, RightEar));
    const Point nose = at(r, Nose);
    j.torsoLength = distance(shoulders, hips);
    if (!(j.torsoLength > 0) || !std::isfinite(j.torsoLength) || !finite(nose) || !finite(ears))
        return j;

    const double halfEars = std::abs(at(r, LeftEar).x - at(r, RightEar).x) / 2;
    const double fromEars = nose.x - ears.x;
    j.headTurn = halfEars > 0 ? fromEars / halfEars : (fromEars > 0 ? 1e9 : -1e9);
    j.noseAhead = (nose.x - shoulders.x) / j.torsoLength;
    j.shoulderSpread = distance(at(r, LeftShoulder), at(r, RightShoulder)) / j.torsoLength;
    const double right = seen(r, RightElbow) + seen(r, RightWrist);
    const double left = seen(r, LeftElbow) + seen(r, LeftWrist);
    const double better = std::max(right, left);
    j.sideBalance = better > 0 ? std::min(right, left) / better : 1;

    if (j.headTurn > 1 && j.noseAhead >= kFacingNoseAhead) j.facing = Facing::Right;
    if (j.headTurn < -1 && j.noseAhead <= -kFacingNoseAhead) j.facing = Facing::Left;

    if (j.facing != Facing::Unknown)
        j.aspect = Aspect::Lateral;
    else if (j.shoulderSpread >= kFrontalShoulderSpread && j.sideBalance >= kFrontalSideBalance)
        j.aspect = Aspect::Frontal;
    else if (j.shoulderSpread < kLateralShoulderSpread)
        j.aspect = Aspect::Lateral;
    return j;
}

// The view the body calls for when the chosen one contradicts it: the frontal
// view for a frontal body under a lateral view, the lateral view of the facing
// when the chosen view is the other lateral one or the frontal view; none when
// they agree or the body does not say.
inline std::optional<posture::View> betterView(const ViewJudgement& j, posture::View chosen) {
    if (j.aspect == Aspect::Frontal)
        return chosen == posture::View::Frontal ? std::nullopt
                                                : std::optional(posture::View::Frontal);
    const auto lateral = lateralViewFor(j.facing);
    if (lateral && *lateral != chosen) return lateral;
    return std::nullopt;
}

// Why a joint is doubtful: a set of reasons.
enum Doubt : std::uint8_t {
    LowVisibility = 1,  // visibility under kCheckBelowVisibility
    OnEdge = 2,         // on the photo's edge or beyond it
    ShortTorso = 4,     // a hip too near its shoulder for the neck or the upper arm
    ThighSideways = 8,  // a knee out to the side of an upright frontal body
};
using Doubts = std::uint8_t;
inline constexpr std::array<Doubt, 4> kDoubts = {LowVisibility, OnEdge, ShortTorso, ThighSideways};

// The rules' thresholds.
//
// A joint within this share of the photo's shorter side from its edge is on it.
inline constexpr double kEdgeShare = 0.01;
// A side's torso (shoulder to hip) is short, and its hip doubtful, when it is
// shorter than this many times the shoulder-to-ear length or than this many times
// the upper arm (shoulder to elbow). An adult's shoulder joint lies about 0.11 of
// the stature below the ear and 0.29 above the hip, and the upper arm is 0.19 of
// it: a torso of 2.6 necks and 1.55 upper arms, shortened on the photo only by
// leaning toward the camera. Measured: the torso is 2.25-2.72 necks and 2.08-2.51
// upper arms on basketball1.png; 1.51-1.77 necks on the near side of camera.png
// and both of astronaut.png, whose hips the model puts inside the frame, far above
// the real ones (on camera.png with visibility 1.0).
inline constexpr double kMinTorsoPerNeck = 2.0;
inline constexpr double kMinTorsoPerUpperArm = 1.2;
// On a frontal body whose trunk stands within this many degrees of the vertical,
// a thigh (hip to knee) further than this from the downward vertical points
// sideways, and its knee is doubtful (measured: at most 6 degrees on
// basketball1.png; 82-88 on astronaut.png, whose knees the model draws out to the
// sides at the height of the hips).
inline constexpr double kUprightTrunkDegrees = 20;
inline constexpr double kSidewaysThighDegrees = 45;

// The reasons each of the result's landmarks is doubtful (0: none), on a photo of
// `width` x `height` pixels, given the view's judgement.
inline std::array<Doubts, kLandmarkCount> doubtfulJoints(const Result& r, int width, int height,
                                                         const ViewJudgement& view) {
    using namespace judgement_detail;
    std::array<Doubts, kLandmarkCount> doubts{};
    const double margin = kEdgeShare * std::min(width, height);
    for (int i = 0; i < kLandmarkCount; ++i) {
        const Joint& joint = r.joints[std::size_t(i)];
        if (!(joint.visibility >= kCheckBelowVisibility)) doubts[i] |= LowVisibility;
        const Point p = joint.at;
        if (!finite(p) || p.x <= margin || p.y <= margin || p.x >= width - 1 - margin ||
            p.y >= height - 1 - margin)
            doubts[i] |= OnEdge;
    }

    struct SideLandmarks {
        int shoulder, elbow, hip, knee, ear;
    };
    constexpr SideLandmarks sides[] = {
        {RightShoulder, RightElbow, RightHip, RightKnee, RightEar},
        {LeftShoulder, LeftElbow, LeftHip, LeftKnee, LeftEar},
    };
    for (const SideLandmarks& s : sides) {
        const double torso = distance(at(r, s.shoulder), at(r, s.hip));
        const double neck = distance(at(r, s.shoulder), at(r, s.ear));
        const double upperArm = distance(at(r, s.shoulder), at(r, s.elbow));
        if (torso < kMinTorsoPerNeck * neck || torso < kMinTorsoPerUpperArm * upperArm)
            doubts[std::size_t(s.hip)] |= ShortTorso;
    }

    const Point shoulders = midpoint(at(r, LeftShoulder), at(r, RightShoulder));
    const Point hips = midpoint(at(r, LeftHip), at(r, RightHip));
    constexpr double kDegrees = 180 / 3.14159265358979323846;
    // From the vertical: the trunk upward, a thigh downward (y grows downward).
    const auto fromVertical = [&](Point from, Point to, double down) {
        return std::atan2(std::abs(to.x - from.x), down * (to.y - from.y)) * kDegrees;
    };
    if (view.aspect == Aspect::Frontal && view.torsoLength > 0 &&
        fromVertical(hips, shoulders, -1) <= kUprightTrunkDegrees) {
        for (const SideLandmarks& s : sides)
            if (fromVertical(at(r, s.hip), at(r, s.knee), 1) > kSidewaysThighDegrees)
                doubts[std::size_t(s.knee)] |= ThighSideways;
    }
    return doubts;
}

// The rules' names, as kintora-pose prints them.
constexpr const char* doubtName(Doubt doubt) {
    switch (doubt) {
        case LowVisibility:
            return "low_visibility";
        case OnEdge:
            return "on_edge";
        case ShortTorso:
            return "short_torso";
        case ThighSideways:
            return "thigh_sideways";
    }
    return "";
}

}  // namespace kintora::pose
