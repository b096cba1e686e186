// From the pose model's landmarks to the posture's points (core/posture_geometry.h):
// the joints of one side of the worker, with the other side's shoulder and hip.
// Header only, so that callers of the module share it without linking anything.
#pragma once

#include "core/posture_geometry.h"
#include "core/posture_lists.h"
#include "pose/pose.h"

namespace kintora::pose {

// The side whose joints are taken: the record's (core/posture_lists.h); a
// record without one is taken as of the right side.
using kintora::Side;

// The model's landmark of each joint on the worker's right and left sides, in
// the order of posture::Joint.
struct JointLandmarks {
    posture::Joint joint;
    int right, left;
};
inline constexpr std::array<JointLandmarks, posture::kJointCount> kJointLandmarks{{
    {posture::Joint::Shoulder, RightShoulder, LeftShoulder},
    {posture::Joint::Elbow, RightElbow, LeftElbow},
    {posture::Joint::Wrist, RightWrist, LeftWrist},
    {posture::Joint::Knuckles, RightIndex, LeftIndex},
    {posture::Joint::Hip, RightHip, LeftHip},
    {posture::Joint::Knee, RightKnee, LeftKnee},
    {posture::Joint::Ear, RightEar, LeftEar},
    {posture::Joint::OtherShoulder, LeftShoulder, RightShoulder},
    {posture::Joint::OtherHip, LeftHip, RightHip},
}};

// The model's landmark for `joint` of `side`.
constexpr int landmarkOf(posture::Joint joint, Side side) {
    const JointLandmarks& row = kJointLandmarks[static_cast<std::size_t>(joint)];
    return side == Side::Left ? row.left : row.right;
}

// The joints of `side` as the model proposes them, each of origin Proposed.
inline posture::Posture postureOf(const Result& result, Side side, posture::View view) {
    posture::Posture p;
    p.view = view;
    for (const posture::Joint joint : posture::kJoints) {
        const Point at = result.joints[std::size_t(landmarkOf(joint, side))].at;
        p[joint] = posture::Point{at.x, at.y};
        p.setOrigin(joint, posture::Origin::Proposed);
    }
    return p;
}

// The lateral view of the side the model sees better: the sum of the visibilities
// of that side's shoulder, elbow, wrist, hip and ear.
inline posture::View moreVisibleLateralView(const Result& result) {
    auto seen = [&](std::initializer_list<int> joints) {
        double sum = 0;
        for (int j : joints) sum += result.joints[j].visibility;
        return sum;
    };
    const double right = seen({RightShoulder, RightElbow, RightWrist, RightHip, RightEar});
    const double left = seen({LeftShoulder, LeftElbow, LeftWrist, LeftHip, LeftEar});
    return right >= left ? posture::View::RightLateral : posture::View::LeftLateral;
}

}  // namespace kintora::pose
