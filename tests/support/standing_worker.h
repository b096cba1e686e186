// A pose model's outcome of the tests' making: a worker standing in profile.
#pragma once

#include "pose/pose.h"

namespace kintora::test {

// A worker standing in profile, facing the photo's right, on a photo of any
// size: the right side better seen than the left, the right knee hardly seen.
inline pose::Result standingWorker(int width, int height) {
    pose::Result r;
    for (pose::Joint& j : r.joints) j = {{0.5 * width, 0.5 * height}, 0.9};
    const auto put = [&](int landmark, double x, double y, double visibility) {
        r.joints[std::size_t(landmark)] = {{x * width, y * height}, visibility};
    };
    put(pose::Nose, 0.56, 0.12, 0.9);
    put(pose::LeftEar, 0.49, 0.12, 0.6);
    put(pose::RightEar, 0.50, 0.12, 0.9);
    put(pose::LeftShoulder, 0.47, 0.25, 0.6);
    put(pose::RightShoulder, 0.48, 0.25, 0.9);
    put(pose::LeftElbow, 0.51, 0.40, 0.6);
    put(pose::RightElbow, 0.52, 0.40, 0.9);
    put(pose::LeftWrist, 0.59, 0.45, 0.6);
    put(pose::RightWrist, 0.60, 0.45, 0.9);
    put(pose::LeftIndex, 0.62, 0.46, 0.6);
    put(pose::RightIndex, 0.63, 0.46, 0.9);
    put(pose::LeftHip, 0.47, 0.55, 0.6);
    put(pose::RightHip, 0.48, 0.55, 0.9);
    put(pose::LeftKnee, 0.49, 0.75, 0.6);
    put(pose::RightKnee, 0.50, 0.75, 0.3);
    r.presence = 1;
    return r;
}

}  // namespace kintora::test
