/*
 * Takes a photo from bytes to an image in two steps: a check that yields an EncodedPhoto, and a
 * decoding that relies on the size and orientation recorded there. The check goes from signature
 * to structure to compressed data, so the pixel limit has been applied before the JPEG library
 * runs. Callers deal in upright sizes and Qt's reader in stored ones; the orientation's 90-degree
 * flag tells when the sides must be swapped.
 */
#include "photo/photo_file.h"

#include <QBuffer>
#include <QImageReader>

#include "files/whole_file.h"
#include "photo/image_structure.h"
#include "photo/jpeg_data.h"
#include "photo/photo_error.h"
#include "photo/photo_reader.h"

namespace kintora::photo {

namespace {

using Kind = PhotoError::Kind;

QImage decode(const EncodedPhoto& photo, QSize upright) {
    QBuffer buffer;
    buffer.setData(photo.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, photo.format);
    detail::prepare(reader);
    reader.setAutoTransform(true);
    if (upright != photo.size) {
        // The scaled size is the stored image's, before the orientation turns it.
        const bool turned = photo.transformation.testFlag(QImageIOHandler::TransformationRotate90);
        // For a photo stored 4000 by 3000 and turned, an upright 450 by 600 is asked for as 600 by
        // 450; without the swap the image would come out distorted.
        reader.setScaledSize(turned ? upright.transposed() : upright);
    }
    QImage image = reader.read();
    if (image.isNull()) throw PhotoError(Kind::Undecodable);
    return image;
}

}  // namespace

EncodedPhoto readEncodedPhoto(const QString& path) {
    files::WholeFile file = files::readWholeFile(path, kMaxFileBytes);
    if (file.tooLarge) throw PhotoError(Kind::FileTooLarge);
    if (!file.read()) throw PhotoError(file.failure, file.error);
    return checkPhotoBytes(file.bytes);
}

EncodedPhoto checkPhotoBytes(const QByteArray& bytes) {
    if (bytes.isEmpty()) throw PhotoError(Kind::Empty);
    const detail::Format format = detail::sniff(bytes);
    if (format == detail::Format::Unknown) throw PhotoError(Kind::NotAnImage);
    const QSize stored = detail::checkStructure(bytes, format, kMaxPixels);
    if (format == detail::Format::Jpeg) detail::checkJpegData(bytes);

    EncodedPhoto photo;
    photo.bytes = bytes;
    photo.format =
        format == detail::Format::Jpeg ? QByteArrayLiteral("jpeg") : QByteArrayLiteral("png");
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, photo.format);
    detail::prepare(reader);
    reader.setAutoTransform(true);
    // The decoder's own reading of the header must agree with the walk's.
    if (reader.size() != stored) throw PhotoError(Kind::Undecodable);
    photo.transformation = reader.transformation();
    // The 270-degree turn and the mirrored quarter turns contain this flag too, so one test covers
    // every orientation that swaps the sides.
    photo.size = photo.transformation.testFlag(QImageIOHandler::TransformationRotate90)
                     ? stored.transposed()
                     : stored;
    return photo;
}

QImage decodeForDisplay(const EncodedPhoto& photo, QSize box) {
    // An invalid or empty box sets no limit: the photo is then decoded at full size.
    QSize upright = photo.size;
    if (box.isValid() && !box.isEmpty() &&
        (upright.width() > box.width() || upright.height() > box.height())) {
        upright = upright.scaled(box, Qt::KeepAspectRatio);
        // A very long photo could lose its short side: 10000 by 5 in a box of 100 by 100 scales to
        // 100 by 0, raised here to 100 by 1.
        upright = upright.expandedTo(QSize(1, 1));
    }
    return decode(photo, upright);
}

QImage decodeFullSize(const EncodedPhoto& photo) { return decode(photo, photo.size); }

void checkDecodedImage(const QImage& image) {
    if (image.isNull()) throw PhotoError(Kind::NotAnImage);
    if (qint64(image.width()) * image.height() > kMaxPixels) throw PhotoError(Kind::TooManyPixels);
}

}  // namespace kintora::photo
