// The lists of the domain that several layers read, each written once: the
// answers to the eight questions and the body parts' scores, with the key a
// record file gives each, the member that holds it, its range and its group.
// The record's reader and writer, the other side, the scores block, the body
// chart and the results all derive from these tables. Plain C++.
#pragma once

#include <array>

#include "core/scoring.h"

namespace kintora {

// Which half of the method an answer or a score belongs to: group A (upper arm,
// lower arm, wrist), group B (neck, trunk, legs), or both (muscle use and force,
// which add to scores C and D alike).
enum class Group { A, B, Both };

// One answer: an option number from 0 (none chosen) to `max`, or a box, ticked
// or not. Exactly one of `option` and `box` is set.
struct AnswerField {
    const char* key;
    int AssessmentAnswers::*option = nullptr;
    int max = 0;
    bool AssessmentAnswers::*box = nullptr;
    Group group = Group::A;
};

// Every answer, in the order the record file holds them.
inline constexpr std::array<AnswerField, 18> kAnswerFields{{
    {"upperArm", &AssessmentAnswers::upperArm, 4, nullptr, Group::A},
    {"upperArmRotated", nullptr, 0, &AssessmentAnswers::upperArmRotated, Group::A},
    {"upperArmAbducted", nullptr, 0, &AssessmentAnswers::upperArmAbducted, Group::A},
    {"armSupported", nullptr, 0, &AssessmentAnswers::armSupported, Group::A},
    {"lowerArm", &AssessmentAnswers::lowerArm, 2, nullptr, Group::A},
    {"lowerArmAcrossOrOut", nullptr, 0, &AssessmentAnswers::lowerArmAcrossOrOut, Group::A},
    {"wrist", &AssessmentAnswers::wrist, 3, nullptr, Group::A},
    {"wristDeviated", nullptr, 0, &AssessmentAnswers::wristDeviated, Group::A},
    {"wristTwist", &AssessmentAnswers::wristTwist, 2, nullptr, Group::A},
    {"neck", &AssessmentAnswers::neck, 4, nullptr, Group::B},
    {"neckSideBent", nullptr, 0, &AssessmentAnswers::neckSideBent, Group::B},
    {"neckTwisted", nullptr, 0, &AssessmentAnswers::neckTwisted, Group::B},
    {"trunk", &AssessmentAnswers::trunk, 4, nullptr, Group::B},
    {"trunkTwisted", nullptr, 0, &AssessmentAnswers::trunkTwisted, Group::B},
    {"trunkSideBent", nullptr, 0, &AssessmentAnswers::trunkSideBent, Group::B},
    {"legs", &AssessmentAnswers::legs, 3, nullptr, Group::B},
    {"muscleUse", &AssessmentAnswers::muscleUse, 2, nullptr, Group::Both},
    {"force", &AssessmentAnswers::force, 6, nullptr, Group::Both},
}};

// An answer's value as a number: the option's, or 1 for a ticked box and 0 for
// an unticked one.
inline int answerValue(const AssessmentAnswers& answers, const AnswerField& field) {
    return field.option ? answers.*field.option : int(answers.*field.box);
}
// Sets an answer from a number as answerValue() gives it (a box is ticked by
// anything but 0). The number is not checked against the range.
inline void setAnswerValue(AssessmentAnswers& answers, const AnswerField& field, int value) {
    if (field.option)
        answers.*field.option = value;
    else
        answers.*field.box = value != 0;
}

// One body part's score: its key in a record's scores, its member, the lowest
// and highest score an answered part can have, and its group.
struct BodyPartScoreField {
    const char* key;
    int BodyPartScores::*member;
    int lowest, highest;
    Group group;
};

// Every body part's score, in the order the record file's scores hold them.
inline constexpr std::array<BodyPartScoreField, 9> kBodyPartScoreFields{{
    {"upperArm", &BodyPartScores::upperArm, 1, 6, Group::A},
    {"lowerArm", &BodyPartScores::lowerArm, 1, 3, Group::A},
    {"wrist", &BodyPartScores::wrist, 1, 4, Group::A},
    {"wristTwist", &BodyPartScores::wristTwist, 1, 2, Group::A},
    {"neck", &BodyPartScores::neck, 1, 6, Group::B},
    {"trunk", &BodyPartScores::trunk, 1, 6, Group::B},
    {"legs", &BodyPartScores::legs, 1, 2, Group::B},
    {"muscleUse", &BodyPartScores::muscleUse, 0, 1, Group::Both},
    {"force", &BodyPartScores::force, 0, 3, Group::Both},
}};

// The row of kBodyPartScoreFields for `member`.
constexpr const BodyPartScoreField& bodyPartScoreField(int BodyPartScores::*member) {
    for (const BodyPartScoreField& f : kBodyPartScoreFields)
        if (f.member == member) return f;
    return kBodyPartScoreFields[0];
}

}  // namespace kintora
