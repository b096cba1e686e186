#include "results/body_chart.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <iterator>

#include "core/answer_fields.h"
#include "results/level_colours.h"
#include "widgets/fonts_and_colours.h"

namespace kintora::report {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("kintora::report", text); }

// The figure, in millimetres from the chart's top-left corner; the arm's parts
// as they lie on the viewer's left, mirrored about the figure's middle for the
// viewer's right.
constexpr double kMiddle = 29;
const QRectF kHead(25.2, 0.6, 7.6, 8.6);
const QRectF kNeck(27.2, 9.2, 3.6, 3.4);
const QRectF kTrunk(22.5, 12.6, 13, 18.6);
const QRectF kLeftLeg(23.4, 31.6, 5.4, 13.4);
const QRectF kRightLeg(29.2, 31.6, 5.4, 13.4);
const QRectF kUpperArm(17.6, 13.2, 4.2, 11.2);
const QRectF kLowerArm(17.2, 25.0, 4.2, 10.6);
const QRectF kWrist(17.1, 36.2, 4.4, 5.4);
// The legend's top.
constexpr double kLegendTop = 47.5;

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
            return kLeftLeg;
    }
    return {};
}

QColor mix(QColor a, QColor b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t),
                            float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

const QColor kOutline(64, 64, 64);
const QColor kUncoloured(255, 255, 255);

struct Labelled {
    BodyPart part;
    const char* name;
    int BodyPartScores::*score;
};

constexpr Labelled kArmParts[] = {
    {BodyPart::UpperArm, QT_TRANSLATE_NOOP("kintora::report", "Brazo"), &BodyPartScores::upperArm},
    {BodyPart::LowerArm, QT_TRANSLATE_NOOP("kintora::report", "Antebrazo"),
     &BodyPartScores::lowerArm},
    {BodyPart::Wrist, QT_TRANSLATE_NOOP("kintora::report", "Muñeca"), &BodyPartScores::wrist},
};
constexpr Labelled kAxialParts[] = {
    {BodyPart::Neck, QT_TRANSLATE_NOOP("kintora::report", "Cuello"), &BodyPartScores::neck},
    {BodyPart::Trunk, QT_TRANSLATE_NOOP("kintora::report", "Tronco"), &BodyPartScores::trunk},
    {BodyPart::Legs, QT_TRANSLATE_NOOP("kintora::report", "Piernas"), &BodyPartScores::legs},
};

class Chart {
public:
    Chart(QPainter& p, double mm) : p_(p), mm_(mm) {}

    QRectF r(const QRectF& mmRect) const {
        return QRectF(mmRect.x() * mm_, mmRect.y() * mm_, mmRect.width() * mm_,
                      mmRect.height() * mm_);
    }
    QPointF pt(double x, double y) const { return QPointF(x * mm_, y * mm_); }

    void part(const QRectF& rect, const QColor& fill, bool round) {
        p_.setPen(QPen(kOutline, 0.25 * mm_));
        p_.setBrush(fill.isValid() ? fill : kUncoloured);
        if (round)
            p_.drawEllipse(r(rect));
        else
            p_.drawRoundedRect(r(rect), 0.9 * mm_, 0.9 * mm_);
    }

    // "Name N" beside a part, on the viewer's left (right-aligned) or right, with
    // a thin line to the part.
    void label(const QString& text, const QRectF& part, bool onLeft) {
        QFont f = kintora::ui::arial(11);
        f.setPointSizeF(6.5);
        p_.setFont(f);
        const QFontMetricsF fm(f, p_.device());
        const double y = part.center().y();
        const double w = fm.horizontalAdvance(text);
        const double edge = onLeft ? 15.5 : 42.5;
        const double x = onLeft ? edge * mm_ - w : edge * mm_;
        p_.setPen(QPen(QColor(150, 150, 150), 0.18 * mm_));
        p_.drawLine(pt(onLeft ? edge + 0.4 : part.right(), y),
                    pt(onLeft ? part.left() : edge - 0.4, y));
        p_.setPen(Qt::black);
        p_.drawText(QPointF(x, y * mm_ + (fm.ascent() - fm.descent()) / 2), text);
    }

    void swatch(double x, double y, double size, const QColor& fill) {
        p_.setPen(QPen(kOutline, 0.18 * mm_));
        p_.setBrush(fill);
        p_.drawRect(r(QRectF(x, y, size, size)));
    }

    void text(double x, double y, const QString& s) {
        QFont f = kintora::ui::arial(11);
        f.setPointSizeF(6);
        p_.setFont(f);
        p_.setPen(QColor(80, 80, 80));
        const QFontMetricsF fm(f, p_.device());
        p_.drawText(QPointF(x * mm_, y * mm_ + fm.ascent()), s);
    }
    double textWidth(const QString& s) const {
        QFont f = kintora::ui::arial(11);
        f.setPointSizeF(6);
        return QFontMetricsF(f, p_.device()).horizontalAdvance(s) / mm_;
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
        case BodyPart::UpperArm: return range(&BodyPartScores::upperArm);
        case BodyPart::LowerArm: return range(&BodyPartScores::lowerArm);
        case BodyPart::Wrist: return range(&BodyPartScores::wrist);
        case BodyPart::Neck: return range(&BodyPartScores::neck);
        case BodyPart::Trunk: return range(&BodyPartScores::trunk);
        case BodyPart::Legs: return range(&BodyPartScores::legs);
    }
    return {1, 1};
}

QColor partColour(int score, ScoreRange range) {
    if (score <= 0) return {};
    const double span = range.highest - range.lowest;
    const double t = span > 0 ? std::clamp((score - range.lowest) / span, 0.0, 1.0) : 1.0;
    // Green, yellow, orange and red, evenly spaced.
    const double at = t * (std::size(results::kLevelLooks) - 1);
    const auto below = std::size_t(std::floor(at));
    if (below + 1 >= std::size(results::kLevelLooks))
        return QColor(results::kLevelLooks[below].colour);
    return mix(QColor(results::kLevelLooks[below].colour),
               QColor(results::kLevelLooks[below + 1].colour), at - double(below));
}

QPointF bodyPartPoint(BodyPart part, bool viewersLeft) {
    return partRect(part, viewersLeft).center();
}

void paintBodyChart(QPainter& painter, double mm, const BodyPartScores& scores, record::Side side) {
    painter.save();
    Chart chart(painter, mm);
    // The figure's right arm is on the viewer's left.
    const bool leftArm = side != record::Side::Left;
    const bool rightArm = side != record::Side::Right;
    auto colour = [&](BodyPart part, int score) { return partColour(score, scoreRange(part)); };

    // The figures first, the arm's beside the assessed arm and the others across,
    // so that the parts cover the lines that lead to them.
    const bool armLabelsLeft = leftArm;
    auto figure = [&](const Labelled& l) {
        const int score = scores.*l.score;
        return tr(l.name) + u' ' + (score > 0 ? QString::number(score) : QStringLiteral("-"));
    };
    for (const Labelled& l : kArmParts)
        chart.label(figure(l), partRect(l.part, armLabelsLeft), armLabelsLeft);
    for (const Labelled& l : kAxialParts) {
        const QRectF part =
            l.part == BodyPart::Legs && armLabelsLeft ? kRightLeg : partRect(l.part, true);
        chart.label(figure(l), part, !armLabelsLeft);
    }

    chart.part(kHead, kUncoloured, true);
    chart.part(kNeck, colour(BodyPart::Neck, scores.neck), false);
    const QColor legs = colour(BodyPart::Legs, scores.legs);
    chart.part(kLeftLeg, legs, false);
    chart.part(kRightLeg, legs, false);
    chart.part(kTrunk, colour(BodyPart::Trunk, scores.trunk), false);
    for (bool viewersLeft : {true, false}) {
        const bool assessed = viewersLeft ? leftArm : rightArm;
        for (const Labelled& l : kArmParts) {
            const QColor fill = assessed ? colour(l.part, scores.*l.score) : QColor();
            chart.part(partRect(l.part, viewersLeft), fill, l.part == BodyPart::Wrist);
        }
    }

    // The legend: the four colours from the lowest score to the highest, and
    // the look of a part without an answer.
    const double size = 2.6;
    double x = 1;
    const QString lowest = tr("más baja"), highest = tr("más alta");
    chart.text(x, kLegendTop + 0.1, lowest);
    x += chart.textWidth(lowest) + 1;
    for (const results::LevelLook& look : results::kLevelLooks) {
        chart.swatch(x, kLegendTop, size, QColor(look.colour));
        x += size + 0.6;
    }
    chart.text(x + 0.4, kLegendTop + 0.1, highest);
    chart.swatch(1, kLegendTop + 3.6, size, kUncoloured);
    chart.text(1 + size + 1, kLegendTop + 3.7, tr("sin respuesta"));
    chart.text(1, kLegendTop + 7.2, tr("Colores según la puntuación de cada parte"));
    painter.restore();
}

}  // namespace kintora::report
