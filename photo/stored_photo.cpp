/*
 * Makes the JPEG in which a photo is kept, and reads it back under the same limits on side and
 * bytes. Encoding shrinks the image, removes transparency, then compresses at one quality after
 * another until the result fits. Reading back tests signature, byte count, structure and sides
 * before the compressed data is run through and decoded. No EXIF orientation is applied on the way
 * back, so the sizes compared are those stored.
 */
#include "photo/stored_photo.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <algorithm>
#include <cmath>

#include "photo/image_structure.h"
#include "photo/jpeg_data.h"
#include "photo/photo_error.h"
#include "photo/photo_file.h"
#include "photo/photo_reader.h"

namespace kintora::photo {

namespace {

using Kind = PhotoError::Kind;

QByteArray writeJpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.setOptimizedWrite(true);
    if (!writer.write(image)) throw PhotoError(Kind::Undecodable);
    return bytes;
}

// A JPEG has no transparency: the image as it shows on a white page.
QImage onWhite(const QImage& image) {
    // The blend below needs colours not yet multiplied by their alpha, or the alpha would count
    // twice.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage flat(argb.size(), QImage::Format_RGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* from = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        QRgb* to = reinterpret_cast<QRgb*>(flat.scanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            const int a = qAlpha(from[x]);
            // Adding 127 rounds to the nearest whole number: c = 100 at a = 51 gives (5100 + 52020
            // + 127) / 255 = 224, and a = 0 gives 255, white.
            auto blend = [a](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
            to[x] = qRgb(blend(qRed(from[x])), blend(qGreen(from[x])), blend(qBlue(from[x])));
        }
    }
    return flat;
}

}  // namespace

QSize storedPhotoSize(QSize size) {
    if (size.width() <= kStoredLongSide && size.height() <= kStoredLongSide) return size;
    auto shorter = [](int side, int longSide) {
        // An image twice kStoredLongSide wide and 1001 high becomes 501 high. The minimum of 1
        // keeps a very thin image from getting a side of 0.
        return std::max(1, int(std::lround(double(side) * kStoredLongSide / longSide)));
    };
    if (size.width() >= size.height())
        return {kStoredLongSide, shorter(size.height(), size.width())};
    return {shorter(size.width(), size.height()), kStoredLongSide};
}

StoredPhoto encodeStoredPhoto(const QImage& image) {
    if (image.isNull()) throw PhotoError(Kind::NotAnImage);
    StoredPhoto stored;
    stored.size = storedPhotoSize(image.size());
    QImage kept = stored.size == image.size()
                      ? image
                      : image.scaled(stored.size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (kept.hasAlphaChannel()) {
        kept = onWhite(kept);
    } else if (kept.format() != QImage::Format_RGB32 && kept.format() != QImage::Format_RGB888) {
        kept = kept.convertToFormat(kept.isGrayscale() ? QImage::Format_Grayscale8
                                                       : QImage::Format_RGB32);
    }
    // A position on the given image times this is its place on the kept one; it is 1 when nothing
    // was shrunk.
    stored.scale = double(stored.size.width()) / image.width();
    // Each round compresses the same `kept`, not the JPEG before it, so losses do not add up. An
    // image still too large at quality 10 is refused.
    for (const int quality : {kStoredQuality, 70, 50, 30, 10}) {
        stored.jpeg = writeJpeg(kept, quality);
        if (stored.jpeg.size() <= kMaxStoredBytes) return stored;
    }
    throw PhotoError(Kind::StoredTooLarge);
}

QSize checkStoredPhotoStructure(const QByteArray& bytes) {
    if (detail::sniff(bytes) != detail::Format::Jpeg) throw PhotoError(Kind::NotJpeg);
    if (bytes.size() > kMaxStoredBytes) throw PhotoError(Kind::StoredTooLarge);
    // An image over kMaxPixels is refused here as TooManyPixels, before its sides are compared.
    const QSize size = detail::checkStructure(bytes, detail::Format::Jpeg, kMaxPixels);
    if (size.width() > kStoredLongSide || size.height() > kStoredLongSide)
        throw PhotoError(Kind::SideTooLong);
    return size;
}

QImage decodeStoredPhoto(const QByteArray& bytes) {
    const QSize size = checkStoredPhotoStructure(bytes);
    detail::checkJpegData(bytes);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "jpeg");
    detail::prepare(reader);
    QImage image = reader.read();
    if (image.isNull() || image.size() != size) throw PhotoError(Kind::Undecodable);
    return image;
}

}  // namespace kintora::photo
