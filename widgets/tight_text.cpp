/*
 * Tightens a widget's letter spacing by measuring again after each change, so `width` must read
 * the widget's current font at every call.
 */
#include "widgets/tight_text.h"

#include <QFont>
#include <QWidget>
#include <algorithm>

namespace kintora::ui {

void tightenToFit(QWidget* widget, int letters, int room, const std::function<int()>& width) {
    const int natural = width();
    if (natural <= room || letters < 2) return;
    constexpr double kClosest = -0.5, kStep = 0.02;
    QFont font = widget->font();
    // Starts from an even share of the excess: 103 wide in a room of 100 with 20 letters gives -3
    // / 20 = -0.15, then -0.17 if still too wide. The clamp lands exactly on -0.5, which ends the
    // loop.
    double spacing = std::max(kClosest, double(room - natural) / letters);
    for (;;) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, spacing);
        widget->setFont(font);
        if (width() <= room || spacing <= kClosest) break;
        spacing = std::max(kClosest, spacing - kStep);
    }
}

}  // namespace kintora::ui
