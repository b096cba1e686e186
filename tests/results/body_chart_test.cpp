// The body chart drawn on an image: each label's line ends on its own part,
// whichever side is assessed, and the parts' colours are the legend's classes.
#include "results/body_chart.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using kintora::BodyPartScores;
using kintora::record::Side;
using kintora::report::BodyChartLabel;
using kintora::report::BodyChartShape;
using kintora::report::BodyPart;

// Pixels per millimetre of the rendered chart.
constexpr double kScale = 12;

const BodyPart kParts[] = {BodyPart::UpperArm, BodyPart::LowerArm, BodyPart::Wrist,
                           BodyPart::Neck,     BodyPart::Trunk,    BodyPart::Legs};

int& scoreOf(BodyPartScores& s, BodyPart part) {
    switch (part) {
        case BodyPart::UpperArm:
            return s.upperArm;
        case BodyPart::LowerArm:
            return s.lowerArm;
        case BodyPart::Wrist:
            return s.wrist;
        case BodyPart::Neck:
            return s.neck;
        case BodyPart::Trunk:
            return s.trunk;
        case BodyPart::Legs:
            return s.legs;
    }
    return s.legs;
}

const char* nameOf(BodyPart part) {
    static const char* const names[] = {"upper arm", "lower arm", "wrist", "neck", "trunk", "legs"};
    return names[int(part)];
}

const char* nameOf(Side side) {
    return side == Side::Right ? "right" : side == Side::Left ? "left" : "unspecified";
}

// The chart painted on white.
QImage render(const BodyPartScores& scores, Side side) {
    QImage image(int(kintora::report::kBodyChartSize.width() * kScale),
                 int(kintora::report::kBodyChartSize.height() * kScale), QImage::Format_RGB32);
    // Text at its size on paper: as many pixels per metre as the chart has.
    image.setDotsPerMeterX(int(kScale * 1000));
    image.setDotsPerMeterY(int(kScale * 1000));
    image.fill(Qt::white);
    QPainter painter(&image);
    kintora::report::paintBodyChart(painter, kScale, scores, side);
    painter.end();
    return image;
}

QRgb pixelAt(const QImage& image, QPointF mm) {
    return image.pixel(QPointF(mm * kScale).toPoint()) | 0xff000000u;
}

std::string hex(QRgb c) { return QColor(c).name().toStdString(); }

// Whether `p` lies within the shape as drawn (an ellipse, or its rectangle),
// widened by `margin` millimetres.
bool inside(const BodyChartShape& shape, QPointF p, double margin = 0) {
    const QRectF r = shape.rect.adjusted(-margin, -margin, margin, margin);
    if (!shape.round) return r.contains(p);
    const double dx = (p.x() - r.center().x()) / (r.width() / 2);
    const double dy = (p.y() - r.center().y()) / (r.height() / 2);
    return dx * dx + dy * dy <= 1;
}

// Every part at the highest score of its range.
BodyPartScores highest() {
    BodyPartScores s{};
    for (BodyPart part : kParts) scoreOf(s, part) = kintora::report::scoreRange(part).highest;
    return s;
}

// For each side: one label for each part, whose line runs from beside the figure
// to a point inside its own part, past no other shape (the line stays clear of
// every other part, so it cannot be read as ending on one), onto a part that is
// coloured (the assessed arm, not the other); and on the image, the dot at the
// line's end sits on the part's own colour.
TEST(BodyChart, EachLabelsLineEndsOnItsOwnPart) {
    const QRgb red = kintora::report::classColour(kintora::report::kScoreClasses - 1).rgb();
    for (Side side : {Side::Right, Side::Left, Side::Unspecified}) {
        SCOPED_TRACE(nameOf(side));
        const std::vector<BodyChartShape> shapes = kintora::report::bodyChartShapes(side);
        const std::vector<BodyChartLabel> labels = kintora::report::bodyChartLabels(side);
        const QImage image = render(highest(), side);
        QSet<int> labelled;
        for (const BodyChartLabel& l : labels) {
            SCOPED_TRACE(nameOf(l.part));
            labelled.insert(int(l.part));
            const BodyChartShape* own = nullptr;
            for (const BodyChartShape& s : shapes)
                if (s.rect == l.partRect) own = &s;
            ASSERT_NE(own, nullptr);
            ASSERT_TRUE(own->part.has_value());
            EXPECT_EQ(*own->part, l.part);
            EXPECT_TRUE(own->coloured) << "the line leads to an arm that was not assessed";
            EXPECT_TRUE(inside(*own, l.end));
            // The label's start is beside the figure, outside every shape.
            for (const BodyChartShape& s : shapes) EXPECT_FALSE(inside(s, l.start, 0.3));
            // Along the line, no other shape (nor its outline) is touched.
            constexpr int kSteps = 400;
            for (int i = 0; i <= kSteps; ++i) {
                const QPointF p = l.start + (l.end - l.start) * (double(i) / kSteps);
                for (const BodyChartShape& s : shapes)
                    if (&s != own) {
                        EXPECT_FALSE(inside(s, p, 0.2))
                            << "the line crosses a shape at " << p.x() << ", " << p.y();
                    }
            }
            // The part's colour on both sides of the dot.
            EXPECT_NE(pixelAt(image, l.end), red);
            for (double dy : {-0.8, 0.8}) {
                const QPointF beside = l.end + QPointF(0, dy);
                ASSERT_TRUE(inside(*own, beside));
                EXPECT_EQ(pixelAt(image, beside), red) << hex(pixelAt(image, beside));
            }
        }
        EXPECT_EQ(labels.size(), std::size(kParts));
        EXPECT_EQ(labelled.size(), qsizetype(std::size(kParts)));
    }
}

// The legend's swatches as drawn, by class (-1 for a part without an answer).
std::map<int, QRgb> legendColours(const QImage& image) {
    std::map<int, QRgb> colours;
    for (const kintora::report::BodyChartLegendEntry& e : kintora::report::bodyChartLegend())
        colours[e.scoreClass] = pixelAt(image, e.swatch.center());
    return colours;
}

// The class whose legend swatch has `colour`, or none.
std::optional<int> legendClassOf(const std::map<int, QRgb>& legend, QRgb colour) {
    for (const auto& [c, rgb] : legend)
        if (rgb == colour) return c;
    return std::nullopt;
}

// Each part is painted in a colour of the legend, whose name says where the
// score lies in that part's range; the same class is the same colour on every
// part (a wrist of 2 in 1-4 and a neck of 2 in 1-6 are both "baja").
TEST(BodyChart, EachPartTakesTheLegendsColourOfItsScoresClass) {
    struct Case {
        BodyPart part;
        int score;
        const char16_t* className;
    };
    const Case cases[] = {
        {BodyPart::UpperArm, 1, u"mínima"}, {BodyPart::UpperArm, 3, u"baja"},
        {BodyPart::UpperArm, 4, u"alta"},   {BodyPart::UpperArm, 6, u"máxima"},
        {BodyPart::LowerArm, 1, u"mínima"}, {BodyPart::LowerArm, 2, u"alta"},
        {BodyPart::LowerArm, 3, u"máxima"}, {BodyPart::Wrist, 2, u"baja"},
        {BodyPart::Wrist, 3, u"alta"},      {BodyPart::Wrist, 4, u"máxima"},
        {BodyPart::Neck, 2, u"baja"},       {BodyPart::Neck, 5, u"alta"},
        {BodyPart::Trunk, 1, u"mínima"},    {BodyPart::Trunk, 6, u"máxima"},
        {BodyPart::Legs, 1, u"mínima"},     {BodyPart::Legs, 2, u"máxima"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.part)) + " " + std::to_string(c.score));
        BodyPartScores scores{};
        scoreOf(scores, c.part) = c.score;
        const QImage image = render(scores, Side::Unspecified);
        const QRgb seen = pixelAt(image, kintora::report::bodyPartPoint(c.part));
        const std::optional<int> shown = legendClassOf(legendColours(image), seen);
        ASSERT_TRUE(shown.has_value()) << hex(seen) << " is no colour of the legend";
        EXPECT_EQ(kintora::report::className(*shown), QString::fromUtf16(c.className));
    }
}

// Over every score of every part, the colours the parts take are exactly the
// legend's classes: none outside the legend, and no swatch that no score takes;
// the legend's colours are told apart, and a part without an answer looks like
// the legend's "sin respuesta".
TEST(BodyChart, TheLegendShowsExactlyTheColoursThePartsTake) {
    QSet<QRgb> used;
    std::map<int, QRgb> legend;
    for (int score = 0; score <= 6; ++score) {
        BodyPartScores scores{};
        for (BodyPart part : kParts)
            scoreOf(scores, part) = std::min(score, kintora::report::scoreRange(part).highest);
        const QImage image = render(scores, Side::Unspecified);
        legend = legendColours(image);
        for (BodyPart part : kParts) {
            for (bool viewersLeft : {true, false}) {
                const QRgb seen = pixelAt(image, kintora::report::bodyPartPoint(part, viewersLeft));
                if (score == 0)
                    EXPECT_EQ(seen, legend.at(-1)) << nameOf(part) << " " << hex(seen);
                else
                    used.insert(seen);
            }
        }
    }
    ASSERT_EQ(legend.size(), std::size_t(kintora::report::kScoreClasses + 1));
    QSet<QRgb> classes, all;
    for (const auto& [c, rgb] : legend) {
        all.insert(rgb);
        if (c >= 0) classes.insert(rgb);
    }
    EXPECT_EQ(all.size(), qsizetype(legend.size())) << "two swatches of the same colour";
    EXPECT_EQ(used, classes);
}

}  // namespace
