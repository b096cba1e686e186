// The first pass's search plan, without the model: for each request, the looks it
// makes on a made-up photo, where a look sees the bodies whose hip centre lies in
// its square and that fill at least a quarter of its side (as the model misses a
// small body in a large crop), and the body the proposal is then for.
#include "pose/search_plan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace kintora::pose::search {
namespace {

bool sees(const Step& step, const Body& body) {
    if (step.look == Look::Axis) return true;
    return std::abs(body.centre.x - step.centre.x) <= step.side / 2 &&
           std::abs(body.centre.y - step.centre.y) <= step.side / 2 &&
           2 * body.radius >= step.side / 4;
}

struct Outcome {
    std::vector<Step> steps;
    std::optional<std::size_t> chosen;  // an index into the photo's bodies
};

// Runs the plan to its end, each look adding the bodies it sees that no look saw
// before.
Outcome searchFor(const Query& query, const std::vector<Body>& photo) {
    Outcome outcome;
    std::vector<Body> seen;
    std::vector<std::size_t> which;  // seen[i] is photo[which[i]]
    while (const auto step = next(query, outcome.steps, seen)) {
        outcome.steps.push_back(*step);
        if (outcome.steps.size() > 20) break;  // a plan that does not end
        for (std::size_t i = 0; i < photo.size(); ++i) {
            if (!sees(*step, photo[i])) continue;
            bool known = false;
            for (const Body& b : seen) known = known || sameBody(b, photo[i]);
            if (!known) seen.push_back(photo[i]), which.push_back(i);
        }
    }
    if (const auto body = chosen(query, seen)) outcome.chosen = which[*body];
    return outcome;
}

Step whole(double w, double h) { return {Look::Whole, {w / 2, h / 2}, std::max(w, h)}; }
Step across(double x, double y, double side) { return {Look::AcrossAtPoint, {x, y}, side}; }
Step around(double x, double y, double side) { return {Look::AroundPoint, {x, y}, side}; }
// The four squares along the long side.
std::vector<Step> eighths(double w, double h) {
    std::vector<Step> steps;
    const double s = std::min(w, h), l = std::max(w, h);
    for (const double along : {l / 8, 3 * l / 8, 5 * l / 8, 7 * l / 8})
        steps.push_back({Look::Eighth, w > h ? Point{along, s / 2} : Point{s / 2, along}, s});
    return steps;
}
std::vector<Step> operator+(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::string describe(const std::vector<Step>& steps) {
    std::string text;
    for (const Step& s : steps)
        text += std::to_string(int(s.look)) + "(" + std::to_string(s.centre.x) + "," +
                std::to_string(s.centre.y) + " " + std::to_string(s.side) + ") ";
    return text;
}

TEST(SearchPlan, LooksInOrderUntilABodyHoldsThePoint) {
    // Bodies on the photos: a large one the whole photo shows, a smaller one only
    // a square of the short side shows, a small one only the square round the point
    // shows.
    const Body large{{300, 256}, 150, 0.9};
    const Body smaller{{800, 260}, 70, 0.8};
    const Body small{{800, 260}, 40, 0.7};
    struct Case {
        const char* name;
        Query query;
        std::vector<Body> photo;
        std::vector<Step> steps;
        std::optional<std::size_t> chosen;
    };
    const std::vector<Case> cases = {
        {"axis: its crop alone, the surest body even with a point",
         {600, 400, true, Point{310, 250}},
         {{{310, 250}, 100, 0.6}, {{100, 200}, 40, 0.95}},
         {{Look::Axis, {}, 0}},
         1},
        {"axis, no body", {600, 400, true, std::nullopt}, {}, {{Look::Axis, {}, 0}}, std::nullopt},
        {"square, a body",
         {512, 512, false, std::nullopt},
         {{{256, 256}, 150, 0.9}},
         {whole(512, 512)},
         0},
        {"square, no body: no squares along a side it has not",
         {512, 512, false, std::nullopt},
         {},
         {whole(512, 512)},
         std::nullopt},
        {"wide, the whole photo shows a body",
         {1024, 512, false, std::nullopt},
         {large},
         {whole(1024, 512)},
         0},
        {"wide, a small body off the centre: the eighths",
         {1024, 512, false, std::nullopt},
         {{{900, 300}, 70, 0.8}},
         std::vector{whole(1024, 512)} + eighths(1024, 512),
         0},
        {"wide, no body",
         {1024, 512, false, std::nullopt},
         {},
         std::vector{whole(1024, 512)} + eighths(1024, 512),
         std::nullopt},
        {"tall, no body",
         {400, 1000, false, std::nullopt},
         {},
         std::vector{whole(400, 1000)} + eighths(400, 1000),
         std::nullopt},
        {"point on the body the whole photo shows",
         {1024, 512, false, Point{320, 300}},
         {large},
         {whole(1024, 512)},
         0},
        {"point just outside the circle of the body seen: the squares at the point",
         {1024, 512, false, Point{460, 256}},
         {large},
         {whole(1024, 512), across(460, 256, 512), around(460, 256, 256)},
         0},
        {"point on a body the square across shows",
         {1024, 512, false, Point{800, 250}},
         {large, smaller},
         {whole(1024, 512), across(800, 256, 512)},
         1},
        {"point on a body only the square round it shows",
         {1024, 512, false, Point{800, 250}},
         {large, small},
         {whole(1024, 512), across(800, 256, 512), around(800, 250, 256)},
         1},
        {"tall, the square across at the point's height",
         {400, 1000, false, Point{180, 820}},
         {{{200, 800}, 40, 0.8}},
         {whole(400, 1000), across(200, 820, 400), around(180, 820, 200)},
         0},
        {"point on no body of a wide photo: every square, then the nearest body",
         {1024, 512, false, Point{1000, 20}},
         {},
         std::vector{whole(1024, 512), across(1000, 256, 512), around(1000, 20, 256)} +
             eighths(1024, 512),
         std::nullopt},
        {"square, point away from the body: round the point, then the nearest body",
         {512, 512, false, Point{450, 100}},
         {{{150, 256}, 100, 0.9}},
         {whole(512, 512), around(450, 100, 256)},
         0},
    };
    for (const Case& c : cases) {
        const Outcome outcome = searchFor(c.query, c.photo);
        EXPECT_EQ(describe(outcome.steps), describe(c.steps)) << c.name;
        EXPECT_EQ(outcome.chosen, c.chosen) << c.name;
    }
}

TEST(SearchPlan, ChoosesTheBodyHoldingThePointElseTheNearestElseTheSurest) {
    const std::vector<Body> seen = {
        {{100, 100}, 50, 0.6},   // holds (120, 100): 0.4 radii
        {{300, 100}, 200, 0.9},  // holds (120, 100) too: 0.9 radii
        {{600, 100}, 20, 0.9},
    };
    const Query wide{800, 200, false, std::nullopt};
    auto withPoint = [&](Point p) { return Query{800, 200, false, p}; };
    double radii = -1;
    EXPECT_EQ(nearest(seen, {120, 100}, &radii), 0u);
    EXPECT_DOUBLE_EQ(radii, 0.4);
    EXPECT_EQ(chosen(withPoint({120, 100}), seen), 0u);
    // Outside every circle: nearest in radii, not in pixels.
    EXPECT_EQ(chosen(withPoint({560, 100}), seen), 1u);
    EXPECT_EQ(chosen(withPoint({590, 100}), seen), 2u);
    // Without a point the surest, the first of equals.
    EXPECT_EQ(chosen(wide, seen), 1u);
    EXPECT_EQ(chosen(wide, {}), std::nullopt);
    EXPECT_EQ(chosen(withPoint({1, 1}), {}), std::nullopt);
}

TEST(SearchPlan, TwoLooksSeeTheSameBodyWithinHalfTheSmallerRadius) {
    const Body a{{100, 100}, 100, 0.9};
    EXPECT_TRUE(sameBody(a, {{140, 100}, 100, 0.5}));
    EXPECT_TRUE(sameBody(a, {{100, 129}, 60, 0.5}));
    EXPECT_FALSE(sameBody(a, {{100, 131}, 60, 0.5}));
    EXPECT_FALSE(sameBody(a, {{160, 100}, 300, 0.5}));  // side by side
}

TEST(SearchPlan, TwoSightingsAreOfOneBodyWhenTheirLooksOrTheirOwnCropsAgree) {
    struct Case {
        const char* name;
        Sighting a, b;
        bool same;
    };
    // The first two: a man bent over a camera, whose hips are out of the frame,
    // on a 4032 x 3024 copy of the photo (in the 1024 x 768 image the model looks
    // at), seen by the squares at the first and third eighths of its long side:
    // the first cuts him at his chest and puts his hips 318 pixels from where the
    // third does. The crops round each see him whole.
    const std::vector<Case> cases = {
        {"one man cut differently by two squares",
         {{{218.1, 460.8}, 339.0, 0.92}, {{294.2, 513.6}, 450.1, 0.63}},
         {{{536.6, 448.6}, 308.0, 0.97}, {{464.7, 482.9}, 370.7, 0.03}},
         true},
        {"two people side by side (basketball1.png)",
         {{{90.2, 283.6}, 203.6, 1.0}, {{88.9, 293.3}, 222.6, 1.0}},
         {{{531.7, 284.1}, 184.6, 0.99}, {{541.8, 279.5}, 226.7, 1.0}},
         false},
        {"the looks agree, the own crops do not",
         {{{100, 100}, 100, 0.9}, {{100, 100}, 100, 0.9}},
         {{{120, 100}, 100, 0.9}, {{400, 100}, 100, 0.9}},
         true},
        {"two people close together: neither agrees",
         {{{100, 100}, 100, 0.9}, {{100, 105}, 100, 0.9}},
         {{{160, 100}, 100, 0.9}, {{155, 100}, 100, 0.9}},
         false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sameBody(c.a, c.b), c.same) << c.name;
        EXPECT_EQ(sameBody(c.b, c.a), c.same) << c.name;
    }
}

}  // namespace
}  // namespace kintora::pose::search
