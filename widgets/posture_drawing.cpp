#include "widgets/posture_drawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/posture_lists.h"
#include "widgets/posture_names.h"

namespace kintora::ui {

namespace {

using posture::Joint;
using posture::Point;

// The look, in screen pixels (PostureFrame::unit).
constexpr double kLineWidth = 2;
constexpr double kJointRadius = 5;
// A joint no angle measured on the view rests on: small, grey, its lines thin
// and grey, so that it never reads as a point the angles come from.
constexpr double kFaintJointRadius = 3;
constexpr double kFaintLineWidth = 1.5;
constexpr double kLabelGap = 14;        // from the arc to the label's centre
constexpr double kLabelPixelSize = 12;  // the label's text
constexpr double kLabelPaddingX = 3, kLabelPaddingY = 1, kLabelCorner = 3;
const QColor kLabelFill(255, 255, 255, 210);

// A direction in the photo; none when it has no length.
std::optional<QPointF> direction(const std::optional<Point>& from, const std::optional<Point>& to) {
    if (!from || !to) return std::nullopt;
    const QPointF d(to->x - from->x, to->y - from->y);
    if (std::abs(d.x()) < 1e-9 && std::abs(d.y()) < 1e-9) return std::nullopt;
    return d;
}

std::optional<Point> midpoint(const std::optional<Point>& a, const std::optional<Point>& b) {
    if (!a || !b) return std::nullopt;
    return Point{(a->x + b->x) / 2, (a->y + b->y) / 2};
}

std::optional<QPointF> armDirection(const posture::Posture& p, const posture::Arm& arm) {
    switch (arm.kind) {
        case posture::Arm::Segment:
            return direction(p[arm.from], p[arm.to]);
        case posture::Arm::Upward:
            if (!p.vertical) return QPointF(0, -1);
            return p.vertical->a.y >= p.vertical->b.y ? direction(p.vertical->a, p.vertical->b)
                                                      : direction(p.vertical->b, p.vertical->a);
        case posture::Arm::TrunkDownward:
            return direction(midpoint(p[Joint::Shoulder], p[Joint::OtherShoulder]),
                             midpoint(p[Joint::Hip], p[Joint::OtherHip]));
    }
    return std::nullopt;
}

// A direction in QPainter's arc degrees (counter-clockwise from 3 o'clock, y
// pointing down).
double arcDegrees(QPointF v) { return std::atan2(-v.y(), v.x()) * 180 / std::numbers::pi; }

// An arc at `vertex` from direction `from` to direction `to`, the short way,
// with `label` in a box beyond its middle, kept within the frame's bounds.
void drawAngle(QPainter& painter, const PostureFrame& frame, QPointF vertex, QPointF from,
               QPointF to, double radius, const QString& label) {
    const double start = arcDegrees(from);
    double span = arcDegrees(to) - start;
    while (span > 180) span -= 360;
    while (span <= -180) span += 360;
    painter.setPen(QPen(PostureColours::arc(), kLineWidth * frame.unit));
    painter.setBrush(Qt::NoBrush);
    const QRectF box(vertex.x() - radius, vertex.y() - radius, 2 * radius, 2 * radius);
    painter.drawArc(box, int(std::lround(start * 16)), int(std::lround(span * 16)));

    const double middle = (start + span / 2) * std::numbers::pi / 180;
    const QPointF centre =
        vertex + QPointF(std::cos(middle), -std::sin(middle)) * (radius + kLabelGap * frame.unit);
    const QFontMetricsF metrics(painter.font(), painter.device());
    const QSizeF text(metrics.horizontalAdvance(label), metrics.height());
    QRectF tight(QPointF(), text + QSizeF(2 * kLabelPaddingX, 2 * kLabelPaddingY) * frame.unit);
    tight.moveCenter(centre);
    if (!frame.bounds.isEmpty()) {
        tight.moveRight(std::min(tight.right(), frame.bounds.right()));
        tight.moveBottom(std::min(tight.bottom(), frame.bounds.bottom()));
        tight.moveLeft(std::max(tight.left(), frame.bounds.left()));
        tight.moveTop(std::max(tight.top(), frame.bounds.top()));
    }
    painter.setPen(QPen(Qt::black, frame.unit));
    painter.setBrush(kLabelFill);
    painter.drawRoundedRect(tight, kLabelCorner * frame.unit, kLabelCorner * frame.unit);
    painter.drawText(tight, Qt::AlignCenter, label);
}

}  // namespace

QString angleLabel(std::optional<double> posture::Angles::*member, double degrees) {
    return names::angleInWords(member, degrees);
}

void drawPosture(QPainter& painter, const posture::Posture& p, const PostureFrame& frame) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const double u = frame.unit;
    const auto at = [&](Joint j) { return frame.map(*p[j]); };

    const posture::Joints used = posture::usedJoints(p.view);
    const auto isUsed = [&](Joint j) { return used.test(std::size_t(j)); };
    for (const posture::Segment& s : posture::kSegments) {
        if (!p[s.from] || !p[s.to]) continue;
        // A line to a joint no angle uses is faint; one to an unchecked point
        // dashed, as the point is.
        if (!isUsed(s.from) || !isUsed(s.to))
            painter.setPen(QPen(PostureColours::faint(), kFaintLineWidth * u));
        else if (posture::unchecked(p, s.from) || posture::unchecked(p, s.to))
            painter.setPen(QPen(PostureColours::segment(), kLineWidth * u, Qt::DashLine));
        else
            painter.setPen(QPen(PostureColours::segment(), kLineWidth * u));
        painter.drawLine(at(s.from), at(s.to));
    }

    if (p.vertical) {
        painter.setPen(QPen(PostureColours::vertical(), kLineWidth * u, Qt::DashLine));
        painter.drawLine(frame.map(p.vertical->a), frame.map(p.vertical->b));
    }

    QFont font = painter.font();
    font.setPixelSize(std::max(1, int(std::lround(kLabelPixelSize * u))));
    painter.setFont(font);
    const posture::Angles angles = posture::measure(p);
    for (const posture::AngleRow& row : posture::kAngleRows) {
        const std::optional<double>& value = angles.*row.member;
        const std::optional<QPointF> from = armDirection(p, row.from), to = armDirection(p, row.to);
        if (!value || !p[row.vertex] || !from || !to) continue;
        drawAngle(painter, frame, at(row.vertex), *from, *to, row.arcRadius * u,
                  angleLabel(row.member, *value));
    }

    // A point placed or checked is a filled dot; one proposed and unchecked a
    // dashed ring.
    for (const Joint j : posture::kJoints) {
        if (!p[j] || frame.hiddenJoints.test(std::size_t(j))) continue;
        const bool open = posture::unchecked(p, j);
        if (!isUsed(j)) {
            painter.setPen(QPen(PostureColours::faint(), kFaintLineWidth * u,
                                open ? Qt::DashLine : Qt::SolidLine));
            painter.setBrush(open ? QBrush(Qt::NoBrush) : QBrush(PostureColours::faint()));
            painter.drawEllipse(at(j), kFaintJointRadius * u, kFaintJointRadius * u);
        } else if (open) {
            painter.setPen(QPen(PostureColours::segment(), kLineWidth * u, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(at(j), kJointRadius * u, kJointRadius * u);
        } else {
            painter.setPen(QPen(Qt::black, u));
            painter.setBrush(PostureColours::segment());
            painter.drawEllipse(at(j), kJointRadius * u, kJointRadius * u);
        }
    }
    painter.restore();
}

}  // namespace kintora::ui
