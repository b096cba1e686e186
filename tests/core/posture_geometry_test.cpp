// The angles measured on a photo and the options they propose, on exact cases:
// postures built from known angles, the band edges with values on and just off
// them, mirror and rotation symmetry, missing and coinciding points.
#include "core/posture_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

using namespace kintora::posture;

namespace {

constexpr double kTolerance = 1e-9;

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

// The point `length` pixels from `from` in the direction `angle` degrees from the
// photo's upward vertical, turned toward the side the worker faces.
Point toward(Point from, double angle, double length, View view) {
    const double side = view == View::LeftLateral ? -1.0 : 1.0;
    return {from.x + side * length * std::sin(radians(angle)),
            from.y - length * std::cos(radians(angle))};
}

// The segments' directions as angles from the upward vertical, turned forward.
struct Shape {
    double trunk = 0, neck = 0, upperArm = 0, elbow = 0, wrist = 0;
};

// A lateral posture whose angles are those of `s`: the trunk leans `s.trunk`
// forward, the neck `s.neck` from the trunk, the upper arm `s.upperArm` forward
// of the trunk's downward line, the forearm bent `s.elbow` from the upper arm's
// line, the hand `s.wrist` from the forearm's line, turned away from the photo's
// upward vertical (toward the lower side of a forearm pointing forward, as the
// shapes below all have it).
Posture lateral(View view, const Shape& s) {
    Posture p;
    p.view = view;
    const Point hip{500, 800};
    const Point shoulder = toward(hip, s.trunk, 300, view);
    const double arm = s.trunk + 180 - s.upperArm;
    const Point elbow = toward(shoulder, arm, 150, view);
    const double forearm = arm - s.elbow;
    const Point wrist = toward(elbow, forearm, 130, view);
    p[Joint::Hip] = hip;
    p[Joint::Shoulder] = shoulder;
    p[Joint::Ear] = toward(shoulder, s.trunk + s.neck, 120, view);
    p[Joint::Elbow] = elbow;
    p[Joint::Wrist] = wrist;
    p[Joint::Knuckles] = toward(wrist, forearm + s.wrist, 40, view);
    p[Joint::Knee] = toward(hip, 170, 250, view);
    return p;
}

void expectNear(const std::optional<double>& got, double want, const std::string& what) {
    ASSERT_TRUE(got.has_value()) << what;
    EXPECT_NEAR(*got, want, kTolerance) << what;
}

void expectSameAngles(const Angles& got, const Angles& want, const std::string& what) {
    auto same = [&](const std::optional<double>& g, const std::optional<double>& w,
                    const char* name) {
        ASSERT_EQ(g.has_value(), w.has_value()) << what << ": " << name;
        if (g) {
            EXPECT_NEAR(*g, *w, 1e-7) << what << ": " << name;
        }
    };
    same(got.trunkFlexion, want.trunkFlexion, "trunk");
    same(got.neckFlexion, want.neckFlexion, "neck");
    same(got.upperArmFlexion, want.upperArmFlexion, "upper arm");
    same(got.upperArmAbduction, want.upperArmAbduction, "abduction");
    same(got.elbowFlexion, want.elbowFlexion, "elbow");
    same(got.wristFlexion, want.wristFlexion, "wrist");
}

Point rotated(Point p, Point centre, double degrees) {
    const double c = std::cos(radians(degrees)), s = std::sin(radians(degrees));
    const double x = p.x - centre.x, y = p.y - centre.y;
    return {centre.x + c * x - s * y, centre.y + s * x + c * y};
}

Posture rotatedPosture(Posture p, double degrees) {
    const Point centre{400, 300};
    for (auto& point : p.points)
        if (point) point = rotated(*point, centre, degrees);
    // The photo's own vertical, turned with the camera.
    VerticalReference v{{0, 1000}, {0, 0}};
    if (p.vertical) v = *p.vertical;
    p.vertical = VerticalReference{rotated(v.a, centre, degrees), rotated(v.b, centre, degrees)};
    return p;
}

Posture mirrored(Posture p) {
    for (auto& point : p.points)
        if (point) point->x = 1000 - point->x;
    if (p.vertical) {
        p.vertical->a.x = 1000 - p.vertical->a.x;
        p.vertical->b.x = 1000 - p.vertical->b.x;
    }
    if (p.view == View::RightLateral)
        p.view = View::LeftLateral;
    else if (p.view == View::LeftLateral)
        p.view = View::RightLateral;
    return p;
}

// A frontal posture: the assessed shoulder on the photo's left, the other on its
// right, hips below them.
Posture frontal() {
    Posture p;
    p.view = View::Frontal;
    p[Joint::Shoulder] = Point{300, 200};
    p[Joint::OtherShoulder] = Point{500, 200};
    p[Joint::Hip] = Point{320, 500};
    p[Joint::OtherHip] = Point{480, 500};
    p[Joint::Elbow] = Point{300, 350};
    p[Joint::Wrist] = Point{300, 480};
    p[Joint::Knuckles] = Point{300, 520};
    p[Joint::Ear] = Point{360, 120};
    return p;
}

}  // namespace

TEST(PostureGeometry, AnglesOfKnownLateralPosturesOnBothSides) {
    const Shape shapes[] = {
        {0, 0, 0, 0, 0},          {20, 10, 45, 90, 15},   {45, 20, 90, 60, -15},
        {60, -15, -20, 100, 30},  {90, 30, 135, 30, -60}, {-10, 5, -45, 60, 5},
        {-30, -40, 170, 170, -5}, {120, 45, 60, 179, 89},
    };
    for (const View view : {View::RightLateral, View::LeftLateral}) {
        for (const Shape& s : shapes) {
            const std::string what = std::string(view == View::RightLateral ? "right" : "left") +
                                     " trunk " + std::to_string(s.trunk) + " arm " +
                                     std::to_string(s.upperArm);
            const Angles a = measure(lateral(view, s));
            expectNear(a.trunkFlexion, s.trunk, what + " trunk");
            expectNear(a.neckFlexion, s.neck, what + " neck");
            expectNear(a.upperArmFlexion, s.upperArm, what + " upper arm");
            expectNear(a.elbowFlexion, s.elbow, what + " elbow");
            expectNear(a.wristFlexion, s.wrist, what + " wrist");
            EXPECT_FALSE(a.upperArmAbduction) << what;
        }
    }
}

TEST(PostureGeometry, RightAnglesFromPlainCoordinates) {
    // Worker facing the photo's right: the trunk horizontal forward, the neck
    // straight up from it, the upper arm along the vertical, the forearm forward.
    Posture p;
    p.view = View::RightLateral;
    p[Joint::Hip] = Point{100, 500};
    p[Joint::Shoulder] = Point{400, 500};
    p[Joint::Ear] = Point{400, 400};    // straight up: 90 back from the trunk's line
    p[Joint::Elbow] = Point{400, 700};  // hanging: 90 forward of the trunk's downward line
    p[Joint::Wrist] = Point{600, 700};
    p[Joint::Knuckles] = Point{600, 750};
    const Angles a = measure(p);
    expectNear(a.trunkFlexion, 90, "trunk");
    expectNear(a.neckFlexion, -90, "neck");
    expectNear(a.upperArmFlexion, 90, "upper arm");
    expectNear(a.elbowFlexion, 90, "elbow");
    expectNear(a.wristFlexion, 90, "wrist");

    // The same points facing the photo's left: leaning back, the arm behind.
    p.view = View::LeftLateral;
    const Angles left = measure(p);
    expectNear(left.trunkFlexion, -90, "left trunk");
    expectNear(left.neckFlexion, 90, "left neck");
    expectNear(left.upperArmFlexion, -90, "left upper arm");
    expectNear(left.elbowFlexion, 90, "left elbow");
    expectNear(left.wristFlexion, 90, "left wrist");  // down is down whichever way the worker faces
}

TEST(PostureGeometry, AnglesStayWithinTheirRanges) {
    // A trunk upside down is +180 (never -180) whichever way the worker faces.
    for (const View view : {View::RightLateral, View::LeftLateral}) {
        Posture upsideDown;
        upsideDown.view = view;
        upsideDown[Joint::Hip] = Point{100, 100};
        upsideDown[Joint::Shoulder] = Point{100, 400};
        expectNear(measure(upsideDown).trunkFlexion, 180, "upside down");
    }
    // A straight arm, a fully folded elbow.
    Posture p = lateral(View::RightLateral, {20, 0, 30, 40, 0});
    p[Joint::Wrist] = p[Joint::Shoulder];
    expectNear(measure(p).elbowFlexion, 180, "forearm folded onto the upper arm");
    p = lateral(View::RightLateral, {0, 0, 0, 0, 0});
    expectNear(measure(p).elbowFlexion, 0, "straight arm");
}

TEST(PostureGeometry, MirroredPhotoOfTheOtherSideGivesTheSameAngles) {
    const Shape shapes[] = {{20, 10, 45, 90, 15}, {-10, -20, -30, 40, -25}, {70, 30, 100, 120, 50}};
    for (const Shape& s : shapes) {
        for (const View view : {View::RightLateral, View::LeftLateral}) {
            Posture p = lateral(view, s);
            expectSameAngles(measure(mirrored(p)), measure(p), "mirrored");
            p.vertical = VerticalReference{{50, 900}, {80, 100}};
            expectSameAngles(measure(mirrored(p)), measure(p),
                             "mirrored with a vertical reference");
        }
    }
    // A frontal view mirrored: the assessed arm on the other side of the photo.
    expectSameAngles(measure(mirrored(frontal())), measure(frontal()), "frontal mirrored");
}

TEST(PostureGeometry, TiltedCameraWithItsVerticalReferenceGivesTheSameAngles) {
    const Posture postures[] = {
        lateral(View::RightLateral, {20, 10, 45, 90, 15}),
        lateral(View::LeftLateral, {35, -10, 95, 70, -20}),
        // A forearm along the vertical, whose wrist sign comes from the facing side.
        lateral(View::RightLateral, {0, 15, 0, 0, 12}),
        frontal(),
    };
    for (const Posture& p : postures) {
        const Angles upright = measure(p);
        // The photo's vertical drawn as a reference changes nothing.
        Posture withReference = p;
        withReference.vertical = VerticalReference{{10, 10}, {10, 900}};
        expectSameAngles(measure(withReference), upright, "reference along the photo's axis");
        for (const double tilt : {-40.0, -15.0, 10.0, 35.0}) {
            expectSameAngles(measure(rotatedPosture(p, tilt)), upright,
                             "tilted " + std::to_string(tilt));
            // The reference drawn from its higher end to its lower one: the same line.
            Posture reversed = rotatedPosture(p, tilt);
            std::swap(reversed.vertical->a, reversed.vertical->b);
            expectSameAngles(measure(reversed), upright,
                             "reversed reference " + std::to_string(tilt));
        }
    }
    // Without the reference the tilt shows in the trunk's angle (and only there
    // among the flexions: the others are measured against the body).
    Posture tilted = rotatedPosture(lateral(View::RightLateral, {20, 10, 45, 90, 15}), 10);
    tilted.vertical.reset();
    const Angles a = measure(tilted);
    expectNear(a.trunkFlexion, 30, "clockwise tilt leans a right-facing trunk forward");
    expectNear(a.neckFlexion, 10, "neck");
    expectNear(a.upperArmFlexion, 45, "upper arm");
}

TEST(PostureGeometry, WristSignFollowsThePhotosDownwardSide) {
    struct Case {
        const char* what;
        View view;
        Point elbow, wrist, knuckles;
        double want;
    };
    const Case cases[] = {
        {"forearm forward, hand down", View::RightLateral, {0, 0}, {100, 0}, {200, 100}, 45},
        {"forearm forward, hand up", View::RightLateral, {0, 0}, {100, 0}, {200, -100}, -45},
        {"forearm backward, hand down", View::RightLateral, {0, 0}, {-100, 0}, {-200, 100}, 45},
        {"left view, forearm forward, hand down",
         View::LeftLateral,
         {0, 0},
         {-100, 0},
         {-200, 100},
         45},
        {"forearm down and forward, hand below its line",
         View::RightLateral,
         {0, 0},
         {100, 100},
         {100, 200},
         45},
        {"forearm hanging, hand turned forward",
         View::RightLateral,
         {0, 0},
         {0, 100},
         {50, 150},
         45},
        {"forearm hanging, hand turned back",
         View::RightLateral,
         {0, 0},
         {0, 100},
         {-50, 150},
         -45},
        {"left view, forearm hanging, hand turned forward",
         View::LeftLateral,
         {0, 0},
         {0, 100},
         {-50, 150},
         45},
        {"hand straight", View::RightLateral, {0, 0}, {100, 20}, {200, 40}, 0},
    };
    for (const Case& c : cases) {
        Posture p;
        p.view = c.view;
        p[Joint::Elbow] = c.elbow;
        p[Joint::Wrist] = c.wrist;
        p[Joint::Knuckles] = c.knuckles;
        expectNear(measure(p).wristFlexion, c.want, c.what);
    }
}

TEST(PostureGeometry, FrontalViewMeasuresOnlyAbductionAndTheElbow) {
    struct Case {
        const char* what;
        Point elbow;
        double want;
    };
    // The assessed shoulder is at (300, 200), the other to its right: away from
    // the body is the photo's left.
    const Case cases[] = {
        {"arm along the trunk", {300, 350}, 0},   {"arm out to the side", {150, 200}, 90},
        {"arm raised overhead", {300, 50}, 180},  {"arm out and down at 45", {200, 300}, 45},
        {"arm across the body", {400, 300}, -45},
    };
    for (const Case& c : cases) {
        Posture p = frontal();
        // The hips' centre straight below the shoulders' centre.
        p[Joint::Elbow] = c.elbow;
        p[Joint::Wrist] = Point{c.elbow.x, c.elbow.y + 100};
        const Angles a = measure(p);
        expectNear(a.upperArmAbduction, c.want, c.what);
        EXPECT_TRUE(a.elbowFlexion) << c.what;
        EXPECT_FALSE(a.trunkFlexion || a.neckFlexion || a.upperArmFlexion || a.wristFlexion)
            << c.what;
    }
    expectNear(measure(frontal()).elbowFlexion, 0, "straight arm");

    // The trunk's line leaning: abduction is measured from it, not from the photo's axis.
    Posture leaning = frontal();
    leaning[Joint::Hip] = Point{420, 500};
    leaning[Joint::OtherHip] = Point{580, 500};  // hips' centre 100 right of the shoulders'
    leaning[Joint::Elbow] = Point{400, 500};     // along that line
    expectNear(measure(leaning).upperArmAbduction, 0, "along a leaning trunk");

    // A lateral view measures no abduction.
    EXPECT_FALSE(measure(lateral(View::RightLateral, {})).upperArmAbduction);
}

TEST(PostureGeometry, MissingOrCoincidingPointsLeaveTheirAnglesOut) {
    struct Present {
        bool trunk, neck, upperArm, elbow, wrist;
    };
    struct Case {
        const char* what;
        void (*change)(Posture&);
        Present want;
    };
    const Case cases[] = {
        {"nothing missing", [](Posture&) {}, {true, true, true, true, true}},
        {"no hip", [](Posture& p) { p[Joint::Hip].reset(); }, {false, false, false, true, true}},
        {"no shoulder",
         [](Posture& p) { p[Joint::Shoulder].reset(); },
         {false, false, false, false, true}},
        {"no ear", [](Posture& p) { p[Joint::Ear].reset(); }, {true, false, true, true, true}},
        {"no elbow",
         [](Posture& p) { p[Joint::Elbow].reset(); },
         {true, true, false, false, false}},
        {"no wrist", [](Posture& p) { p[Joint::Wrist].reset(); }, {true, true, true, false, false}},
        {"no knuckles",
         [](Posture& p) { p[Joint::Knuckles].reset(); },
         {true, true, true, true, false}},
        {"no knee", [](Posture& p) { p[Joint::Knee].reset(); }, {true, true, true, true, true}},
        {"hip on the shoulder",
         [](Posture& p) { p[Joint::Hip] = p[Joint::Shoulder]; },
         {false, false, false, true, true}},
        {"ear on the shoulder",
         [](Posture& p) { p[Joint::Ear] = p[Joint::Shoulder]; },
         {true, false, true, true, true}},
        {"elbow on the shoulder",
         [](Posture& p) { p[Joint::Elbow] = p[Joint::Shoulder]; },
         {true, true, false, false, true}},
        {"wrist on the elbow",
         [](Posture& p) { p[Joint::Wrist] = p[Joint::Elbow]; },
         {true, true, true, false, false}},
        {"knuckles on the wrist",
         [](Posture& p) { p[Joint::Knuckles] = p[Joint::Wrist]; },
         {true, true, true, true, false}},
        {"vertical reference of no length",
         [](Posture& p) {
             p.vertical = VerticalReference{{5, 5}, {5, 5}};
         },
         {false, true, true, true, false}},
        {"level vertical reference",
         [](Posture& p) {
             p.vertical = VerticalReference{{5, 5}, {300, 5}};
         },
         {false, true, true, true, false}},
        {"no points at all",
         [](Posture& p) { p.points = {}; },
         {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        Posture p = lateral(View::RightLateral, {20, 10, 45, 90, 15});
        c.change(p);
        const Angles a = measure(p);
        EXPECT_EQ(a.trunkFlexion.has_value(), c.want.trunk) << c.what;
        EXPECT_EQ(a.neckFlexion.has_value(), c.want.neck) << c.what;
        EXPECT_EQ(a.upperArmFlexion.has_value(), c.want.upperArm) << c.what;
        EXPECT_EQ(a.elbowFlexion.has_value(), c.want.elbow) << c.what;
        EXPECT_EQ(a.wristFlexion.has_value(), c.want.wrist) << c.what;
        EXPECT_FALSE(a.upperArmAbduction) << c.what;
    }

    // Frontal: abduction needs both shoulders and both hips, apart.
    const struct {
        const char* what;
        void (*change)(Posture&);
    } frontalCases[] = {
        {"no other shoulder", [](Posture& p) { p[Joint::OtherShoulder].reset(); }},
        {"no other hip", [](Posture& p) { p[Joint::OtherHip].reset(); }},
        {"no hip", [](Posture& p) { p[Joint::Hip].reset(); }},
        {"shoulders on each other",
         [](Posture& p) { p[Joint::OtherShoulder] = p[Joint::Shoulder]; }},
        {"hips' centre on the shoulders'",
         [](Posture& p) {
             p[Joint::Hip] = p[Joint::Shoulder];
             p[Joint::OtherHip] = p[Joint::OtherShoulder];
         }},
        {"shoulders along the trunk's line",
         [](Posture& p) {
             p[Joint::OtherShoulder] = Point{300, 100};
             p[Joint::Hip] = Point{300, 500};
             p[Joint::OtherHip] = Point{300, 600};
         }},
    };
    for (const auto& c : frontalCases) {
        Posture p = frontal();
        c.change(p);
        EXPECT_FALSE(measure(p).upperArmAbduction) << c.what;
        EXPECT_TRUE(measure(p).elbowFlexion) << c.what;
    }
}

TEST(PostureGeometry, OptionsAtEachBandEdgeAndJustBesideIt) {
    struct Case {
        Question question;
        double angle;
        int option;
        std::optional<double> nearEdge;
    };
    constexpr double d = 0.001;
    const Case cases[] = {
        // Upper arm: 20 of extension to 20 of flexion is option 1, both edges included.
        {Question::UpperArm, 0, 1, std::nullopt},
        {Question::UpperArm, -20 - d, 2, -20},
        {Question::UpperArm, -20, 1, -20},
        {Question::UpperArm, -20 + d, 1, -20},
        {Question::UpperArm, -90, 2, std::nullopt},
        {Question::UpperArm, 20, 1, 20},
        {Question::UpperArm, 20 + d, 2, 20},
        {Question::UpperArm, 45, 2, 45},
        {Question::UpperArm, 45 + d, 3, 45},
        {Question::UpperArm, 90, 3, 90},
        {Question::UpperArm, 90 + d, 4, 90},
        {Question::UpperArm, 150, 4, std::nullopt},
        // Lower arm: 60 to 100 is option 1, both edges included.
        {Question::LowerArm, 0, 2, std::nullopt},
        {Question::LowerArm, 60 - d, 2, 60},
        {Question::LowerArm, 60, 1, 60},
        {Question::LowerArm, 80, 1, std::nullopt},
        {Question::LowerArm, 100, 1, 100},
        {Question::LowerArm, 100 + d, 2, 100},
        {Question::LowerArm, 170, 2, std::nullopt},
        // Wrist, by the size of its flexion or extension.
        {Question::Wrist, 0, 1, 5},
        {Question::Wrist, 5, 1, 5},
        {Question::Wrist, 5 + d, 2, 5},
        {Question::Wrist, -5 - d, 2, 5},
        {Question::Wrist, 15, 2, 15},
        {Question::Wrist, -15, 2, 15},
        {Question::Wrist, 15 + d, 3, 15},
        {Question::Wrist, -15 - d, 3, 15},
        {Question::Wrist, 40, 3, std::nullopt},
        // Neck: any extension is option 4.
        {Question::Neck, -d, 4, 0},
        {Question::Neck, -30, 4, std::nullopt},
        {Question::Neck, 0, 1, 0},
        {Question::Neck, 10, 1, 10},
        {Question::Neck, 10 + d, 2, 10},
        {Question::Neck, 20, 2, 20},
        {Question::Neck, 20 + d, 3, 20},
        {Question::Neck, 40, 3, std::nullopt},
        // Trunk: upright or leaning back is option 1.
        {Question::Trunk, -15, 1, std::nullopt},
        {Question::Trunk, 0, 1, 0},
        {Question::Trunk, d, 2, 0},
        {Question::Trunk, 20, 2, 20},
        {Question::Trunk, 20 + d, 3, 20},
        {Question::Trunk, 60, 3, 60},
        {Question::Trunk, 60 + d, 4, 60},
        {Question::Trunk, 100, 4, std::nullopt},
        // The near-edge note: within 5 degrees, both edges included.
        {Question::UpperArm, 40, 2, 45},
        {Question::UpperArm, 39.9, 2, std::nullopt},
        {Question::UpperArm, 50, 3, 45},
        {Question::UpperArm, 50.1, 3, std::nullopt},
        {Question::UpperArm, -25, 2, -20},
        {Question::UpperArm, -15.1, 1, -20},
        {Question::UpperArm, -14.9, 1, std::nullopt},
        {Question::LowerArm, 55, 2, 60},
        {Question::LowerArm, 104, 2, 100},
        {Question::Neck, 3, 1, 0},  // the nearer of two edges within reach
        {Question::Neck, 7, 1, 10},
        {Question::Neck, 16, 2, 20},
        {Question::Trunk, 64, 4, 60},
        {Question::Trunk, 65.5, 4, std::nullopt},
    };
    for (const Case& c : cases) {
        Angles a;
        switch (c.question) {
            case Question::UpperArm:
                a.upperArmFlexion = c.angle;
                break;
            case Question::LowerArm:
                a.elbowFlexion = c.angle;
                break;
            case Question::Wrist:
                a.wristFlexion = c.angle;
                break;
            case Question::Neck:
                a.neckFlexion = c.angle;
                break;
            case Question::Trunk:
                a.trunkFlexion = c.angle;
                break;
        }
        const std::optional<Proposal> p = propose(c.question, a);
        const std::string what = "question " + std::to_string(static_cast<int>(c.question)) +
                                 " at " + std::to_string(c.angle);
        ASSERT_TRUE(p) << what;
        EXPECT_EQ(p->question, c.question) << what;
        EXPECT_EQ(p->option, c.option) << what;
        EXPECT_EQ(p->angle, c.angle) << what;
        EXPECT_EQ(p->nearEdge, c.nearEdge) << what;
    }
}

TEST(PostureGeometry, EdgesOnTheAngleSideAndTheExplanationsOfAnOption) {
    struct Case {
        Question question;
        double angle;
        std::optional<double> edgeAngle;
        std::optional<Explanation> why;
    };
    const Case cases[] = {
        // The wrist's edges are of |flexion|: on the side the angle reads.
        {Question::Wrist, -14, -15, Explanation::WristFromSide},
        {Question::Wrist, 14, 15, Explanation::WristFromSide},
        {Question::Wrist, -0.3, 5, Explanation::WristFromSide},  // reads as 0 of flexion
        {Question::Wrist, -0.6, -5, Explanation::WristFromSide},
        {Question::Wrist, 40, std::nullopt, Explanation::WristFromSide},
        // Other edges are the angle's own, extension ones negative.
        {Question::UpperArm, -18, -20, std::nullopt},
        {Question::UpperArm, 43, 45, std::nullopt},
        {Question::Neck, -2, 0, std::nullopt},
        {Question::LowerArm, 62, 60, std::nullopt},
        // Trunk option 1: upright, or leaning back beyond the near-edge reach.
        {Question::Trunk, 0, 0, Explanation::UprightTrunk},
        {Question::Trunk, -5, 0, Explanation::UprightTrunk},
        {Question::Trunk, -5.1, std::nullopt, Explanation::TrunkLeaningBack},
        {Question::Trunk, -30, std::nullopt, Explanation::TrunkLeaningBack},
        {Question::Trunk, 0.5, 0, std::nullopt},  // option 2: its words fit
        {Question::Trunk, 30, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        Angles a;
        a.wristFlexion = a.upperArmFlexion = a.neckFlexion = a.elbowFlexion = a.trunkFlexion =
            c.angle;
        const std::optional<Proposal> p = propose(c.question, a);
        ASSERT_TRUE(p);
        const std::string what = "question " + std::to_string(static_cast<int>(c.question)) +
                                 " at " + std::to_string(c.angle);
        EXPECT_EQ(nearEdgeAngle(*p), c.edgeAngle) << what;
        EXPECT_EQ(explanation(*p), c.why) << what;
    }
    // The upper arm from a frontal view: its abduction, whatever its band, and
    // never its flexion.
    for (const double abduction : {-30.0, 0.0, 26.0, 60.0, 120.0}) {
        Angles a;
        a.upperArmAbduction = abduction;
        const std::optional<Proposal> p = propose(Question::UpperArm, a);
        ASSERT_TRUE(p);
        EXPECT_EQ(explanation(*p), Explanation::ArmFromFront) << abduction;
    }
    // What the photo cannot tell warns; why an option applies does not.
    EXPECT_TRUE(cannotTell(Explanation::WristFromSide));
    EXPECT_TRUE(cannotTell(Explanation::ArmFromFront));
    EXPECT_FALSE(cannotTell(Explanation::UprightTrunk));
    EXPECT_FALSE(cannotTell(Explanation::TrunkLeaningBack));
}

TEST(PostureGeometry, MeasuredEdgesTakeTheirBandDespiteRounding) {
    // A posture drawn exactly on the edges: computed angles carry rounding errors,
    // which must not push them over.
    const Shape s{20, 10, 45, 100, 15};
    for (const View view : {View::RightLateral, View::LeftLateral}) {
        const std::vector<Proposal> all = proposeAll(measure(lateral(view, s)));
        ASSERT_EQ(all.size(), 5u);
        EXPECT_EQ(all[0].option, 2);  // upper arm at 45
        EXPECT_EQ(all[1].option, 1);  // elbow at 100
        EXPECT_EQ(all[2].option, 2);  // wrist at 15
        EXPECT_EQ(all[3].option, 1);  // neck at 10
        EXPECT_EQ(all[4].option, 2);  // trunk at 20
    }
}

TEST(PostureGeometry, ProposalsOnlyForMeasuredAngles) {
    EXPECT_TRUE(proposeAll(Angles{}).empty());
    for (const Question q :
         {Question::UpperArm, Question::LowerArm, Question::Wrist, Question::Neck, Question::Trunk})
        EXPECT_FALSE(propose(q, Angles{}));

    // Lateral: all five, in the checklist's order, each from its own angle.
    const std::vector<Proposal> lateralAll =
        proposeAll(measure(lateral(View::RightLateral, {30, 25, 70, 120, -8})));
    ASSERT_EQ(lateralAll.size(), 5u);
    const Question order[] = {Question::UpperArm, Question::LowerArm, Question::Wrist,
                              Question::Neck, Question::Trunk};
    const int options[] = {3, 2, 2, 3, 3};
    const double angles[] = {70, 120, -8, 25, 30};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(lateralAll[i].question, order[i]);
        EXPECT_EQ(lateralAll[i].option, options[i]) << i;
        EXPECT_NEAR(lateralAll[i].angle, angles[i], kTolerance) << i;
    }

    // Frontal: the upper arm from its abduction, and the elbow; nothing else.
    Posture f = frontal();
    f[Joint::Elbow] = Point{200, 300};  // abducted 45
    f[Joint::Wrist] = Point{250, 200};
    const std::vector<Proposal> frontalAll = proposeAll(measure(f));
    ASSERT_EQ(frontalAll.size(), 2u);
    EXPECT_EQ(frontalAll[0].question, Question::UpperArm);
    EXPECT_EQ(frontalAll[0].option, 2);
    EXPECT_NEAR(frontalAll[0].angle, 45, kTolerance);
    EXPECT_EQ(frontalAll[1].question, Question::LowerArm);
}
