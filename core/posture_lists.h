// The lists of the posture that several layers read, each written once: the
// sides of the body, the joints with the key a file gives each, the views, the
// angles with the joints each is drawn between, the body's segments, and which
// angle answers which question. The record file, the pose module's mapping, the
// photo window, its canvas and the report all read these tables; their
// translated names sit beside them in the widgets (widgets/posture_names.h).
// Plain C++.
#pragma once

#include <array>
#include <bitset>
#include <optional>
#include <string_view>

#include "core/posture_geometry.h"
#include "core/scoring.h"

namespace kintora {

// The side of the body an assessment is of; the joints placed on a photo are
// that side's.
enum class Side { Unspecified, Right, Left };

// Each side with its word in files, in the order the identification window
// offers them.
struct SideRow {
    Side side;
    std::string_view key;
};
inline constexpr std::array<SideRow, 3> kSideRows{{
    {Side::Right, "right"},
    {Side::Left, "left"},
    {Side::Unspecified, "unspecified"},
}};

constexpr std::string_view sideKey(Side side) {
    for (const SideRow& row : kSideRows)
        if (row.side == side) return row.key;
    return kSideRows.back().key;
}
constexpr std::optional<Side> sideFromKey(std::string_view key) {
    for (const SideRow& row : kSideRows)
        if (row.key == key) return row.side;
    return std::nullopt;
}

}  // namespace kintora

namespace kintora::posture {

// Each joint with its key in files and in the pose tool's output, in the order
// of posture::Joint (and of kJoints), which is the order a window asks for them.
struct JointRow {
    Joint joint;
    std::string_view key;
};
inline constexpr std::array<JointRow, kJointCount> kJointRows{{
    {Joint::Shoulder, "shoulder"},
    {Joint::Elbow, "elbow"},
    {Joint::Wrist, "wrist"},
    {Joint::Knuckles, "knuckles"},
    {Joint::Hip, "hip"},
    {Joint::Knee, "knee"},
    {Joint::Ear, "ear"},
    {Joint::OtherShoulder, "other_shoulder"},
    {Joint::OtherHip, "other_hip"},
}};

constexpr std::string_view jointKey(Joint joint) {
    return kJointRows[static_cast<std::size_t>(joint)].key;
}
constexpr std::optional<Joint> jointFromKey(std::string_view key) {
    for (const JointRow& row : kJointRows)
        if (row.key == key) return row.joint;
    return std::nullopt;
}

// Each origin of a point with its key in files, in the order of posture::Origin.
struct OriginRow {
    Origin origin;
    std::string_view key;
};
inline constexpr std::array<OriginRow, 4> kOriginRows{{
    {Origin::Placed, "placed"},
    {Origin::Proposed, "proposed"},
    {Origin::Confirmed, "confirmed"},
    {Origin::Moved, "moved"},
}};

constexpr std::string_view originKey(Origin origin) {
    return kOriginRows[static_cast<std::size_t>(origin)].key;
}
constexpr std::optional<Origin> originFromKey(std::string_view key) {
    for (const OriginRow& row : kOriginRows)
        if (row.key == key) return row.origin;
    return std::nullopt;
}

// Each view with its key in files, in the order of posture::View, which is the
// order the photo window offers them.
struct ViewRow {
    View view;
    std::string_view key;
};
inline constexpr std::array<ViewRow, 3> kViewRows{{
    {View::RightLateral, "rightLateral"},
    {View::LeftLateral, "leftLateral"},
    {View::Frontal, "frontal"},
}};

constexpr std::string_view viewKey(View view) {
    for (const ViewRow& row : kViewRows)
        if (row.view == view) return row.key;
    return kViewRows.front().key;
}
constexpr std::optional<View> viewFromKey(std::string_view key) {
    for (const ViewRow& row : kViewRows)
        if (row.key == key) return row.view;
    return std::nullopt;
}

// The lines drawn between the joints: the arm and hand, the trunk, the neck, the
// thigh, and on a frontal view the shoulders, the hips and the other flank.
struct Segment {
    Joint from, to;
};
inline constexpr std::array<Segment, 9> kSegments{{
    {Joint::Shoulder, Joint::Elbow},
    {Joint::Elbow, Joint::Wrist},
    {Joint::Wrist, Joint::Knuckles},
    {Joint::Hip, Joint::Shoulder},
    {Joint::Shoulder, Joint::Ear},
    {Joint::Hip, Joint::Knee},
    {Joint::Shoulder, Joint::OtherShoulder},
    {Joint::Hip, Joint::OtherHip},
    {Joint::OtherShoulder, Joint::OtherHip},
}};

// One side of an angle as drawn: the direction of a segment from one joint to
// another, the upward vertical (the vertical reference's, or the photo's own), or
// the trunk's line downward from the centre of the shoulders to the centre of the
// hips.
struct Arm {
    enum Kind { Segment, Upward, TrunkDownward };
    Kind kind = Segment;
    Joint from = Joint::Shoulder, to = Joint::Shoulder;  // for a segment
};
constexpr Arm segmentArm(Joint from, Joint to) { return {Arm::Segment, from, to}; }
inline constexpr Arm kUpwardArm{Arm::Upward};
inline constexpr Arm kTrunkDownwardArm{Arm::TrunkDownward};

// Each measured angle, in the order the record file and the lists give them: its
// member of Angles, its key in files, the joint it is drawn at, its two arms (the
// arc goes from the first to the second, the short way) and the arc's radius in
// the drawing's units (a screen pixel).
struct AngleRow {
    std::optional<double> Angles::*member;
    std::string_view key;
    Joint vertex;
    Arm from, to;
    double arcRadius;
};
inline constexpr std::array<AngleRow, 6> kAngleRows{{
    {&Angles::trunkFlexion, "trunkFlexion", Joint::Hip, kUpwardArm,
     segmentArm(Joint::Hip, Joint::Shoulder), 36},
    {&Angles::neckFlexion, "neckFlexion", Joint::Shoulder, segmentArm(Joint::Hip, Joint::Shoulder),
     segmentArm(Joint::Shoulder, Joint::Ear), 26},
    {&Angles::upperArmFlexion, "upperArmFlexion", Joint::Shoulder,
     segmentArm(Joint::Shoulder, Joint::Hip), segmentArm(Joint::Shoulder, Joint::Elbow), 40},
    {&Angles::upperArmAbduction, "upperArmAbduction", Joint::Shoulder, kTrunkDownwardArm,
     segmentArm(Joint::Shoulder, Joint::Elbow), 40},
    {&Angles::elbowFlexion, "elbowFlexion", Joint::Elbow, segmentArm(Joint::Shoulder, Joint::Elbow),
     segmentArm(Joint::Elbow, Joint::Wrist), 26},
    {&Angles::wristFlexion, "wristFlexion", Joint::Wrist, segmentArm(Joint::Elbow, Joint::Wrist),
     segmentArm(Joint::Wrist, Joint::Knuckles), 22},
}};

// Each question a photo answers, in the checklist's order: its code, the answer
// and the body part's score it sets, and the angle it is proposed from (the
// `alternative` when the first is not measured: the upper arm's abduction on a
// frontal view).
struct QuestionRow {
    Question question;
    std::string_view code;
    int AssessmentAnswers::*answer;
    int BodyPartScores::*part;
    std::optional<double> Angles::*angle;
    std::optional<double> Angles::*alternative = nullptr;
};
inline constexpr std::array<QuestionRow, 5> kQuestionRows{{
    {Question::UpperArm, "A.1", &AssessmentAnswers::upperArm, &BodyPartScores::upperArm,
     &Angles::upperArmFlexion, &Angles::upperArmAbduction},
    {Question::LowerArm, "A.2", &AssessmentAnswers::lowerArm, &BodyPartScores::lowerArm,
     &Angles::elbowFlexion},
    {Question::Wrist, "A.3", &AssessmentAnswers::wrist, &BodyPartScores::wrist,
     &Angles::wristFlexion},
    {Question::Neck, "B.1", &AssessmentAnswers::neck, &BodyPartScores::neck, &Angles::neckFlexion},
    {Question::Trunk, "B.2", &AssessmentAnswers::trunk, &BodyPartScores::trunk,
     &Angles::trunkFlexion},
}};

// Each question's key in files: the key of the answer it sets in the record's
// answers ("upperArm" ... "trunk").
struct QuestionKey {
    Question question;
    std::string_view key;
};
inline constexpr std::array<QuestionKey, 5> kQuestionKeys{{
    {Question::UpperArm, "upperArm"},
    {Question::LowerArm, "lowerArm"},
    {Question::Wrist, "wrist"},
    {Question::Neck, "neck"},
    {Question::Trunk, "trunk"},
}};
constexpr std::string_view questionKey(Question question) {
    for (const QuestionKey& row : kQuestionKeys)
        if (row.question == question) return row.key;
    return kQuestionKeys.front().key;
}
constexpr std::optional<Question> questionFromKey(std::string_view key) {
    for (const QuestionKey& row : kQuestionKeys)
        if (row.key == key) return row.question;
    return std::nullopt;
}

constexpr const QuestionRow& questionRow(Question question) {
    for (const QuestionRow& row : kQuestionRows)
        if (row.question == question) return row;
    return kQuestionRows.front();
}
constexpr const AngleRow& angleRow(std::optional<double> Angles::*member) {
    for (const AngleRow& row : kAngleRows)
        if (row.member == member) return row;
    return kAngleRows.front();
}

// The angle that answers `question`, and which of the row's angles it is; none
// when neither is measured.
struct MeasuredAngle {
    std::optional<double> Angles::*member = nullptr;
    double degrees = 0;
};
constexpr std::optional<MeasuredAngle> questionAngle(Question question, const Angles& angles) {
    const QuestionRow& row = questionRow(question);
    for (auto member : {row.angle, row.alternative})
        if (member && angles.*member) return MeasuredAngle{member, *(angles.*member)};
    return std::nullopt;
}

// A set of joints, indexed by Joint.
using Joints = std::bitset<kJointCount>;

constexpr void addArmJoints(Joints& joints, const Arm& arm) {
    switch (arm.kind) {
        case Arm::Segment:
            joints.set(std::size_t(arm.from));
            joints.set(std::size_t(arm.to));
            break;
        case Arm::Upward:
            break;
        case Arm::TrunkDownward:
            for (Joint j : {Joint::Shoulder, Joint::OtherShoulder, Joint::Hip, Joint::OtherHip})
                joints.set(std::size_t(j));
            break;
    }
}

// The joints an angle is measured from: its vertex and its arms' ends.
inline Joints angleJoints(const AngleRow& row) {
    Joints joints;
    joints.set(std::size_t(row.vertex));
    addArmJoints(joints, row.from);
    addArmJoints(joints, row.to);
    return joints;
}

// Whether `view` measures the angle (as measure() does): a frontal view the
// upper arm's abduction and the elbow, a lateral one every other angle.
constexpr bool measuredOn(const AngleRow& row, View view) {
    if (row.member == &Angles::elbowFlexion) return true;
    return (row.member == &Angles::upperArmAbduction) == (view == View::Frontal);
}

// The joints some angle measured on `view` rests on; the others (the knee on
// every view, the other shoulder and hip on a lateral one) are placed for the
// drawing only.
inline Joints usedJoints(View view) {
    Joints joints;
    for (const AngleRow& row : kAngleRows)
        if (measuredOn(row, view)) joints |= angleJoints(row);
    return joints;
}

// The joints the answer to `question` rests on, on `view`: those of its angle
// measured there.
inline Joints questionJoints(Question question, View view) {
    const QuestionRow& row = questionRow(question);
    Joints joints;
    for (auto member : {row.angle, row.alternative})
        if (member && measuredOn(angleRow(member), view)) joints |= angleJoints(angleRow(member));
    return joints;
}

// The joints of `joints` whose points are unchecked in `posture`.
inline Joints uncheckedOf(const Posture& posture, Joints joints) {
    Joints out;
    for (Joint j : kJoints)
        if (joints.test(std::size_t(j)) && unchecked(posture, j)) out.set(std::size_t(j));
    return out;
}

}  // namespace kintora::posture
