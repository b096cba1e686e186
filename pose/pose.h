// The pose model's proposal of a worker's joints on a photo: the interface of the
// module "pose" (libkintora_pose.so), which the program loads the first time a
// proposal is asked for (core/module_loader.h), so that neither start-up nor a
// machine without the module pays for the model's engine. Plain C++: RGB bytes in,
// the 33 landmarks of the model with their visibility out, in the photo's pixels.
//
//   const auto& pose = kintora::module<kintora::pose::Interface>();
//   kintora::pose::Result result = pose.propose(request);
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kintora::pose {

// The model's landmarks, in its order. Left and right are the worker's own.
inline constexpr int kLandmarkCount = 33;
inline constexpr std::array<std::string_view, kLandmarkCount> kLandmarkNames = {
    "nose",        "left_eye_inner",  "left_eye",         "left_eye_outer", "right_eye_inner",
    "right_eye",   "right_eye_outer", "left_ear",         "right_ear",      "mouth_left",
    "mouth_right", "left_shoulder",   "right_shoulder",   "left_elbow",     "right_elbow",
    "left_wrist",  "right_wrist",     "left_pinky",       "right_pinky",    "left_index",
    "right_index", "left_thumb",      "right_thumb",      "left_hip",       "right_hip",
    "left_knee",   "right_knee",      "left_ankle",       "right_ankle",    "left_heel",
    "right_heel",  "left_foot_index", "right_foot_index",
};
// The indices the posture's angles use.
enum Landmark : int {
    Nose = 0,
    LeftEar = 7,
    RightEar = 8,
    LeftShoulder = 11,
    RightShoulder = 12,
    LeftElbow = 13,
    RightElbow = 14,
    LeftWrist = 15,
    RightWrist = 16,
    LeftIndex = 19,
    RightIndex = 20,
    LeftHip = 23,
    RightHip = 24,
    LeftKnee = 25,
    RightKnee = 26,
};

struct Point {
    double x = 0, y = 0;
};

// An image in memory: rows of width RGB triplets, bytesPerLine apart. The bytes
// are the caller's and are only read during the call.
struct Photo {
    const std::uint8_t* rgb = nullptr;
    int width = 0;
    int height = 0;
    std::size_t bytesPerLine = 0;
};

// The body's axis, for a body the upright first pass does not find (lying, bent,
// tilted): the centre of the hips and the centre of the shoulders.
struct Axis {
    Point hipCentre, shoulderCentre;
};

struct Request {
    Photo photo;
    std::optional<Axis> axis;
    // On a photo with several people, the one the evaluator pointed at (a point on
    // their body, in the photo's pixels): the proposal is for the body nearest it.
    std::optional<Point> person;
    // Set from another thread to stop the proposal between its passes.
    const std::atomic<bool>* cancel = nullptr;
    // The model file; empty for the one installed with the module.
    std::string modelPath;
    // Following a body from one frame of a clip to the next: the previous frame's
    // hip centre and shoulder centre. The proposal is then one pass of the model
    // on the crop they give (kTrackCropPerTrunk), without a search; a body it
    // does not see there is Error::NoBody, and the caller falls back to a request
    // without it. Takes precedence over axis and person.
    std::optional<Axis> track;
};

// The tracking crop's side in trunk lengths (hip centre to shoulder centre): the
// crop is square, centred on the hip centre and turned so that the trunk points
// up. Chosen on the test clips against the two-pass proposal of the same frames
// (see the README's "Video analysis" section).
inline constexpr double kTrackCropPerTrunk = 4.5;

// A point in the photo's pixels (x to the right, y downwards, 0 at the photo's
// top-left corner), with the model's confidence in [0, 1] that it is visible
// rather than hidden or outside the photo.
struct Joint {
    Point at;
    double visibility = 0;
};

enum class Error {
    None,
    NoBody,           // the model found no body (try again with an axis)
    ModelMissing,     // the model file is not there
    ModelUnreadable,  // the model file is there but the engine cannot read it
    BadPhoto,         // no pixels, or more than kMaxPixels of them
    Cancelled,
};

inline constexpr std::int64_t kMaxPixels = 200'000'000;

struct Result {
    Error error = Error::None;
    std::string message;  // English details for logs and the command line
    std::array<Joint, kLandmarkCount> joints{};
    double presence = 0;  // the model's confidence that a body is in its crop
    // The centres of the hips of the distinct bodies the search saw, when it saw
    // more than one: the photo shows several people and the joints are those of
    // one of them (the one nearest Request::person when that was given). Empty
    // when one body was seen.
    std::vector<Point> bodies;
};

// The module's interface. The functions may be called from any thread; proposals
// run one at a time (the engine's network is not shared between threads).
struct Interface {
    static constexpr int kVersion = 3;
    static constexpr const char* kModuleName = "pose";

    Result (*propose)(const Request& request);
    // The model file the module reads by default.
    std::string (*installedModelPath)();
    // Drops the loaded model, so that the next proposal reads it again.
    void (*unloadModel)();
};

}  // namespace kintora::pose
