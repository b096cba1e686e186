/*
 * Paints one page from top to bottom, using page.y as a cursor in millimetres: text is drawn at
 * the current page.y, and the code here then moves it on by the height used. paintVideoPage draws
 * the footer and the heading block, then hands over to paintSide for each side, which starts where
 * the previous one stopped. paintSide in turn leaves the chart to paintChart, which works from the
 * top it is given and returns its foot instead of moving the cursor.
 */
#include "results/report_video_page.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "results/report_pages.h"
#include "results/report_primitives.h"

namespace kintora::report {

namespace {

// The chart's height, and the room above it for the worst posture's mark, in
// millimetres.
constexpr double kChartHeight = 14;
constexpr double kMarkRoom = 3;

// The chart of `c` with its top at `top`: a bar for each run, the worst
// posture's mark over it and the period held longest under it; returns its foot.
double paintChart(Page& page, const TimelineChart& c, double top) {
    QPainter& p = page.painter();
    // Maps a time in the clip to millimetres across the page: with a length of 60, a time of 15
    // lands at a quarter of kWidth and 70 is held at the right edge. A zero length puts everything
    // at 0 instead of dividing by it.
    const auto xOf = [&](double t) {
        return c.length > 0 ? std::clamp(t / c.length, 0.0, 1.0) * kWidth : 0.0;
    };
    const QRectF frame(page.at(0, top), QSizeF(page.mm(kWidth), page.mm(kChartHeight)));
    p.fillRect(frame, ink::cell());
    for (const TimelineChart::Bar& bar : c.bars) {
        if (!bar.colour.isValid()) continue;  // unscored: the frame's own grey
        const double left = xOf(bar.start), right = xOf(bar.end);
        p.fillRect(QRectF(page.at(left, top), QSizeF(page.mm(right - left), page.mm(kChartHeight))),
                   bar.colour);
    }
    // The outline comes after the bars, which would otherwise cover it, and without a brush, which
    // would fill over them.
    p.setPen(QPen(ink::outline(), page.mm(0.25)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(frame);
    if (c.worstAt) {
        // A line across the chart under a triangle pointing down at it.
        const double x = xOf(*c.worstAt);
        p.setPen(QPen(ink::text(), page.mm(0.4)));
        p.drawLine(page.at(x, top - 0.5), page.at(x, top + kChartHeight));
        QPainterPath triangle;
        triangle.moveTo(page.at(x - 1.2, top - kMarkRoom));
        triangle.lineTo(page.at(x + 1.2, top - kMarkRoom));
        triangle.lineTo(page.at(x, top - 0.5));
        triangle.closeSubpath();
        p.fillPath(triangle, ink::text());
    }
    double foot = top + kChartHeight;
    if (c.held) {
        // A bar under the chart along the period.
        const double left = xOf(c.held->first), right = xOf(c.held->second);
        // A period that starts and ends at the same point still gets a bar 0.3 mm wide.
        p.fillRect(QRectF(page.at(left, foot + 0.8),
                          QSizeF(page.mm(std::max(right - left, 0.3)), page.mm(1.2))),
                   ink::measured());
    }
    // The bar for the period spans 0.8 to 2.0 mm below the chart, so 2.4 leaves 0.4 mm before the
    // labels. The room is kept even without a period.
    return foot + 2.4;
}

void paintSide(Page& page, const TimelineChart& c) {
    const QFont heading = font(9.5, true), f = font(8.5), bold = font(8.5, true), small = font(7.5);
    page.text(0, c.heading, heading);
    // The triangle reaches kMarkRoom above the chart, so that room is added here, with 0.4 mm to
    // part it from the heading.
    page.y += page.lineHeight(heading) + kMarkRoom + 0.4;
    page.y = paintChart(page, c, page.y);
    page.text(0, c.startLabel, small, ink::muted());
    page.text(kWidth - page.advance(c.endLabel, small), c.endLabel, small, ink::muted());
    page.y += page.lineHeight(small) + 0.6;
    const double rowHeight = page.lineHeight(f) + 0.5;
    if (!c.worstLabel.isEmpty()) {
        page.text(0, c.worstLabel, f);
        page.y += rowHeight;
    }
    if (!c.heldLabel.isEmpty()) {
        page.text(0, c.heldLabel, f, ink::measured());
        page.y += rowHeight;
    }
    // The shares on one line, each after its level's swatch.
    double x = page.text(0, c.sharesHeading, f) + 2;
    const double swatch = page.lineHeight(f) * 0.7;
    for (const TimelineChart::Share& share : c.shares) {
        const double y = page.y;
        page.y += (page.lineHeight(f) - swatch) / 2;
        page.swatch(x, swatch, share.colour);
        page.y = y;
        x = page.text(x + swatch + 1, share.label, f) + 1;
        x = page.text(x, share.value, bold) + 4;
    }
    page.y += rowHeight;
    double labelWidth = 0;
    for (const Field& row : c.rows) labelWidth = std::max(labelWidth, page.advance(row.label, f));
    // The label column takes at most half the width, and longer labels wrap. Either cell may then
    // be the taller one, so the row advances by the larger height.
    labelWidth = std::min(labelWidth, kWidth / 2);
    for (const Field& row : c.rows) {
        const double labelHeight = page.wrapped(0, labelWidth, row.label, f);
        const double valueHeight = page.wrapped(labelWidth + 2, kWidth, row.value, bold);
        page.y += std::max(labelHeight, valueHeight) + 0.5;
    }
}

}  // namespace

void paintVideoPage(Page& page, const VideoPage& c) {
    const QFont headingFont = font(10.5, true), f = font(9), bold = font(9, true),
                whenFont = font(8.5);
    paintFooter(page, c.footer);
    // Resets the cursor after the footer, so the heading starts at the top wherever the footer
    // left it.
    page.y = 0;
    page.text(0, c.heading, headingFont);
    const double headingHeight = page.lineHeight(headingFont);
    page.y = headingHeight - page.lineHeight(whenFont);
    page.text(kWidth - page.advance(c.written, whenFont), c.written, whenFont, ink::muted());
    page.y = headingHeight + 0.4;
    if (!c.subject.isEmpty()) page.y += page.wrapped(0, kWidth, c.subject, f) + 0.4;
    page.y += 2;
    double labelWidth = 0;
    for (const Field& row : c.clip) labelWidth = std::max(labelWidth, page.advance(row.label, f));
    for (const Field& row : c.clip) {
        page.text(0, row.label, f);
        page.text(labelWidth + 2, row.value, bold);
        page.y += page.lineHeight(f) + 0.6;
    }
    for (const TimelineChart& side : c.sides) {
        page.y += 5;
        paintSide(page, side);
    }
    if (!c.note.isEmpty()) {
        page.y += 4;
        page.text(0, c.note, f, ink::muted());
    }
}

}  // namespace kintora::report
