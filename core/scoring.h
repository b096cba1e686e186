// Turns the assessment answers into the method's scores.
#pragma once

#include <cstdint>
#include <optional>

#include "core/score_tables.h"

namespace kintora {

// Which control of each question is chosen or ticked. A main choice is the number
// of the chosen option (0 for none), counted as the options are named: upperArm 1..4
// for a11..a14, lowerArm 1..2 for a21..a22, wrist 1..3 for a31..a33, wristTwist 1
// for a35 and 2 for a36, neck 1..4 for b11..b14, trunk 1..4 for b21..b24, legs 1..3
// for b31..b33, muscleUse 1 for f31 and 2 for f32, force 1..6 for f41..f46.
struct AssessmentAnswers {
    int upperArm = 0;
    bool upperArmRotated = false;   // a15
    bool upperArmAbducted = false;  // a16
    bool armSupported = false;      // a17
    int lowerArm = 0;
    bool lowerArmAcrossOrOut = false;  // a23
    int wrist = 0;
    bool wristDeviated = false;  // a34
    int wristTwist = 0;
    int neck = 0;
    bool neckSideBent = false;  // b15
    bool neckTwisted = false;   // b16
    int trunk = 0;
    bool trunkTwisted = false;   // b25
    bool trunkSideBent = false;  // b26
    int legs = 0;
    int muscleUse = 0;
    int force = 0;

    bool operator==(const AssessmentAnswers&) const = default;
};

struct BodyPartScores {
    int upperArm = 0, lowerArm = 0, wrist = 0, wristTwist = 0;
    int neck = 0, trunk = 0, legs = 0;
    int muscleUse = 0, force = 0;
};

struct ScoreReport {
    BodyPartScores parts;
    std::int32_t postureA = 0, postureB = 0;
    std::int32_t scoreC = 0, scoreD = 0;
    std::int32_t grand = 0;
};

// The body-part scores: points of each chosen option (0 for none) plus the ticked
// modifiers. Throws std::out_of_range for an option number no control has.
BodyPartScores bodyPartScores(const AssessmentAnswers& answers);

// The whole report; std::nullopt (no report) when a posture score is 0 or less.
// Throws kintora::Error when the tables cannot score the answers: a neck score
// with no row in Table B (a neck score of 6 when Table B has five rows), score C or
// D outside Table C, or a table giving 0 or less.
// Never reads outside a table.
std::optional<ScoreReport> computeScores(const AssessmentAnswers& answers,
                                         const ScoreTables& tables);

}  // namespace kintora
