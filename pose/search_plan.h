// The first pass's search for a body, as a plan without the model: which squares of
// the image the model looks at, in which order, given what the looks before it saw,
// and which of the bodies seen the proposal is for. pose.cpp runs the model on each
// look the plan gives. Header only, so that its tests include it without the module.
//
//   std::vector<search::Step> done;
//   while (const auto step = search::next(query, done, seen)) { look at *step;
//   done.push_back(*step); } const auto body = search::chosen(query, seen);
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <span>

#include "pose/pose.h"

namespace kintora::pose::search {

// What the search is asked, in the pixels of the image the model looks at (the
// photo, reduced to the working side).
struct Query {
    int width = 0, height = 0;
    // The caller gave the body's axis: one look, at the crop the axis gives.
    bool axis = false;
    // The point on the person the proposal is for (not used with an axis).
    std::optional<Point> person;
};

enum class Look {
    Axis,           // the crop the caller's axis gives
    Whole,          // the whole photo
    AcrossAtPoint,  // the square of the short side across the long side, at the point
    AroundPoint,    // the square of half the short side centred on the point
    Eighth,         // a square of the short side centred at an eighth of the long side
};

// A look: which, and its square, upright (its centre and side; none for Axis, whose
// crop is the caller's).
struct Step {
    Look look = Look::Whole;
    Point centre;
    double side = 0;
};

// A body the looks saw: its hip centre, the radius of the circle round it, and the
// model's confidence that it is there.
struct Body {
    Point centre;
    double radius = 0;
    double presence = 0;
};

// Two looks saw the same body when their hip centres are nearer than half the
// smaller body's radius (two people side by side stand further apart).
inline bool sameBody(const Body& a, const Body& b) {
    return std::hypot(a.centre.x - b.centre.x, a.centre.y - b.centre.y) <
           0.5 * std::min(a.radius, b.radius);
}

// A body as a look saw it, and as the look at its own crop (the square round the
// body's circle, as the second pass cuts it) then saw it. A look whose square cuts
// the body guesses the hips from the part it holds: two looks along a photo that
// cut one person differently may put the hips further apart than two people
// stand, while the looks at their own crops see the whole body and agree.
struct Sighting {
    Body first;
    Body own;
};

// Two sightings are of the same body when their looks, or the looks at their own
// crops, saw the same body.
inline bool sameBody(const Sighting& a, const Sighting& b) {
    return sameBody(a.first, b.first) || sameBody(a.own, b.own);
}

// The body seen with the highest presence (the first of equals).
inline std::optional<std::size_t> surest(std::span<const Body> seen) {
    std::optional<std::size_t> best;
    for (std::size_t i = 0; i < seen.size(); ++i)
        if (!best || seen[i].presence > seen[*best].presence) best = i;
    return best;
}

// The body whose circle holds the point or, when none does, is nearest it, in radii
// from its centre (the first of equals); *radii is that distance.
inline std::optional<std::size_t> nearest(std::span<const Body> seen, Point point,
                                          double* radii = nullptr) {
    std::optional<std::size_t> best;
    double bestRadii = 0;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        const double r =
            std::hypot(point.x - seen[i].centre.x, point.y - seen[i].centre.y) / seen[i].radius;
        if (!best || r < bestRadii) best = i, bestRadii = r;
    }
    if (radii) *radii = bestRadii;
    return best;
}

// The next look after those done (in their order), given the bodies they saw; none
// when the search is over.
//
// With an axis, its crop alone. Otherwise the whole photo first. With a point on
// the person, unless a body seen holds it: the square of the photo's short side at
// the point across its long side (not on a square photo, where it is the whole
// photo again), then, if still no body holds it, the square of half that side
// centred on the point. When no look saw a body on a photo wider (or taller) than
// it is tall: the squares of its short side centred at the eighths 1, 3, 5 and 7 of
// its long side, which may reach past its edges.
inline std::optional<Step> next(const Query& query, std::span<const Step> done,
                                std::span<const Body> seen) {
    const double shortSide = std::min(query.width, query.height);
    const double longSide = std::max(query.width, query.height);
    const bool wide = query.width > query.height;
    const bool square = query.width == query.height;
    if (done.empty()) {
        if (query.axis) return Step{Look::Axis, {}, 0};
        return Step{Look::Whole, {query.width / 2.0, query.height / 2.0}, longSide};
    }
    if (query.axis) return std::nullopt;

    const Look last = done.back().look;
    const auto eighth = [&](int i) {
        const double along = (2 * i + 1) * longSide / 8;
        return Step{Look::Eighth, wide ? Point{along, shortSide / 2} : Point{shortSide / 2, along},
                    shortSide};
    };
    if (last == Look::Eighth) {
        const auto eighths = std::count_if(done.begin(), done.end(),
                                           [](const Step& s) { return s.look == Look::Eighth; });
        if (eighths < 4) return eighth(static_cast<int>(eighths));
        return std::nullopt;
    }
    if (query.person) {
        const Point point = *query.person;
        double radii = 0;
        const bool held = nearest(seen, point, &radii) && radii < 1;
        if (last == Look::Whole && !held && !square)
            return Step{Look::AcrossAtPoint,
                        wide ? Point{point.x, shortSide / 2} : Point{shortSide / 2, point.y},
                        shortSide};
        if ((last == Look::Whole || last == Look::AcrossAtPoint) && !held)
            return Step{Look::AroundPoint, point, shortSide / 2};
    }
    if (seen.empty() && !square) return eighth(0);
    return std::nullopt;
}

// The body the proposal is for, once the search is over: the one nearest the point
// on the person when one was given without an axis, otherwise the surest.
inline std::optional<std::size_t> chosen(const Query& query, std::span<const Body> seen) {
    if (query.person && !query.axis) return nearest(seen, *query.person);
    return surest(seen);
}

}  // namespace kintora::pose::search
