// Draws the about box's clip: a small figure squatting to lift a box to its waist
// and setting it down again, as a seamless 30-frame loop of 60 × 45 pixels at
// 15 frames a second, written as an RLE8 AVI.
//
//   kintora-clipgen OUT.avi           writes the clip
//   kintora-clipgen --corpus DIR      writes small sample clips of every kind read
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "tools/clip/avi_writer.h"

namespace {

using kintora::clip::AviLayout;
using kintora::clip::Bytes;

constexpr int kWidth = 60;
constexpr int kHeight = 45;
constexpr int kFrames = 30;

enum Colour : std::uint8_t { Paper, Ink, BoxFill, BoxEdge, Floor, Face };

const std::vector<std::uint32_t> kPalette = {
    0xFFFFFF,  // paper (the panel's window colour)
    0x000080,  // navy figure
    0xC8883C,  // cardboard
    0x70481C,  // box edges
    0x909090,  // floor
    0xF0C8A0,  // face
};

struct Canvas {
    int w, h;
    std::vector<std::uint8_t> px;
    Canvas(int width, int height) : w(width), h(height), px(std::size_t(width) * height, Paper) {}
    void dot(int x, int y, std::uint8_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[std::size_t(y) * w + x] = c;
    }
    void rect(int x0, int y0, int x1, int y1, std::uint8_t c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) dot(x, y, c);
    }
    void disc(double cx, double cy, double r, std::uint8_t c) {
        for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y)
            for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x)
                if ((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy) <= r * r)
                    dot(x, y, c);
    }
    // A stroke about two pixels wide.
    void line(double x0, double y0, double x1, double y1, std::uint8_t c) {
        const int steps = int(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)) * 2)) + 1;
        for (int i = 0; i <= steps; ++i) {
            const double t = double(i) / steps;
            disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 1.0, c);
        }
    }
};

struct Point {
    double x, y;
};

Point mix(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Frame `i` of the loop; p runs 0 (squatting, box on the floor) → 1 (standing,
// box at the waist) → 0 along a cosine, so the last frame leads into the first.
std::vector<std::uint8_t> drawFrame(int i) {
    const double p = (1 - std::cos(2 * M_PI * i / kFrames)) / 2;
    Canvas cv(kWidth, kHeight);
    cv.rect(0, 42, kWidth - 1, 44, Floor);

    const Point foot = {22, 41};
    const Point hip = mix({18, 33}, {22, 27}, p);
    const Point knee = mix({28, 33}, {23, 34}, p);
    const Point shoulder = mix({27, 22}, {23, 16}, p);
    const Point head = mix({31, 17.5}, {24, 10.5}, p);
    const Point box = mix({38, 37}, {32, 26}, p);  // centre of the box

    // The box, 12 × 9, with a darker rim and a strap across it.
    const int bx0 = int(std::lround(box.x - 6)), by0 = int(std::lround(box.y - 4));
    cv.rect(bx0, by0, bx0 + 11, by0 + 8, BoxEdge);
    cv.rect(bx0 + 1, by0 + 1, bx0 + 10, by0 + 7, BoxFill);
    cv.rect(bx0 + 1, by0 + 4, bx0 + 10, by0 + 4, BoxEdge);

    cv.line(foot.x, foot.y, knee.x, knee.y, Ink);
    cv.line(knee.x, knee.y, hip.x, hip.y, Ink);
    cv.line(foot.x, foot.y, foot.x + 3, foot.y, Ink);
    cv.line(hip.x, hip.y, shoulder.x, shoulder.y, Ink);
    const Point hand = {box.x - 5, box.y};
    const Point elbow = mix(shoulder, hand, 0.5);
    cv.line(shoulder.x, shoulder.y, elbow.x + 1, elbow.y + 1.5, Ink);
    cv.line(elbow.x + 1, elbow.y + 1.5, hand.x, hand.y, Ink);
    cv.disc(head.x, head.y, 3.6, Ink);
    cv.disc(head.x + 0.6, head.y + 0.3, 2.4, Face);
    return cv.px;
}

bool save(const std::string& path, const Bytes& b) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    return bool(out);
}

Bytes theClip() {
    AviLayout l;
    l.width = kWidth;
    l.height = kHeight;
    l.rle8 = true;
    l.palette = kPalette;
    l.microsecondsPerFrame = 66667;
    l.rate = 15;
    std::vector<Bytes> frames;
    std::vector<std::uint8_t> previous;
    for (int i = 0; i < kFrames; ++i) {
        auto px = drawFrame(i);
        frames.push_back(
            kintora::clip::encodeRle8(px, i == 0 ? nullptr : &previous, kWidth, kHeight));
        previous = std::move(px);
    }
    return kintora::clip::writeAvi(l, frames);
}

// Small clips of every stored form, as starting points for the fuzzer.
bool writeCorpus(const std::string& dir) {
    constexpr int w = 13, h = 7;  // odd width: rows carry padding
    std::vector<std::vector<std::uint8_t>> idx(3, std::vector<std::uint8_t>(w * h));
    std::vector<std::vector<std::uint32_t>> rgb(3, std::vector<std::uint32_t>(w * h));
    for (int f = 0; f < 3; ++f)
        for (int i = 0; i < w * h; ++i) {
            idx[f][i] = std::uint8_t((i / 5 + f) % 4);
            rgb[f][i] = std::uint32_t(i * 2654435761u + f * 40503u) & 0xFFFFFF;
        }
    std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    bool ok = true;

    auto clip = [&](const char* name, AviLayout l, auto pack) {
        l.width = w;
        l.height = h;
        std::vector<Bytes> frames;
        for (int f = 0; f < 3; ++f) frames.push_back(pack(f));
        ok = save(dir + "/" + name, kintora::clip::writeAvi(l, frames)) && ok;
    };
    AviLayout rle;
    rle.rle8 = true;
    rle.palette = palette;
    clip("rle8_deltas.avi", rle,
         [&](int f) { return kintora::clip::encodeRle8(idx[f], f ? &idx[f - 1] : nullptr, w, h); });
    rle.index = false;
    rle.audioFirst = true;
    clip("rle8_noindex_audio.avi", rle,
         [&](int f) { return kintora::clip::encodeRle8(idx[f], f ? &idx[f - 1] : nullptr, w, h); });
    AviLayout pal;
    pal.palette = palette;
    clip("indexed8.avi", pal,
         [&](int f) { return kintora::clip::packIndexed(idx[f], w, h, false); });
    pal.topDown = true;
    pal.index = false;
    clip("indexed8_topdown_noindex.avi", pal,
         [&](int f) { return kintora::clip::packIndexed(idx[f], w, h, true); });
    AviLayout rgb24;
    rgb24.bitCount = 24;
    rgb24.microsecondsPerFrame = 0;  // rate from the stream header
    clip("rgb24.avi", rgb24,
         [&](int f) { return kintora::clip::packRgb(rgb[f], w, h, 24, false); });
    AviLayout rgb32;
    rgb32.bitCount = 32;
    rgb32.topDown = true;
    rgb32.absoluteIndex = true;
    clip("rgb32_topdown.avi", rgb32,
         [&](int f) { return kintora::clip::packRgb(rgb[f], w, h, 32, true); });
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--corpus") == 0) {
        if (!writeCorpus(argv[2])) {
            std::fprintf(stderr, "kintora-clipgen: cannot write into %s\n", argv[2]);
            return 1;
        }
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: kintora-clipgen OUT.avi | --corpus DIR\n");
        return 2;
    }
    if (!save(argv[1], theClip())) {
        std::fprintf(stderr, "kintora-clipgen: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
