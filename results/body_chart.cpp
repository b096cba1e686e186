#include "results/body_chart.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "core/answer_fields.h"
#include "widgets/fonts_and_colours.h"
#include "widgets/level_colours.h"
#include "widgets/posture_names.h"

namespace kintora::report {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("kintora::report", text); }

// The figure, in millimetres from the chart's top-left corner; the arm's parts
// as they lie on the viewer's left, mirrored about the figure's middle for the
// viewer's right. The gap at the elbow lets a line from the far side reach the
// trunk between the upper and the lower arm.
constexpr double kMiddle = 29;
const QRectF kHead(25.2, 0.6, 7.6, 8.6);
const QRectF kNeck(27.2, 9.2, 3.6, 3.4);
const QRectF kTrunk(22.5, 12.6, 13, 18.6);
const QRectF kLeftLeg(23.4, 31.6, 5.4, 13.4);
const QRectF kRightLeg(29.2, 31.6, 5.4, 13.4);
const QRectF kUpperArm(17.6, 13.2, 4.2, 10.8);
const QRectF kLowerArm(17.2, 25.2, 4.2, 10.4);
const QRectF kWrist(17.1, 36.2, 4.4, 5.4);

// The labels' texts end at kLabelsLeft on the viewer's left and start at
// kLabelsRight on the right.
constexpr double kLabelsLeft = 15.5, kLabelsRight = 42.5;
// A line keeps this far from every shape but its own, and ends this far inside
// its part (less in a narrow part).
constexpr double kClearance = 0.3, kInset = 1.2;
// How far from a part's top and foot its line may run.
constexpr double kEdgeMargin = 0.8;

// The legend: a caption, a row of the classes, and the look of a part without
// an answer, from its top; each entry in a cell of its own.
constexpr double kLegendTop = 47.5, kLegendRow = 3.4, kSwatch = 2.6, kLegendCell = 13.5;

QRectF mirrored(const QRectF& r) {
    return QRectF(2 * kMiddle - r.right(), r.top(), r.width(), r.height());
}

QRectF partRect(BodyPart part, bool viewersLeft) {
    switch (part) {
        case BodyPart::UpperArm:
            return viewersLeft ? kUpperArm : mirrored(kUpperArm);
        case BodyPart::LowerArm:
            return viewersLeft ? kLowerArm : mirrored(kLowerArm);
        case BodyPart::Wrist:
            return viewersLeft ? kWrist : mirrored(kWrist);
        case BodyPart::Neck:
            return kNeck;
        case BodyPart::Trunk:
            return kTrunk;
        case BodyPart::Legs:
            return viewersLeft ? kLeftLeg : kRightLeg;
    }
    return {};
}

const QColor kOutline(64, 64, 64);
const QColor kUncoloured(255, 255, 255);
const QColor kLeader(80, 80, 80);

// The score each part of the figure shows (its name is the score's).
struct Labelled {
    BodyPart part;
    int BodyPartScores::*score;
};

constexpr Labelled kArmParts[] = {
    {BodyPart::UpperArm, &BodyPartScores::upperArm},
    {BodyPart::LowerArm, &BodyPartScores::lowerArm},
    {BodyPart::Wrist, &BodyPartScores::wrist},
};
constexpr Labelled kAxialParts[] = {
    {BodyPart::Neck, &BodyPartScores::neck},
    {BodyPart::Trunk, &BodyPartScores::trunk},
    {BodyPart::Legs, &BodyPartScores::legs},
};

const Labelled& labelled(BodyPart part) {
    for (const Labelled& l : kArmParts)
        if (l.part == part) return l;
    for (const Labelled& l : kAxialParts)
        if (l.part == part) return l;
    return kAxialParts[0];
}

bool isArm(BodyPart part) {
    return part == BodyPart::UpperArm || part == BodyPart::LowerArm || part == BodyPart::Wrist;
}

// Which sides' arms are coloured: the figure's right arm lies on the viewer's left.
bool armColoured(record::Side side, bool viewersLeft) {
    return viewersLeft ? side != record::Side::Left : side != record::Side::Right;
}

// The arms' labels go beside the assessed arm (the figure's right arm when the
// side is not given), the others across.
bool armLabelsOnLeft(record::Side side) { return side != record::Side::Left; }

// How far the line to a part reaches into it at height y: the part's half width
// there (less for an ellipse away from its middle).
double halfWidthAt(const BodyChartShape& shape, double y) {
    const double rx = shape.rect.width() / 2;
    if (!shape.round) return rx;
    const double ry = shape.rect.height() / 2;
    const double dy = (y - shape.rect.center().y()) / ry;
    return rx * std::sqrt(std::max(0.0, 1 - dy * dy));
}

// The line from a label at the chart's side to `target`: level, at the height
// nearest the part's middle where it passes no other shape, or else in the middle
// of the nearest gap between the shapes in its way.
BodyChartLabel route(BodyPart part, const BodyChartShape& target, bool onLeft,
                     const std::vector<BodyChartShape>& shapes) {
    const QRectF& t = target.rect;
    const double startX = onLeft ? kLabelsLeft + 0.4 : kLabelsRight - 0.4;
    const double nearX = onLeft ? t.left() : t.right();
    const double x0 = std::min(startX, nearX), x1 = std::max(startX, nearX);

    std::vector<std::pair<double, double>> blocked;
    for (const BodyChartShape& s : shapes) {
        if (s.rect == t) continue;
        if (s.rect.right() + kClearance > x0 && s.rect.left() - kClearance < x1)
            blocked.emplace_back(s.rect.top() - kClearance, s.rect.bottom() + kClearance);
    }
    std::sort(blocked.begin(), blocked.end());
    std::vector<std::pair<double, double>> free;
    double from = t.top() + kEdgeMargin;
    const double to = t.bottom() - kEdgeMargin;
    for (const auto& [top, bottom] : blocked) {
        if (top > from) free.emplace_back(from, std::min(top, to));
        from = std::max(from, bottom);
        if (from >= to) break;
    }
    if (from < to) free.emplace_back(from, to);

    const double middle = t.center().y();
    double y = middle, nearest = -1;
    for (const auto& [top, bottom] : free) {
        if (bottom <= top) continue;
        if (middle >= top && middle <= bottom) {
            y = middle;
            break;
        }
        const double distance = std::min(std::abs(middle - top), std::abs(middle - bottom));
        if (nearest < 0 || distance < nearest) {
            nearest = distance;
            y = (top + bottom) / 2;
        }
    }

    const double half = halfWidthAt(target, y);
    const double reach = std::max(0.0, half - std::min(kInset, half / 2));
    const double endX = onLeft ? t.center().x() - reach : t.center().x() + reach;
    return {part, t, QPointF(startX, y), QPointF(endX, y), onLeft};
}

class Chart {
public:
    Chart(QPainter& p, double mm) : p_(p), mm_(mm) {}

    QRectF r(const QRectF& mmRect) const {
        return QRectF(mmRect.x() * mm_, mmRect.y() * mm_, mmRect.width() * mm_,
                      mmRect.height() * mm_);
    }
    QPointF pt(const QPointF& mmPoint) const { return mmPoint * mm_; }

    void shape(const BodyChartPicture::Shape& s) {
        p_.setPen(QPen(kOutline, 0.25 * mm_));
        p_.setBrush(s.fill.isValid() ? s.fill : kUncoloured);
        if (s.round)
            p_.drawEllipse(r(s.rect));
        else
            p_.drawRoundedRect(r(s.rect), 0.9 * mm_, 0.9 * mm_);
    }

    // "Name N" at the label's start, and its line to a dot inside the part.
    void label(const BodyChartPicture::Label& l) {
        const QString& text = l.text;
        p_.setPen(QPen(kLeader, 0.18 * mm_));
        p_.drawLine(pt(l.start), pt(l.end));
        p_.setPen(Qt::NoPen);
        p_.setBrush(kLeader);
        p_.drawEllipse(pt(l.end), 0.4 * mm_, 0.4 * mm_);

        QFont f = kintora::ui::arial(11);
        f.setPointSizeF(6.5);
        p_.setFont(f);
        const QFontMetricsF fm(f, p_.device());
        const double w = fm.horizontalAdvance(text);
        const double x = l.textOnLeft ? kLabelsLeft * mm_ - w : kLabelsRight * mm_;
        p_.setPen(Qt::black);
        p_.drawText(QPointF(x, l.start.y() * mm_ + (fm.ascent() - fm.descent()) / 2), text);
    }

    void swatch(const QRectF& rect, const QColor& fill) {
        p_.setPen(QPen(kOutline, 0.18 * mm_));
        p_.setBrush(fill);
        p_.drawRect(r(rect));
    }

    void text(double x, double y, const QString& s) {
        QFont f = kintora::ui::arial(11);
        f.setPointSizeF(6);
        p_.setFont(f);
        p_.setPen(QColor(80, 80, 80));
        const QFontMetricsF fm(f, p_.device());
        p_.drawText(QPointF(x * mm_, y * mm_ + fm.ascent()), s);
    }

private:
    QPainter& p_;
    double mm_;
};

}  // namespace

ScoreRange scoreRange(BodyPart part) {
    // The ranges are the body-part scores' table's.
    auto range = [](int BodyPartScores::*member) {
        const BodyPartScoreField& f = bodyPartScoreField(member);
        return ScoreRange{f.lowest, f.highest};
    };
    switch (part) {
        case BodyPart::UpperArm:
            return range(&BodyPartScores::upperArm);
        case BodyPart::LowerArm:
            return range(&BodyPartScores::lowerArm);
        case BodyPart::Wrist:
            return range(&BodyPartScores::wrist);
        case BodyPart::Neck:
            return range(&BodyPartScores::neck);
        case BodyPart::Trunk:
            return range(&BodyPartScores::trunk);
        case BodyPart::Legs:
            return range(&BodyPartScores::legs);
    }
    return {1, 1};
}

int scoreClass(int score, ScoreRange range) {
    if (score <= 0) return -1;
    if (score <= range.lowest) return 0;
    if (score >= range.highest) return kScoreClasses - 1;
    return 2 * (score - range.lowest) < range.highest - range.lowest ? 1 : 2;
}

QColor classColour(int scoreClass) {
    if (scoreClass < 0 || scoreClass >= kScoreClasses) return {};
    return QColor(ui::kLevelLooks[scoreClass].colour);
}

QString className(int scoreClass) {
    static const char* const names[] = {
        QT_TRANSLATE_NOOP("kintora::report", "mínima"),
        QT_TRANSLATE_NOOP("kintora::report", "baja"),
        QT_TRANSLATE_NOOP("kintora::report", "alta"),
        QT_TRANSLATE_NOOP("kintora::report", "máxima"),
    };
    static_assert(std::size(names) == kScoreClasses);
    static_assert(std::size(ui::kLevelLooks) == kScoreClasses);
    if (scoreClass < 0 || scoreClass >= kScoreClasses) return tr("sin respuesta");
    return tr(names[scoreClass]);
}

QColor partColour(int score, ScoreRange range) { return classColour(scoreClass(score, range)); }

std::vector<BodyChartShape> bodyChartShapes(record::Side side) {
    std::vector<BodyChartShape> shapes = {
        {std::nullopt, kHead, true, false},      {BodyPart::Neck, kNeck, false, true},
        {BodyPart::Legs, kLeftLeg, false, true}, {BodyPart::Legs, kRightLeg, false, true},
        {BodyPart::Trunk, kTrunk, false, true},
    };
    for (bool viewersLeft : {true, false})
        for (const Labelled& l : kArmParts)
            shapes.push_back({l.part, partRect(l.part, viewersLeft), l.part == BodyPart::Wrist,
                              armColoured(side, viewersLeft)});
    return shapes;
}

std::vector<BodyChartLabel> bodyChartLabels(record::Side side) {
    const std::vector<BodyChartShape> shapes = bodyChartShapes(side);
    const bool armsLeft = armLabelsOnLeft(side);
    std::vector<BodyChartLabel> labels;
    for (const auto* group : {&kArmParts, &kAxialParts}) {
        for (const Labelled& l : *group) {
            const bool onLeft = isArm(l.part) ? armsLeft : !armsLeft;
            // The part on the labels' side: the arm beside them, the leg nearer them.
            const QRectF target = partRect(l.part, onLeft);
            const auto shape =
                std::find_if(shapes.begin(), shapes.end(),
                             [&](const BodyChartShape& s) { return s.rect == target; });
            labels.push_back(route(l.part, *shape, onLeft, shapes));
        }
    }
    return labels;
}

std::vector<BodyChartLegendEntry> bodyChartLegend() {
    std::vector<BodyChartLegendEntry> entries;
    const double classesTop = kLegendTop + kLegendRow;
    for (int c = 0; c < kScoreClasses; ++c)
        entries.push_back({c, QRectF(1 + c * kLegendCell, classesTop, kSwatch, kSwatch)});
    entries.push_back({-1, QRectF(1, classesTop + kLegendRow, kSwatch, kSwatch)});
    return entries;
}

QPointF bodyPartPoint(BodyPart part, bool viewersLeft) {
    return partRect(part, viewersLeft).center();
}

BodyChartPicture bodyChartOf(const BodyPartScores& scores, record::Side side) {
    auto scoreOf = [&](BodyPart part) { return scores.*labelled(part).score; };
    BodyChartPicture chart;
    for (const BodyChartShape& s : bodyChartShapes(side)) {
        const QColor fill =
            s.part && s.coloured ? partColour(scoreOf(*s.part), scoreRange(*s.part)) : kUncoloured;
        chart.shapes.push_back({s.rect, s.round, fill.isValid() ? fill : kUncoloured});
    }
    for (const BodyChartLabel& l : bodyChartLabels(side)) {
        const int score = scoreOf(l.part);
        chart.labels.push_back({l.start, l.end, l.textOnLeft,
                                names::bodyPart(labelled(l.part).score) + u' ' +
                                    (score > 0 ? QString::number(score) : QStringLiteral("-"))});
    }
    chart.caption = tr("Puntuación de cada parte en su rango:");
    for (const BodyChartLegendEntry& e : bodyChartLegend())
        chart.legend.push_back({e.swatch,
                                e.scoreClass < 0 ? kUncoloured : classColour(e.scoreClass),
                                className(e.scoreClass)});
    return chart;
}

void paintBodyChart(QPainter& painter, double mm, const BodyChartPicture& picture) {
    painter.save();
    Chart chart(painter, mm);
    for (const BodyChartPicture::Shape& s : picture.shapes) chart.shape(s);
    // The labels over the figure, so that each line shows all the way to its dot.
    for (const BodyChartPicture::Label& l : picture.labels) chart.label(l);
    chart.text(1, kLegendTop, picture.caption);
    for (const BodyChartPicture::LegendEntry& e : picture.legend) {
        chart.swatch(e.swatch, e.fill);
        chart.text(e.swatch.right() + 0.8, e.swatch.top() + 0.1, e.name);
    }
    painter.restore();
}

void paintBodyChart(QPainter& painter, double mm, const BodyPartScores& scores, record::Side side) {
    paintBodyChart(painter, mm, bodyChartOf(scores, side));
}

}  // namespace kintora::report
