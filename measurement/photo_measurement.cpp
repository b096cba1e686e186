#include "measurement/photo_measurement.h"

#include <QCoreApplication>
#include <algorithm>

#include "photo/photo_error.h"
#include "photo/photo_file.h"
#include "photo/stored_photo.h"

namespace kintora {

// The photo is measured in the pixels the record keeps.
static_assert(kPhotoLongSide == photo::kStoredLongSide);

namespace {

// The image in the form the window paints fastest.
QImage forPainting(QImage image) {
    if (image.format() != QImage::Format_RGB32 &&
        image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    return image;
}

// The size a photo of `size` (upright) is measured at. The JPEG decoder gives a
// half, a quarter or an eighth directly, without the full-size pixels: the
// largest such fraction within the long side is taken; when it would lose more
// than a quarter of the long side, the photo is brought to the long side itself
// (from the fraction above it).
QSize measuredSize(QSize size) {
    const int longSide = std::max(size.width(), size.height());
    int scale = 1;
    while (longSide / scale > kPhotoLongSide) scale *= 2;
    if (scale == 1) return size;
    if (longSide / scale < kPhotoLongSide * 3 / 4)
        return size.scaled(kPhotoLongSide, kPhotoLongSide, Qt::KeepAspectRatio);
    return QSize((size.width() + scale - 1) / scale, (size.height() + scale - 1) / scale);
}

}  // namespace

PhotoRead readPhotoFile(const QString& path) {
    try {
        const photo::EncodedPhoto encoded = photo::readEncodedPhoto(path);
        // The decoder fits the photo within a box: a square one where the photo
        // is brought to the long side, so that its shape is rounded as here.
        QSize box = measuredSize(encoded.size);
        if (std::max(box.width(), box.height()) == kPhotoLongSide)
            box = QSize(kPhotoLongSide, kPhotoLongSide);
        return {forPainting(photo::decodeForDisplay(encoded, box)), {}};
    } catch (const photo::PhotoError& e) {
        return {{}, photo::openFailureMessage(path, e)};
    }
}

PhotoRead photoFromImage(const QImage& image) {
    try {
        photo::checkDecodedImage(image);
    } catch (const photo::PhotoError& e) {
        return {{},
                QCoreApplication::translate("PhotoMeasurement", "No se puede pegar la imagen: %1.")
                    .arg(e.reason())};
    }
    QImage out = image;
    const QSize size = measuredSize(out.size());
    if (size != out.size()) out = out.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return {forPainting(std::move(out)), {}};
}

}  // namespace kintora
