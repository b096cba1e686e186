#include "core/scoring.h"

#include <array>
#include <stdexcept>

#include "core/error.h"

namespace kintora {

namespace {

// Points of each main option, indexed by the option's number (0 = none chosen).
constexpr std::array<int, 5> kUpperArm = {0, 1, 2, 3, 4};
constexpr std::array<int, 3> kLowerArm = {0, 1, 2};
constexpr std::array<int, 4> kWrist = {0, 1, 2, 3};
constexpr std::array<int, 3> kWristTwist = {0, 1, 2};  // a35 mid-range, a36 end of range
constexpr std::array<int, 5> kNeck = {0, 1, 2, 3, 4};
constexpr std::array<int, 5> kTrunk = {0, 1, 2, 3, 4};
constexpr std::array<int, 4> kLegs = {0, 1, 1, 2};
constexpr std::array<int, 3> kMuscleUse = {0, 1, 0};  // f31 static, f32 dynamic
constexpr std::array<int, 7> kForce = {0, 0, 1, 2, 2, 3, 3};

template <std::size_t N>
int points(const std::array<int, N>& table, int option, const char* question) {
    if (option < 0 || static_cast<std::size_t>(option) >= N)
        throw std::out_of_range(std::string("no such option for ") + question);
    return table[static_cast<std::size_t>(option)];
}

}  // namespace

BodyPartScores bodyPartScores(const AssessmentAnswers& a) {
    BodyPartScores s;
    s.upperArm = points(kUpperArm, a.upperArm, "upper arm") + a.upperArmRotated +
                 a.upperArmAbducted - a.armSupported;
    s.lowerArm = points(kLowerArm, a.lowerArm, "lower arm") + a.lowerArmAcrossOrOut;
    s.wrist = points(kWrist, a.wrist, "wrist") + a.wristDeviated;
    s.wristTwist = points(kWristTwist, a.wristTwist, "wrist twist");
    s.neck = points(kNeck, a.neck, "neck") + a.neckSideBent + a.neckTwisted;
    s.trunk = points(kTrunk, a.trunk, "trunk") + a.trunkTwisted + a.trunkSideBent;
    s.legs = points(kLegs, a.legs, "legs");
    s.muscleUse = points(kMuscleUse, a.muscleUse, "muscle use");
    s.force = points(kForce, a.force, "force");
    return s;
}

std::optional<ScoreReport> computeScores(const AssessmentAnswers& answers,
                                         const ScoreTables& tables) {
    ScoreReport r;
    r.parts = bodyPartScores(answers);
    const BodyPartScores& p = r.parts;

    if (p.upperArm <= 0 || p.lowerArm <= 0 || p.wrist <= 0 || p.wristTwist <= 0 || p.neck <= 0 ||
        p.trunk <= 0 || p.legs <= 0)
        return std::nullopt;

    // The rules keep Group A's scores and trunk and legs inside their tables; only the
    // neck can go past Table B's last row: 6 when the table has five rows. Check
    // every index all the same.
    if (!ScoreTables::inA(p.upperArm, p.lowerArm, p.wrist, p.wristTwist))
        throw std::out_of_range("Group A scores outside Table A");
    r.postureA = tables.A(p.upperArm, p.lowerArm, p.wrist, p.wristTwist);
    if (r.postureA <= 0) throw Error::invalidTableA(r.postureA);

    if (p.neck > tables.neckRowsB) throw Error::neckNotInTableB(p.neck);
    if (!ScoreTables::inB(p.neck, p.trunk, p.legs))
        throw std::out_of_range("Group B scores outside Table B");
    r.postureB = tables.B(p.neck, p.trunk, p.legs);
    if (r.postureB <= 0) throw Error::invalidTableB(r.postureB);

    // Summed in 64 bits: a table may hold any 32-bit value.
    const std::int64_t added = std::int64_t{p.muscleUse} + p.force;
    const std::int64_t c = r.postureA + added;
    const std::int64_t d = r.postureB + added;
    if (c < 1 || c > ScoreTables::kScoreC) throw Error::scoreCNotInTableC(c);
    if (d < 1 || d > ScoreTables::kScoreD) throw Error::scoreDNotInTableC(d);
    r.scoreC = static_cast<std::int32_t>(c);
    r.scoreD = static_cast<std::int32_t>(d);

    r.grand = tables.C(r.scoreC, r.scoreD);
    if (r.grand <= 0) throw Error::invalidTableC(r.grand);
    return r;
}

}  // namespace kintora
