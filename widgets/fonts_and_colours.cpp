/*
 * Builds the widgets' fonts through one helper, so both font names differ only in what their
 * callers pass, and applies font and text colours to widgets.
 */
#include "widgets/fonts_and_colours.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace kintora::ui {

namespace {
QFont liberation(int pixelSize, bool bold) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}
}  // namespace

QFont arial(int pixelSize, bool bold, bool underline) {
    QFont f = liberation(pixelSize, bold);
    f.setUnderline(underline);
    return f;
}

QFont msSansSerif(int pixelSize, bool bold) { return liberation(pixelSize, bold); }

QColor menuColour() { return QApplication::palette("QMenu").color(QPalette::Window); }

// On a window of grey 240 this gives a contrast of about 4.6:1; a lighter grey soon drops under
// 4.5.
QColor disabledText() { return QColor(108, 108, 108); }

void setFontAndColour(QWidget* w, const QFont& font, const QColor& colour) {
    w->setFont(font);
    QPalette p = w->palette();
    // Widgets differ in the role they draw text with: labels use WindowText, fields Text and
    // buttons ButtonText. The other roles keep the widget's current colours.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        p.setColor(QPalette::Active, role, colour);
        p.setColor(QPalette::Inactive, role, colour);
        // A control that does nothing says so: its text greys, as its glyph does.
        p.setColor(QPalette::Disabled, role, disabledText());
    }
    w->setPalette(p);
}

}  // namespace kintora::ui
