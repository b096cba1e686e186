// The backdrop's picture as it reaches the screen: stretched over the whole client
// area with smooth scaling.
#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <cstdlib>

#include "app/backdrop.h"

namespace {

// The largest difference of any colour channel between two pixels.
int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

TEST(Backdrop, DrawsThePictureStretchedOverTheWholeClientArea) {
    TForm1 backdrop;
    // Wider and taller than the picture, and not in its proportions.
    backdrop.resize(1000, 640);
    backdrop.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
    ASSERT_EQ(backdrop.Image1->geometry(), backdrop.rect());

    const QImage shown = backdrop.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(shown.size(), QSize(1000, 640));
    const QImage expected = backdrop.Image1->pixmap()
                                .toImage()
                                .scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    // Every row and column, sampled, including the last ones: the picture reaches
    // every edge, and each point shows the part of the picture that belongs there.
    // Two ways of smooth scaling differ by a level or two; unsmoothed, by dozens.
    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < shown.height(); y += (y + 7 < shown.height() ? 7 : 1))
        for (int x = 0; x < shown.width(); x += (x + 7 < shown.width() ? 7 : 1)) {
            const int d = channelDistance(shown.pixel(x, y), expected.pixel(x, y));
            if (d > worst) worst = d, worstAt = QPoint(x, y);
        }
    EXPECT_LE(worst, 4) << "at " << worstAt.x() << "," << worstAt.y();
    // The gradient runs from deep blue at the top left to near white at the bottom right.
    EXPECT_LT(qGray(shown.pixel(0, 639)), qGray(shown.pixel(999, 639)));
    EXPECT_GT(qGray(shown.pixel(999, 639)), 200);
    backdrop.hide();
}

}  // namespace
