// Images made for the photo tests: encoded in memory with Qt's writers, with an
// EXIF orientation block written in, or hand-made headers of no image.
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QRandomGenerator>
#include <algorithm>

namespace kintora::test {

inline QByteArray encodeImage(const QImage& image, const char* format, int quality = 90) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

// A width x height image, white with a red square in its top-left corner and a
// blue one in its bottom-right, so that its orientation can be told.
inline QImage markedImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    const int side = std::max(4, std::min(width, height) / 5);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            image.setPixel(x, y, qRgb(255, 0, 0));
            image.setPixel(width - 1 - x, height - 1 - y, qRgb(0, 0, 255));
        }
    return image;
}

// Fine random detail, which JPEG keeps worst.
inline QImage noiseImage(int width, int height, quint32 seed = 1) {
    QRandomGenerator random(seed);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) row[x] = 0xff000000u | (random.generate() & 0xffffffu);
    }
    return image;
}

inline QByteArray bigEndian16(int v) {
    QByteArray b;
    b += char((v >> 8) & 0xff);
    b += char(v & 0xff);
    return b;
}

// An APP1 segment holding an EXIF block (big-endian) whose first directory holds
// `entries` entries, the first the orientation `orientation`, and whose directory
// starts at `directoryOffset` (8 for a sound block).
inline QByteArray exifSegment(int orientation, int entries = 1, int directoryOffset = 8) {
    QByteArray tiff("MM\0\x2a", 4);
    tiff += QByteArray(2, 0) + bigEndian16(directoryOffset);
    tiff += bigEndian16(entries);
    tiff += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8) + bigEndian16(orientation) + QByteArray(2, 0);
    tiff += QByteArray(4, 0);  // no next directory
    const QByteArray payload = QByteArray("Exif\0\0", 6) + tiff;
    return QByteArray("\xff\xe1", 2) + bigEndian16(int(payload.size()) + 2) + payload;
}

// The JPEG with `segment` put right after its start-of-image marker.
inline QByteArray withSegment(const QByteArray& jpeg, const QByteArray& segment) {
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// The start of a JPEG whose frame header declares width x height pixels, and
// nothing more.
inline QByteArray jpegHeaderOnly(int width, int height) {
    QByteArray b("\xff\xd8", 2);
    b += QByteArray("\xff\xc0", 2) + bigEndian16(17) + char(8) + bigEndian16(height) +
         bigEndian16(width);
    b += char(3);
    for (int c = 1; c <= 3; ++c) {
        b += char(c);
        b += char(0x11);
        b += char(0);
    }
    return b;
}

// A whole baseline JPEG of width x height grey pixels, every one mid-grey, written
// by hand: one-bit Huffman codes for "no change" and "end of block" make each
// block two bits, so that 50 megapixels take 200 KB and decode in moments.
inline QByteArray flatGreyJpeg(int width, int height) {
    QByteArray b("\xff\xd8", 2);
    b += QByteArray("\xff\xdb", 2) + bigEndian16(67) + char(0) + QByteArray(64, 1);
    b += QByteArray("\xff\xc0", 2) + bigEndian16(11) + char(8) + bigEndian16(height) +
         bigEndian16(width);
    b += QByteArray("\x01\x01\x11\x00", 4);
    for (const char table : {'\x00', '\x10'}) {  // DC 0, AC 0: one code of one bit, symbol 0
        b += QByteArray("\xff\xc4", 2) + bigEndian16(20) + table + char(1) + QByteArray(15, 0) +
             char(0);
    }
    b += QByteArray("\xff\xda", 2) + bigEndian16(8) + QByteArray("\x01\x01\x00\x00\x3f\x00", 6);
    const qint64 blocks = qint64((width + 7) / 8) * ((height + 7) / 8);
    b += QByteArray(qsizetype(blocks / 4), 0);
    if (blocks % 4) b += char(0xff >> (2 * (blocks % 4)));  // the last blocks, then one bits
    return b + QByteArray("\xff\xd9", 2);
}

// The signature and header chunk of a PNG of width x height pixels, and nothing more.
inline QByteArray pngHeaderOnly(quint32 width, quint32 height) {
    QByteArray b("\x89PNG\r\n\x1a\n", 8);
    b += QByteArray("\0\0\0\x0dIHDR", 8);
    for (quint32 v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8) b += char((v >> shift) & 0xff);
    b += QByteArray("\x08\x02\0\0\0", 5);
    b += QByteArray(4, 0);  // CRC, not looked at before the size
    return b;
}

}  // namespace kintora::test
