// The analysis of a clip: which frames a rate picks, the smoothing over time, and
// the analysis itself on the clips the video tests make (a body panned across,
// an upright and a portrait phone clip, a clip cut short), against the two-pass
// proposal of the same frames.
#include "cycle/analysis.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "core/module_loader.h"
#include "core/score_tables.h"
#include "pose/pose.h"
#include "pose/pose_posture.h"
#include "video/video.h"

namespace {

using namespace kintora;
using cycle::FrameDetail;
using cycle::Rate;

std::string clip(const std::string& name) { return std::string(KINTORA_VIDEO_CLIPS) + "/" + name; }

// Every frame's time, read through the video module.
std::vector<double> frameTimes(const std::string& path) {
    std::vector<double> times;
    video::Opened opened = module<video::Interface>().open(path);
    if (!opened.reader) return times;
    video::Frame frame;
    while (opened.reader->next(frame) == video::Step::Frame) times.push_back(frame.time);
    return times;
}

TEST(FramePicker, PicksTheFirstFrameAtOrAfterEachStepOfTime) {
    struct Case {
        Rate rate;
        std::vector<double> times;
        std::vector<double> picked;
    };
    const Case cases[] = {
        // 30 frames a second: every sixth frame at 5 a second, every third at 10.
        {Rate::FivePerSecond,
         {0, 1 / 30.0, 2 / 30.0, 3 / 30.0, 4 / 30.0, 5 / 30.0, 6 / 30.0, 7 / 30.0, 12 / 30.0},
         {0, 6 / 30.0, 12 / 30.0}},
        {Rate::TenPerSecond, {0, 1 / 30.0, 2 / 30.0, 3 / 30.0, 4 / 30.0, 6 / 30.0}, {0, 0.1, 0.2}},
        // Time stamps a little early (rounding) still count; a clip starting late
        // counts from its first frame.
        {Rate::FivePerSecond, {1.0, 1.1, 1.1999, 1.3, 1.41, 1.6}, {1.0, 1.1999, 1.41, 1.6}},
        // A gap longer than several steps: the frame after it stands for them all,
        // and the next step is the first after it.
        {Rate::FivePerSecond, {0, 0.05, 0.9, 1.0, 1.05, 1.1}, {0, 0.9, 1.0}},
        {Rate::EveryFrame, {0, 0.01, 0.02}, {0, 0.01, 0.02}},
    };
    for (const Case& c : cases) {
        cycle::FramePicker picker(c.rate);
        std::vector<double> picked;
        for (const double t : c.times)
            if (picker.take(t)) picked.push_back(t);
        EXPECT_EQ(picked, c.picked);
    }
}

FrameDetail bodyAt(double x) {
    FrameDetail f;
    f.body = true;
    for (pose::Joint& j : f.joints) j = {{x, 2 * x}, 0.9};
    return f;
}

TEST(Smoothing, IgnoresAJointThatJumpsForOneFrameAndKeepsRunsApart) {
    std::vector<FrameDetail> frames = {bodyAt(10), bodyAt(10),    bodyAt(90), bodyAt(10),
                                       bodyAt(10), FrameDetail{}, bodyAt(50), bodyAt(52)};
    cycle::smoothJoints(frames);
    for (int i = 0; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(frames[i].joints[pose::LeftElbow].at.x, 10) << i;
        EXPECT_DOUBLE_EQ(frames[i].joints[pose::LeftElbow].at.y, 20) << i;
    }
    // The frame without a body stays empty, and the run after it is not pulled
    // toward the run before it.
    EXPECT_EQ(frames[5].joints[0].at.x, 0);
    EXPECT_DOUBLE_EQ(frames[6].joints[0].at.x, 50);
    EXPECT_DOUBLE_EQ(frames[7].joints[0].at.x, 52);

    // Alternating noise of ±1 pixel is brought to a third.
    std::vector<FrameDetail> noisy;
    for (int i = 0; i < 9; ++i) noisy.push_back(bodyAt(i % 2 ? 101 : 99));
    cycle::smoothJoints(noisy);
    for (int i = 2; i < 7; ++i) EXPECT_NEAR(noisy[i].joints[3].at.x, 100, 0.34) << i;
}

TEST(Smoothing, DropsABandHeldByOneFrameAlone) {
    const auto postures = [](std::vector<int> upperArm) {
        std::vector<cycle::FramePosture> p;
        for (const int o : upperArm) p.push_back({0, {o, 1, 2, 1, 2}, {}});
        return p;
    };
    const auto upperArms = [](const std::vector<cycle::FramePosture>& p) {
        std::vector<int> o;
        for (const auto& f : p) o.push_back(f.options[0]);
        return o;
    };
    struct Case {
        std::vector<int> in, out;
    };
    const Case cases[] = {
        {{2, 3, 2, 2}, {2, 2, 2, 2}},  // one frame: dropped
        {{2, 3, 3, 2}, {2, 3, 3, 2}},  // two frames: kept
        {{2, 3, 4, 4}, {2, 3, 4, 4}},  // between two others: kept
        {{2, 0, 2}, {2, 0, 2}},        // no option (the body lost): left so
        {{0, 3, 0}, {0, 3, 0}},       {{3, 2}, {3, 2}},
    };
    for (const Case& c : cases) {
        auto p = postures(c.in);
        cycle::dropOneFrameBands(p);
        EXPECT_EQ(upperArms(p), c.out);
    }
}

// The analysis through the modules; skipped without the pose model.
class Analysis : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(KINTORA_POSE_MODEL))
            GTEST_SKIP() << "the pose model is not built: " << KINTORA_POSE_MODEL;
        setModuleFolder(KINTORA_MODULE_FOLDER);
    }
    static cycle::Analysis analyse(const std::string& name, Rate rate = Rate::EveryFrame,
                                   const ScoreTables* tables = nullptr,
                                   const cycle::ProgressCallback& progress = {},
                                   const std::atomic<bool>* cancel = nullptr,
                                   std::optional<posture::View> view = std::nullopt) {
        cycle::Settings s;
        s.view = view;
        s.clip = clip(name);
        s.rate = rate;
        s.cancel = cancel;
        s.modelPath = KINTORA_POSE_MODEL;
        s.answers.wristTwist = 1;
        s.answers.legs = 1;
        s.answers.muscleUse = 1;
        s.answers.force = 1;
        return cycle::analyse(s, tables, progress);
    }
};

double distance(pose::Point a, pose::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The posture's 9 joints of both sides, as landmarks.
constexpr int kPostureLandmarks[] = {
    pose::LeftShoulder, pose::RightShoulder, pose::LeftElbow,  pose::RightElbow, pose::LeftWrist,
    pose::RightWrist,   pose::LeftIndex,     pose::RightIndex, pose::LeftHip,    pose::RightHip,
    pose::LeftKnee,     pose::RightKnee,     pose::LeftEar,    pose::RightEar};

TEST_F(Analysis, FollowsTheBodyOnEveryFrameNearTheFullProposal) {
    ScoreTables tables;
    loadTables(tables, KINTORA_DATA_DIR);
    // A lateral view, whose angles answer every question the frames score.
    std::vector<cycle::Progress> seen;
    const cycle::Analysis a = analyse(
        "moving.mp4", Rate::EveryFrame, &tables,
        [&](const cycle::Progress& p) { seen.push_back(p); }, nullptr, posture::View::RightLateral);
    ASSERT_EQ(a.failure, cycle::Failure::None) << a.message;
    EXPECT_FALSE(a.stopped);
    ASSERT_EQ(a.frames.size(), 60u);
    ASSERT_EQ(a.right.size(), 60u);
    ASSERT_EQ(a.left.size(), 60u);
    // The posture told with each frame's progress is the frame's, measured before
    // the smoothing: mostly the grand score the analysis ends with.
    ASSERT_EQ(seen.size(), a.frames.size());
    int agreeing = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].right.time, a.frames[i].time) << i;
        EXPECT_EQ(seen[i].left.time, a.frames[i].time) << i;
        agreeing += seen[i].right.grand && seen[i].right.grand == a.right[i].grand;
    }
    EXPECT_GE(agreeing, 50);

    // The two-pass proposal of each frame, unsmoothed, to compare with.
    video::Opened opened = module<video::Interface>().open(clip("moving.mp4"));
    ASSERT_TRUE(opened.reader);
    video::Frame frame;
    double worstJoint = 0, elbowSum = 0, worstElbow = 0;
    std::vector<double> jointShares;
    int scored = 0;
    for (std::size_t i = 0; i < a.frames.size(); ++i) {
        const FrameDetail& f = a.frames[i];
        SCOPED_TRACE(i);
        ASSERT_TRUE(f.body);
        EXPECT_EQ(f.tracked, i > 0);
        ASSERT_EQ(opened.reader->next(frame), video::Step::Frame);
        EXPECT_DOUBLE_EQ(f.time, frame.time);
        pose::Request request;
        request.photo = {frame.rgb.data(), frame.width, frame.height, frame.bytesPerLine};
        request.modelPath = KINTORA_POSE_MODEL;
        const pose::Result full = module<pose::Interface>().propose(request);
        ASSERT_EQ(full.error, pose::Error::None) << full.message;
        const double torso = f.judgement.torsoLength;
        ASSERT_GT(torso, 50);
        for (const int j : kPostureLandmarks) {
            jointShares.push_back(distance(f.joints[j].at, full.joints[j].at) / torso);
            worstJoint = std::max(worstJoint, jointShares.back());
        }
        const auto fullElbow = posture::measure(pose::postureOf(full, Side::Right, f.view));
        ASSERT_TRUE(f.right.angles.elbowFlexion && fullElbow.elbowFlexion);
        const double elbow = *f.right.angles.elbowFlexion - *fullElbow.elbowFlexion;
        elbowSum += elbow;
        worstElbow = std::max(worstElbow, std::abs(elbow));

        // Each side's options are those of its angles, and its grand score the
        // tables' for them with the evaluator's other answers.
        const cycle::FramePosture& p = a.right[i];
        EXPECT_EQ(p.time, f.time);
        if (p.grand) {
            ++scored;
            AssessmentAnswers answers;
            answers.upperArm = p.options[0], answers.lowerArm = p.options[1];
            answers.wrist = p.options[2], answers.neck = p.options[3], answers.trunk = p.options[4];
            answers.wristTwist = 1, answers.legs = 1, answers.muscleUse = 1, answers.force = 1;
            const auto report = computeScores(answers, tables);
            ASSERT_TRUE(report);
            EXPECT_EQ(*p.grand, report->grand);
        }
    }
    std::sort(jointShares.begin(), jointShares.end());
    const double medianJoint = jointShares[jointShares.size() / 2];
    std::printf(
        "tracked and smoothed against the full proposal: joints median %.3f, worst %.3f torso; "
        "elbow mean %+.1f, worst %.1f degrees\n",
        medianJoint, worstJoint, elbowSum / 60, worstElbow);
    // Measured: median 0.030, worst 0.074 torso lengths; elbow -0.0 on average,
    // 4.7 at worst.
    EXPECT_LT(medianJoint, 0.05);
    EXPECT_LT(worstJoint, 0.15);
    EXPECT_LT(std::abs(elbowSum / 60), 3);
    EXPECT_LT(worstElbow, 10);
    EXPECT_GT(scored, 0);
}

TEST_F(Analysis, FollowsThePersonPointedAtAmongTwo) {
    // moving.mp4 shows the man on the left (his chest at 65,215 on the first
    // frame) and another person on the right (the head at 525,55), whose hips
    // stay right of x = 360 however the picture drifts.
    struct Case {
        pose::Point point;
        bool left;
    };
    for (const Case c : {Case{{65, 215}, true}, Case{{525, 55}, false}}) {
        SCOPED_TRACE(c.left ? "the man" : "the other person");
        cycle::Settings s;
        s.clip = clip("moving.mp4");
        s.rate = Rate::TenPerSecond;
        s.person = c.point;
        s.modelPath = KINTORA_POSE_MODEL;
        const cycle::Analysis a = cycle::analyse(s, nullptr);
        ASSERT_EQ(a.failure, cycle::Failure::None) << a.message;
        ASSERT_EQ(a.frames.size(), 20u);
        for (const FrameDetail& f : a.frames) {
            ASSERT_TRUE(f.body) << f.time;
            const double hips = (f.joints[pose::LeftHip].at.x + f.joints[pose::RightHip].at.x) / 2;
            if (c.left)
                EXPECT_LT(hips, 200) << f.time;
            else
                EXPECT_GT(hips, 360) << f.time;
        }
    }
}

TEST_F(Analysis, FivePerSecondPicksFramesAFifthOfASecondApartByTheirTimeStamps) {
    // Frames 1/30 s apart, give or take up to 1/50 s.
    const std::vector<double> times = frameTimes(clip("vfr.mp4"));
    ASSERT_GT(times.size(), 30u);
    const cycle::Analysis a = analyse("vfr.mp4", Rate::FivePerSecond);
    ASSERT_EQ(a.failure, cycle::Failure::None) << a.message;
    std::vector<double> expected;
    for (int k = 0;; ++k) {
        const double step = times.front() + 0.2 * k;
        const auto at =
            std::find_if(times.begin(), times.end(), [&](double t) { return t >= step - 1e-3; });
        if (at == times.end()) break;
        if (expected.empty() || *at > expected.back()) expected.push_back(*at);
    }
    std::vector<double> got;
    for (const FrameDetail& f : a.frames) got.push_back(f.time);
    EXPECT_EQ(got, expected);
    EXPECT_GE(got.size(), 9u);
}

TEST_F(Analysis, APortraitClipGivesTheUprightClipsJoints) {
    const cycle::Analysis upright = analyse("upright.mp4", Rate::TenPerSecond);
    const cycle::Analysis portrait = analyse("portrait.mp4", Rate::TenPerSecond);
    ASSERT_EQ(upright.failure, cycle::Failure::None) << upright.message;
    ASSERT_EQ(portrait.failure, cycle::Failure::None) << portrait.message;
    ASSERT_EQ(portrait.frames.size(), upright.frames.size());
    ASSERT_GE(upright.frames.size(), 9u);
    for (std::size_t i = 0; i < upright.frames.size(); ++i) {
        ASSERT_TRUE(upright.frames[i].body && portrait.frames[i].body) << i;
        for (const int j : kPostureLandmarks)
            EXPECT_LT(distance(upright.frames[i].joints[j].at, portrait.frames[i].joints[j].at), 2)
                << i << " " << j;
        EXPECT_EQ(upright.right[i], portrait.right[i]) << i;
    }
}

TEST_F(Analysis, StoppingKeepsTheFramesAnalysedMarkedStopped) {
    std::atomic<bool> cancel = false;
    std::vector<cycle::Progress> seen;
    const cycle::Analysis a = analyse(
        "moving.mp4", Rate::EveryFrame, nullptr,
        [&](const cycle::Progress& p) {
            seen.push_back(p);
            if (p.frames == 3) cancel = true;
        },
        &cancel);
    EXPECT_TRUE(a.stopped);
    EXPECT_EQ(a.failure, cycle::Failure::None);
    ASSERT_EQ(a.frames.size(), 3u);
    EXPECT_EQ(a.right.size(), 3u);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].frames, 3);
    EXPECT_DOUBLE_EQ(seen[2].clipTime, a.frames[2].time);
    EXPECT_NEAR(seen[2].duration, 2.0, 0.05);
    EXPECT_FALSE(seen[0].secondsLeft);  // nothing to go on at the first frame
    ASSERT_TRUE(seen[2].secondsLeft);
    EXPECT_GT(*seen[2].secondsLeft, 0);
}

TEST_F(Analysis, AClipCutShortGivesItsFramesThenItsError) {
    const std::vector<double> times = frameTimes(clip("cut_short.mp4"));
    ASSERT_FALSE(times.empty());
    const cycle::Analysis a = analyse("cut_short.mp4", Rate::FivePerSecond);
    EXPECT_EQ(a.failure, cycle::Failure::Video);
    EXPECT_EQ(a.videoError, video::Error::Damaged);
    EXPECT_FALSE(a.stopped);
    ASSERT_FALSE(a.frames.empty());
    EXPECT_DOUBLE_EQ(a.frames.front().time, times.front());
    EXPECT_GE(a.frames.back().time, times.back() - 0.2);
}

TEST_F(Analysis, AClipThatCannotBeOpenedSaysWhy) {
    struct Case {
        const char* name;
        video::Error error;
    };
    for (const Case c : {Case{"no such clip.mp4", video::Error::File},
                         Case{"not_a_video.mp4", video::Error::NotAVideo},
                         Case{"audio_only.m4a", video::Error::NoVideo}}) {
        const cycle::Analysis a = analyse(c.name);
        EXPECT_EQ(a.failure, cycle::Failure::Video) << c.name;
        EXPECT_EQ(a.videoError, c.error) << c.name;
        EXPECT_TRUE(a.frames.empty()) << c.name;
    }
}

// kintora-pose's lines, its standard error after them, and its exit status.
struct ToolRun {
    std::vector<std::string> lines;
    int status = -1;
};
ToolRun runTool(const std::string& arguments) {
    const std::string command =
        std::string("'") + KINTORA_POSE_TOOL + "' " + arguments + " 2>&1 < /dev/null";
    ToolRun run;
    FILE* out = ::popen(command.c_str(), "r");
    if (!out) return run;
    static char buffer[1 << 16];
    while (std::fgets(buffer, sizeof buffer, out)) run.lines.emplace_back(buffer);
    const int status = ::pclose(out);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST_F(Analysis, KintoraPoseOnAClipCutShortPrintsItsFramesThenFails) {
    const ToolRun run = runTool("--rate 5 '" + clip("cut_short.mp4") + "'");
    EXPECT_EQ(run.status, 1);
    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_EQ(run.lines.front().rfind("{\"video\": ", 0), 0u) << run.lines.front();
    EXPECT_NE(run.lines.back().find("kintora-pose: "), std::string::npos) << run.lines.back();
    EXPECT_NE(run.lines.back().find("the clip is damaged or cut short"), std::string::npos)
        << run.lines.back();
}

TEST_F(Analysis, KintoraPosePrintsALinePerAnalysedFrame) {
    const ToolRun run = runTool("--rate 5 '" + clip("moving.mp4") + "'");
    EXPECT_EQ(run.status, 0);
    const std::vector<std::string>& lines = run.lines;
    ASSERT_EQ(lines.size(), 10u);
    double last = -1;
    for (const std::string& line : lines) {
        double time = -1;
        ASSERT_EQ(std::sscanf(line.c_str(), "{\"video\": %*[^,], \"time\": %lf", &time), 1) << line;
        EXPECT_NEAR(time, last < 0 ? 0 : last + 0.2, 0.02) << line;
        last = time;
        for (const char* key : {"\"joints\": {", "\"left_elbow\": {\"x\": ", "\"angles\": {",
                                "\"judgement\": {", "\"options\": {\"right\": [", "\"flags\": ["})
            EXPECT_NE(line.find(key), std::string::npos) << key << " in " << line;
    }
}

}  // namespace
