// The posture drawn over its photo, the same on screen and on paper: the body's
// segments, the vertical reference, each measured angle's arc with its value,
// and the joints: a placed or checked point filled, a proposed one not yet
// checked a dashed ring, and a joint no angle of the view uses small and grey. The photo window's
// canvas and the report's photo page both draw through it, at their own scale.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <bitset>
#include <optional>

#include "core/posture_geometry.h"

class QPainter;

namespace kintora::ui {

// The drawing's colours.
struct PostureColours {
    static QColor segment() { return {0, 200, 255}; }   // the body's lines and the joints
    static QColor vertical() { return {255, 220, 0}; }  // the vertical reference, dashed
    static QColor arc() { return {255, 140, 0}; }       // the angles' arcs
    // Joints no angle uses, and their lines.
    static QColor faint() { return {190, 190, 190}; }
};

// Where and how large the drawing is on the painter.
struct PostureFrame {
    // The photo's pixel (x, y) is at origin + (x, y) * scale on the painter.
    QPointF origin;
    double scale = 1;
    // The painter's units to a screen pixel: the size of lines, arcs, points and
    // labels.
    double unit = 1;
    // The labels are kept within these bounds (the photo, or what is shown of it).
    QRectF bounds;
    // Joints not drawn (the canvas draws them its own way).
    std::bitset<posture::kJointCount> hiddenJoints;

    QPointF map(posture::Point p) const { return origin + QPointF(p.x, p.y) * scale; }
};

// The label drawn beside an angle's arc: the angle in words, as the windows give
// it ("3° de extensión", "30° de flexión").
QString angleLabel(std::optional<double> posture::Angles::*member, double degrees);

void drawPosture(QPainter& painter, const posture::Posture& posture, const PostureFrame& frame);

}  // namespace kintora::ui
