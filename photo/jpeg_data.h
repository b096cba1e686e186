// The entropy-coded data of a JPEG, run through the JPEG library before the image
// is taken: Qt's decoder turns data damaged inside a whole structure (bytes
// overwritten, a scan that ends early) into an image of smears and coloured
// blocks, with only a warning on the log. Internal to the photo folder.
#pragma once

#include <QByteArray>

namespace kintora::photo::detail {

// Decodes every scan of `jpeg` (whose structure checkStructure() has walked) at
// the smallest scale, and throws PhotoError when the JPEG library finds its data
// damaged: CorruptData for data it cannot read (a bad code, a scan that ends
// before its last block or has bytes left over after it, a restart marker out of
// place, an inconsistent progression), Truncated when the data ends first,
// Undecodable when it stops. Warnings that say nothing of the pixels (an unknown
// colour transform or JFIF version) are let through.
void checkJpegData(const QByteArray& jpeg);

}  // namespace kintora::photo::detail
