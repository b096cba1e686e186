/*
 * Checks the scoring chain from a set of chosen options to the grand score. Option numbers become
 * body part points, arm and wrist points pick a cell of Table A, neck, trunk and legs pick one of
 * Table B, muscle use and force are added to both results, and the sums C and D pick the grand
 * score in Table C. Most tests start from one lowest-scoring record and change a few answers, so a
 * differing figure points at those answers. Three endings are told apart: a report, an empty
 * result for incomplete answers, and an exception for tables or option numbers that cannot be
 * scored.
 */
#include "core/scoring.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>

#include "core/error.h"
#include "core/score_tables.h"

using kintora::AssessmentAnswers;
using kintora::Error;
using kintora::ScoreTables;

namespace {

// Loaded from the data directory on first use and shared by the tests after that. It is const for
// that reason: a test that needs altered cells takes its own copy.
const ScoreTables& published() {
    static const ScoreTables t = [] {
        ScoreTables t;
        kintora::loadTables(t, KINTORA_DATA_DIR);
        return t;
    }();
    return t;
}

// Every question answered with its first, lowest option and no modifiers, except
// dynamic muscle use and the lightest force (both 0 points).
AssessmentAnswers neutral() {
    // Options count from 1, and 0 means not answered. The number chosen is not always the score:
    // muscle use 2 and force 1 both give 0 points.
    AssessmentAnswers a;
    a.upperArm = 1;
    a.lowerArm = 1;
    a.wrist = 1;
    a.wristTwist = 1;
    a.neck = 1;
    a.trunk = 1;
    a.legs = 1;
    a.muscleUse = 2;
    a.force = 1;
    return a;
}

// Filled by position in the tests, so the order of the members matters: nine body part scores
// first, then the five figures worked out from the tables. Swapping two members would still
// compile and silently shift the expected values.
struct Figures {
    int upperArm, lowerArm, wrist, wristTwist, neck, trunk, legs, muscleUse, force;
    int postureA, postureB, scoreC, scoreD, grand;
};

// Compares every figure separately, so one run shows at which step of the chain the numbers part.
void expectReport(const AssessmentAnswers& answers, const Figures& f) {
    auto r = kintora::computeScores(answers, published());
    // Stops before the empty result is dereferenced. A fatal assertion leaves only this helper,
    // and the calling test carries on.
    ASSERT_TRUE(r.has_value());
    const Figures got{r->parts.upperArm, r->parts.lowerArm, r->parts.wrist, r->parts.wristTwist,
                      r->parts.neck,     r->parts.trunk,    r->parts.legs,  r->parts.muscleUse,
                      r->parts.force,    r->postureA,       r->postureB,    r->scoreC,
                      r->scoreD,         r->grand};
    EXPECT_EQ(got.upperArm, f.upperArm);
    EXPECT_EQ(got.lowerArm, f.lowerArm);
    EXPECT_EQ(got.wrist, f.wrist);
    EXPECT_EQ(got.wristTwist, f.wristTwist);
    EXPECT_EQ(got.neck, f.neck);
    EXPECT_EQ(got.trunk, f.trunk);
    EXPECT_EQ(got.legs, f.legs);
    EXPECT_EQ(got.muscleUse, f.muscleUse);
    EXPECT_EQ(got.force, f.force);
    EXPECT_EQ(got.postureA, f.postureA);
    EXPECT_EQ(got.postureB, f.postureB);
    EXPECT_EQ(got.scoreC, f.scoreC);
    EXPECT_EQ(got.scoreD, f.scoreD);
    EXPECT_EQ(got.grand, f.grand);
}

TEST(Scoring, NeutralPosture) {
    expectReport(neutral(), {1, 1, 1, 1, 1, 1, 1, 0, 0, 1, 1, 1, 1, 1});
}

// Option 4 plus one point each for rotation and abduction gives 6. Table A then yields 7, nothing
// is added, and Table C at C 7, D 1 gives 5.
TEST(Scoring, UpperArmAboveNinetyRotatedAndAbductedUsesTheLastRowOfTableA) {
    AssessmentAnswers a = neutral();
    a.upperArm = 4;
    a.upperArmRotated = a.upperArmAbducted = true;
    expectReport(a, {6, 1, 1, 1, 1, 1, 1, 0, 0, 7, 1, 7, 1, 5});
}

// With C 4 and D 1 the grand score is 3.
TEST(Scoring, WristDeviationCountsBeforeTableA) {
    AssessmentAnswers a = neutral();
    a.upperArm = 2;  // 2
    a.lowerArm = 2;  // 2
    a.wrist = 2;     // 2, +1 deviated = 3
    a.wristDeviated = true;
    a.wristTwist = 2;  // 2
    // Table A, upper arm 2, lower arm 2, wrist 3, twist 2 = 4 (wrist 2 would give 3).
    expectReport(a, {2, 2, 3, 2, 1, 1, 1, 0, 0, 4, 1, 4, 1, 3});
}

// D is reported as 9 although Table C is read at column 7: the cap applies to the lookup, not to
// the figure in the report.
TEST(Scoring, MuscleUseAndForceAddToBothScores) {
    AssessmentAnswers a = neutral();
    a.neck = 3;   // 3
    a.trunk = 2;  // 2, +1 twisted
    a.trunkTwisted = true;
    a.legs = 3;       // 2
    a.muscleUse = 1;  // static: 1
    a.force = 5;      // over 10 kg, static or repeated: 3
    // Table B, neck 3, trunk 3, legs 2 = 5. C = 1 + 4, D = 5 + 4; Table C[5][9->7] = 7.
    expectReport(a, {1, 1, 1, 1, 3, 3, 2, 1, 3, 1, 5, 5, 9, 7});
}

// Calls the points step directly, without tables. Each case edits a fresh neutral record and names
// the one score to read through a member pointer. Several options share a score, such as legs 1
// and 2 (1 point), force 3 and 4 (2 points) and force 5 and 6 (3 points), so the option number
// cannot stand in for the points.
TEST(Scoring, PointsOfEveryOption) {
    struct Case {
        const char* name;
        void (*set)(AssessmentAnswers&);
        int score;
        int kintora::BodyPartScores::*field;
    } cases[] = {
        {"a12", [](AssessmentAnswers& a) { a.upperArm = 2; }, 2,
         &kintora::BodyPartScores::upperArm},
        {"a13", [](AssessmentAnswers& a) { a.upperArm = 3; }, 3,
         &kintora::BodyPartScores::upperArm},
        {"a13 supported",
         [](AssessmentAnswers& a) {
             // Support takes a point off: 3 - 1 = 2.
             a.upperArm = 3;
             a.armSupported = true;
         },
         2, &kintora::BodyPartScores::upperArm},
        {"a22 across",
         [](AssessmentAnswers& a) {
             a.lowerArm = 2;
             a.lowerArmAcrossOrOut = true;
         },
         3, &kintora::BodyPartScores::lowerArm},
        {"a33", [](AssessmentAnswers& a) { a.wrist = 3; }, 3, &kintora::BodyPartScores::wrist},
        {"a36", [](AssessmentAnswers& a) { a.wristTwist = 2; }, 2,
         &kintora::BodyPartScores::wristTwist},
        {"b12 side-bent",
         [](AssessmentAnswers& a) {
             a.neck = 2;
             a.neckSideBent = true;
         },
         3, &kintora::BodyPartScores::neck},
        {"b24 both",
         [](AssessmentAnswers& a) {
             a.trunk = 4;
             a.trunkTwisted = a.trunkSideBent = true;
         },
         6, &kintora::BodyPartScores::trunk},
        {"b31 seated", [](AssessmentAnswers& a) { a.legs = 1; }, 1, &kintora::BodyPartScores::legs},
        {"b32 standing", [](AssessmentAnswers& a) { a.legs = 2; }, 1,
         &kintora::BodyPartScores::legs},
        {"b33", [](AssessmentAnswers& a) { a.legs = 3; }, 2, &kintora::BodyPartScores::legs},
        {"f31", [](AssessmentAnswers& a) { a.muscleUse = 1; }, 1,
         &kintora::BodyPartScores::muscleUse},
        {"f32", [](AssessmentAnswers& a) { a.muscleUse = 2; }, 0,
         &kintora::BodyPartScores::muscleUse},
        {"f41", [](AssessmentAnswers& a) { a.force = 1; }, 0, &kintora::BodyPartScores::force},
        {"f42", [](AssessmentAnswers& a) { a.force = 2; }, 1, &kintora::BodyPartScores::force},
        {"f43", [](AssessmentAnswers& a) { a.force = 3; }, 2, &kintora::BodyPartScores::force},
        {"f44", [](AssessmentAnswers& a) { a.force = 4; }, 2, &kintora::BodyPartScores::force},
        {"f45", [](AssessmentAnswers& a) { a.force = 5; }, 3, &kintora::BodyPartScores::force},
        {"f46", [](AssessmentAnswers& a) { a.force = 6; }, 3, &kintora::BodyPartScores::force},
    };
    for (const Case& c : cases) {
        AssessmentAnswers a = neutral();
        c.set(a);
        EXPECT_EQ(kintora::bodyPartScores(a).*c.field, c.score) << c.name;
    }
}

// Incomplete answers give an empty result, not an exception, which keeps them apart from faulty
// tables.
TEST(Scoring, NoReportWhenAPostureScoreIsNotPositive) {
    AssessmentAnswers supported = neutral();
    supported.armSupported = true;  // a11 (1) - 1 = 0
    EXPECT_FALSE(kintora::computeScores(supported, published()).has_value());

    const int AssessmentAnswers::*questions[] = {
        &AssessmentAnswers::upperArm,   &AssessmentAnswers::lowerArm, &AssessmentAnswers::wrist,
        &AssessmentAnswers::wristTwist, &AssessmentAnswers::neck,     &AssessmentAnswers::trunk,
        &AssessmentAnswers::legs};
    for (auto q : questions) {
        AssessmentAnswers a = neutral();
        // The member pointers are to const int, so the cast is needed to write. It is well defined
        // because the record itself is not const.
        const_cast<int&>(a.*q) = 0;  // question left unanswered
        EXPECT_FALSE(kintora::computeScores(a, published()).has_value());
    }
    // Muscle use and force are not tested: unanswered they count 0.
    AssessmentAnswers a = neutral();
    a.muscleUse = a.force = 0;
    EXPECT_TRUE(kintora::computeScores(a, published()).has_value());
    // A fresh record has nothing chosen.
    EXPECT_FALSE(kintora::computeScores(AssessmentAnswers{}, published()).has_value());
}

// Gives the message of a scoring error as text to compare. An empty result also returns "no
// error", and exceptions of other types, such as std::out_of_range, pass through to the test.
std::string errorOf(const AssessmentAnswers& a, const ScoreTables& t) {
    try {
        kintora::computeScores(a, t);
        return "no error";
    } catch (const Error& e) {
        return e.message();
    }
}

// Neck extended, side-bent and twisted: a neck score of 6, scored from Table B's
// sixth neck row, which the shipped table holds, for every trunk and legs score.
TEST(Scoring, NeckScoreSixUsesTheSixthRowOfTableB) {
    // The twelve rows pair each trunk score from 1 to 6 with both legs scores. Trunk 5 and 6 come
    // from option 4 with one or two modifiers, and legs 2 comes from option 3.
    struct Cell {
        int trunkOption;
        bool twisted, sideBent;
        int legsOption;
        int trunk, legs, postureB;
    } cells[] = {
        {1, false, false, 1, 1, 1, 8}, {1, false, false, 3, 1, 2, 8}, {2, false, false, 1, 2, 1, 8},
        {2, false, false, 3, 2, 2, 8}, {3, false, false, 1, 3, 1, 8}, {3, false, false, 3, 3, 2, 8},
        {4, false, false, 1, 4, 1, 8}, {4, false, false, 3, 4, 2, 9}, {4, true, false, 1, 5, 1, 9},
        {4, true, false, 3, 5, 2, 9},  {4, true, true, 1, 6, 1, 9},   {4, true, true, 3, 6, 2, 9},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << "trunk " << c.trunk << ", legs " << c.legs);
        AssessmentAnswers a = neutral();
        // Option 4 plus one for the side bend and one for the twist makes 6.
        a.neck = 4;
        a.neckSideBent = a.neckTwisted = true;
        a.trunk = c.trunkOption;
        a.trunkTwisted = c.twisted;
        a.trunkSideBent = c.sideBent;
        a.legs = c.legsOption;
        // Nothing added: C = A = 1, D = B; Table C[1][min(D, 7)] = 5.
        expectReport(a, {1, 1, 1, 1, 6, c.trunk, c.legs, 0, 0, 1, c.postureB, 1, c.postureB, 5});
    }
    // C, D and the grand score follow as for any other posture B: muscle use 1 and
    // force 2 add 3 to each; A[4][3][3][2] = 5, B[6][4][2] = 9; C 8, D 12;
    // Table C[8][min(12, 7)] = 7.
    AssessmentAnswers a = neutral();
    // The modifiers raise the options to the table indexes: upper arm 3 + 1 = 4, lower arm 2 + 1 =
    // 3, wrist 2 + 1 = 3. Force option 3 gives 2 points, hence 1 + 2 = 3 added to A and B.
    a.upperArm = 3;
    a.upperArmAbducted = true;
    a.lowerArm = 2;
    a.lowerArmAcrossOrOut = true;
    a.wrist = 2;
    a.wristDeviated = true;
    a.wristTwist = 2;
    a.neck = 4;
    a.neckSideBent = a.neckTwisted = true;
    a.trunk = 4;
    a.legs = 3;
    a.muscleUse = 1;
    a.force = 3;
    expectReport(a, {4, 3, 3, 2, 6, 4, 2, 1, 2, 5, 9, 8, 12, 7});
}

// With a Table B of five rows (a file of 60 values) a neck score of 6 has no row,
// whatever the cells past row 5 hold; neck 5 still scores.
TEST(Scoring, NeckScoreSixIsAnErrorWithAFiveRowTableB) {
    ScoreTables fiveRows = published();
    // Only the row count changes. The copy still holds the sixth row's cells, so the error has to
    // come from the count and not from an empty cell. Five neck rows of 6 trunk by 2 legs scores
    // make the 60 values.
    fiveRows.neckRowsB = ScoreTables::kNeck;
    AssessmentAnswers a = neutral();
    a.neck = 4;
    a.neckSideBent = a.neckTwisted = true;
    // message() holds one byte per accented letter, while utf8() below holds the same text in
    // UTF-8. A hex escape runs on over any hex digits that follow, so an accented letter before a
    // to f or a digit would need the literal split.
    EXPECT_EQ(errorOf(a, fiveRows), "La puntuaci\xF3n del cuello (6) no figura en la Tabla B");
    try {
        kintora::computeScores(a, fiveRows);
        ADD_FAILURE() << "scored";
    } catch (const Error& e) {
        EXPECT_EQ(e.kind(), Error::Kind::NeckNotInTableB);
        EXPECT_EQ(e.utf8(), "La puntuación del cuello (6) no figura en la Tabla B");
    }
    // Without the twist the neck is 4 + 1 = 5, the last row left.
    a.neckTwisted = false;
    auto r = kintora::computeScores(a, fiveRows);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->postureB, 7);  // B[5][1][1]
}

TEST(Scoring, TablesThatCannotScoreTheAnswersAreErrors) {
    AssessmentAnswers heavy = neutral();
    // These two answers leave the Table A and B indexes at 1, so heavy reads the same cells as
    // plain and differs only in the points added.
    heavy.muscleUse = 1;
    heavy.force = 6;  // + 4 to C and D
    struct Case {
        const char* name;
        void (*edit)(ScoreTables&);
        const AssessmentAnswers* answers;
        std::string message;
    };
    static const AssessmentAnswers plain = neutral();
    // Each edit spoils a cell that the neutral indexes reach. Zero and negative cells are refused
    // as scores; 12 + 4 = 16 lies past Table C's last score of 15, for D as well, despite its
    // capped column. INT32_MAX + 4 is printed as 2147483651, so the sum must be made in a type
    // wider than 32 bits.
    const Case cases[] = {
        {"Table A not loaded", [](ScoreTables& t) { t.A(1, 1, 1, 1) = 0; }, &plain,
         "La Tabla A no da una puntuaci\xF3n v\xE1lida (0)"},
        {"Table B negative", [](ScoreTables& t) { t.B(1, 1, 1) = -2; }, &plain,
         "La Tabla B no da una puntuaci\xF3n v\xE1lida (-2)"},
        {"Table C zero", [](ScoreTables& t) { t.C(1, 1) = 0; }, &plain,
         "La Tabla C no da una puntuaci\xF3n v\xE1lida (0)"},
        {"score C past Table C", [](ScoreTables& t) { t.A(1, 1, 1, 1) = 12; }, &heavy,
         "La puntuaci\xF3n C (16) no figura en la Tabla C"},
        {"score D past Table C", [](ScoreTables& t) { t.B(1, 1, 1) = 12; }, &heavy,
         "La puntuaci\xF3n D (16) no figura en la Tabla C"},
        {"huge posture A does not overflow", [](ScoreTables& t) { t.A(1, 1, 1, 1) = INT32_MAX; },
         &heavy, "La puntuaci\xF3n C (2147483651) no figura en la Tabla C"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that one edit does not reach the next.
        ScoreTables t = published();
        c.edit(t);
        EXPECT_EQ(errorOf(*c.answers, t), c.message) << c.name;
    }
    // Score 15 is still inside Table C.
    ScoreTables t = published();
    // C is 11 + 4 = 15 and D is 1 + 4 = 5, so the 9 written into that cell must come back as the
    // grand score.
    t.A(1, 1, 1, 1) = 11;
    t.C(15, 5) = 9;
    auto r = kintora::computeScores(heavy, t);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->scoreC, 15);
    EXPECT_EQ(r->grand, 9);
}

// Default tables read 0 at the first lookup, and the error names Table A.
TEST(Scoring, EmptyTablesGiveAnErrorNotAReport) {
    EXPECT_EQ(errorOf(neutral(), ScoreTables{}),
              "La Tabla A no da una puntuaci\xF3n v\xE1lida (0)");
}

// Numbers outside a question's options throw std::out_of_range, unlike 0, which counts as
// unanswered. Force ends at 6, so 7 is the first value past it. The negative option is refused
// already in the points step, before a table is involved.
TEST(Scoring, OptionNumbersNoControlHasAreRejected) {
    AssessmentAnswers a = neutral();
    a.force = 7;
    EXPECT_THROW(kintora::computeScores(a, published()), std::out_of_range);
    a = neutral();
    a.upperArm = -1;
    EXPECT_THROW(kintora::bodyPartScores(a), std::out_of_range);
}

}  // namespace
