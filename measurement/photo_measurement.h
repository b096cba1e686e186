// Reading the photo the photo window measures on (record::PhotoState holds it):
// from a file, at most the size a record keeps, or from an image in memory.
#pragma once

#include <QImage>
#include <QString>

namespace kintora {

// The outcome of reading a photo file: the image, or the message to show.
struct PhotoRead {
    QImage image;
    QString error;
};

// The long side of the photo as measured: larger photos are decoded smaller (a
// JPEG decodes directly at a half, a quarter or an eighth), within the size a
// record keeps.
inline constexpr int kPhotoLongSide = 2048;

// Reads a JPEG or PNG photo from a regular file (never a pipe, device or
// folder) with the photo library's checks, refusing what is not an image, what
// is too large, cut short or damaged; the orientation stored in a JPEG's EXIF is
// applied. On failure, the message says which file and what is wrong.
PhotoRead readPhotoFile(const QString& path);
// The same for an image already in memory (a pasted one, say).
PhotoRead photoFromImage(const QImage& image);

}  // namespace kintora
