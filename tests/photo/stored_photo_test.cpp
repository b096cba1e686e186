// The photo as a record keeps it: re-encoded within its size limits, and its
// strict decoder, which refuses anything else.
#include "photo/stored_photo.h"

#include <gtest/gtest.h>

#include <cmath>

#include "photo/image_structure.h"
#include "photo/photo_error.h"
#include "tests/photo/photo_test_support.h"
#include "tests/support/damaged_jpeg.h"

using kintora::photo::PhotoError;
using Kind = kintora::photo::PhotoError::Kind;
using namespace kintora::test;
namespace photo = kintora::photo;

namespace {

// The mean absolute difference of two images' channels, 0 to 255.
double meanDifference(const QImage& a, const QImage& b) {
    // Both images become RGB32, so alpha plays no part. The loops cover the size of `a` and read
    // `b` at the same coordinates, so the two must be equally large.
    const QImage x = a.convertToFormat(QImage::Format_RGB32),
                 y = b.convertToFormat(QImage::Format_RGB32);
    double sum = 0;
    for (int row = 0; row < x.height(); ++row)
        for (int col = 0; col < x.width(); ++col) {
            const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                   std::abs(qBlue(p) - qBlue(q));
        }
    // Three channels a pixel: two images that differ by 12 in red alone give 12 / 3 = 4. An empty
    // `a` gives 0 / 0, not a number, which fails EXPECT_LT.
    return sum / (3.0 * x.width() * x.height());
}

// A smooth picture with some edges, as a photo is.
QImage smoothImage(int width, int height) {
    // Red grows with x, green with y, and blue flips between 0 and 200 in 40-pixel squares. At
    // (40, 0) of 800 x 600 the colour is (12, 0, 200).
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y,
                           qRgb(x * 255 / width, y * 255 / height, ((x / 40 + y / 40) % 2) * 200));
    return image;
}

}  // namespace

TEST(StoredPhoto, KeepsALongSideOfAtMost2048) {
    struct Case {
        QSize given, kept;
    };
    // Sizes within the limit stay as they are and are not enlarged. The short side is rounded, not
    // cut: 10 * 2048 / 2049 = 9.995 gives 10, and 2 * 2048 / 5000 = 0.82 gives 1, where cutting
    // would leave an image without height.
    const Case cases[] = {
        {{3000, 1500}, {2048, 1024}}, {{1500, 3000}, {1024, 2048}}, {{2048, 2048}, {2048, 2048}},
        {{2049, 10}, {2048, 10}},     {{640, 480}, {640, 480}},     {{5000, 2}, {2048, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(photo::storedPhotoSize(c.given), c.kept);
        const photo::StoredPhoto stored =
            photo::encodeStoredPhoto(smoothImage(c.given.width(), c.given.height()));
        EXPECT_EQ(stored.size, c.kept);
        // The scale comes from the widths. For 5000 x 2 it is 2048 / 5000 = 0.4096, while the
        // rounded heights would give 0.5.
        EXPECT_DOUBLE_EQ(stored.scale, double(c.kept.width()) / c.given.width());
        EXPECT_EQ(photo::detail::sniff(stored.jpeg), photo::detail::Format::Jpeg);
        // A refusal here throws and fails the test, so whatever the encoder writes must pass the
        // strict decoder.
        const QImage back = photo::decodeStoredPhoto(stored.jpeg);
        EXPECT_EQ(back.size(), c.kept);
    }
}

TEST(StoredPhoto, RoundTripKeepsThePicture) {
    const QImage image = smoothImage(800, 600);
    const photo::StoredPhoto stored = photo::encodeStoredPhoto(image);
    EXPECT_LT(meanDifference(photo::decodeStoredPhoto(stored.jpeg), image), 4.0);
    // Made smaller: the same picture at the kept size.
    const QImage large = smoothImage(4096, 3072);
    const photo::StoredPhoto smaller = photo::encodeStoredPhoto(large);
    EXPECT_LT(
        meanDifference(photo::decodeStoredPhoto(smaller.jpeg),
                       large.scaled(2048, 1536, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
        8.0);  // its edges, twice as sharp, ring more
}

TEST(StoredPhoto, TransparencyIsFlattenedOntoWhite) {
    // Qt::transparent is black with alpha 0: an encoder that merely dropped the alpha would turn
    // the left half black, not white.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 0; y < 16; ++y)
        for (int x = 8; x < 16; ++x) image.setPixel(x, y, qRgba(0, 0, 0, 255));
    const QImage back = photo::decodeStoredPhoto(photo::encodeStoredPhoto(image).jpeg);
    // Both samples lie well inside their halves, away from the edge at x = 8, and have a margin
    // because JPEG does not keep exact values.
    EXPECT_GT(qGray(back.pixel(1, 8)), 240);  // transparent: white
    EXPECT_LT(qGray(back.pixel(14, 8)), 15);  // opaque black stays black
}

TEST(StoredPhoto, NoiseAtTheLargestSizeFitsTheByteLimit) {
    const photo::StoredPhoto stored = photo::encodeStoredPhoto(noiseImage(2048, 2048));
    EXPECT_LE(stored.jpeg.size(), photo::kMaxStoredBytes);
    // The byte limit may not be met by shrinking the picture: the full 2048 x 2048 must come back.
    EXPECT_EQ(photo::decodeStoredPhoto(stored.jpeg).size(), QSize(2048, 2048));
}

TEST(StoredPhoto, DecoderRefusesAnythingButAWholeJpegWithinTheLimits) {
    const QByteArray jpeg = photo::encodeStoredPhoto(noiseImage(64, 48)).jpeg;
    // The expected kinds also fix which check wins when several would apply. The 65535 x 65535
    // header is over the side limit too and has no image data, yet must be refused for its pixel
    // count.
    const struct {
        const char* what;
        QByteArray bytes;
        Kind kind;
    } cases[] = {
        {"no bytes", {}, Kind::NotJpeg},
        {"a PNG", encodeImage(noiseImage(16, 16), "png"), Kind::NotJpeg},
        {"text", "{\"photo\": 1}", Kind::NotJpeg},
        {"cut in half", jpeg.left(jpeg.size() / 2), Kind::Truncated},
        {"without its end", jpeg.chopped(2), Kind::Truncated},
        {"damaged inside", damagedInside(jpeg), Kind::CorruptData},
        {"a long side of 2049", encodeImage(smoothImage(2049, 16), "jpeg"), Kind::SideTooLong},
        {"a bomb's header", jpegHeaderOnly(65535, 65535), Kind::TooManyPixels},
        {"over the byte limit", jpeg + QByteArray(photo::kMaxStoredBytes, '\0'),
         Kind::StoredTooLarge},
        {"corrupt EXIF", withSegment(jpeg, exifSegment(0)), Kind::CorruptExif},
        {"no tables",
         jpegHeaderOnly(8, 8) + QByteArray("\xff\xda\0\x0c\x03\x01\0\x02\x11\x03\x11\0\x3f\0", 14) +
             QByteArray(16, '\x55') + QByteArray("\xff\xd9", 2),
         Kind::Undecodable},
    };
    for (const auto& c : cases) {
        try {
            photo::decodeStoredPhoto(c.bytes);
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const PhotoError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what << ": " << e.what();
            EXPECT_FALSE(e.reason().isEmpty());
        }
    }
    // These texts spell out the limits in figures, so a change to a limit has to reach them as
    // well.
    EXPECT_EQ(PhotoError(Kind::SideTooLong).reason(),
              QStringLiteral("la imagen mide más de 2048 píxeles de lado"));
    EXPECT_EQ(PhotoError(Kind::StoredTooLarge).reason(),
              QStringLiteral("la imagen ocupa más de 6 MB"));
}

// A null image is 0 x 0 and has no pixels; it must end in a PhotoError, not in an empty photo.
TEST(StoredPhoto, EncodingANullImageIsRefused) {
    try {
        photo::encodeStoredPhoto(QImage());
        ADD_FAILURE() << "accepted";
    } catch (const PhotoError& e) {
        EXPECT_EQ(e.kind(), Kind::NotAnImage);
    }
}
