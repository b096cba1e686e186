// The photo as a record keeps it: re-encoded as a JPEG no longer than
// kStoredLongSide on its long side, and the strict decoder the record's reader
// uses on those bytes.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace kintora::photo {

inline constexpr int kStoredLongSide = 2048;
inline constexpr int kStoredQuality = 85;
// The most bytes a kept photo takes. At kStoredQuality a photo of kStoredLongSide
// square takes well under it (noise, the worst case, about 4 MB); an image that
// would take more is encoded at a lower quality until it fits.
inline constexpr qint64 kMaxStoredBytes = 6 * 1024 * 1024;

struct StoredPhoto {
    QByteArray jpeg;
    QSize size;  // the kept image's size
    // kept size / given size (1 when the image was not made smaller): a point on
    // the given image at (x, y) is at (x * scale, y * scale) on the kept one.
    double scale = 1;
};

// The size encodeStoredPhoto() gives an image of `size`.
QSize storedPhotoSize(QSize size);

// Re-encodes `image` as the record keeps it: smaller (smoothly) when its long
// side is over kStoredLongSide, transparency flattened onto white, a baseline
// JPEG at kStoredQuality without EXIF (the pixels are upright). Encode once and
// keep the bytes: each re-encoding loses detail. Throws PhotoError (NotAnImage)
// for a null image.
StoredPhoto encodeStoredPhoto(const QImage& image);

// Decodes a kept photo strictly: the bytes must be a whole JPEG of at most
// kMaxStoredBytes, no longer than kStoredLongSide on its long side, whose data is
// not damaged inside, that decodes. EXIF orientation is not applied (a kept
// photo's pixels are upright). Throws PhotoError: NotJpeg, StoredTooLarge,
// Truncated, CorruptExif, SideTooLong, CorruptData, Undecodable.
QImage decodeStoredPhoto(const QByteArray& bytes);

// The checks decodeStoredPhoto() makes before it decodes, from the bytes'
// structure alone (the JPEG's data is neither run through the JPEG library nor
// decoded): for reading many records quickly. Returns the image's size. Throws
// PhotoError: NotJpeg, StoredTooLarge, Truncated, CorruptExif, SideTooLong,
// Undecodable.
QSize checkStoredPhotoStructure(const QByteArray& bytes);

}  // namespace kintora::photo
