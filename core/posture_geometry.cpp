#include "core/posture_geometry.h"

#include <cmath>
#include <numbers>

#include "core/posture_lists.h"

namespace kintora::posture {

namespace {

struct Vec {
    double x = 0, y = 0;
};

Vec operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Vec operator-(Vec v) { return {-v.x, -v.y}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double length(Vec v) { return std::hypot(v.x, v.y); }

// Shorter than this (in pixels) a segment has no direction: its ends coincide.
constexpr double kNoLength = 1e-9;

std::optional<Vec> unit(Vec v) {
    const double l = length(v);
    if (!(l > kNoLength)) return std::nullopt;
    return Vec{v.x / l, v.y / l};
}

// The segment from `from` to `to` as a unit vector; none when a point is missing
// or the two coincide.
std::optional<Vec> direction(const std::optional<Point>& from, const std::optional<Point>& to) {
    if (!from || !to) return std::nullopt;
    return unit(*to - *from);
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// The angle of `v` from the unit `reference`, in degrees, positive toward the unit
// `positive` side (perpendicular to the reference), in (-180, 180].
double signedAngle(Vec v, Vec reference, Vec positive) {
    const double a = degrees(std::atan2(dot(v, positive), dot(v, reference)));
    return a <= -180.0 ? a + 360.0 : a;
}

// The side the worker faces, as seen from an upward direction `up` in the photo
// (y downwards): a right lateral view faces the photo's right, a left one its left.
Vec forwardOf(Vec up, View view) {
    return view == View::LeftLateral ? Vec{up.y, -up.x} : Vec{-up.y, up.x};
}

// The photo's upward direction: its own axis, or the vertical reference from its
// lower end to its higher one. None when the reference has no length or lies level.
std::optional<Vec> upward(const std::optional<VerticalReference>& vertical) {
    if (!vertical) return Vec{0, -1};
    const std::optional<Vec> u = unit(vertical->b - vertical->a);
    if (!u || u->y == 0) return std::nullopt;
    return u->y < 0 ? *u : -*u;
}

std::optional<Point> midpoint(const std::optional<Point>& a, const std::optional<Point>& b) {
    if (!a || !b) return std::nullopt;
    return Point{(a->x + b->x) / 2, (a->y + b->y) / 2};
}

// Angles equal to an edge up to rounding count as on it.
constexpr double kEdgeTolerance = 1e-9;
bool atMost(double angle, double edge) { return angle <= edge + kEdgeTolerance; }
bool below(double angle, double edge) { return angle < edge - kEdgeTolerance; }

std::optional<double> nearestEdge(double angle, std::initializer_list<double> edges) {
    std::optional<double> nearest;
    for (const double edge : edges) {
        const double distance = std::abs(angle - edge);
        if (distance > kNearEdgeDegrees + kEdgeTolerance) continue;
        if (!nearest || distance < std::abs(angle - *nearest)) nearest = edge;
    }
    return nearest;
}

}  // namespace

Posture moved(Posture posture, Joint joint, Point at) {
    const bool placed = posture[joint].has_value();
    if (placed && *posture[joint] == at) return posture;
    posture[joint] = at;
    if (!placed)
        posture.setOrigin(joint, Origin::Placed);
    else if (posture.origin(joint) != Origin::Placed)
        posture.setOrigin(joint, Origin::Moved);
    return posture;
}

Posture confirmed(Posture posture, Joint joint) {
    if (unchecked(posture, joint)) posture.setOrigin(joint, Origin::Confirmed);
    return posture;
}

Posture allConfirmed(Posture posture) {
    for (const Joint j : kJoints) posture = confirmed(std::move(posture), j);
    return posture;
}

bool anyProposed(const Posture& posture) {
    for (const Joint j : kJoints)
        if (posture[j] && posture.origin(j) != Origin::Placed) return true;
    return false;
}

Angles measure(const Posture& p) {
    Angles angles;
    using J = Joint;

    // Elbow: the angle between the upper arm and the forearm, on any view.
    const std::optional<Vec> toShoulder = direction(p[J::Elbow], p[J::Shoulder]);
    const std::optional<Vec> toWrist = direction(p[J::Elbow], p[J::Wrist]);
    if (toShoulder && toWrist)
        angles.elbowFlexion = 180.0 - degrees(std::atan2(std::abs(cross(*toShoulder, *toWrist)),
                                                         dot(*toShoulder, *toWrist)));

    const std::optional<Vec> arm = direction(p[J::Shoulder], p[J::Elbow]);

    if (p.view == View::Frontal) {
        // The trunk's line from the centre of the shoulders down to the centre of
        // the hips; the arm is abducted toward the side away from the other shoulder.
        const std::optional<Vec> down = direction(midpoint(p[J::Shoulder], p[J::OtherShoulder]),
                                                  midpoint(p[J::Hip], p[J::OtherHip]));
        const std::optional<Vec> outward = direction(p[J::OtherShoulder], p[J::Shoulder]);
        if (arm && down && outward) {
            Vec away{-down->y, down->x};
            const double side = dot(away, *outward);
            if (std::abs(side) > kNoLength) {
                if (side < 0) away = -away;
                angles.upperArmAbduction = signedAngle(*arm, *down, away);
            }
        }
        return angles;
    }

    // Lateral views. The trunk's line, upward from the hip to the shoulder, and the
    // side the worker faces as seen along it.
    const std::optional<Vec> trunk = direction(p[J::Hip], p[J::Shoulder]);
    if (trunk) {
        const Vec trunkForward = forwardOf(*trunk, p.view);
        if (const std::optional<Vec> up = upward(p.vertical))
            angles.trunkFlexion = signedAngle(*trunk, *up, forwardOf(*up, p.view));
        if (const std::optional<Vec> neck = direction(p[J::Shoulder], p[J::Ear]))
            angles.neckFlexion = signedAngle(*neck, *trunk, trunkForward);
        if (arm) angles.upperArmFlexion = signedAngle(*arm, -*trunk, trunkForward);
    }

    // Wrist: the hand against the forearm's line, positive toward the side of that
    // line that is lower in the photo. A forearm along the vertical has no lower
    // side; the hand's turn toward the worker's front is then counted positive.
    const std::optional<Vec> forearm = direction(p[J::Elbow], p[J::Wrist]);
    const std::optional<Vec> hand = direction(p[J::Wrist], p[J::Knuckles]);
    const std::optional<Vec> up = upward(p.vertical);
    if (forearm && hand && up) {
        Vec lower{-forearm->y, forearm->x};
        const double downness = -dot(lower, *up);
        if (std::abs(downness) > 1e-12) {
            if (downness < 0) lower = -lower;
        } else if (dot(lower, forwardOf(*up, p.view)) < 0) {
            lower = -lower;
        }
        angles.wristFlexion = signedAngle(*hand, *forearm, lower);
    }
    return angles;
}

std::optional<Proposal> propose(Question question, const Angles& angles) {
    const std::optional<MeasuredAngle> measured = questionAngle(question, angles);
    if (!measured) return std::nullopt;
    const double a = measured->degrees;

    Proposal p{question, 0, a, std::nullopt, measured->member};
    switch (question) {
        case Question::UpperArm:
            p.option = below(a, -20)   ? 2
                       : atMost(a, 20) ? 1
                       : atMost(a, 45) ? 2
                       : atMost(a, 90) ? 3
                                       : 4;
            p.nearEdge = nearestEdge(a, {-20, 20, 45, 90});
            break;
        case Question::LowerArm:
            p.option = !below(a, 60) && atMost(a, 100) ? 1 : 2;
            p.nearEdge = nearestEdge(a, {60, 100});
            break;
        case Question::Wrist: {
            const double m = std::abs(a);
            p.option = atMost(m, 5) ? 1 : atMost(m, 15) ? 2 : 3;
            p.nearEdge = nearestEdge(m, {5, 15});
            break;
        }
        case Question::Neck:
            p.option = below(a, 0) ? 4 : atMost(a, 10) ? 1 : atMost(a, 20) ? 2 : 3;
            p.nearEdge = nearestEdge(a, {0, 10, 20});
            break;
        case Question::Trunk:
            p.option = atMost(a, 0) ? 1 : atMost(a, 20) ? 2 : atMost(a, 60) ? 3 : 4;
            p.nearEdge = nearestEdge(a, {0, 20, 60});
            break;
    }
    return p;
}

std::optional<double> nearEdgeAngle(const Proposal& p) {
    if (!p.nearEdge) return std::nullopt;
    // The side as the angle reads in whole degrees: -0.3 reads as 0 of flexion.
    return p.question == Question::Wrist && std::lround(p.angle) < 0 ? -*p.nearEdge : *p.nearEdge;
}

std::optional<Explanation> explanation(const Proposal& p) {
    switch (p.question) {
        case Question::Trunk:
            if (p.option != 1) return std::nullopt;
            return below(p.angle, -kNearEdgeDegrees) ? Explanation::TrunkLeaningBack
                                                     : Explanation::UprightTrunk;
        case Question::Wrist:
            return Explanation::WristFromSide;
        case Question::UpperArm:
            if (p.member == &Angles::upperArmAbduction) return Explanation::ArmFromFront;
            break;
        case Question::LowerArm:
        case Question::Neck:
            break;
    }
    return std::nullopt;
}

bool cannotTell(Explanation why) {
    switch (why) {
        case Explanation::WristFromSide:
        case Explanation::ArmFromFront:
            return true;
        case Explanation::UprightTrunk:
        case Explanation::TrunkLeaningBack:
            break;
    }
    return false;
}

std::vector<Proposal> proposeAll(const Angles& angles) {
    std::vector<Proposal> all;
    for (const QuestionRow& row : kQuestionRows)
        if (std::optional<Proposal> p = propose(row.question, angles)) all.push_back(*p);
    return all;
}

}  // namespace kintora::posture
