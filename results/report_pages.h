// The report's pages as plain content: every text already worded in the
// program's language, the pictures, the colours that mean something, and the
// photo with its posture. The content is worded in report_content.h; the
// painters (report_first_page.h, report_photo_page.h) lay it out and paint it,
// and decide nothing about what it says.
#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

#include "core/posture_geometry.h"
#include "results/body_chart.h"

namespace kintora::report {

// The page's layout: A4 portrait with these margins, in millimetres.
inline constexpr double kMarginLeft = 15, kMarginTop = 12, kMarginRight = 15, kMarginBottom = 12;

// A label and its value, on one line ("Empresa:" "Talleres...", "Vista:" "Lateral").
struct Field {
    QString label;
    QString value;

    bool operator==(const Field&) const = default;
};

// What every page ends with: the program and its version on the left, and on
// the right the record's file, when there is one, then the page's number among
// the report's pages ("página 1 de 2").
struct Footer {
    QString left;
    QString right;
    QString page;
};

// An answer chosen: its points ("+1 p"), its text, and its posture picture when
// it has one (a null image when not).
struct AnswerLine {
    QString points;
    QString text;
    QImage picture;
};

// A question as the page shows it: its title, the answers chosen (or, when there
// is none, `unanswered` in their place), and the angle the photo measured for it
// (empty when none).
struct AnswerBlock {
    QString title;
    std::vector<AnswerLine> answers;
    QString unanswered;
    QString measured;
};

// A framed cell of the scores' formula: "label value", after the sign that joins
// it to the cell before (empty for the first).
struct ScoreCell {
    QString sign;
    QString label;
    QString value;
};

// A group's row: its name, each body part's figure ("Brazo" "4"), and its
// formula's cells.
struct ScoreGroupRow {
    QString name;
    std::vector<Field> parts;
    std::vector<ScoreCell> formula;
};

struct ScoreTable {
    QString heading;
    std::vector<ScoreGroupRow> groups;
    ScoreCell total;
    QString actionLevel;  // empty when the total makes no level
    QColor levelColour;   // the action level's swatch
};

// The first page: the title, when it was written and the side; the filled
// identification fields beside the body chart; the answers; the scores; the
// observations (empty when there are none) and the footer.
struct FirstPage {
    QString title;
    QString written;
    QString side;  // empty when the side is not given
    std::vector<Field> identification;
    BodyChartPicture bodyChart;
    QString answersHeading;
    std::vector<AnswerBlock> answers;  // in the order asked
    ScoreTable scores;
    QString observationsHeading;
    QString observations;
    Footer footer;
};

// The photo's page: its heading, when the report was written, who and what was
// assessed (the worker, the side and the assessment's date, those given, on one
// line; empty when none is), the photo with the posture drawn over it, the rows
// under it (the view and every angle measured), a note (empty for none), and the
// footer.
struct PhotoPage {
    QString heading;
    QString written;
    QString subject;
    QImage photo;
    posture::Posture posture;
    std::vector<Field> rows;
    // The points proposed and never checked ("sin comprobar: rodilla"); empty
    // for none.
    QString unchecked;
    QString note;
    Footer footer;
};

// A side's timeline on the video's page: the chart of the grand score over the
// clip, its marks, and what the timeline comes to.
struct TimelineChart {
    QString heading;    // the side ("Lado derecho")
    double length = 0;  // the clip's length, in seconds: the chart's width
    // The stretches of one score, coloured by their action level (an invalid
    // colour where no frame was scored).
    struct Bar {
        double start, end;
        QColor colour;
    };
    std::vector<Bar> bars;
    // The chart's ends ("0 s", "60,0 s").
    QString startLabel, endLabel;
    // The worst posture's time, marked above the chart, and the period held
    // longest, marked under it; each with its label.
    std::optional<double> worstAt;
    QString worstLabel;
    std::optional<std::pair<double, double>> held;
    QString heldLabel;
    // The share of time at each action level, with the level's colour.
    struct Share {
        QString label;
        QString value;
        QColor colour;
    };
    QString sharesHeading;
    std::vector<Share> shares;
    // The rest, one line each: the scored time, the sustained periods, the
    // muscle-use evidence.
    std::vector<Field> rows;
};

// The video's page: its heading, when the report was written, who and what was
// assessed, the clip (its name, its length, the photo's frame), each side's
// timeline, and the footer.
struct VideoPage {
    QString heading;
    QString written;
    QString subject;
    std::vector<Field> clip;
    std::vector<TimelineChart> sides;
    QString note;
    Footer footer;
};

// The pages to paint, in this order: the first page, the photo's and the
// video's, each when it is there.
struct Pages {
    std::optional<FirstPage> first;
    std::optional<PhotoPage> photo;
    std::optional<VideoPage> video;
};

}  // namespace kintora::report
