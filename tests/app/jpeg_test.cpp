// The backdrop's JPEG decoder.
#include <gtest/gtest.h>

#include <QFile>
#include <stdexcept>

#include "app/jpeg_image.h"

using kintora::app::decodeJpeg;

namespace {

QByteArray backdropBytes() {
    QFile f(QStringLiteral(":/kintora/backdrop.jpg"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST(Jpeg, DecodesTheBackdrop) {
    const QImage image = decodeJpeg(backdropBytes());
    ASSERT_EQ(image.size(), QSize(640, 480));
    // A gradient from deep blue at the top left to near white at the bottom right.
    const QColor bottomRight = image.pixelColor(635, 475);
    const QColor centreLeft = image.pixelColor(5, 240);
    EXPECT_GT(bottomRight.lightness(), 200);
    EXPECT_GT(centreLeft.blue(), centreLeft.red());
    EXPECT_LT(centreLeft.lightness(), bottomRight.lightness());
}

TEST(Jpeg, RejectsDataThatIsNotAWholePicture) {
    const QByteArray whole = backdropBytes();
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("not a picture at all"),
        whole.left(2),                 // only the start-of-image marker
        whole.left(whole.size() / 2),  // cut short
        QByteArray(whole).replace(200, 400, QByteArray(400, '\xff')),  // damaged headers
    };
    for (const QByteArray& bytes : cases)
        EXPECT_THROW(decodeJpeg(bytes), std::runtime_error) << bytes.size() << " bytes";
}

}  // namespace
