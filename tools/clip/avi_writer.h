// A small writer of AVI clips with one video stream (uncompressed 8/24/32-bit or
// RLE8), used to draw the about box's clip and to build test and fuzz inputs.
#pragma once

#include <cstdint>
#include <vector>

namespace kintora::clip {

using Bytes = std::vector<std::uint8_t>;

struct AviLayout {
    int width = 0;
    int height = 0;
    int bitCount = 8;                            // 8, 24 or 32
    bool rle8 = false;                           // frames are RLE8 data (bitCount 8, bottom-up)
    bool topDown = false;                        // uncompressed rows stored top row first
    std::vector<std::uint32_t> palette;          // 0xRRGGBB, for 8-bit clips
    std::uint32_t microsecondsPerFrame = 66667;  // written to the main header
    std::uint32_t rateScale = 1;                 // stream rate = rate / scale
    std::uint32_t rate = 15;
    bool index = true;           // write an idx1 index
    bool absoluteIndex = false;  // idx1 offsets from the file start, not the movi tag
    bool audioFirst = false;     // put a silent audio stream before the video stream
};

// Assembles a clip from already encoded frame chunks.
Bytes writeAvi(const AviLayout& layout, const std::vector<Bytes>& frames);

// Packs top-row-first palette indices as an uncompressed 8-bit frame.
Bytes packIndexed(const std::vector<std::uint8_t>& indices, int width, int height, bool topDown);

// Packs top-row-first 0xRRGGBB pixels as an uncompressed 24- or 32-bit frame.
Bytes packRgb(const std::vector<std::uint32_t>& pixels, int width, int height, int bitCount,
              bool topDown);

// Encodes top-row-first palette indices as RLE8. With a previous frame only the
// changed pixels are written, skipping the rest with delta and end-of-line escapes.
Bytes encodeRle8(const std::vector<std::uint8_t>& indices,
                 const std::vector<std::uint8_t>* previous, int width, int height);

}  // namespace kintora::clip
