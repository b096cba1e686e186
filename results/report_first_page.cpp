#include "results/report_first_page.h"

#include <QPainter>
#include <algorithm>
#include <vector>

#include "results/body_chart.h"
#include "results/report_pages.h"
#include "results/report_primitives.h"

namespace kintora::report {

namespace {

// Where the band of the identification and the body chart starts, in millimetres
// from the top margin: below the title and the side.
constexpr double kBandTop = 17;
// The gap between the identification and the body chart, and between the two
// columns of answers.
constexpr double kGutter = 5;
// A posture picture's width beside its answer, in millimetres.
constexpr double kPictureWidth = 8.5;
// Where a group's figures and formula start, and the total.
constexpr double kIndent = 20;

// The title, when the report was written, and the side assessed.
void paintTitle(Page& page, const FirstPage& c) {
    const QFont titleFont = font(17, true), whenFont = font(8.5), sideFont = font(10.5, true);
    page.y = 0;
    page.text(0, c.title, titleFont);
    const double titleHeight = page.lineHeight(titleFont);
    page.y = titleHeight - page.lineHeight(whenFont) - 0.6;
    page.text(kWidth - page.advance(c.written, whenFont), c.written, whenFont, ink::muted());
    page.y = titleHeight + 0.4;
    if (!c.side.isEmpty()) page.text(0, c.side, sideFont);
    page.rule(kBandTop - 2.5);
}

// The identification's fields, one under another, beside the body chart; returns
// the block's foot.
double paintIdentification(Page& page, const FirstPage& c) {
    const QFont labelFont = font(8.5, true), valueFont = font(8.5);
    const double valueLeft = 29, right = kWidth - kBodyChartSize.width() - kGutter;
    page.y = kBandTop;
    for (const Field& field : c.identification) {
        page.text(0, field.label, labelFont);
        page.y += std::max(page.wrapped(valueLeft, right, field.value, valueFont),
                           page.lineHeight(labelFont)) +
                  0.7;
    }
    return page.y;
}

double paintBodyChartAt(Page& page, const FirstPage& c) {
    QPainter& p = page.painter();
    p.save();
    p.translate(page.at(kWidth - kBodyChartSize.width(), kBandTop));
    paintBodyChart(p, page.mm(1), c.bodyChart);
    p.restore();
    return kBandTop + kBodyChartSize.height();
}

// A question's title and its answers, each with its points and its picture, at
// `x` in a column `width` wide with its top at the current line; returns its
// height and leaves the current line where it was.
double paintQuestion(Page& page, double x, double width, const AnswerBlock& q) {
    const QFont titleFont = font(8, true), choiceFont = font(8), pointsFont = font(8, true);
    const double top = page.y;
    const double pointsRight = x + 6.5, textLeft = x + 8;
    page.y += page.wrapped(x, x + width, q.title, titleFont) + 0.4;
    if (!q.unanswered.isEmpty()) {
        page.text(textLeft, q.unanswered, choiceFont, ink::muted());
        page.y += page.lineHeight(choiceFont);
    }
    for (const AnswerLine& answer : q.answers) {
        const QImage& image = answer.picture;
        const double textRight = image.isNull() ? x + width : x + width - kPictureWidth - 1.5;
        page.text(pointsRight - page.advance(answer.points, pointsFont), answer.points, pointsFont);
        double height = page.wrapped(textLeft, textRight, answer.text, choiceFont);
        if (!image.isNull())
            height =
                std::max(height, page.picture(x + width - kPictureWidth, kPictureWidth, image));
        page.y += height + 0.5;
    }
    if (!q.measured.isEmpty())
        page.y +=
            page.wrapped(textLeft, x + width, q.measured, font(8, true), ink::measured()) + 0.5;
    const double height = page.y - top;
    page.y = top;
    return height;
}

// The questions in two columns, split where the columns come out most even, each
// in its order; returns the section's foot.
double paintAnswers(Page& page, const FirstPage& c, double top) {
    const QFont headingFont = font(10.5, true);
    page.y = top;
    page.text(0, c.answersHeading, headingFont);
    top += page.lineHeight(headingFont) + 0.8;
    const double columnWidth = (kWidth - kGutter) / 2;
    const double gap = 1.2;

    std::vector<double> heights;
    page.painting = false;
    page.y = top;
    for (const AnswerBlock& q : c.answers)
        heights.push_back(paintQuestion(page, 0, columnWidth, q) + gap);
    page.painting = true;
    std::size_t split = 0;
    double best = 1e9;
    for (std::size_t k = 0; k <= heights.size(); ++k) {
        double left = 0, right = 0;
        for (std::size_t i = 0; i < heights.size(); ++i) (i < k ? left : right) += heights[i];
        if (std::max(left, right) < best) best = std::max(left, right), split = k;
    }

    double foot = top;
    for (int column = 0; column < 2; ++column) {
        page.y = top;
        const double x = column == 0 ? 0 : columnWidth + kGutter;
        for (std::size_t i = column == 0 ? 0 : split; i < (column == 0 ? split : heights.size());
             ++i)
            page.y += paintQuestion(page, x, columnWidth, c.answers[i]) + gap;
        foot = std::max(foot, page.y);
    }
    return foot;
}

// A group's name, its body parts' figures, then its formula's cells.
void paintGroup(Page& page, const ScoreGroupRow& group) {
    const QFont partFont = font(9), figureFont = font(9, true);
    page.text(0, group.name, font(9.5, true));
    double x = kIndent;
    bool first = true;
    for (const Field& part : group.parts) {
        if (!first) x += 3;
        first = false;
        x = page.text(x, part.label + u' ', partFont);
        x = page.text(x, part.value, figureFont);
    }
    page.y += page.lineHeight(partFont) + 0.8;
    x = kIndent;
    for (const ScoreCell& cell : group.formula) {
        if (!cell.sign.isEmpty()) x = page.sign(x, cell.sign);
        x = page.cell(x, cell.label, cell.value);
    }
    page.y += 5.8 + 2.6;
}

// The scores laid out as the formula reads, the total and the action level;
// returns the section's foot.
double paintScores(Page& page, const ScoreTable& s, double top) {
    const QFont headingFont = font(10.5, true);
    page.y = top;
    page.rule(page.y);
    page.y += 2.5;
    page.text(0, s.heading, headingFont);
    page.y += page.lineHeight(headingFont) + 0.8;
    for (const ScoreGroupRow& group : s.groups) paintGroup(page, group);

    // The total, and beside it the action level: its colour and its text.
    const double totalTop = page.y;
    const double right = page.cell(kIndent, s.total.label, s.total.value, true);
    if (!s.actionLevel.isEmpty()) {
        const QFont f = font(9.5, true);
        const double size = 3.6;
        page.y = totalTop + (7 - size) / 2;
        page.swatch(right + 4, size, s.levelColour);
        page.y = totalTop + (7 - page.lineHeight(f)) / 2;
        const double height = page.wrapped(right + 4 + size + 2.5, kWidth, s.actionLevel, f);
        return std::max(totalTop + 7, page.y + height);
    }
    return totalTop + 7;
}

// The observations, line breaks kept, above `foot`: in a smaller font when they
// would reach it, and at the smallest, when even that does not do (many short
// lines), cut after the last part that fits, with "…" to say so. Returns the
// section's foot.
double paintObservations(Page& page, const FirstPage& c, double top, double foot) {
    const QString& observations = c.observations;
    if (observations.isEmpty()) return top;
    const QFont headingFont = font(10.5, true);
    page.y = top;
    page.rule(page.y);
    page.y += 2.5;
    page.text(0, c.observationsHeading, headingFont);
    page.y += page.lineHeight(headingFont) + 0.6;

    page.painting = false;
    auto fits = [&](const QString& text, double points) {
        return page.y + page.wrapped(0, kWidth, text, font(points)) <= foot;
    };
    double points = 8;
    while (points > 5.5 && !fits(observations, points)) points -= 0.5;
    QString text = observations;
    if (!fits(text, points)) {
        const QString more = QStringLiteral("…");
        qsizetype lowest = 0, highest = observations.size();
        while (lowest < highest) {
            const qsizetype middle = (lowest + highest + 1) / 2;
            if (fits(observations.left(middle) + more, points))
                lowest = middle;
            else
                highest = middle - 1;
        }
        text = observations.left(lowest).trimmed() + more;
    }
    page.painting = true;
    return page.y + page.wrapped(0, kWidth, text, font(points));
}

}  // namespace

void paintFirstPage(Page& page, const FirstPage& c) {
    paintTitle(page, c);
    const double band = std::max(paintIdentification(page, c), paintBodyChartAt(page, c));
    double y = paintAnswers(page, c, band + 3.5);
    y = paintScores(page, c.scores, y + 0.5);
    const double footerTop = paintFooter(page, c.footer);
    paintObservations(page, c, y + 3, footerTop - 3);
}

QPointF bodyChartPosition() {
    return QPointF(kMarginLeft + kWidth - kBodyChartSize.width(), kMarginTop + kBandTop);
}

}  // namespace kintora::report
