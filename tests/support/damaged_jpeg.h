// A JPEG damaged inside with its structure whole, as a disk or a transfer leaves
// one: bytes in the middle of its last scan's entropy-coded data overwritten, no
// marker made or broken. Qt's decoder gives an image of it (smears, coloured
// blocks); the JPEG library warns that its data is corrupt. Qt Core only, for
// every test program (header only).
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <algorithm>

namespace kintora::test {

// `jpeg` (a whole JPEG of at least a few hundred bytes of data) with up to 64
// bytes a third of the way into its last scan's data replaced by a pattern that
// holds no 0xFF; empty when `jpeg` has no scan.
inline QByteArray damagedInside(QByteArray jpeg) {
    const qsizetype scan = jpeg.lastIndexOf(QByteArrayView("\xff\xda", 2));
    const qsizetype end = jpeg.lastIndexOf(QByteArrayView("\xff\xd9", 2));
    if (scan < 0 || end < scan + 4) return {};
    const auto byteAt = [&](qsizetype i) { return static_cast<unsigned char>(jpeg[i]); };
    const qsizetype data = scan + 2 + ((byteAt(scan + 2) << 8) | byteAt(scan + 3));
    qsizetype at = data + (end - data) / 3;
    // Not the byte after a 0xFF: that would make the 0xFF a marker.
    while (at < end && byteAt(at - 1) == 0xff) ++at;
    const qsizetype count = std::min<qsizetype>(64, (end - at) / 2);
    if (count < 4) return {};
    for (qsizetype i = 0; i < count; ++i) jpeg[at + i] = char(0x5a + (i * 7) % 37);
    return jpeg;
}

}  // namespace kintora::test
