// The angles of the posture from the points on the photo. Photo coordinates have
// y downwards; every angle is a signed angle between two vectors in a frame whose
// "up" and "forward" directions follow from the view and the vertical.
#include "core/posture_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kintora::posture {
namespace {

struct Vec {
    double x = 0, y = 0;
};
Vec operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double length(Vec v) { return std::hypot(v.x, v.y); }

std::optional<Vec> unit(Vec v) {
    const double l = length(v);
    if (!(l > 0)) return std::nullopt;
    return Vec{v.x / l, v.y / l};
}

// The direction the worker faces, perpendicular to `up`: to the photo's right on a
// right lateral view.
Vec forwardOf(Vec up, View view) {
    return view == View::LeftLateral ? Vec{up.y, -up.x} : Vec{-up.y, up.x};
}

double degrees(double radians) {
    double d = radians * 180 / std::numbers::pi;
    return d <= -180 ? d + 360 : d;
}

// The angle of v from `zero`, positive toward `positive` (both unit vectors).
std::optional<double> signedAngle(Vec v, Vec zero, Vec positive) {
    if (!(length(v) > 0)) return std::nullopt;
    return degrees(std::atan2(dot(v, positive), dot(v, zero)));
}

std::optional<Vec> verticalUp(const Posture& p) {
    if (!p.vertical) return Vec{0, -1};
    const auto& [a, b] = *p.vertical;
    return a.y >= b.y ? unit(b - a) : unit(a - b);
}

}  // namespace

Angles measure(const Posture& p) {
    Angles angles;
    const auto& shoulder = p[Joint::Shoulder];
    const auto& elbow = p[Joint::Elbow];
    const auto& wrist = p[Joint::Wrist];
    const auto& knuckles = p[Joint::Knuckles];
    const auto& hip = p[Joint::Hip];
    const auto& ear = p[Joint::Ear];

    if (shoulder && elbow && wrist) {
        const auto upper = unit(*elbow - *shoulder), fore = unit(*wrist - *elbow);
        if (upper && fore)
            angles.elbowFlexion = degrees(std::acos(std::clamp(dot(*upper, *fore), -1.0, 1.0)));
    }

    if (p.view == View::Frontal) {
        const auto& otherShoulder = p[Joint::OtherShoulder];
        const auto& otherHip = p[Joint::OtherHip];
        if (shoulder && elbow && hip && otherShoulder && otherHip) {
            const Point shoulders{(shoulder->x + otherShoulder->x) / 2, (shoulder->y + otherShoulder->y) / 2};
            const Point hips{(hip->x + otherHip->x) / 2, (hip->y + otherHip->y) / 2};
            const auto down = unit(hips - shoulders);
            if (down) {
                const Vec out = *shoulder - *otherShoulder;
                const double along = dot(out, *down);
                const auto away = unit(Vec{out.x - along * down->x, out.y - along * down->y});
                if (away) angles.upperArmAbduction = signedAngle(*elbow - *shoulder, *down, *away);
            }
        }
        return angles;
    }

    const auto up = verticalUp(p);
    if (!up) return angles;
    if (hip && shoulder) {
        if (const auto trunk = unit(*shoulder - *hip)) {
            angles.trunkFlexion = signedAngle(*shoulder - *hip, *up, forwardOf(*up, p.view));
            const Vec trunkForward = forwardOf(*trunk, p.view);
            if (ear) angles.neckFlexion = signedAngle(*ear - *shoulder, *trunk, trunkForward);
            if (elbow)
                angles.upperArmFlexion =
                    signedAngle(*elbow - *shoulder, Vec{-trunk->x, -trunk->y}, trunkForward);
        }
    }
    if (elbow && wrist && knuckles) {
        if (const auto fore = unit(*wrist - *elbow)) {
            // The side of the forearm's line toward the photo's downward vertical.
            Vec side{-fore->y, fore->x};
            const Vec down{-up->x, -up->y};
            if (dot(side, down) < 0 || (dot(side, down) == 0 && dot(side, forwardOf(*up, p.view)) < 0))
                side = {-side.x, -side.y};
            angles.wristFlexion = signedAngle(*knuckles - *wrist, *fore, side);
        }
    }
    return angles;
}

}  // namespace kintora::posture
