/*
 * Follows the lengths that a JPEG's segments and a PNG's chunks declare, from one to the next up
 * to the end marker, and decodes no pixel on the way. The byte helpers test no bounds, so each
 * read comes after a test against the end of the bytes. A fault is thrown on the spot as a
 * PhotoError; a returned size therefore means that the walk reached its end. Positions and lengths
 * are qint64, so adding a 32-bit length from the bytes to a position cannot overflow.
 */
#include "photo/image_structure.h"

#include <cstring>

#include "photo/photo_error.h"

namespace kintora::photo::detail {

namespace {

using Kind = PhotoError::Kind;

[[noreturn]] void fail(Kind kind) { throw PhotoError(kind); }

// The cast matters where char is signed: 0xFF would otherwise compare as -1 and match no marker.
quint8 byteAt(const QByteArray& b, qint64 i) { return static_cast<quint8>(b[i]); }
quint32 be16(const QByteArray& b, qint64 i) {
    return (quint32(byteAt(b, i)) << 8) | byteAt(b, i + 1);
}
quint32 be32(const QByteArray& b, qint64 i) { return (be16(b, i) << 16) | be16(b, i + 2); }

void checkPixels(quint32 width, quint32 height, qint64 maxPixels) {
    if (width == 0 || height == 0) fail(Kind::Undecodable);
    // Widened before multiplying: 65536 by 65536 would wrap to 0 in 32 bits and pass.
    if (qint64(width) * qint64(height) > maxPixels) fail(Kind::TooManyPixels);
}

// An APP1 segment's data: when it is an EXIF block, its first directory must be
// whole, and an orientation in it one of the eight there are.
void checkExif(const QByteArray& b, qint64 begin, qint64 end) {
    static const char kHeader[] = "Exif\0\0";
    if (end - begin < 6 || std::memcmp(b.constData() + begin, kHeader, 6) != 0) return;
    // Offsets inside the block count from the TIFF header, so the lambdas below add `tiff` to
    // each. The 8 bytes are the byte order, the number 42 and the first directory's offset.
    const qint64 tiff = begin + 6, length = end - tiff;
    if (length < 8) fail(Kind::CorruptExif);
    bool little;
    if (byteAt(b, tiff) == 'I' && byteAt(b, tiff + 1) == 'I')
        little = true;
    else if (byteAt(b, tiff) == 'M' && byteAt(b, tiff + 1) == 'M')
        little = false;
    else
        fail(Kind::CorruptExif);
    auto u16 = [&](qint64 at) -> quint32 {
        const quint32 a = byteAt(b, tiff + at), c = byteAt(b, tiff + at + 1);
        return little ? (c << 8) | a : (a << 8) | c;
    };
    auto u32 = [&](qint64 at) -> quint32 {
        return little ? (u16(at + 2) << 16) | u16(at) : (u16(at) << 16) | u16(at + 2);
    };
    if (u16(2) != 42) fail(Kind::CorruptExif);
    const qint64 directory = u32(4);
    if (directory < 8 || directory + 2 > length) fail(Kind::CorruptExif);
    const qint64 entries = u16(directory);
    // Entries take 12 bytes each after a 2-byte count: a directory at 8 with 3 entries needs 8 + 2
    // + 36 = 46 bytes. This one test covers every read in the loop.
    if (directory + 2 + 12 * entries > length) fail(Kind::CorruptExif);
    for (qint64 i = 0; i < entries; ++i) {
        const qint64 entry = directory + 2 + 12 * i;
        if (u16(entry) != 0x0112) continue;  // orientation
        const quint32 value = u16(entry + 8);
        if (u16(entry + 2) != 3 || u32(entry + 4) != 1 || value < 1 || value > 8)
            fail(Kind::CorruptExif);
    }
}

bool isFrameHeader(quint8 marker) {
    // SOF0..SOF15 but DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

QSize checkJpeg(const QByteArray& b, qint64 maxPixels) {
    const qint64 n = b.size();
    qint64 pos = 2;  // after SOI
    int scans = 0;
    QSize size;
    for (;;) {
        if (pos >= n) fail(Kind::Truncated);
        // Bytes between segments are skipped, as the decoder does.
        if (byteAt(b, pos) != 0xFF) {
            ++pos;
            continue;
        }
        while (pos < n && byteAt(b, pos) == 0xFF) ++pos;  // fill bytes
        if (pos >= n) fail(Kind::Truncated);
        const quint8 marker = byteAt(b, pos++);
        if (marker == 0xD9) break;  // EOI
        // These markers stand alone; the bytes after them must not be taken for a length.
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        if (marker == 0xD8) fail(Kind::Undecodable);
        if (pos + 2 > n) fail(Kind::Truncated);
        const qint64 length = be16(b, pos);
        if (length < 2) fail(Kind::Undecodable);
        if (pos + length > n) fail(Kind::Truncated);
        const qint64 data = pos + 2, end = pos + length;
        if (marker == 0xE1) checkExif(b, data, end);
        if (isFrameHeader(marker)) {
            if (length < 8) fail(Kind::Undecodable);
            // In a frame header the height comes before the width, after one byte of precision.
            checkPixels(be16(b, data + 3), be16(b, data + 1), maxPixels);
            if (size.isValid()) fail(Kind::Undecodable);  // a second frame
            size = QSize(int(be16(b, data + 3)), int(be16(b, data + 1)));
        }
        // For a scan this is only the end of its header: the compressed data that follows declares
        // no length and has to be searched.
        pos = end;
        if (marker != 0xDA) continue;
        // A scan: its entropy-coded data runs to the next marker other than a
        // stuffed zero or a restart.
        if (!size.isValid() || ++scans > kMaxScans) fail(Kind::Undecodable);
        for (;;) {
            const void* ff = std::memchr(b.constData() + pos, 0xFF, size_t(n - pos));
            if (!ff) fail(Kind::Truncated);
            pos = static_cast<const char*>(ff) - b.constData();
            if (pos + 1 >= n) fail(Kind::Truncated);
            // A stuffed zero or a restart is stepped over whole, but after FF FF only one byte is,
            // as the second may begin a marker. On any other byte `pos` stays on the FF, where the
            // outer loop picks the marker up.
            const quint8 next = byteAt(b, pos + 1);
            if (next == 0x00 || (next >= 0xD0 && next <= 0xD7))
                pos += 2;
            else if (next == 0xFF)
                ++pos;
            else
                break;
        }
    }
    if (!size.isValid() || scans == 0) fail(Kind::Undecodable);
    return size;
}

QSize checkPng(const QByteArray& b, qint64 maxPixels) {
    const qint64 n = b.size();
    qint64 pos = 8;  // after the signature
    QSize size;
    for (;;) {
        // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, which is not
        // compared here: 12 bytes more than its data.
        if (pos + 8 > n) fail(Kind::Truncated);
        const qint64 length = be32(b, pos);
        if (length > 0x7fffffff) fail(Kind::Undecodable);
        const bool header = std::memcmp(b.constData() + pos + 4, "IHDR", 4) == 0;
        if (!size.isValid() && !header) fail(Kind::Undecodable);  // IHDR comes first
        if (header) {
            if (size.isValid() || length != 13) fail(Kind::Undecodable);
            // Only the width and height are needed yet, so an image of too many pixels is refused
            // as such even when its bytes stop right after them.
            if (pos + 16 > n) fail(Kind::Truncated);
            const quint32 width = be32(b, pos + 8), height = be32(b, pos + 12);
            if (width > 0x7fffffff || height > 0x7fffffff) fail(Kind::Undecodable);
            checkPixels(width, height, maxPixels);
            size = QSize(int(width), int(height));
        }
        if (pos + 12 + length > n) fail(Kind::Truncated);
        if (std::memcmp(b.constData() + pos + 4, "IEND", 4) == 0) break;
        pos += 12 + length;
    }
    return size;
}

}  // namespace

Format sniff(const QByteArray& bytes) {
    if (bytes.startsWith(QByteArrayView("\xFF\xD8\xFF"))) return Format::Jpeg;
    if (bytes.startsWith(QByteArrayView("\x89PNG\r\n\x1A\n"))) return Format::Png;
    return Format::Unknown;
}

QSize checkStructure(const QByteArray& bytes, Format format, qint64 maxPixels) {
    switch (format) {
        case Format::Jpeg:
            return checkJpeg(bytes, maxPixels);
        case Format::Png:
            return checkPng(bytes, maxPixels);
        case Format::Unknown:
            break;
    }
    fail(Kind::NotAnImage);
}

}  // namespace kintora::photo::detail
