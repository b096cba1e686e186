// The view's judgement and the doubtful-joint rules on made-up landmark sets,
// without the model: a body standing upright in a 600 x 600 photo, seen from the
// front, from its right side (facing +x) or mirrored, each rule broken in turn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pose/pose_judgement.h"

namespace kintora::pose {
namespace {

void place(Result& r, int landmark, double x, double y, double visibility = 0.99) {
    r.joints[std::size_t(landmark)] = {{x, y}, visibility};
}

// A body facing the camera: its right side on the photo's left. Torso 150 px,
// shoulders 100 px apart, neck (shoulder to ear) 50 px, upper arm 80 px.
Result frontal() {
    Result r;
    for (int i = 0; i < kLandmarkCount; ++i) r.joints[std::size_t(i)] = {{300, 300}, 0.99};
    place(r, Nose, 300, 115);
    place(r, RightEar, 280, 110);
    place(r, LeftEar, 320, 110);
    place(r, RightShoulder, 250, 150);
    place(r, LeftShoulder, 350, 150);
    place(r, RightElbow, 245, 230);
    place(r, LeftElbow, 355, 230);
    place(r, RightWrist, 245, 300);
    place(r, LeftWrist, 355, 300);
    place(r, RightIndex, 245, 320);
    place(r, LeftIndex, 355, 320);
    place(r, RightHip, 270, 300);
    place(r, LeftHip, 330, 300);
    place(r, RightKnee, 272, 420);
    place(r, LeftKnee, 328, 420);
    return r;
}

// The same body turned to face the photo's right: its right side toward the
// camera, the far arm hardly seen.
Result facingRight() {
    Result r = frontal();
    place(r, Nose, 345, 115);
    place(r, RightEar, 305, 110);
    place(r, LeftEar, 312, 110);
    place(r, RightShoulder, 295, 150);
    place(r, LeftShoulder, 305, 152);
    place(r, RightElbow, 300, 230);
    place(r, LeftElbow, 310, 232, 0.1);
    place(r, RightWrist, 330, 290);
    place(r, LeftWrist, 338, 292, 0.1);
    place(r, RightHip, 296, 300);
    place(r, LeftHip, 304, 300);
    place(r, RightKnee, 298, 420);
    place(r, LeftKnee, 306, 420);
    return r;
}

// Mirrored about x = 300, the sides swapped: what the camera sees of the same
// body turned the other way.
Result mirrored(const Result& r) {
    Result m = r;
    for (int i = 0; i < kLandmarkCount; ++i) {
        const std::string_view name = kLandmarkNames[std::size_t(i)];
        int other = i;
        for (int j = 0; j < kLandmarkCount; ++j) {
            const std::string_view n = kLandmarkNames[std::size_t(j)];
            if ((name.starts_with("left_") && n == "right_" + std::string(name.substr(5))) ||
                (name.starts_with("right_") && n == "left_" + std::string(name.substr(6))))
                other = j;
        }
        m.joints[std::size_t(other)] = {
            {600 - r.joints[std::size_t(i)].at.x, r.joints[std::size_t(i)].at.y},
            r.joints[std::size_t(i)].visibility};
    }
    return m;
}

TEST(ViewJudgement, FacingAndAspectFromTheHeadAndShoulders) {
    struct Case {
        const char* name;
        Result body;
        Facing facing;
        Aspect aspect;
    };
    // A frontal body looking to its left, the nose just past the ear (as on
    // basketball1.png): the body, not the head, decides.
    Result headTurnedOnly = frontal();
    place(headTurnedOnly, Nose, 322, 115);
    Result narrowUnseenHead = facingRight();  // nose between the ears, shoulders overlapping
    place(narrowUnseenHead, Nose, 308, 115);
    Result wideButOneArm = frontal();  // a turned body: shoulders apart, the far arm unseen
    place(wideButOneArm, LeftElbow, 355, 230, 0.1);
    place(wideButOneArm, LeftWrist, 355, 300, 0.1);
    const std::vector<Case> cases = {
        {"frontal", frontal(), Facing::Unknown, Aspect::Frontal},
        {"facing right", facingRight(), Facing::Right, Aspect::Lateral},
        {"facing left", mirrored(facingRight()), Facing::Left, Aspect::Lateral},
        {"frontal, mirrored", mirrored(frontal()), Facing::Unknown, Aspect::Frontal},
        {"frontal, head turned", headTurnedOnly, Facing::Unknown, Aspect::Frontal},
        {"side view, head not telling", narrowUnseenHead, Facing::Unknown, Aspect::Lateral},
        {"shoulders apart, one arm unseen", wideButOneArm, Facing::Unknown, Aspect::Unclear},
    };
    for (const Case& c : cases) {
        const ViewJudgement j = judgeView(c.body);
        EXPECT_EQ(j.facing, c.facing) << c.name;
        EXPECT_EQ(j.aspect, c.aspect) << c.name;
    }
    const ViewJudgement j = judgeView(frontal());
    EXPECT_DOUBLE_EQ(j.torsoLength, 150);
    EXPECT_NEAR(j.shoulderSpread, 100.0 / 150, 1e-12);
    EXPECT_NEAR(j.headTurn, 0, 1e-12);
    EXPECT_NEAR(judgeView(facingRight()).headTurn, (345 - 308.5) / 3.5, 1e-9);
    EXPECT_NEAR(judgeView(facingRight()).noseAhead, 45.0 / 149, 0.01);
    EXPECT_NEAR(judgeView(wideButOneArm).sideBalance, 0.2 / 1.98, 1e-12);

    // Every landmark on one point: no torso, nothing judged.
    const ViewJudgement none = judgeView(Result{});
    EXPECT_EQ(none.facing, Facing::Unknown);
    EXPECT_EQ(none.aspect, Aspect::Unclear);
}

TEST(ViewJudgement, TheViewTheBodyCallsFor) {
    using posture::View;
    // A right lateral view is a body facing the photo's right, showing its right side.
    EXPECT_EQ(lateralViewFor(Facing::Right), View::RightLateral);
    EXPECT_EQ(lateralViewFor(Facing::Left), View::LeftLateral);
    EXPECT_EQ(lateralViewFor(Facing::Unknown), std::nullopt);
    EXPECT_EQ(nearSide(Facing::Right), Side::Right);
    EXPECT_EQ(nearSide(Facing::Left), Side::Left);
    // A body facing right measured on the right lateral view bends forward toward
    // +x: its trunk leaned toward the nose reads as flexion.
    {
        posture::Posture p;
        p.view = *lateralViewFor(Facing::Right);
        p[posture::Joint::Hip] = posture::Point{300, 300};
        p[posture::Joint::Shoulder] = posture::Point{350, 160};
        EXPECT_GT(*posture::measure(p).trunkFlexion, 0);
    }

    const ViewJudgement right = judgeView(facingRight());
    const ViewJudgement left = judgeView(mirrored(facingRight()));
    const ViewJudgement front = judgeView(frontal());
    EXPECT_EQ(betterView(right, View::RightLateral), std::nullopt);
    EXPECT_EQ(betterView(right, View::LeftLateral), View::RightLateral);
    EXPECT_EQ(betterView(right, View::Frontal), View::RightLateral);
    EXPECT_EQ(betterView(left, View::RightLateral), View::LeftLateral);
    EXPECT_EQ(betterView(front, View::RightLateral), View::Frontal);
    EXPECT_EQ(betterView(front, View::LeftLateral), View::Frontal);
    EXPECT_EQ(betterView(front, View::Frontal), std::nullopt);
    EXPECT_EQ(betterView(judgeView(Result{}), View::LeftLateral), std::nullopt);
}

// The landmarks flagged, as "name:reasons" for those with any.
std::vector<std::string> flagged(const Result& r, int width = 600, int height = 600) {
    const auto doubts = doubtfulJoints(r, width, height, judgeView(r));
    std::vector<std::string> out;
    for (int i = 0; i < kLandmarkCount; ++i) {
        if (!doubts[std::size_t(i)]) continue;
        std::string text = std::string(kLandmarkNames[std::size_t(i)]) + ":";
        for (const Doubt d : kDoubts)
            if (doubts[std::size_t(i)] & d) text += std::string(doubtName(d)) + " ";
        out.push_back(text);
    }
    return out;
}

TEST(DoubtfulJoints, EachRuleOnABodyThatBreaksIt) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        Result body;
        int width = 600, height = 600;
        V flags;
    };
    Result barelySeen = frontal();
    place(barelySeen, LeftElbow, 355, 230, 0.49);
    place(barelySeen, RightElbow, 245, 230, 0.5);  // 0.5 is seen
    Result cut = frontal();
    place(cut, RightKnee, 272, 620);       // beyond the bottom edge
    place(cut, LeftKnee, 328, 594);        // within 1 % of it (6 px): on it
    place(cut, RightWrist, 5, 300);        // on the left edge
    place(cut, RightIndex, 7, 320);        // just inside
    Result hipUnderChest = facingRight();  // the hips drawn up: torso 60 < 2 necks
    place(hipUnderChest, RightHip, 296, 210);
    place(hipUnderChest, LeftHip, 304, 212);
    place(hipUnderChest, RightKnee, 298, 330);
    place(hipUnderChest, LeftKnee, 306, 330);
    Result longArm = frontal();  // a 130 px upper arm on a 150 px torso, neck short
    place(longArm, RightEar, 285, 130);
    place(longArm, LeftEar, 315, 130);
    place(longArm, Nose, 300, 135);
    place(longArm, LeftElbow, 355, 280);
    Result splayed = frontal();  // a knee out at the hip's height
    place(splayed, LeftKnee, 440, 330);
    Result sitting = facingRight();  // thighs level on a side view: sitting, not doubtful
    place(sitting, RightKnee, 420, 310);
    place(sitting, LeftKnee, 428, 310);
    Result bent = frontal();  // a trunk leaning 30 degrees: the thigh rule does not apply
    place(bent, RightShoulder, 250 + 75, 170);
    place(bent, LeftShoulder, 350 + 75, 170);
    place(bent, RightEar, 280 + 75, 130);
    place(bent, LeftEar, 320 + 75, 130);
    place(bent, Nose, 300 + 75, 135);
    place(bent, LeftKnee, 440, 330);
    const std::vector<Case> cases = {
        {"frontal, all seen", frontal(), 600, 600, {}},
        {"facing right",
         facingRight(),
         600,
         600,
         {"left_elbow:low_visibility ", "left_wrist:low_visibility "}},
        {"under 0.5", barelySeen, 600, 600, {"left_elbow:low_visibility "}},
        {"on and beyond the edges",
         cut,
         600,
         600,
         {"right_wrist:on_edge ", "left_knee:on_edge ", "right_knee:on_edge "}},
        {"hips under the chest",
         hipUnderChest,
         600,
         600,
         {"left_elbow:low_visibility ", "left_wrist:low_visibility ", "left_hip:short_torso ",
          "right_hip:short_torso "}},
        {"an upper arm too long for the torso", longArm, 600, 600, {"left_hip:short_torso "}},
        {"a thigh sideways", splayed, 600, 600, {"left_knee:thigh_sideways "}},
        {"thighs level on a side view",
         sitting,
         600,
         600,
         {"left_elbow:low_visibility ", "left_wrist:low_visibility "}},
        {"a leaning trunk", bent, 600, 600, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(flagged(c.body, c.width, c.height), c.flags) << c.name;

    // On a 200 x 100 photo every landmark lies beyond the edge, and is doubtful
    // for that alone.
    const Result body = frontal();
    for (const Doubts d : doubtfulJoints(body, 200, 100, judgeView(body))) EXPECT_EQ(d, OnEdge);
}

TEST(DoubtfulJoints, APointOrAVisibilityNotANumberIsDoubtful) {
    Result r = frontal();
    r.joints[RightElbow].at = {std::nan(""), 230};
    r.joints[LeftElbow].visibility = std::nan("");
    const auto doubts = doubtfulJoints(r, 600, 600, judgeView(r));
    EXPECT_TRUE(doubts[RightElbow] & OnEdge);
    EXPECT_TRUE(doubts[LeftElbow] & LowVisibility);
}

}  // namespace
}  // namespace kintora::pose
