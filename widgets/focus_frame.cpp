/*
 * Replaces the focus mark of the base style with a solid ring. Three paint requests are
 * intercepted and everything else goes on to QProxyStyle. A plain focus rectangle is drawn as the
 * ring alone; a focused push button or tool button is first painted by the base style from a copy
 * of its option without the focus flag, and the ring then goes on top. The ring's colour is worked
 * out from the option's palette at each paint, so no state is kept and a changed palette shows at
 * the next repaint.
 */
#include "widgets/focus_frame.h"

#include <QPainter>
#include <QStyleOption>
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace kintora::ui {

namespace {

constexpr int kRingWidth = 2;
constexpr double kFaceContrast = 4.5;
constexpr double kBorderContrast = 3.0;

// Turns an 8-bit sRGB channel into linear light from 0 to 1. Values up to 10 (10 / 255 = 0.039)
// take the straight part of the curve, 11 and above the power part.
double channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part.
double luminance(const QColor& c) {
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.red()) + 0.7152 * channel(rgb.green()) +
           0.0722 * channel(rgb.blue());
}

void drawRing(QPainter* painter, const QRect& rect, const QColor& colour) {
    // Below 4 pixels either way the strips on opposite sides would overlap and the inner rectangle
    // would have a negative size, so nothing is drawn.
    if (rect.width() < 2 * kRingWidth || rect.height() < 2 * kRingWidth) return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // With a pen, drawRect() would also stroke an outline and the strips would come out thicker
    // than kRingWidth.
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    const QRect inner = rect.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth);
    // The top and bottom strips take the full width and the side strips only the inner height, so
    // no corner is painted twice. QRect::bottom() is the last row inside, hence the + 1: for a
    // height of 20 from row 0, the inner part ends at row 17 and the lower strip fills rows 18 and
    // 19.
    painter->drawRect(QRect(rect.left(), rect.top(), rect.width(), kRingWidth));
    painter->drawRect(QRect(rect.left(), inner.bottom() + 1, rect.width(), kRingWidth));
    painter->drawRect(QRect(rect.left(), inner.top(), kRingWidth, inner.height()));
    painter->drawRect(QRect(inner.right() + 1, inner.top(), kRingWidth, inner.height()));
    painter->restore();
}

}  // namespace

// The lighter colour goes on top, so the order of the arguments does not matter. Black on white
// gives 1.05 / 0.05 = 21.
double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor focusFrameColour(const QPalette& palette) {
    // The faces it is drawn on, and the borders it may run beside.
    const QColor faces[] = {palette.color(QPalette::Window), palette.color(QPalette::Button),
                            palette.color(QPalette::Base)};
    const QColor borders[] = {palette.color(QPalette::Mid), palette.color(QPalette::Dark)};
    // Decides which way the colour is moved: a window of grey 128 (luminance about 0.216) counts
    // as light, one of grey 120 (about 0.188) as dark.
    const bool darkWindow = luminance(faces[0]) < 0.2;
    auto enough = [&](const QColor& c) {
        for (const QColor& f : faces)
            if (contrastRatio(c, f) < kFaceContrast) return false;
        for (const QColor& b : borders)
            if (contrastRatio(c, b) < kBorderContrast) return false;
        return true;
    };
    QColor colour = palette.color(QPalette::Highlight);
    // Each step scales the colour's brightness by 1.15. The limit of 30 ends the search where no
    // step helps, as with a black highlight, which lighter() leaves black.
    for (int i = 0; i < 30 && !enough(colour); ++i)
        colour = darkWindow ? colour.lighter(115) : colour.darker(115);
    // The loop may have ended on its count, so the colour is tested once more before it is used.
    return enough(colour) ? colour : palette.color(QPalette::WindowText);
}

FocusFrameStyle::FocusFrameStyle() = default;

void FocusFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                    QPainter* painter, const QWidget* widget) const {
    // The base style is not called here, or its own focus rectangle would show along with the
    // ring.
    if (element == PE_FrameFocusRect) {
        drawRing(painter, option->rect, focusFrameColour(option->palette));
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void FocusFrameStyle::drawControl(ControlElement element, const QStyleOption* option,
                                  QPainter* painter, const QWidget* widget) const {
    if (element == CE_PushButton && (option->state & State_HasFocus)) {
        // Just inside a push button's border, clear of its glyph and its text.
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            // The option is const, so the flag is cleared on a copy. It is copied as the full
            // button type, since a plain QStyleOption would lose the text and icon. With the flag
            // left on, the base style could add a focus mark of its own.
            QStyleOptionButton plain = *button;
            plain.state &= ~State_HasFocus;
            QProxyStyle::drawControl(element, &plain, painter, widget);
            drawRing(painter, option->rect.adjusted(1, 1, -1, -1),
                     focusFrameColour(option->palette));
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void FocusFrameStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                         QPainter* painter, const QWidget* widget) const {
    // Works as for the push button, but the ring lies on the outer edge of the rectangle instead
    // of one pixel inside it.
    if (control == CC_ToolButton && (option->state & State_HasFocus)) {
        // Round the whole of a flat tool button, clear of its glyph.
        if (const auto* tool = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            QStyleOptionToolButton plain = *tool;
            plain.state &= ~State_HasFocus;
            QProxyStyle::drawComplexControl(control, &plain, painter, widget);
            drawRing(painter, option->rect, focusFrameColour(option->palette));
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

}  // namespace kintora::ui
