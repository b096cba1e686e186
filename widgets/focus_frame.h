// The focus frame every window draws: a solid ring, two pixels wide, round the
// control that has the keyboard focus, from the moment it has it (not only after
// the first Tab), in a colour that stands out from the control's surroundings.
#pragma once

#include <QPalette>
#include <QProxyStyle>

namespace kintora::ui {

// The application's style: the platform's own, with this focus frame.
class FocusFrameStyle : public QProxyStyle {
    Q_OBJECT
public:
    FocusFrameStyle();

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
};

// WCAG contrast ratio of two colours (1 to 21).
double contrastRatio(const QColor& a, const QColor& b);

// The ring's colour on a control with `palette`: its highlight colour, darkened
// (or lightened, on a dark window) until it contrasts at least 4.5:1 with the
// window, button and field colours it is drawn on, and 3:1 with the borders it
// may run beside.
QColor focusFrameColour(const QPalette& palette);

}  // namespace kintora::ui
