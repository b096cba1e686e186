/*
 * Builds AVI files in memory and encodes the pixel data that goes into them. packIndexed, packRgb
 * and encodeRle8 turn top-row-first pixels into frame data, and writeAvi wraps that data in
 * headers, the movi list and, if asked, an index. The frames must already be in the form the
 * layout announces, since writeAvi copies them without looking inside. Chunks nest by pairs of
 * open and close calls, the inner closed before the outer, because a chunk's size is filled in
 * when it closes.
 */
#include "tools/clip/avi_writer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace kintora::clip {

namespace {

// A growing little-endian byte buffer. Places in it are kept as offsets, not pointers, so they
// survive the vector's reallocation.
class Out {
public:
    Bytes bytes;

    // Copies exactly four characters and no terminator, so `s` must have at least four.
    void tag(const char* s) { bytes.insert(bytes.end(), s, s + 4); }
    void u16(std::uint32_t v) {
        bytes.push_back(std::uint8_t(v));
        bytes.push_back(std::uint8_t(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void raw(const Bytes& b) { bytes.insert(bytes.end(), b.begin(), b.end()); }

    // Opens a chunk (or a LIST/RIFF with its type); returns where its size goes.
    std::size_t open(const char* id, const char* type = nullptr) {
        tag(id);
        // Taken after the id, so it marks the size field; the optional type written behind it
        // counts towards the size.
        const std::size_t at = bytes.size();
        u32(0);
        if (type) tag(type);
        return at;
    }
    void close(std::size_t at) {
        // Leaves out the id and the size field. A chunk opened at offset 0 with 5 bytes of data
        // has at = 4 and ends at 13, so the size is 13 - 4 - 4 = 5.
        const std::size_t size = bytes.size() - at - 4;
        for (int i = 0; i < 4; ++i) bytes[at + i] = std::uint8_t(size >> (8 * i));
        // Chunks start on even offsets. The pad byte is not in this chunk's size, but the
        // enclosing list counts it because it closes later.
        if (size & 1) bytes.push_back(0);
    }
};

// Stream 1 with "dc" gives "01dc"; two digits cover streams 0 to 99.
std::string chunkId(int stream, const char* kind) {
    std::string id = "00" + std::string(kind);
    id[0] = char('0' + stream / 10);
    id[1] = char('0' + stream % 10);
    return id;
}

}  // namespace

Bytes writeAvi(const AviLayout& l, const std::vector<Bytes>& frames) {
    if (l.rle8 && l.bitCount != 8) throw std::invalid_argument("RLE8 needs 8 bits");
    // Streams are numbered in the order their headers are written, so audio in front moves the
    // video from 0 to 1.
    const int video = l.audioFirst ? 1 : 0;
    const int streams = l.audioFirst ? 2 : 1;
    // By AVI convention "dc" marks compressed frames and "db" uncompressed ones.
    const std::string videoId = chunkId(video, l.rle8 ? "dc" : "db");
    const std::string audioId = chunkId(0, "wb");
    std::uint32_t largest = 0;
    for (const auto& f : frames)
        largest = std::max<std::uint32_t>(largest, std::uint32_t(f.size()));

    Out o;
    const std::size_t riff = o.open("RIFF", "AVI ");
    const std::size_t hdrl = o.open("LIST", "hdrl");
    const std::size_t avih = o.open("avih");
    o.u32(l.microsecondsPerFrame);
    o.u32(0);                   // max bytes per second
    o.u32(0);                   // padding granularity
    o.u32(l.index ? 0x10 : 0);  // AVIF_HASINDEX
    o.u32(std::uint32_t(frames.size()));
    o.u32(0);  // initial frames
    o.u32(std::uint32_t(streams));
    o.u32(largest);
    o.u32(std::uint32_t(l.width));
    o.u32(std::uint32_t(l.height));
    for (int i = 0; i < 4; ++i) o.u32(0);
    o.close(avih);

    if (l.audioFirst) {
        const std::size_t strl = o.open("LIST", "strl");
        const std::size_t strh = o.open("strh");
        o.tag("auds");
        o.u32(0);
        o.u32(0);
        o.u32(0);
        o.u32(0);
        o.u32(1);     // scale
        o.u32(8000);  // rate
        o.u32(0);
        o.u32(0);
        o.u32(0);
        o.u32(0xFFFFFFFF);
        o.u32(1);
        for (int i = 0; i < 4; ++i) o.u16(0);
        o.close(strh);
        const std::size_t strf = o.open("strf");
        o.u16(1);     // PCM
        o.u16(1);     // mono
        o.u32(8000);  // samples per second
        o.u32(8000);  // bytes per second
        o.u16(1);     // block align
        o.u16(8);     // bits per sample
        o.u16(0);
        o.close(strf);
        o.close(strl);
    }

    const std::size_t strl = o.open("LIST", "strl");
    const std::size_t strh = o.open("strh");
    o.tag("vids");
    o.tag(l.rle8 ? "mrle" : "DIB ");
    o.u32(0);  // flags
    o.u32(0);  // priority, language
    o.u32(0);  // initial frames
    o.u32(l.rateScale);
    o.u32(l.rate);
    o.u32(0);  // start
    o.u32(std::uint32_t(frames.size()));
    o.u32(largest);
    o.u32(0xFFFFFFFF);  // quality
    // Zero says that samples vary in size, one to a chunk.
    o.u32(0);           // sample size
    o.u16(0);
    o.u16(0);
    o.u16(std::uint32_t(l.width));
    o.u16(std::uint32_t(l.height));
    o.close(strh);
    const std::size_t strf = o.open("strf");
    // Rows are padded to whole 32-bit words: 13 pixels of 24 bits are 312 bits, which round up to
    // 10 words or 40 bytes.
    const std::uint32_t stride = std::uint32_t((l.width * l.bitCount + 31) / 32 * 4);
    o.u32(40);
    o.u32(std::uint32_t(l.width));
    // A negative height, stored in two's complement, tells the reader that the top row comes
    // first.
    o.u32(std::uint32_t(l.topDown ? -l.height : l.height));
    o.u16(1);
    o.u16(std::uint32_t(l.bitCount));
    o.u32(l.rle8 ? 1 : 0);
    o.u32(l.rle8 ? largest : stride * std::uint32_t(l.height));
    o.u32(0);
    o.u32(0);
    o.u32(l.bitCount == 8 ? std::uint32_t(l.palette.size()) : 0);
    o.u32(0);
    if (l.bitCount == 8)
        for (std::uint32_t c : l.palette) o.u32(c & 0xFFFFFF);  // B, G, R, 0
    o.close(strf);
    o.close(strl);
    o.close(hdrl);

    struct Entry {
        std::string id;
        std::uint32_t flags, offset, size;
    };
    std::vector<Entry> entries;
    const std::size_t movi = o.open("LIST", "movi");
    // `movi` marks the list's size field, so its type tag stands 4 bytes further. Relative index
    // offsets count from that tag, which gives the first chunk offset 4.
    const std::size_t moviTag = movi + 4;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (l.audioFirst) {
            // Noted before the chunk is opened, so the index points at the chunk's id and not at
            // its data.
            const std::size_t at = o.bytes.size();
            const std::size_t c = o.open(audioId.c_str());
            // 0x80 is silence in unsigned 8-bit PCM. At 8000 samples a second, 533 last about 1/15
            // s, whatever the layout's rate.
            o.raw(Bytes(533, 0x80));
            o.close(c);
            entries.push_back({audioId, 0x10, std::uint32_t(at), 533});
        }
        const std::size_t at = o.bytes.size();
        const std::size_t c = o.open(videoId.c_str());
        o.raw(frames[i]);
        o.close(c);
        // Frame 0 alone is flagged as a keyframe; later RLE8 frames may hold just the changes from
        // the one before.
        entries.push_back(
            {videoId, i == 0 ? 0x10u : 0u, std::uint32_t(at), std::uint32_t(frames[i].size())});
    }
    o.close(movi);

    if (l.index) {
        const std::size_t idx = o.open("idx1");
        for (const auto& e : entries) {
            o.tag(e.id.c_str());
            o.u32(e.flags);
            o.u32(l.absoluteIndex ? e.offset : e.offset - std::uint32_t(moviTag));
            o.u32(e.size);
        }
        o.close(idx);
    }
    // Closed last, so that its size covers the headers, the frames and the index.
    o.close(riff);
    return o.bytes;
}

Bytes packIndexed(const std::vector<std::uint8_t>& indices, int width, int height, bool topDown) {
    // Rounds up to a multiple of 4: width 13 gives 16, and the 3 spare bytes stay zero.
    const int stride = (width + 3) / 4 * 4;
    Bytes out(std::size_t(stride) * height, 0);
    for (int r = 0; r < height; ++r) {
        // Bottom-up storage mirrors the rows: with height 7, picture row 0 goes to stored row 6.
        const int row = topDown ? r : height - 1 - r;
        std::copy_n(indices.begin() + std::ptrdiff_t(r) * width, width,
                    out.begin() + std::ptrdiff_t(row) * stride);
    }
    return out;
}

Bytes packRgb(const std::vector<std::uint32_t>& pixels, int width, int height, int bitCount,
              bool topDown) {
    const int bytesPer = bitCount / 8;
    // Must agree with the stride writeAvi puts in the header for the same width and depth.
    const int stride = (width * bitCount + 31) / 32 * 4;
    Bytes out(std::size_t(stride) * height, 0);
    for (int r = 0; r < height; ++r) {
        const int row = topDown ? r : height - 1 - r;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t c = pixels[std::size_t(r) * width + x];
            std::uint8_t* d = out.data() + std::size_t(row) * stride + std::size_t(x) * bytesPer;
            d[0] = std::uint8_t(c);
            d[1] = std::uint8_t(c >> 8);
            d[2] = std::uint8_t(c >> 16);
            if (bytesPer == 4) d[3] = 0xFF;
        }
    }
    return out;
}

namespace {

// Writes pixels [a, b) of one row as encoded runs and literal runs.
void encodeSpan(Bytes& out, const std::uint8_t* row, int a, int b) {
    int i = a;
    while (i < b) {
        // The count has to fit in one byte, so a longer run is split: 300 equal pixels become 255
        // and 45.
        int run = 1;
        while (i + run < b && run < 255 && row[i + run] == row[i]) ++run;
        if (run >= 3) {
            out.push_back(std::uint8_t(run));
            out.push_back(row[i]);
            i += run;
            continue;
        }
        // Gather a literal stretch up to the next run of three or more.
        int j = i;
        while (j < b && j - i < 255) {
            if (j + 2 < b && row[j] == row[j + 1] && row[j] == row[j + 2]) break;
            ++j;
        }
        const int n = j - i;
        // A zero followed by 0, 1 or 2 is an escape, so a literal run needs at least three pixels;
        // one or two are written as runs of one.
        if (n >= 3) {
            out.push_back(0);
            out.push_back(std::uint8_t(n));
            out.insert(out.end(), row + i, row + j);
            // Literal data is padded to an even length: 5 pixels take 2 + 5 + 1 = 8 bytes.
            if (n & 1) out.push_back(0);
        } else {
            for (int k = i; k < j; ++k) {
                out.push_back(1);
                out.push_back(row[k]);
            }
        }
        i = j;
    }
}

// The cursor can go right and up but not back, so the target must not lie before it. From (20, 3)
// to (5, 6), an end of line leads to (0, 4) and a delta of (5, 2) does the rest.
void moveTo(Bytes& out, int& cx, int& cy, int x, int y) {
    if (y > cy && x < cx) {  // end of line first: back to the left edge, one row up
        out.push_back(0);
        out.push_back(0);
        cx = 0;
        ++cy;
    }
    while (x > cx || y > cy) {
        const int dx = std::min(255, x - cx), dy = std::min(255, y - cy);
        out.insert(out.end(), {0, 2, std::uint8_t(dx), std::uint8_t(dy)});
        cx += dx;
        cy += dy;
    }
}

}  // namespace

Bytes encodeRle8(const std::vector<std::uint8_t>& indices,
                 const std::vector<std::uint8_t>* previous, int width, int height) {
    Bytes out;
    int cx = 0, cy = 0;  // cursor; cy counts rows from the bottom
    for (int y = 0; y < height; ++y) {
        // The data starts with the bottom row, so y = 0 reads the last row of the picture.
        const std::uint8_t* row = indices.data() + std::size_t(height - 1 - y) * width;
        const std::uint8_t* old =
            previous ? previous->data() + std::size_t(height - 1 - y) * width : nullptr;
        int x = 0;
        while (x < width) {
            if (old && row[x] == old[x]) {
                ++x;
                continue;
            }
            // A changed stretch, absorbing unchanged gaps shorter than a delta escape.
            int b = x + 1;
            // `b` is the end of the stretch and `gap` the unchanged pixels seen after it. With
            // changes at 0 and 4, the three between are absorbed and b becomes 1 + 3 + 1 = 5; with
            // changes at 0 and 5, the fourth unchanged pixel ends the stretch at 1.
            for (int gap = 0; b + gap < width;) {
                if (!old || row[b + gap] != old[b + gap]) {
                    b += gap + 1;
                    gap = 0;
                } else if (++gap >= 4) {
                    break;
                }
            }
            moveTo(out, cx, cy, x, y);
            encodeSpan(out, row, x, b);
            // Writing pixels moves the decoder's cursor too, and the next moveTo relies on this
            // matching it.
            cx = b;
            x = b;
        }
    }
    // End of bitmap. A frame equal to the previous one consists of these two bytes alone.
    out.push_back(0);
    out.push_back(1);
    return out;
}

}  // namespace kintora::clip
