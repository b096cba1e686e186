#include "results/report_photo_page.h"

#include <QPainter>
#include <algorithm>

#include "results/report_pages.h"
#include "results/report_primitives.h"
#include "widgets/posture_drawing.h"

namespace kintora::report {

namespace {

// The photo fitted into [0, kWidth] x [top, bottom], centred across, with the
// posture drawn over it; returns the photo's foot.
double paintPhoto(Page& page, const PhotoPage& c, double top, double bottom) {
    const QImage& image = c.photo;
    const double scale =
        std::min(kWidth / image.width(), (bottom - top) / image.height());  // mm a pixel
    const QSizeF size(image.width() * scale, image.height() * scale);
    const double left = (kWidth - size.width()) / 2;
    QPainter& p = page.painter();
    const QRectF frame(page.at(left, top), QSizeF(page.mm(size.width()), page.mm(size.height())));
    p.drawImage(frame, image);
    p.save();
    p.setClipRect(frame);
    // As the photo window draws it, a screen pixel a quarter of a millimetre.
    ui::PostureFrame drawing;
    drawing.origin = frame.topLeft();
    drawing.scale = page.mm(scale);
    drawing.unit = page.mm(0.25);
    drawing.bounds = frame;
    ui::drawPosture(p, c.posture, drawing);
    p.restore();
    return top + size.height();
}

}  // namespace

void paintPhotoPage(Page& page, const PhotoPage& c) {
    const QFont headingFont = font(10.5, true), f = font(9), bold = font(9, true),
                whenFont = font(8.5);
    page.y = 0;
    page.text(0, c.heading, headingFont);
    // When the report was written on the heading's right, as on the first page,
    // and under the heading who and what was assessed.
    const double headingHeight = page.lineHeight(headingFont);
    page.y = headingHeight - page.lineHeight(whenFont);
    page.text(kWidth - page.advance(c.written, whenFont), c.written, whenFont, ink::muted());
    page.y = headingHeight + 0.4;
    if (!c.subject.isEmpty()) page.y += page.wrapped(0, kWidth, c.subject, f) + 0.4;
    const double photoTop = page.y + 1.6;

    const double footerTop = paintFooter(page, c.footer);
    const double rowHeight = page.lineHeight(f) + 0.6;
    const double listHeight = rowHeight * double(c.rows.size() + (c.unchecked.isEmpty() ? 0 : 1) +
                                                 (c.note.isEmpty() ? 0 : 1)) +
                              3;
    const double foot = paintPhoto(page, c, photoTop, footerTop - 3 - listHeight);

    page.y = foot + 3;
    double labelWidth = 0;
    for (const Field& row : c.rows) labelWidth = std::max(labelWidth, page.advance(row.label, f));
    for (const Field& row : c.rows) {
        page.text(0, row.label, f);
        page.text(labelWidth + 2, row.value, bold);
        page.y += rowHeight;
    }
    if (!c.unchecked.isEmpty()) {
        page.text(0, c.unchecked, f);
        page.y += rowHeight;
    }
    if (!c.note.isEmpty()) page.text(0, c.note, f, ink::muted());
}

}  // namespace kintora::report
