// A photo of the posture read from a file or from bytes, checked before it is
// decoded, and decoded at the size it is shown at or, on demand, at full size.
// Every function is reentrant: a caller may read and decode on a worker thread.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QImageIOHandler>
#include <QSize>
#include <QString>

namespace kintora::photo {

// The largest photo file read.
inline constexpr qint64 kMaxFileBytes = 64 * 1024 * 1024;
// The most pixels a photo may have (a decompression bomb declares billions in a
// few bytes); checked from the image's header before anything is decoded.
inline constexpr qint64 kMaxPixels = 50'000'000;
// The allocation limit, in megabytes, given to Qt's image readers for every image
// they make (kMaxPixels at 8 bytes a pixel, a 16-bit PNG's, fits it). Qt's limit is
// one for the whole process: it is set the first time a photo is read or decoded.
inline constexpr int kAllocationLimitMegabytes = 400;

// A photo's bytes, checked and not yet decoded: a JPEG or a PNG whose structure
// is whole (and a JPEG's data not damaged inside), whose EXIF orientation can be
// read, within kMaxPixels.
struct EncodedPhoto {
    QByteArray bytes;
    QByteArray format;  // "jpeg" or "png"
    // The photo's size upright, its EXIF orientation applied: the size of
    // decodeFullSize()'s image, and the frame the points on the photo are in.
    QSize size;
    // The orientation from the EXIF block, applied by the decoding functions.
    QImageIOHandler::Transformations transformation = QImageIOHandler::TransformationNone;
};

// Reads the photo file at `path` and checks its bytes, not yet decoded. Refuses,
// without blocking, what is not a regular file (a folder, a named pipe, a
// device), an empty file, a file over kMaxFileBytes and read errors, then checks
// the bytes as checkPhotoBytes() does. Throws PhotoError.
EncodedPhoto readEncodedPhoto(const QString& path);

// Checks bytes from anywhere (a file, a drop): refuses what is neither a JPEG nor
// a PNG, an image cut short, an unreadable EXIF block and more than kMaxPixels
// pixels, from the headers, before anything is decoded; then a JPEG whose data is
// damaged inside (CorruptData), its data run through the JPEG library at an
// eighth of its size, without keeping the image. Throws PhotoError.
EncodedPhoto checkPhotoBytes(const QByteArray& bytes);

// The photo upright, decoded at the largest size that fits within `box` with its
// proportions (never larger than the photo). A JPEG is decoded by the JPEG
// library's scaled decoding, at a fraction of the cost of the full size. Throws
// PhotoError (Undecodable) when the data does not decode.
QImage decodeForDisplay(const EncodedPhoto& photo, QSize box);

// The photo upright at its full size. Throws PhotoError (Undecodable).
QImage decodeFullSize(const EncodedPhoto& photo);

// For an image that comes decoded (pasted): refuses a null image (NotAnImage) and
// one of more than kMaxPixels pixels (TooManyPixels). Throws PhotoError.
void checkDecodedImage(const QImage& image);

}  // namespace kintora::photo
