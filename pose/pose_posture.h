// From the pose model's landmarks to the posture's points (core/posture_geometry.h):
// the joints of one side of the worker, with the other side's shoulder and hip.
// Header only, so that callers of the module share it without linking anything.
#pragma once

#include "core/posture_geometry.h"
#include "pose/pose.h"

namespace kintora::pose {

enum class Side { Right, Left };

inline posture::Posture postureOf(const Result& result, Side side, posture::View view) {
    using posture::Joint;
    const bool right = side == Side::Right;
    struct Pair {
        Joint joint;
        int right, left;
    };
    static constexpr Pair pairs[] = {
        {Joint::Shoulder, RightShoulder, LeftShoulder}, {Joint::Elbow, RightElbow, LeftElbow},
        {Joint::Wrist, RightWrist, LeftWrist},          {Joint::Knuckles, RightIndex, LeftIndex},
        {Joint::Hip, RightHip, LeftHip},                {Joint::Knee, RightKnee, LeftKnee},
        {Joint::Ear, RightEar, LeftEar},                {Joint::OtherShoulder, LeftShoulder, RightShoulder},
        {Joint::OtherHip, LeftHip, RightHip},
    };
    posture::Posture p;
    p.view = view;
    for (const Pair& pair : pairs) {
        const Point at = result.joints[right ? pair.right : pair.left].at;
        p[pair.joint] = posture::Point{at.x, at.y};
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
