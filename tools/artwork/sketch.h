// A small helper for the posture illustrations: a figure is built from joints
// and angles into a list of shapes, which are then drawn centred on the
// picture. Lengths are in pixels at 100 % scaling.
//
// Directions are angles in degrees measured from straight down and turning
// towards the figure's front, which faces the right of the picture:
// 0 is down, 90 forward, 180 up, -90 (or 270) backward.
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QSizeF>
#include <QString>
#include <vector>

class QPainter;

namespace artwork {

QPointF step(QPointF from, double direction, double length);

class Sketch {
public:
    // A body segment: a thick line with round ends; `accent` marks the part
    // the picture is about.
    void bone(QPointF a, QPointF b, double width, bool accent = false);
    // A filled body outline (a trunk seen from the front or above, a palm).
    void shape(const QPainterPath& outline, bool accent = false);
    // A head of radius r with a nose pointing in direction `facing`, or
    // without a nose when seen from the front.
    void head(QPointF centre, double r, double facing, bool nose, bool accent = false);
    // A thin dashed reference line.
    void guide(QPointF a, QPointF b);
    // An angle cue: a thin arc of `radius` about `centre` from direction
    // `from` to direction `to`.
    void angle(QPointF centre, double from, double to, double radius);
    // A short text (the angle's range) set in one corner of the picture.
    void caption(const QString& text, Qt::Corner corner);
    bool hasCaption() const { return !caption_.isEmpty(); }
    // A turning cue: an arc of an ellipse (Qt angles, counter-clockwise from
    // three o'clock) ending in an arrowhead.
    void turn(const QRectF& ellipse, double startAngle, double sweep);

    // Draws the shapes on a canvas of `size`, centred on it. Returns false if
    // they do not fit inside it.
    bool paintFigure(QPainter& p, QSizeF size) const;
    // Draws the caption in its corner of a canvas of `size`, in a bold font
    // `pixelSize` high (in the painter's units).
    void paintCaption(QPainter& p, QSizeF size, double pixelSize) const;
    // How high the digits of the caption's font stand, in its pixels.
    static double figureHeight(double pixelSize);

private:
    struct Item {
        QPainterPath path;
        QPen pen;
        QBrush brush;
    };
    std::vector<Item> items_;
    QString caption_;
    Qt::Corner corner_ = Qt::TopRightCorner;
};

enum class Part { None, Head, Trunk, UpperArm, Forearm, Arm, Hand };

// A standing figure in profile, facing right.
struct Profile {
    double trunk = 0;     // forward lean of the trunk from the vertical
    double neck = 0;      // forward bow of the head against the trunk; negative tilts it back
    double shoulder = 0;  // direction of the upper arm (0 hanging, 90 forward horizontal)
    double elbow = 0;     // bend of the forearm against the upper arm
    bool legs = true;     // false draws only the upper body
    double torso = 20;    // length of the trunk, shorter for head close-ups
    double size = 1;      // scale of the whole figure
    Part accent = Part::None;
};

struct ProfileJoints {
    QPointF hip, shoulder, neck, head, arm, elbow, wrist;  // arm: where the upper arm starts
};

ProfileJoints drawProfile(Sketch& s, const Profile& pose);

// A figure seen from the front.
struct Front {
    double trunk = 0;  // sideways bend of the trunk from the vertical, to the picture's right
    double neck = 0;   // sideways bend of the head against the trunk
    double twist = 0;  // turn of the shoulders about the spine, in degrees
    bool legs = true;
    double size = 1;
    Part accent = Part::None;
};

struct FrontJoints {
    QPointF hip, chest, neck, head;
};

FrontJoints drawFront(Sketch& s, const Front& pose);

// Head and shoulders seen from above; the figure faces the top of the picture.
// Directions keep the usual convention on the page: 180 points up the picture
// (forward), 90 to the picture's right, 270 to its left.
struct Above {
    bool rightArm = false, leftArm = false;  // arms hanging are hidden by the shoulders
    double rightUpper = 180, rightFore = 180;
    double leftUpper = 180, leftFore = 180;
    double headTurn = 0;  // turn of the head to the picture's right
    double size = 1;
    Part accent = Part::None;
};

struct AboveJoints {
    QPointF centre, rightShoulder, leftShoulder;
};

AboveJoints drawAbove(Sketch& s, const Above& pose);

// A forearm and hand close up; the hand points right.
struct HandPose {
    double bend = 0;      // flexion of the hand (down the picture) against the forearm
    bool thumbUp = true;  // in profile the thumb shows on top; seen from above it is on the side
    Part accent = Part::None;
};

struct HandJoints {
    QPointF elbow, wrist;
};

HandJoints drawHand(Sketch& s, const HandPose& pose);

}  // namespace artwork
