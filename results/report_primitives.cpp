/*
 * Converts the report's millimetres into the painter's device units and draws its basic pieces:
 * text, cells, signs, swatches, pictures, the footer and the photo with its posture. Positions
 * count from the painter's origin, and `Page::y` is the top shared by whatever is painted on the
 * current line. The members of `Page` read `y` without moving it and return an extent or an edge,
 * from which callers place the next piece.
 */
#include "results/report_primitives.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include "results/report_pages.h"
#include "widgets/fonts_and_colours.h"
#include "widgets/posture_drawing.h"

namespace kintora::report {

QFont font(double points, bool bold) {
    QFont f = kintora::ui::arial(11, bold);
    // Replaces the 11 passed above, and takes fractional sizes such as 8.5.
    f.setPointSizeF(points);
    return f;
}

// An inch is 25.4 mm, so at 300 dpi a millimetre is about 11.8 units. The vertical resolution
// serves both axes.
Page::Page(QPainter& painter) : p_(painter), unit_(painter.device()->logicalDpiY() / 25.4) {}

double Page::lineHeight(const QFont& f) const {
    // Measured against the painter's own device, so that the layout matches what is drawn at a
    // printer's resolution.
    return QFontMetricsF(f, p_.device()).lineSpacing() / unit_;
}

double Page::advance(const QString& s, const QFont& f) const {
    return QFontMetricsF(f, p_.device()).horizontalAdvance(s) / unit_;
}

double Page::text(double x, const QString& s, const QFont& f, const QColor& colour) {
    const QFontMetricsF fm(f, p_.device());
    if (painting) {
        p_.setFont(f);
        p_.setPen(colour);
        // `drawText` takes the baseline, so the ascent is added to make `y` the top of the text.
        p_.drawText(QPointF(mm(x), mm(y) + fm.ascent()), s);
    }
    return x + fm.horizontalAdvance(s) / unit_;
}

double Page::wrapped(double x, double right, const QString& s, const QFont& f,
                     const QColor& colour) {
    // Set even when only measuring, since `boundingRect` wraps with the painter's current font.
    p_.setFont(f);
    // 400 mm is taller than the page, so the box limits the width alone and the height comes from
    // the text.
    const QRectF box(mm(x), mm(y), mm(right - x), mm(400));
    const int flags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;
    const QRectF used = p_.boundingRect(box, flags, s);
    if (painting) {
        p_.setPen(colour);
        p_.drawText(box, flags, s);
    }
    return used.height() / unit_;
}

void Page::rule(double top, const QColor& colour) {
    if (!painting) return;
    p_.setPen(QPen(colour, mm(0.25)));
    p_.drawLine(at(0, top), at(kWidth, top));
}

double Page::cell(double x, const QString& label, const QString& value, bool total) {
    const QFont labelFont = font(8.5), valueFont = font(total ? 11 : 9.5, true);
    const QFontMetricsF vf(valueFont, p_.device());
    const double pad = 1.4, height = total ? 7 : 5.8;
    const double space = advance(QStringLiteral(" "), labelFont);
    const double w = pad + advance(label, labelFont) + space + advance(value, valueFont) + pad;
    p_.setPen(QPen(ink::rule(), mm(0.25)));
    p_.setBrush(total ? ink::total() : ink::cell());
    p_.drawRect(QRectF(at(x, y), QSizeF(mm(w), mm(height))));
    p_.setBrush(Qt::NoBrush);
    // Centres the value's font on the cell: with an ascent of 40 units and a descent of 10, the
    // baseline falls 15 below the middle, leaving 25 on either side. The smaller label shares this
    // baseline, so both read as one line.
    const double baseline = mm(y + height / 2) + (vf.ascent() - vf.descent()) / 2;
    p_.setPen(ink::text());
    p_.setFont(labelFont);
    p_.drawText(QPointF(mm(x + pad), baseline), label);
    p_.setFont(valueFont);
    p_.drawText(QPointF(mm(x + pad + advance(label, labelFont) + space), baseline), value);
    return x + w;
}

double Page::sign(double x, const QString& sign) {
    const QFont f = font(11, true);
    const QFontMetricsF fm(f, p_.device());
    const double gap = 5.5;
    p_.setFont(f);
    p_.setPen(ink::sign());
    // Centred across the gap, and down the 5.8 mm of an ordinary cell, to line up with the cells
    // beside it.
    p_.drawText(QPointF(mm(x + (gap - advance(sign, f)) / 2),
                        mm(y + 5.8 / 2) + (fm.ascent() - fm.descent()) / 2),
                sign);
    return x + gap;
}

void Page::swatch(double x, double size, const QColor& colour) {
    p_.setPen(QPen(ink::outline(), mm(0.25)));
    p_.setBrush(colour);
    p_.drawRect(QRectF(at(x, y), QSizeF(mm(size), mm(size))));
    p_.setBrush(Qt::NoBrush);
}

double Page::picture(double x, double width, const QImage& image) {
    // A 400 by 300 image painted 20 mm wide is 15 mm high. The image must not be null, as its
    // width is the divisor.
    const double height = width * image.height() / image.width();
    if (painting) p_.drawImage(QRectF(at(x, y), QSizeF(mm(width), mm(height))), image);
    return height;
}

double paintFooter(Page& page, const Footer& footer) {
    const QFont f = font(8);
    const double top = kHeight - page.lineHeight(f);
    page.rule(top - 1.5);
    page.y = top;
    page.text(0, footer.left, f, ink::muted());
    // Works leftwards from the margin: the page number first, then 5 mm of space, then the
    // right-hand text, which takes the margin itself when there is no page number.
    double right = kWidth;
    if (!footer.page.isEmpty()) {
        right -= page.advance(footer.page, f);
        page.text(right, footer.page, f, ink::muted());
        right -= 5;
    }
    if (!footer.right.isEmpty())
        page.text(right - page.advance(footer.right, f), footer.right, f, ink::muted());
    return top - 1.5;
}

double paintPosturePhoto(Page& page, const QImage& photo, const posture::Posture& posture,
                         double left, double width, double top, double height, double unit) {
    // The tighter side decides. In a box 180 by 200 mm, a 3000 by 4000 photo gets min(0.06, 0.05)
    // = 0.05, so it is 150 by 200 and starts 15 mm in from the left.
    const double scale = std::min(width / photo.width(), height / photo.height());  // mm a pixel
    const QSizeF size(photo.width() * scale, photo.height() * scale);
    QPainter& p = page.painter();
    const QRectF frame(page.at(left + (width - size.width()) / 2, top),
                       QSizeF(page.mm(size.width()), page.mm(size.height())));
    p.drawImage(frame, photo);
    p.save();
    // Keeps posture lines that run past the photo off the rest of the page; the restore below
    // lifts the clip for what is painted next.
    p.setClipRect(frame);
    ui::PostureFrame drawing;
    drawing.origin = frame.topLeft();
    // Device units to a photo pixel, while `unit` below sizes the drawing independently of the
    // photo's resolution.
    drawing.scale = page.mm(scale);
    drawing.unit = page.mm(unit);
    drawing.bounds = frame;
    ui::drawPosture(p, posture, drawing);
    p.restore();
    return top + size.height();
}

}  // namespace kintora::report
