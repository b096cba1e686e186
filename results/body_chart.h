// The report's body chart: a front-facing figure whose upper arm, lower arm,
// wrist, neck, trunk and legs are filled with a colour for each part's score
// within that part's range, each score written beside its part, and a legend.
#pragma once

#include <QColor>
#include <QPointF>
#include <QSizeF>

#include "core/scoring.h"
#include "record/record.h"

class QPainter;

namespace kintora::report {

enum class BodyPart { UpperArm, LowerArm, Wrist, Neck, Trunk, Legs };

// The scores a part can have: its lowest and its highest.
struct ScoreRange {
    int lowest, highest;
};
ScoreRange scoreRange(BodyPart part);

// The colour of `score` within `range`: green at the lowest, through yellow and
// orange, to red at the highest. Invalid (no colour) for 0, a part without an answer.
QColor partColour(int score, ScoreRange range);

// The chart's size, in millimetres.
inline constexpr QSizeF kBodyChartSize(58, 57);

// A point inside `part`, in millimetres from the chart's top-left corner. An arm's
// parts are on the viewer's left for the right side, on the viewer's right for
// the left side (the figure faces the reader).
QPointF bodyPartPoint(BodyPart part, bool viewersLeft = true);

// Paints the chart with its top-left corner at the painter's origin, in
// millimetres scaled by `mm` device units each. The assessed side's arm is
// coloured; both arms when the side is not given.
void paintBodyChart(QPainter& painter, double mm, const BodyPartScores& scores, record::Side side);

}  // namespace kintora::report
