// The AVI reader against clips written by ffmpeg, by our own writer and by hand,
// and against damaged and unsupported files.
#include "media/avi_clip.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "tests/support/hostile_files.h"
#include "tools/clip/avi_writer.h"

using kintora::clip::AviLayout;
using kintora::clip::Bytes;
using kintora::media::AviClip;
using kintora::media::AviError;
using kintora::media::Pixels;

namespace {

// An unopenable file gives an empty result rather than an error, so the caller has to check the
// size before indexing into it.
Bytes readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A plain byte search that knows nothing of chunk nesting: the first match wins, even inside a
// chunk's payload. On a miss it records a test failure and returns 0, so the test goes on with a
// wrong offset.
std::size_t find(const Bytes& b, const char* tag, std::size_t from = 0) {
    // Written as i + 4 <= size because size() - 4 would wrap round for a buffer shorter than four
    // bytes.
    for (std::size_t i = from; i + 4 <= b.size(); ++i)
        if (std::memcmp(b.data() + i, tag, 4) == 0) return i;
    ADD_FAILURE() << "no " << tag;
    return 0;
}

// Little-endian, as RIFF stores its numbers: 300 becomes 2C 01 00 00. There is no bounds check, so
// four bytes must exist from the given offset.
void put32(Bytes& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = std::uint8_t(v >> (8 * i));
}
void put16(Bytes& b, std::size_t at, std::uint16_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}

// Passes only if f throws AviError with exactly this text. Bad files, bad frames and bad frame
// ranges are all held to the same message, and an exception of another type escapes and fails the
// test.
void expectCannotOpen(const std::function<void()>& f) {
    try {
        f();
        ADD_FAILURE() << "no AviError";
    } catch (const AviError& e) {
        EXPECT_STREQ(e.what(), "Cannot open AVI");
    }
}

// Opens and decodes every frame, the way a player would.
std::vector<Pixels> decodeAll(const Bytes& b) {
    const AviClip clip = AviClip::fromBytes(b);
    // Frame numbers are 1-based and both ends are included. Opening and decoding can each throw,
    // so a test going through here does not tell which of the two refused the clip.
    return clip.decodeRange(1, clip.frameCount());
}

// A small test picture: w × h, frame f.
constexpr int W = 13, H = 7;
// Colours are 0xRRGGBB and all differ, so a wrong index shows up as a wrong pixel. The pictures
// below use all five entries; the cases that shrink the palette to 2 or 1 colours rely on that.
const std::vector<std::uint32_t> kPalette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};

// Bands three pixels wide that move on by one index per row and per frame: x = 4, y = 2 in frame 1
// gives 1 + 2 + 1 = 4. The pattern repeats after five frames, so frames 0 to 4 differ from one
// another, and a longer clip would hold equal frames.
std::vector<std::uint8_t> indices(int f) {
    std::vector<std::uint8_t> v(W * H);
    for (int i = 0; i < W * H; ++i) v[i] = std::uint8_t(((i % W) / 3 + i / W + f) % 5);
    // At x = 6, y = 3 the formula gives 2; writing 4 there breaks a run of three equal pixels into
    // 4, 2, 2.
    if (f == 2) v[W * 3 + 6] = 4;  // a lone change for the delta encoder
    return v;
}
// Scatters values over all 24 bits so that swapped channels or shifted rows cannot go unnoticed.
// The arithmetic is unsigned on purpose: it is meant to wrap, which would be undefined for int.
std::vector<std::uint32_t> colours(int f) {
    std::vector<std::uint32_t> v(W * H);
    for (int i = 0; i < W * H; ++i)
        v[i] = (std::uint32_t(i) * 2654435761u + std::uint32_t(f) * 977u) & 0xFFFFFF;
    return v;
}
// Decoded pixels are 0xAARRGGBB with alpha always 255, so the expected ones need the top byte set
// before comparing.
Pixels opaque(const std::vector<std::uint32_t>& rgb) {
    Pixels p;
    for (auto c : rgb) p.push_back(0xFF000000u | c);
    return p;
}
// Index 1 becomes 0xFFFF0000. The indices must be below the palette's five entries, as nothing
// checks them here.
Pixels mapped(const std::vector<std::uint8_t>& idx) {
    Pixels p;
    for (auto i : idx) p.push_back(0xFF000000u | kPalette[i]);
    return p;
}

enum class Kind { Indexed, Rgb24, Rgb32, Rle8 };
// Forms are filled by position, and the four flags are all bool, so swapping two of them compiles
// without complaint. absoluteIndex only has a meaning when index is set.
struct Form {
    const char* name;
    Kind kind;
    bool topDown, index, absoluteIndex, audioFirst;
};

// Turns a form into the bytes of a whole AVI file. Frame f always holds indices(f) or colours(f),
// which is what lets the tests work out the expected pixels without reading the file back.
Bytes writeClip(const Form& form, int frames = 3) {
    AviLayout l;
    // A width of 13 is not a multiple of four, so stored rows carry padding: 16 bytes a row at 8
    // bits, 40 at 24 bits. A reader that ignored the padding would skew the picture.
    l.width = W;
    l.height = H;
    l.bitCount = form.kind == Kind::Rgb24 ? 24 : form.kind == Kind::Rgb32 ? 32 : 8;
    l.rle8 = form.kind == Kind::Rle8;
    l.topDown = form.topDown;
    l.index = form.index;
    l.absoluteIndex = form.absoluteIndex;
    l.audioFirst = form.audioFirst;
    l.palette = kPalette;
    std::vector<Bytes> out;
    for (int f = 0; f < frames; ++f) {
        switch (form.kind) {
            case Kind::Indexed:
                out.push_back(kintora::clip::packIndexed(indices(f), W, H, form.topDown));
                break;
            case Kind::Rgb24:
                out.push_back(kintora::clip::packRgb(colours(f), W, H, 24, form.topDown));
                break;
            case Kind::Rgb32:
                out.push_back(kintora::clip::packRgb(colours(f), W, H, 32, form.topDown));
                break;
            case Kind::Rle8: {
                // Frames after the first are encoded against the one before, so they have to be
                // decoded in order. The first has nothing before it and gets a null pointer.
                // topDown is not passed on, as RLE8 rows are stored bottom-up.
                const auto prev = f ? indices(f - 1) : std::vector<std::uint8_t>();
                out.push_back(kintora::clip::encodeRle8(indices(f), f ? &prev : nullptr, W, H));
                break;
            }
        }
    }
    return kintora::clip::writeAvi(l, out);
}

// The two usual starting points for the damage tests, both bottom-up, with an index and no audio.
// One has frames of varying length that build on each other, the other has complete frames of a
// fixed size.
const Form kRle{"rle8", Kind::Rle8, false, true, false, false};
const Form kIndexed{"indexed8", Kind::Indexed, false, true, false, false};

}  // namespace

// Clips written by an independent encoder (ffmpeg, top-down rows, OpenDML
// padding), checked against ffmpeg's own decoding of them.
TEST(AviClip, DecodesFfmpegClipsLikeFfmpeg) {
    for (const char* name : {"ffmpeg_bgr24", "ffmpeg_bgra", "ffmpeg_pal8"}) {
        SCOPED_TRACE(name);
        const std::string base = std::string(KINTORA_MEDIA_FIXTURES) + "/" + name;
        const AviClip clip = AviClip::open(base + ".avi");
        ASSERT_EQ(clip.width(), 16);
        ASSERT_EQ(clip.height(), 12);
        ASSERT_EQ(clip.frameCount(), 3);
        EXPECT_EQ(clip.microsecondsPerFrame(), 200000u);
        const Bytes ref = readFile(base + ".bgra");
        // Three frames of 16 × 12 pixels at 4 bytes, 2304 in all. It must be an ASSERT, since the
        // loop below reads the reference through a raw pointer.
        ASSERT_EQ(ref.size(), 3u * 16 * 12 * 4);
        auto d = clip.decoder();
        for (int f = 0; f < 3; ++f) {
            const Pixels& px = d.next();
            for (std::size_t i = 0; i < px.size(); ++i) {
                const std::uint8_t* r = ref.data() + (std::size_t(f) * 16 * 12 + i) * 4;
                // The reference bytes are in the order B, G, R, A. Its alpha is left out and 255
                // put in its place, because the reader's pixels are opaque whatever the clip
                // stored.
                const std::uint32_t want =
                    0xFF000000u | std::uint32_t(r[2]) << 16 | std::uint32_t(r[1]) << 8 | r[0];
                ASSERT_EQ(px[i], want) << "frame " << f << " pixel " << i;
            }
        }
        EXPECT_TRUE(d.atEnd());
    }
}

// Every stored form the reader takes, with and without an index (relative or
// absolute offsets), with an audio stream ahead of the video one.
TEST(AviClip, DecodesEveryStoredForm) {
    const Form forms[] = {
        {"indexed8 bottom-up", Kind::Indexed, false, true, false, false},
        {"indexed8 top-down, no index", Kind::Indexed, true, false, false, false},
        {"rgb24 bottom-up, absolute index", Kind::Rgb24, false, true, true, false},
        {"rgb24 top-down, audio first", Kind::Rgb24, true, true, false, true},
        {"rgb32 bottom-up, no index", Kind::Rgb32, false, false, false, false},
        {"rgb32 top-down", Kind::Rgb32, true, true, false, false},
        {"rle8 with deltas", Kind::Rle8, false, true, false, false},
        {"rle8, no index, audio first", Kind::Rle8, false, false, false, true},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        const auto frames = decodeAll(writeClip(form));
        ASSERT_EQ(frames.size(), 3u);
        for (int f = 0; f < 3; ++f) {
            const bool rgb = form.kind == Kind::Rgb24 || form.kind == Kind::Rgb32;
            // Expected pictures run from the top row down for every form, so a bottom-up clip
            // passes only if the reader turns its rows over.
            EXPECT_EQ(frames[f], rgb ? opaque(colours(f)) : mapped(indices(f))) << "frame " << f;
        }
    }
}

// Hand-made RLE8 frames: runs, literal runs with their padding, end-of-line,
// delta and end-of-bitmap escapes, and frames that only touch a few pixels.
TEST(AviClip, Rle8EscapesAndFramesThatUpdateThePreviousOne) {
    AviLayout l;
    l.width = 4;
    l.height = 3;
    l.rle8 = true;
    l.palette = kPalette;
    // Bytes go in pairs of count and index. A count of 0 makes the second byte an escape: 0 ends
    // the line, 1 ends the bitmap, 2 moves, and 3 or more is a literal run padded to an even
    // length. If the padding after 2 3 4 were not skipped, the next pair would read as 0 1 and end
    // the bitmap early.
    const Bytes key = {4, 1, 0, 0,        // bottom row: four of colour 1, end of line
                       0, 3, 2, 3, 4, 0,  // middle row: literal 2 3 4 (padded), then one more
                       1, 0, 0, 0,        //   ... colour 0, end of line
                       2, 3, 7, 4,        // top row: two of 3, then a run that overflows the row
                       0, 1};             // end of bitmap
    // The move's second number counts upwards, because rows are stored from the bottom. Only the
    // middle row's third pixel changes, from colour 4 to colour 0.
    const Bytes delta = {0, 2, 2, 1,      // move right 2 and up 1: middle row, x = 2
                         1, 0,            // one pixel of colour 0
                         0, 1};           // end of bitmap: everything else stays
    // Data that ends between two pairs is accepted even without an end-of-bitmap escape; data that
    // ends inside an escape is refused, as Rle8EscapeCutShort checks.
    const Bytes upToTop = {0, 0, 0, 0,    // two ends of line: up to the top row
                           0, 2, 3, 0,    // delta right 3
                           1, 2};         // no end of bitmap: the data just stops
    const auto frames = decodeAll(kintora::clip::writeAvi(l, {key, delta, upToTop, {}}));
    ASSERT_EQ(frames.size(), 4u);
    auto px = [](std::initializer_list<int> idx) {
        Pixels p;
        for (int i : idx) p.push_back(0xFF000000u | kPalette[std::size_t(i)]);
        return p;
    };
    // Rows are listed from the top, the reverse of the order in the key frame's bytes. The run of
    // seven fills just the two pixels left in its row and does not spill into another.
    EXPECT_EQ(frames[0], px({3, 3, 4, 4, /**/ 2, 3, 4, 0, /**/ 1, 1, 1, 1}));
    EXPECT_EQ(frames[1], px({3, 3, 4, 4, /**/ 2, 3, 0, 0, /**/ 1, 1, 1, 1}));
    EXPECT_EQ(frames[2], px({3, 3, 4, 2, /**/ 2, 3, 0, 0, /**/ 1, 1, 1, 1}));
    EXPECT_EQ(frames[3], frames[2]) << "an empty chunk repeats the previous frame";
}

TEST(AviClip, FrameRateFromMainOrStreamHeader) {
    AviLayout l;
    l.width = 1;
    l.height = 1;
    l.palette = {0};
    const Bytes frame = kintora::clip::packIndexed({0}, 1, 1, false);
    // A frame time other than zero in the main header is taken as it stands.
    l.microsecondsPerFrame = 66667;
    EXPECT_EQ(AviClip::fromBytes(kintora::clip::writeAvi(l, {frame})).microsecondsPerFrame(),
              66667u);
    // With zero there, the time comes from the stream header as scale / rate seconds: 1 / 25 is
    // 40000 microseconds.
    l.microsecondsPerFrame = 0;
    l.rate = 25;
    l.rateScale = 1;
    EXPECT_EQ(AviClip::fromBytes(kintora::clip::writeAvi(l, {frame})).microsecondsPerFrame(),
              40000u);
    // 1001 / 30000 of a second is 33366.67 microseconds; the fraction is dropped, not rounded.
    l.rate = 30000;
    l.rateScale = 1001;
    EXPECT_EQ(AviClip::fromBytes(kintora::clip::writeAvi(l, {frame})).microsecondsPerFrame(),
              33366u);
    // Neither header gives a usable time now, and a rate of zero cannot be divided by, so the clip
    // is refused.
    l.rate = 0;
    expectCannotOpen([&] { AviClip::fromBytes(kintora::clip::writeAvi(l, {frame})); });
}

TEST(AviClip, DecodeRangeKeepsRle8FramesBuiltOnEarlierOnes) {
    const AviClip clip = AviClip::fromBytes(writeClip(kRle, 5));
    // Frames 3 and 4 counted from 1 are indices(2) and indices(3). Each was encoded against the
    // frame before it, so the range cannot be treated as if it began with a complete picture.
    const auto mid = clip.decodeRange(3, 4);
    ASSERT_EQ(mid.size(), 2u);
    EXPECT_EQ(mid[0], mapped(indices(2)));
    EXPECT_EQ(mid[1], mapped(indices(3)));
    // Three bad ranges for a clip of five frames: past the end, starting before frame 1, and
    // reversed.
    expectCannotOpen([&] { clip.decodeRange(1, 6); });
    expectCannotOpen([&] { clip.decodeRange(0, 2); });
    expectCannotOpen([&] { clip.decodeRange(3, 2); });
    auto d = clip.decoder();
    for (int i = 0; i < 5; ++i) d.next();
    // A sixth call on a clip of five throws; it does not hand out the last picture again.
    expectCannotOpen([&] { d.next(); });
}

TEST(AviClip, MissingOrUnreadableFile) {
    expectCannotOpen([] { AviClip::open("/nonexistent/vond_peq.avi"); });
    expectCannotOpen([] { AviClip::open(KINTORA_MEDIA_FIXTURES); });  // a directory
    expectCannotOpen([] { AviClip::open(""); });
}

// A folder of clip files made for one test.
class ClipFiles : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side out of each other's folder. Tests
    // within one process share the name, so TearDown has to empty it between them.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kintora-clips-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path write(const std::string& name, const Bytes& bytes) {
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before the caller opens it. Writing the same name again replaces the
        // contents.
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return dir / name;
    }
};

// Opened by name, a clip is what its bytes are.
TEST_F(ClipFiles, OpenedByNameItPlaysAsItsBytesDo) {
    for (const Form& form : {kRle, kIndexed}) {
        SCOPED_TRACE(form.name);
        const Bytes bytes = writeClip(form, 4);
        const AviClip clip = AviClip::open(write("clip.avi", bytes).string());
        EXPECT_EQ(clip.frameCount(), 4);
        EXPECT_EQ(clip.decodeRange(1, 4), decodeAll(bytes));
    }
}

// Anything but a regular file is refused at once, without waiting on it (a pipe
// nobody writes to must not block), and nothing is read past the RIFF chunk.
TEST_F(ClipFiles, HostileFilesAreRefusedAtOnce) {
    namespace fs = std::filesystem;
    using kintora::test::makeSparseFile;
    const Bytes clip = writeClip(kRle);
    auto linkTo = [](fs::path target) {
        // The target is captured by value because the returned function outlives linkTo's
        // parameter. It reports success as true, like the other makers in the table.
        return [target](const fs::path& p) { return ::symlink(target.c_str(), p.c_str()) == 0; };
    };
    // make creates the file at the path it is given and returns whether that worked, so a failed
    // setup is not mistaken for a refusal.
    struct Case {
        const char* name;
        std::function<bool(const fs::path&)> make;
    } cases[] = {
        {"a pipe nobody writes to", kintora::test::makeFifo},
        {"a link to a pipe", linkTo(dir / "pipe")},
        {"a link to /dev/zero", linkTo("/dev/zero")},
        {"a link to /dev/null", linkTo("/dev/null")},
        {"a socket", kintora::test::makeSocket},
        {"a directory", [](const fs::path& p) { return fs::create_directory(p); }},
        {"an empty file", [](const fs::path& p) { return makeSparseFile(p, 0); }},
        {"200 MB of zeros", [](const fs::path& p) { return makeSparseFile(p, 200'000'000); }},
        {"a RIFF chunk over the size limit",
         [&](const fs::path& p) {
             Bytes b = clip;
             // The RIFF size leaves out its own first 8 bytes, so limit - 7 describes a chunk of
             // limit + 1 bytes. The file is stretched to the same length below, which leaves the
             // limit as the one thing wrong with the size.
             put32(b, 4, std::uint32_t(kintora::media::kMaxFileBytes - 7));
             std::ofstream(p, std::ios::binary)
                 .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
             fs::resize_file(p, kintora::media::kMaxFileBytes + 1);
             return true;
         }},
        {"a RIFF size past the end of the file",
         [&](const fs::path& p) {
             Bytes b = clip;
             // Claims 150 MB in a file stretched to 100 MB, so the size is wrong for this file.
             put32(b, 4, 150'000'000);
             std::ofstream(p, std::ios::binary)
                 .write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
             fs::resize_file(p, 100'000'000);
             return true;
         }},
    };
    // The link's target has to exist before the loop: with a dangling link the case would only
    // test a missing file.
    ASSERT_TRUE(kintora::test::makeFifo(dir / "pipe"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = dir / "vond_peq.avi";
        ASSERT_TRUE(c.make(path));
        {
            // A reader stuck on a pipe is let go after a while: the test then fails
            // instead of hanging.
            kintora::test::PipeGuard guard({dir / "pipe", path});
            expectCannotOpen([&] { AviClip::open(path.string()); });
            EXPECT_FALSE(guard.fired()) << "blocked on a pipe";
        }
        // All cases use the same name, and making a pipe, link or directory fails if it is taken.
        // Removing a link leaves its target alone, so the shared pipe survives.
        fs::remove(path);
    }
}

// Whatever follows the RIFF chunk is left alone: a clip with 100 MB after it
// opens as the clip alone.
TEST_F(ClipFiles, ATailAfterTheRiffChunkIsIgnored) {
    const Bytes bytes = writeClip(kRle);
    const auto path = write("tail.avi", bytes);
    // Only the file grows; the RIFF size in its header still describes the original bytes.
    std::filesystem::resize_file(path, bytes.size() + 100'000'000);
    const AviClip clip = AviClip::open(path.string());
    EXPECT_EQ(clip.decodeRange(1, 3), decodeAll(bytes));
}

// Every cut of a valid clip is refused when opened, never read past its end.
TEST(AviClip, EveryTruncationIsRefused) {
    for (const Form& form : {kRle, kIndexed}) {
        const Bytes whole = writeClip(form);
        // The RIFF size still states the full length, so each shorter prefix contradicts its own
        // header. The count starts at 0 to take in an empty buffer and cuts inside the header
        // itself.
        for (std::size_t n = 0; n < whole.size(); ++n)
            expectCannotOpen(
                [&] { decodeAll(Bytes(whole.begin(), whole.begin() + std::ptrdiff_t(n))); });
    }
}

// A cut whose RIFF size is mended to match: the clip is refused, or it plays the
// frames that survived, unchanged.
TEST(AviClip, TruncationWithMendedRiffSizeNeverReadsPastTheCut) {
    for (const Form& form : {kRle, kIndexed}) {
        const Bytes whole = writeClip(form);
        const auto original = decodeAll(whole);
        int opened = 0;
        // Starts at 12, the length of the RIFF tag, its size and the form type, so the size field
        // being mended is always there.
        for (std::size_t n = 12; n < whole.size(); ++n) {
            Bytes cut(whole.begin(), whole.begin() + std::ptrdiff_t(n));
            // The size excludes the tag and the size field: a cut at 12 bytes states 4.
            put32(cut, 4, std::uint32_t(n - 8));
            try {
                const auto frames = decodeAll(cut);
                ++opened;
                // Must stop the test on failure, as the loop below indexes the original frames by
                // the same number.
                ASSERT_LE(frames.size(), original.size());
                for (std::size_t f = 0; f < frames.size(); ++f) EXPECT_EQ(frames[f], original[f]);
            } catch (const AviError&) {
            }
        }
        // Without this the test would also pass if the reader refused every cut.
        EXPECT_GT(opened, 0) << "cuts between whole frames of an unindexed movi list still play";
    }
}

// Damaged or unsupported headers and frames.
TEST(AviClip, DamagedAndUnsupportedClips) {
    struct Case {
        const char* name;
        const Form* form;
        std::function<void(Bytes&)> damage;
    };
    // Skips the chunk's tag and size to reach the bitmap header. From there the width is at 4, the
    // height at 8, the bit count at 14, the compression at 16 and the number of colours at 32,
    // which are the offsets used below.
    auto strf = [](const Bytes& b) { return find(b, "strf") + 8; };
    // Each case breaks one thing. For the frame that is too short, widening the picture from 13 to
    // 17 raises a stored row from 16 to 20 bytes, so seven rows need 140 bytes where the chunk
    // holds 112.
    const Case cases[] = {
        {"not RIFF", &kIndexed, [](Bytes& b) { b[3] = 'X'; }},
        {"not AVI", &kIndexed, [](Bytes& b) { std::memcpy(b.data() + 8, "WAVE", 4); }},
        {"RIFF size past the end", &kIndexed,
         [](Bytes& b) { put32(b, 4, std::uint32_t(b.size())); }},
        {"no video stream", &kIndexed,
         [](Bytes& b) { std::memcpy(b.data() + find(b, "vids"), "auds", 4); }},
        {"no headers", &kIndexed,
         [](Bytes& b) { std::memcpy(b.data() + find(b, "hdrl"), "hdrx", 4); }},
        {"no movi list", &kIndexed,
         [](Bytes& b) { std::memcpy(b.data() + find(b, "movi"), "mova", 4); }},
        {"stream format too short", &kIndexed, [](Bytes& b) { put32(b, find(b, "strf") + 4, 12); }},
        {"RLE4", &kRle, [&](Bytes& b) { put32(b, strf(b) + 16, 2); }},
        {"MJPG", &kIndexed, [&](Bytes& b) { std::memcpy(b.data() + strf(b) + 16, "MJPG", 4); }},
        {"16 bits", &kIndexed, [&](Bytes& b) { put16(b, strf(b) + 14, 16); }},
        {"RLE8 with 24 bits", &kRle, [&](Bytes& b) { put16(b, strf(b) + 14, 24); }},
        {"zero width", &kIndexed, [&](Bytes& b) { put32(b, strf(b) + 4, 0); }},
        {"negative width", &kIndexed, [&](Bytes& b) { put32(b, strf(b) + 4, std::uint32_t(-13)); }},
        {"huge width", &kIndexed, [&](Bytes& b) { put32(b, strf(b) + 4, 100000); }},
        {"lowest height", &kIndexed,
         [&](Bytes& b) { put32(b, strf(b) + 8, std::uint32_t(INT_MIN)); }},
        {"too many pixels", &kRle,
         [&](Bytes& b) {
             // 2048 × 2048 is 4,194,304 pixels. An RLE8 clip is used because its frames have no
             // fixed length; uncompressed frames would also be refused for being too short.
             put32(b, strf(b) + 4, 2048);
             put32(b, strf(b) + 8, 2048);
         }},
        {"top-down RLE8", &kRle, [&](Bytes& b) { put32(b, strf(b) + 8, std::uint32_t(-H)); }},
        {"header size past its chunk", &kIndexed, [&](Bytes& b) { put32(b, strf(b), 4000); }},
        {"over 256 colours", &kIndexed, [&](Bytes& b) { put32(b, strf(b) + 32, 300); }},
        {"frame too short for the picture", &kIndexed,
         [&](Bytes& b) { put32(b, strf(b) + 4, W + 4); }},
        {"palette index out of range", &kIndexed, [&](Bytes& b) { put32(b, strf(b) + 32, 2); }},
        {"RLE8 run colour out of range", &kRle, [&](Bytes& b) { put32(b, strf(b) + 32, 1); }},
        {"frame chunk size past the movi list", &kIndexed,
         [](Bytes& b) { put32(b, find(b, "00db") + 4, 0x7FFFFFF0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes b = writeClip(*c.form);
        // The clip has to play before it is damaged, otherwise a fault in the writer would look
        // like a correct refusal.
        ASSERT_NO_THROW(decodeAll(b));
        c.damage(b);
        // Decodes as well as opens, because some damage, such as a colour outside the palette,
        // lies in the frame data and not in the headers.
        expectCannotOpen([&] { decodeAll(b); });
    }
}

// RLE8 escapes cut short by the end of their chunk.
TEST(AviClip, Rle8EscapeCutShort) {
    AviLayout l;
    l.width = 4;
    l.height = 2;
    l.rle8 = true;
    l.palette = kPalette;
    // In turn: a move lacking its second number, a literal run of five with three bytes left, and
    // a valid run followed by a literal run of four with three bytes left.
    for (const Bytes& frame : {Bytes{0, 2, 1}, Bytes{0, 5, 1, 2, 3}, Bytes{2, 1, 0, 4, 1, 1, 1}}) {
        // Opening stands outside the check on purpose: it must succeed, since the fault is only
        // met when the frame is decoded.
        const AviClip clip = AviClip::fromBytes(kintora::clip::writeAvi(l, {frame}));
        expectCannotOpen([&] { clip.decodeRange(1, 1); });
    }
}

// A damaged index is passed over: the frames are found in the movi list.
TEST(AviClip, DamagedIndexFallsBackToTheMoviList) {
    Bytes b = writeClip(kRle);
    // From the tag: 8 bytes of chunk header, 16 for the first entry, then 8 to pass the second
    // entry's tag and flags.
    put32(b, find(b, "idx1") + 8 + 16 + 8, 5);  // the second entry's offset
    const auto frames = decodeAll(b);
    ASSERT_EQ(frames.size(), 3u);
    // The last frame was encoded against the one whose entry is damaged.
    EXPECT_EQ(frames[2], mapped(indices(2)));
}

TEST(AviClip, ShippedClipPlaysThirtyFramesAtFifteenPerSecond) {
    const AviClip clip = AviClip::open(KINTORA_CLIP);
    EXPECT_EQ(clip.width(), 60);
    EXPECT_EQ(clip.height(), 45);
    // At least 30, so a longer clip passes too; the range decoded below needs that many.
    EXPECT_GE(clip.frameCount(), 30);
    EXPECT_TRUE(clip.runLengthEncoded());
    EXPECT_NEAR(clip.microsecondsPerFrame(), 66667, 1);
    const auto frames = clip.decodeRange(1, 30);
    // Fifteen frames apart is about one second at this rate.
    EXPECT_NE(frames[0], frames[15]) << "the figure moves";
}
