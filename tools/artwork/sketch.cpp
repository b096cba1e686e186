/*
 * Builds stick figures as a list of paths with pens and brushes, then paints them centred on a
 * canvas. The pose functions at the end compute joints from angles and lengths, add the body
 * parts, and return the joints so that callers can attach guides and arcs. Items are painted in
 * the order they were added, so later parts cover earlier ones. The caption is kept out of that
 * list and painted separately, since its size is chosen later and it must not shift the figure.
 */
#include "tools/artwork/sketch.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <cmath>
#include <numbers>

namespace artwork {

namespace {

const QColor kBody(44, 74, 128);
const QColor kAccent(206, 46, 32);
const QColor kCue(70, 70, 70);
const QColor kGuide(140, 140, 140);

double radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

QPen roundPen(const QColor& c, double width) {
    return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

}  // namespace

// Direction 0 points down, 90 right and 180 up, because y grows downwards. From (0,0), direction
// 90 and length 10 give (10,0). A negative length steps the opposite way.
QPointF step(QPointF from, double direction, double length) {
    return from + QPointF(std::sin(radians(direction)), std::cos(radians(direction))) * length;
}

// The round caps reach half the width past both ends, so bones sharing a joint merge without a
// notch.
void Sketch::bone(QPointF a, QPointF b, double width, bool accent) {
    QPainterPath path(a);
    path.lineTo(b);
    items_.push_back({path, roundPen(accent ? kAccent : kBody, width), Qt::NoBrush});
}

void Sketch::shape(const QPainterPath& outline, bool accent) {
    const QColor c = accent ? kAccent : kBody;
    items_.push_back({outline, roundPen(c, 1), c});
}

void Sketch::head(QPointF centre, double r, double facing, bool nose, bool accent) {
    QPainterPath path;
    path.addEllipse(centre, r, r);
    if (nose) {
        QPainterPath tip;
        // The base corners lie inside the circle at 0.9 r and the tip outside at 1.3 r. Uniting
        // both shapes removes the inner edges, which the white rim would otherwise trace across
        // the face.
        tip.addPolygon(QPolygonF({step(centre, facing - 28, r * 0.9), step(centre, facing, r * 1.3),
                                  step(centre, facing + 28, r * 0.9)}));
        tip.closeSubpath();
        path = path.united(tip);
    }
    const QColor c = accent ? kAccent : kBody;
    // A white rim keeps the head apart from the shoulders behind it.
    items_.push_back({path, roundPen(Qt::white, 1), c});
}

void Sketch::guide(QPointF a, QPointF b) {
    QPainterPath path(a);
    path.lineTo(b);
    QPen pen(kGuide, 0.8, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths are multiples of the pen width: 2.5 x 0.8 draws 2 units, 2 x 0.8 skips 1.6.
    // Flat caps keep the gaps open.
    pen.setDashPattern({2.5, 2});
    items_.push_back({path, pen, Qt::NoBrush});
}

void Sketch::angle(QPointF centre, double from, double to, double radius) {
    const QRectF box(centre - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius));
    // Qt counts arc angles counter-clockwise from three o'clock.
    QPainterPath arc;
    // Both counts run counter-clockwise, so subtracting 90 is enough: direction 0, down, becomes
    // -90. Without the move, the path would gain a line from the origin to the start of the arc.
    arc.arcMoveTo(box, from - 90);
    arc.arcTo(box, from - 90, to - from);
    items_.push_back({arc, QPen(kCue, 0.9), Qt::NoBrush});
}

// A sketch holds one caption; a second call replaces the first.
void Sketch::caption(const QString& text, Qt::Corner corner) {
    caption_ = text;
    corner_ = corner;
}

// Unlike angle(), this takes Qt's own angles, and a positive sweep runs counter-clockwise.
void Sketch::turn(const QRectF& ellipse, double startAngle, double sweep) {
    QPainterPath arc;
    arc.arcMoveTo(ellipse, startAngle);
    arc.arcTo(ellipse, startAngle, sweep);
    items_.push_back({arc, QPen(kCue, 0.9), Qt::NoBrush});
    // The arrowhead follows the tangent at the end of the arc. The sine is negated because Qt's
    // angles assume y pointing up. The tip lies 2.5 units beyond the end and the base 1.5 behind
    // it.
    const double a = radians(arc.angleAtPercent(1));
    const QPointF along(std::cos(a), -std::sin(a)), across(-along.y(), along.x());
    const QPointF end = arc.currentPosition();
    QPainterPath head;
    head.addPolygon(QPolygonF(
        {end + along * 2.5, end - along * 1.5 + across * 2.2, end - along * 1.5 - across * 2.2}));
    head.closeSubpath();
    items_.push_back({head, Qt::NoPen, kCue});
}

bool Sketch::paintFigure(QPainter& p, QSizeF size) const {
    QRectF bounds;
    for (const auto& item : items_) {
        // Path bounds ignore the stroke, so half the pen width is added on each side.
        const double half = item.pen.style() == Qt::NoPen ? 0 : item.pen.widthF() / 2;
        bounds |= item.path.boundingRect().adjusted(-half, -half, half, half);
    }
    p.save();
    // The poses may use any origin, since the middle of their joint bounds is moved to the middle
    // of the canvas. Adding a guide or arc can therefore shift the whole figure.
    p.translate(QPointF(size.width() / 2, size.height() / 2) - bounds.center());
    for (const auto& item : items_) {
        p.setPen(item.pen);
        p.setBrush(item.brush);
        p.drawPath(item.path);
    }
    p.restore();
    // The result demands one unit of clearance on each side; the painting has happened either way.
    return bounds.width() <= size.width() - 2 && bounds.height() <= size.height() - 2;
}

namespace {
QFont captionFont(double pixelSize) {
    QFont font(QStringLiteral("Liberation Sans"));
    // Fractions are cut off, so 11.9 gives 11. Measuring and painting share this function and
    // therefore agree on the size.
    font.setPixelSize(int(pixelSize));
    font.setBold(true);
    return font;
}
}  // namespace

void Sketch::paintCaption(QPainter& p, QSizeF size, double pixelSize) const {
    if (caption_.isEmpty()) return;
    p.save();
    p.setFont(captionFont(pixelSize));
    p.setPen(kCue);
    const Qt::Alignment align =
        (corner_ == Qt::TopLeftCorner || corner_ == Qt::BottomLeftCorner ? Qt::AlignLeft
                                                                         : Qt::AlignRight) |
        (corner_ == Qt::TopLeftCorner || corner_ == Qt::TopRightCorner ? Qt::AlignTop
                                                                       : Qt::AlignBottom);
    // The text is placed against the canvas, not the centred figure, inset by 2 units at the sides
    // and 1 at top and bottom.
    p.drawText(QRectF(QPointF(2, 1), size - QSizeF(4, 2)), int(align), caption_);
    p.restore();
}

// Measures the inked height of the digits alone; signs such as the degree mark do not count.
double Sketch::figureHeight(double pixelSize) {
    return QFontMetricsF(captionFont(pixelSize))
        .tightBoundingRect(QStringLiteral("0123456789"))
        .height();
}

ProfileJoints drawProfile(Sketch& s, const Profile& pose) {
    const double k = pose.size;
    ProfileJoints j;
    j.hip = {0, 0};
    if (pose.legs) {
        const QPointF knee = step(j.hip, 0, 14 * k), ankle = step(knee, 0, 14 * k);
        s.bone(j.hip, knee, 4.5 * k);
        s.bone(knee, ankle, 4 * k);
        s.bone(ankle, step(ankle, 90, 5 * k), 3 * k);
    }
    // A forward lean turns "up" towards the right, the way the figure faces: trunk 40 gives 140.
    const double up = 180 - pose.trunk;
    j.shoulder = step(j.hip, up, pose.torso * k);
    s.bone(j.hip, j.shoulder, 7 * k, pose.accent == Part::Trunk);

    const double neckDirection = up + (-pose.neck);
    const bool head = pose.accent == Part::Head;
    j.neck = step(j.shoulder, neckDirection, 3 * k);
    s.bone(j.shoulder, j.neck, 3 * k, head);
    // The distance is neck length plus head radius, so the head circle just meets the end of the
    // neck. Facing is the neck direction minus 90, which is right for an upright neck.
    j.head = step(j.shoulder, neckDirection, 3 * k + 5 * k);
    s.head(j.head, 5 * k, neckDirection - 90, true, head);

    // The negative length puts the arm's root slightly below the shoulder, along the trunk.
    const QPointF root = j.arm = step(j.shoulder, up, -2 * k);
    j.elbow = step(root, pose.shoulder, 12 * k);
    // The elbow bend adds to the upper arm's direction: shoulder 20 and elbow 60 give 80. Arm
    // directions count from the vertical, so leaning the trunk moves the arm without turning it.
    const double forearm = pose.shoulder + pose.elbow;
    j.wrist = step(j.elbow, forearm, 11 * k);
    const bool upper = pose.accent == Part::UpperArm || pose.accent == Part::Arm;
    const bool lower = pose.accent == Part::Forearm || pose.accent == Part::Arm;
    s.bone(root, j.elbow, 3.5 * k, upper);
    s.bone(j.elbow, j.wrist, 3 * k, lower);
    s.bone(j.wrist, step(j.wrist, forearm, 3.5 * k), 3.5 * k, lower);
    return j;
}

FrontJoints drawFront(Sketch& s, const Front& pose) {
    const double k = pose.size;
    FrontJoints j;
    j.hip = {0, 0};
    if (pose.legs) {
        for (double side : {-1.0, 1.0}) {
            const QPointF top(side * 3 * k, 0), knee(side * 3.5 * k, 14 * k),
                ankle(side * 4 * k, 28 * k);
            s.bone(top, knee, 4.5 * k);
            s.bone(knee, ankle, 4 * k);
            s.bone(ankle, ankle + QPointF(side * 2.5 * k, 0), 3 * k);
        }
    }
    const double up = 180 - pose.trunk;
    j.chest = step(j.hip, up, 20 * k);
    // Twisting is shown by foreshortening: at 50 degrees the half-width shrinks to about 0.64 of
    // its full value.
    const double shoulders = 9 * k * std::cos(radians(pose.twist));
    const QPointF rightShoulder = step(j.chest, up - 90, shoulders);
    const QPointF leftShoulder = step(j.chest, up + 90, shoulders);
    for (const QPointF& shoulder : {rightShoulder, leftShoulder}) {
        const double out = shoulder == rightShoulder ? 6 : -6;
        const QPointF elbow = step(shoulder, out, 12 * k);
        s.bone(shoulder, elbow, 3.5 * k);
        s.bone(elbow, step(elbow, out * 0.5, 12 * k), 3 * k);
    }
    // Added after the arms so that the trunk covers their inner edges. The corners go round the
    // outline; another order would make the sides cross.
    QPainterPath trunk;
    trunk.addPolygon(
        QPolygonF({QPointF(-5 * k, 0), QPointF(5 * k, 0), rightShoulder, leftShoulder}));
    trunk.closeSubpath();
    s.shape(trunk, pose.accent == Part::Trunk);

    const double neckDirection = up - pose.neck;
    const bool head = pose.accent == Part::Head;
    j.neck = step(j.chest, neckDirection, 3 * k);
    s.bone(j.chest, j.neck, 3 * k, head);
    j.head = step(j.chest, neckDirection, 8 * k);
    s.head(j.head, 5 * k, 0, false, head);
    return j;
}

AboveJoints drawAbove(Sketch& s, const Above& pose) {
    const double k = pose.size;
    AboveJoints j;
    j.centre = {0, 0};
    j.rightShoulder = {12 * k, 0};
    j.leftShoulder = {-12 * k, 0};
    const auto arm = [&](QPointF shoulder, double upper, double fore, bool right) {
        const QPointF elbow = step(shoulder, upper, 12 * k);
        const QPointF wrist = step(elbow, fore, 11 * k);
        // Accenting the arm or upper arm colours the right side only, while a forearm accent
        // colours both sides.
        const bool a = pose.accent == Part::Arm && right;
        s.bone(shoulder, elbow, 3.5 * k, a || (pose.accent == Part::UpperArm && right));
        const bool f = a || pose.accent == Part::Forearm;
        s.bone(elbow, wrist, 3 * k, f);
        s.bone(wrist, step(wrist, fore, 3.5 * k), 3.5 * k, f);
    };
    if (pose.rightArm) arm(j.rightShoulder, pose.rightUpper, pose.rightFore, true);
    if (pose.leftArm) arm(j.leftShoulder, pose.leftUpper, pose.leftFore, false);
    // Shoulders and then head are added after the arms, hiding the arm roots as a view from above
    // requires.
    QPainterPath shoulders;
    shoulders.addEllipse(j.centre, 15 * k, 5.5 * k);
    s.shape(shoulders, pose.accent == Part::Trunk);
    s.head(j.centre, 5.5 * k, 180 - pose.headTurn, true, pose.accent == Part::Head);
    return j;
}

HandJoints drawHand(Sketch& s, const HandPose& pose) {
    HandJoints j;
    j.elbow = {0, 0};
    j.wrist = {30, 0};
    const bool arm = pose.accent == Part::Arm;
    const bool hand = arm || pose.accent == Part::Hand;
    s.bone(j.elbow, j.wrist, 9, arm);
    const double d = 90 - pose.bend;
    const QPointF knuckles = step(j.wrist, d, 14);
    // The thumb leaves the palm on its upper side in profile, wider seen from above.
    const QPointF thumbRoot = step(step(j.wrist, d, 3), d + 90, 3);
    s.bone(thumbRoot, step(thumbRoot, d + (pose.thumbUp ? 25 : 50), 10), 4, hand);
    s.bone(j.wrist, knuckles, 11, hand);
    // The fingers point 8 degrees further down than the palm, giving the hand a slight curve.
    s.bone(knuckles, step(knuckles, d - 8, 12), 7, hand);
    return j;
}

}  // namespace artwork
