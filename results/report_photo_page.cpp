/*
 * Lays the page out from both ends: the heading and subject run down from the top, the footer and
 * the room for the rows are set aside at the bottom, and the photo gets what is left between. The
 * rows then follow the photo's real foot, so a wide, low photo pulls them up. Painting text leaves
 * `page.y` where it was, so each step moves it by hand.
 */
#include "results/report_photo_page.h"

#include <algorithm>

#include "results/report_pages.h"
#include "results/report_primitives.h"

namespace kintora::report {

void paintPhotoPage(Page& page, const PhotoPage& c) {
    const QFont headingFont = font(10.5, true), f = font(9), bold = font(9, true),
                whenFont = font(8.5);
    page.y = 0;
    page.text(0, c.heading, headingFont);
    // When the report was written on the heading's right, as on the first page,
    // and under the heading who and what was assessed.
    const double headingHeight = page.lineHeight(headingFont);
    // Lowers the smaller date so that its line ends level with the heading's.
    page.y = headingHeight - page.lineHeight(whenFont);
    page.text(kWidth - page.advance(c.written, whenFont), c.written, whenFont, ink::muted());
    page.y = headingHeight + 0.4;
    if (!c.subject.isEmpty()) page.y += page.wrapped(0, kWidth, c.subject, f) + 0.4;
    const double photoTop = page.y + 1.6;

    // Moves `page.y` down to the footer, which is why `photoTop` is taken before it and `page.y`
    // is set again after the photo.
    const double footerTop = paintFooter(page, c.footer);
    const double rowHeight = page.lineHeight(f) + 0.6;
    // Three rows and a note with nothing unchecked reserve four lines. The 3 added is the gap
    // between photo and rows; the other 3, subtracted below, keeps the list off the footer's rule.
    const double listHeight = rowHeight * double(c.rows.size() + (c.unchecked.isEmpty() ? 0 : 1) +
                                                 (c.note.isEmpty() ? 0 : 1)) +
                              3;
    const double foot = paintPosturePhoto(page, c.photo, c.posture, 0, kWidth, photoTop,
                                          footerTop - 3 - listHeight - photoTop, 0.25);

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
