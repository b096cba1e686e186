// The backdrop's picture as it reaches the screen: decoded into the screen's pixel
// format, then stretched over the whole client area with smooth scaling.
#include "app/backdrop.h"

#include <gtest/gtest.h>
// clang-format off
#include <cstdio>  // jpeglib.h uses FILE and size_t without including them
#include <jpeglib.h>
// clang-format on

#include <QFile>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/jpeg_image.h"

namespace {

// The largest difference of any colour channel between two pixels.
int channelDistance(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The picture as libjpeg decodes it to plain red, green, blue bytes.
std::vector<unsigned char> plainRgb(const QByteArray& jpeg, int* width, int* height) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    *width = int(info.output_width);
    *height = int(info.output_height);
    std::vector<unsigned char> rgb(std::size_t(*width) * std::size_t(*height) * 3);
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = rgb.data() + std::size_t(info.output_scanline) * std::size_t(*width) * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return rgb;
}

TEST(Backdrop, PictureIsDecodedStraightIntoTheFormatTheScreenIsDrawnIn) {
    for (const char* resource : {":/kintora/backdrop.jpg", ":/kintora/backdrop@2x.jpg"}) {
        SCOPED_TRACE(resource);
        QFile file(QString::fromLatin1(resource));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray jpeg = file.readAll();
        const QImage image = kintora::app::decodeJpeg(jpeg);
        ASSERT_EQ(image.format(), QImage::Format_RGB32);
        // Made into a pixmap for the screen, it needs no conversion.
        EXPECT_EQ(QPixmap::fromImage(image).toImage().format(), QImage::Format_RGB32);

        int width = 0, height = 0;
        const std::vector<unsigned char> rgb = plainRgb(jpeg, &width, &height);
        ASSERT_EQ(image.size(), QSize(width, height));
        int wrong = 0;
        for (int y = 0; y < height; ++y) {
            // The raw words, alpha byte included: Format_RGB32 requires it to be 0xff.
            const auto* words = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            const unsigned char* p = rgb.data() + std::size_t(y) * std::size_t(width) * 3;
            for (int x = 0; x < width; ++x, p += 3)
                if (words[x] != qRgba(p[0], p[1], p[2], 0xff)) ++wrong;
        }
        EXPECT_EQ(wrong, 0);
    }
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
    const QImage expected =
        backdrop.Image1->pixmap()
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
