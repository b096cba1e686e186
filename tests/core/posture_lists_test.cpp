// The posture's tables: each row where its enum puts it, keys unique and read
// back, and the tables agreeing with each other and with the geometry: every
// angle drawn between its own segments with an arc as wide as the angle
// measured, every question proposed from an angle the tables list.
#include "core/posture_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <string>
#include <vector>

#include "core/answer_fields.h"

using namespace kintora::posture;
using kintora::Side;

namespace {

TEST(PostureLists, KeysAreUniqueAndReadBack) {
    std::set<std::string_view> keys;
    for (std::size_t i = 0; i < kJointRows.size(); ++i) {
        EXPECT_EQ(kJointRows[i].joint, kJoints[i]) << i;
        EXPECT_TRUE(keys.insert(kJointRows[i].key).second) << kJointRows[i].key;
        EXPECT_EQ(jointFromKey(jointKey(kJoints[i])), kJoints[i]);
    }
    EXPECT_EQ(jointKey(Joint::OtherShoulder), "other_shoulder");
    EXPECT_EQ(jointKey(Joint::Knuckles), "knuckles");
    for (const char* unknown : {"Shoulder", "", "neck"})
        EXPECT_FALSE(jointFromKey(unknown)) << unknown;

    keys.clear();
    for (std::size_t i = 0; i < kViewRows.size(); ++i) {
        EXPECT_EQ(int(kViewRows[i].view), int(i));  // the photo window's order is the enum's
        EXPECT_TRUE(keys.insert(kViewRows[i].key).second) << kViewRows[i].key;
        EXPECT_EQ(viewFromKey(viewKey(kViewRows[i].view)), kViewRows[i].view);
    }
    EXPECT_FALSE(viewFromKey("RightLateral"));

    keys.clear();
    for (const Side side : {Side::Unspecified, Side::Right, Side::Left}) {
        EXPECT_TRUE(keys.insert(kintora::sideKey(side)).second) << kintora::sideKey(side);
        EXPECT_EQ(kintora::sideFromKey(kintora::sideKey(side)), side);
    }
    EXPECT_FALSE(kintora::sideFromKey("Right"));

    keys.clear();
    for (const AngleRow& row : kAngleRows) EXPECT_TRUE(keys.insert(row.key).second) << row.key;
}

double radians(double degrees) { return degrees * std::numbers::pi / 180; }
Point toward(Point from, double degreesFromUp, double length) {
    return {from.x + length * std::sin(radians(degreesFromUp)),
            from.y - length * std::cos(radians(degreesFromUp))};
}

struct Direction {
    double x = 0, y = 0;
};
Direction armDirection(const Posture& p, const Arm& arm) {
    switch (arm.kind) {
        case Arm::Segment:
            return {p[arm.to]->x - p[arm.from]->x, p[arm.to]->y - p[arm.from]->y};
        case Arm::Upward:
            return {0, -1};
        case Arm::TrunkDownward:
            return {(p[Joint::Hip]->x + p[Joint::OtherHip]->x - p[Joint::Shoulder]->x -
                     p[Joint::OtherShoulder]->x) /
                        2,
                    (p[Joint::Hip]->y + p[Joint::OtherHip]->y - p[Joint::Shoulder]->y -
                     p[Joint::OtherShoulder]->y) /
                        2};
    }
    return {};
}
double between(Direction a, Direction b) {
    return std::abs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y)) * 180 /
           std::numbers::pi;
}
bool drawn(Joint a, Joint b) {
    for (const Segment& s : kSegments)
        if ((s.from == a && s.to == b) || (s.from == b && s.to == a)) return true;
    return false;
}

// Every angle's arc spans the angle measured, at a vertex on its arms, between
// drawn segments: on a lateral view and, for the abduction, a frontal one.
TEST(PostureLists, EachAngleIsDrawnBetweenItsOwnArmsAsWideAsMeasured) {
    Posture side;
    side.view = View::RightLateral;
    side[Joint::Hip] = Point{300, 500};
    side[Joint::Shoulder] = toward(*side[Joint::Hip], 25, 200);
    side[Joint::Ear] = toward(*side[Joint::Shoulder], 40, 60);
    side[Joint::Elbow] = toward(*side[Joint::Shoulder], 180 + 25 - 70, 120);
    side[Joint::Wrist] = toward(*side[Joint::Elbow], 180 + 25 - 70 - 95, 100);
    side[Joint::Knuckles] = toward(*side[Joint::Wrist], 180 + 25 - 70 - 95 + 20, 30);
    side[Joint::Knee] = Point{420, 520};
    Posture front;
    front.view = View::Frontal;
    front[Joint::Shoulder] = Point{200, 200};
    front[Joint::OtherShoulder] = Point{300, 200};
    front[Joint::Hip] = Point{210, 400};
    front[Joint::OtherHip] = Point{290, 400};
    front[Joint::Elbow] = toward(*front[Joint::Shoulder], 180 + 35, 120);
    front[Joint::Wrist] = toward(*front[Joint::Elbow], 180, 100);

    std::vector<std::optional<double> Angles::*> members;
    int checked = 0;
    for (const Posture& p : {side, front}) {
        const Angles angles = measure(p);
        for (const AngleRow& row : kAngleRows) {
            SCOPED_TRACE(std::string(row.key));
            if (std::find(members.begin(), members.end(), row.member) == members.end())
                members.push_back(row.member);
            const std::optional<double>& value = angles.*row.member;
            if (!value) continue;
            ++checked;
            for (const Arm& arm : {row.from, row.to}) {
                if (arm.kind != Arm::Segment) continue;
                EXPECT_TRUE(arm.from == row.vertex || arm.to == row.vertex);
                EXPECT_TRUE(drawn(arm.from, arm.to));
            }
            EXPECT_NEAR(between(armDirection(p, row.from), armDirection(p, row.to)),
                        std::abs(*value), 1e-6);
            EXPECT_GT(row.arcRadius, 0);
        }
    }
    EXPECT_EQ(checked, 7);  // five on the side view, abduction and elbow on the front one
    EXPECT_EQ(members.size(), 6u);
}

// Each question once, in the checklist's order, proposed from a listed angle, and
// setting an answer and a body part's score the answer and score tables know.
TEST(PostureLists, QuestionsAreProposedFromListedAnglesAndSetKnownAnswers) {
    const Question order[] = {Question::UpperArm, Question::LowerArm, Question::Wrist,
                              Question::Neck, Question::Trunk};
    ASSERT_EQ(kQuestionRows.size(), std::size(order));
    for (std::size_t i = 0; i < kQuestionRows.size(); ++i) {
        const QuestionRow& row = kQuestionRows[i];
        EXPECT_EQ(row.question, order[i]);
        EXPECT_EQ(&questionRow(row.question), &row);
        for (auto member : {row.angle, row.alternative})
            if (member) {
                EXPECT_EQ(angleRow(member).member, member);
            }
        int answers = 0, parts = 0;
        for (const kintora::AnswerField& f : kintora::kAnswerFields)
            answers += f.option == row.answer;
        for (const kintora::BodyPartScoreField& f : kintora::kBodyPartScoreFields)
            parts += f.member == row.part;
        EXPECT_EQ(answers, 1) << row.code;
        EXPECT_EQ(parts, 1) << row.code;
    }
    // The upper arm on a frontal view is answered by its abduction.
    Angles frontal;
    frontal.upperArmAbduction = 35;
    const auto measured = questionAngle(Question::UpperArm, frontal);
    ASSERT_TRUE(measured);
    EXPECT_EQ(measured->member, &Angles::upperArmAbduction);
    EXPECT_EQ(measured->degrees, 35);
    EXPECT_FALSE(questionAngle(Question::Neck, frontal));
}

}  // namespace
