// The structure of a JPEG's or a PNG's bytes, walked before a decoder sees them:
// Qt's decoders give an image (grey where data is missing) for a file cut short,
// read a size of any magnitude, and ignore an EXIF block they cannot read.
// Internal to the photo folder.
#pragma once

#include <QByteArray>
#include <QSize>

namespace kintora::photo::detail {

enum class Format { Unknown, Jpeg, Png };

// The format the bytes' signature names.
Format sniff(const QByteArray& bytes);

// Walks the bytes of a JPEG (each segment, each scan's data up to the end-of-image
// marker) or a PNG (each chunk up to IEND) and gives the image's size as stored
// (before any EXIF orientation). Throws PhotoError: TooManyPixels as soon as the
// frame header gives more than `maxPixels` pixels (before the rest is looked at),
// Truncated when the bytes end first, CorruptExif when an EXIF block's first
// directory (which holds the orientation) cannot be read or gives an orientation
// that does not exist, Undecodable for a structure no decoder reads (a segment
// shorter than its own length field, no frame header, a frame of no pixels, more
// than kMaxScans scans) and NotAnImage for neither format.
QSize checkStructure(const QByteArray& bytes, Format format, qint64 maxPixels);

// Progressive JPEGs have a dozen scans; thousands of scans make a small file
// take minutes to decode.
inline constexpr int kMaxScans = 100;

}  // namespace kintora::photo::detail
