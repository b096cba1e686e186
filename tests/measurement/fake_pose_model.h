// A pose model the measurement tests make and drive: the model's answer for the
// stick figure of photo_fixture.h, and a model that records each request and
// answers it when the test lets it.
#pragma once

#include <QSize>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "pose/pose.h"
#include "tests/measurement/photo_fixture.h"

namespace kintora::test {

// The model's answer for the stick figure: its right side where the photo has
// it, its left side a few pixels behind, everything well seen but the elbow and
// the knee.
inline pose::Result figureResult() {
    const auto p = stickFigurePosture();
    pose::Result r;
    r.presence = 0.99;
    auto set = [&](int landmark, posture::Point at, double visibility) {
        r.joints[std::size_t(landmark)] = {{at.x, at.y}, visibility};
    };
    const std::pair<posture::Joint, int> right[] = {
        {posture::Joint::Shoulder, pose::RightShoulder},
        {posture::Joint::Elbow, pose::RightElbow},
        {posture::Joint::Wrist, pose::RightWrist},
        {posture::Joint::Knuckles, pose::RightIndex},
        {posture::Joint::Hip, pose::RightHip},
        {posture::Joint::Knee, pose::RightKnee},
        {posture::Joint::Ear, pose::RightEar},
        {posture::Joint::OtherShoulder, pose::LeftShoulder},
        {posture::Joint::OtherHip, pose::LeftHip}};
    for (const auto& [joint, landmark] : right) set(landmark, *p[joint], 0.9);
    r.joints[pose::RightElbow].visibility = 0.2;
    r.joints[pose::RightKnee].visibility = 0.49;
    set(pose::LeftElbow, {430, 300}, 0.1);
    set(pose::LeftWrist, {530, 310}, 0.1);
    set(pose::LeftIndex, {570, 330}, 0.1);
    set(pose::LeftKnee, {470, 420}, 0.1);
    set(pose::LeftEar, {420, 140}, 0.1);
    // The nose ahead of the ears: the figure faces the photo's right, as seen
    // from its right side.
    set(pose::Nose, {470, 150}, 0.9);
    return r;
}

// The same body turned a quarter about the hip: lying.
inline pose::Result lyingResult() {
    pose::Result r = figureResult();
    const pose::Point hip = r.joints[pose::RightHip].at;
    for (auto& j : r.joints)
        j.at = {hip.x + (hip.y - j.at.y), hip.y - (hip.x - j.at.x) * 0.5 - 100};
    for (auto& j : r.joints) j.at.y = std::clamp(j.at.y, 0.0, 599.0);
    return r;
}

// A model the test drives: each request is recorded, and answered by `answer`
// once the test lets it (`hold` off), or as cancelled when asked to stop first.
struct FakeModel {
    std::mutex mutex;
    std::vector<pose::Request> requests;
    std::vector<QSize> sizes;
    std::function<pose::Result(const pose::Request&)> answer = [](const pose::Request&) {
        return figureResult();
    };
    std::atomic<bool> hold{false};
    // Whether a held request saw its cancel flag set.
    std::atomic<int> sawCancel{0};
    // When set, a cancelled request is still answered in full (a model that
    // ignores the flag): the answer must be dropped.
    bool ignoreCancel = false;

    pose::Result operator()(const pose::Request& request) {
        {
            std::lock_guard lock(mutex);
            requests.push_back(request);
            requests.back().photo.rgb = nullptr;
            sizes.push_back(QSize(request.photo.width, request.photo.height));
        }
        while (hold.load()) {
            if (request.cancel && request.cancel->load()) {
                ++sawCancel;
                if (!ignoreCancel)
                    return pose::Result{pose::Error::Cancelled, "cancelled", {}, 0, {}};
                while (hold.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return answer(request);
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return requests.size();
    }
    pose::Request last() {
        std::lock_guard lock(mutex);
        return requests.back();
    }
};

}  // namespace kintora::test
