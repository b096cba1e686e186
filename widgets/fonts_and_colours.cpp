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

void setFontAndColour(QWidget* w, const QFont& font, const QColor& colour) {
    w->setFont(font);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

}  // namespace kintora::ui
