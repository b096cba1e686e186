// The report's body chart: a front-facing figure whose upper arm, lower arm,
// wrist, neck, trunk and legs are filled with the colour of their score's class
// within each part's range, each score written beside its part with a line that
// ends on the part, and a legend naming the classes.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <optional>
#include <vector>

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

// A part's score falls in one of four classes of its own range: 0 is the part's
// lowest score, 3 its highest, and the scores between make classes 1 (the lower
// half of the range) and 2 (the upper half, its middle included). -1 for 0, a
// part without an answer.
inline constexpr int kScoreClasses = 4;
int scoreClass(int score, ScoreRange range);
// A class's colour: green, yellow, orange, red (the action levels' colours);
// invalid for -1.
QColor classColour(int scoreClass);
// A class's name in the legend, in the program's language.
QString className(int scoreClass);
// The colour of `score`'s class within `range`; invalid for 0.
QColor partColour(int score, ScoreRange range);

// The chart's size, in millimetres.
inline constexpr QSizeF kBodyChartSize(58, 57);

// The chart's geometry, in millimetres from its top-left corner. An arm's parts
// are on the viewer's left for the figure's right arm, on the viewer's right for
// its left arm (the figure faces the reader).

// One shape of the figure as it is drawn.
struct BodyChartShape {
    std::optional<BodyPart> part;  // none for the head
    QRectF rect;
    bool round;     // an ellipse within `rect`; else a rectangle with rounded corners
    bool coloured;  // filled by its part's score; an arm that was not assessed is not
};
// Every shape of the figure, in the order drawn.
std::vector<BodyChartShape> bodyChartShapes(record::Side side);

// A part's label: its text ("Tronco 4") beside the figure and a line from there
// to a dot inside the part.
struct BodyChartLabel {
    BodyPart part;
    QRectF partRect;  // the shape the line leads to
    QPointF start;    // next to the text
    QPointF end;      // inside the part, where the dot is
    bool textOnLeft;  // the text ends at `start` (right-aligned) rather than starting there
};
std::vector<BodyChartLabel> bodyChartLabels(record::Side side);

// The legend: a swatch for each class, then one for a part without an answer
// (class -1), each with its name to the right.
struct BodyChartLegendEntry {
    int scoreClass;
    QRectF swatch;
};
std::vector<BodyChartLegendEntry> bodyChartLegend();

// A point inside `part`: its centre (of the arm on the viewer's left, or right).
QPointF bodyPartPoint(BodyPart part, bool viewersLeft = true);

// The chart as it is painted, in millimetres from its top-left corner: each
// shape with its fill, each label with its text ("Tronco 4") and its line, the
// legend's caption and its entries with their names.
struct BodyChartPicture {
    struct Shape {
        QRectF rect;
        bool round;  // as BodyChartShape::round
        QColor fill;
    };
    struct Label {
        QPointF start, end;  // as BodyChartLabel's
        bool textOnLeft;
        QString text;
    };
    struct LegendEntry {
        QRectF swatch;
        QColor fill;
        QString name;
    };
    std::vector<Shape> shapes;  // in the order drawn
    std::vector<Label> labels;
    QString caption;
    std::vector<LegendEntry> legend;
};

// The chart of `scores` for `side`, worded in the program's language. The
// assessed side's arm is coloured and labelled; both arms are coloured when the
// side is not given, and the figure's right arm (the viewer's left) is labelled.
BodyChartPicture bodyChartOf(const BodyPartScores& scores, record::Side side);

// Paints `chart` with its top-left corner at the painter's origin, in
// millimetres scaled by `mm` device units each.
void paintBodyChart(QPainter& painter, double mm, const BodyChartPicture& chart);
// Paints the chart of `scores` for `side` (bodyChartOf()).
void paintBodyChart(QPainter& painter, double mm, const BodyPartScores& scores, record::Side side);

}  // namespace kintora::report
