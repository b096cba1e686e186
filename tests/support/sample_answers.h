// The sample assessment's answers: every question answered, a few modifiers
// ticked, as an evaluator would leave them. Plain C++, for the tests and
// benchmarks of the core as for those above it.
#pragma once

#include "core/scoring.h"

namespace kintora::test {

inline AssessmentAnswers sampleAnswers() {
    AssessmentAnswers a;
    a.upperArm = 3;
    a.upperArmAbducted = true;
    a.lowerArm = 2;
    a.wrist = 2;
    a.wristDeviated = true;
    a.wristTwist = 1;
    a.neck = 2;
    a.trunk = 3;
    a.trunkTwisted = true;
    a.legs = 1;
    a.muscleUse = 1;
    a.force = 3;
    return a;
}

}  // namespace kintora::test
