// The exit button as a person sees it: greyed text while it does nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cmath>

#include "widgets/buttons.h"
#include "widgets/fonts_and_colours.h"

namespace {

// The darkest pixel of the button's caption area (right of the glyph): the ink of
// its text.
QColor ink(QWidget& button) {
    const QImage image = button.grab().toImage();
    QColor darkest(Qt::white);
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 30; x < image.width() - 4; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() < darkest.lightness()) darkest = c;
        }
    return darkest;
}

double luminance(const QColor& c) {
    auto channel = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

TEST(ExitButton, ItsTextGreysWhileItIsDisabled) {
    QWidget window;
    window.resize(120, 40);
    kintora::ui::ExitButton button(&window, kintora::ui::msSansSerif(11));
    kintora::ui::setFontAndColour(&button, kintora::ui::msSansSerif(11), Qt::black);
    button.setGeometry(10, 8, 75, 25);
    window.show();

    const QColor enabled = ink(button);
    button.setEnabled(false);
    const QColor disabled = ink(button);

    EXPECT_LT(enabled.lightness(), 40) << enabled.name().toStdString();
    EXPECT_GT(disabled.lightness(), enabled.lightness() + 60) << disabled.name().toStdString();
    // Still readable on the window colour.
    const double background = luminance(window.palette().color(QPalette::Window));
    EXPECT_GE((background + 0.05) / (luminance(kintora::ui::disabledText()) + 0.05), 4.5);
}

}  // namespace
