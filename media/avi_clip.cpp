/*
 * Turns a RIFF AVI file into a list of frame references and decodes those frames to 32-bit pixels
 * on demand. AviClip::open checks the 12-byte header, reads the rest of the RIFF chunk and passes
 * it to fromBytes, where AviParser walks the chunks through the bounds-checked View and fills in
 * the clip's format, palette, timing and frame list. Frames stay as offsets into the file's bytes,
 * which the clip keeps. A Decoder runs decodeInto over a single pixel buffer, frame after frame,
 * because a frame may leave pixels as the previous one set them.
 */
#include "media/avi_clip.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <limits>
#include <optional>

#include "core/regular_file.h"

namespace kintora::media {

AviError::AviError() : std::runtime_error("Cannot open AVI") {}

namespace {

constexpr std::uint32_t kBiRgb = 0;
constexpr std::uint32_t kBiRle8 = 1;
// These two bounds clamp the frame time instead of refusing the clip: a stored 1 becomes 1000.
constexpr std::uint32_t kMinMicroseconds = 1000;        // 1000 frames a second
constexpr std::uint32_t kMaxMicroseconds = 10'000'000;  // one frame every 10 s

// Puts the first character in the lowest byte, so the result equals what View::u32 reads from the
// file: RIFF gives 0x46464952. The array length of 5 is four characters and the closing null.
constexpr std::uint32_t fourcc(const char (&s)[5]) {
    return std::uint32_t(std::uint8_t(s[0])) | std::uint32_t(std::uint8_t(s[1])) << 8 |
           std::uint32_t(std::uint8_t(s[2])) << 16 | std::uint32_t(std::uint8_t(s[3])) << 24;
}

// Bounds-checked little-endian reads over the file's bytes; any read past the
// end means the file is truncated or damaged.
class View {
public:
    // Borrows the vector's storage, so the vector must outlive the view and must not be resized
    // meanwhile.
    explicit View(const std::vector<std::uint8_t>& b) : data_(b.data()), size_(b.size()) {}
    std::size_t size() const { return size_; }
    const std::uint8_t* at(std::size_t off, std::size_t len) const {
        // The subtraction is reached only when off is within size_, so it cannot wrap: with 10
        // bytes, off 8 and len 4, the test 4 > 2 throws.
        if (off > size_ || len > size_ - off) throw AviError();
        return data_ + off;
    }
    std::uint32_t u32(std::size_t off) const {
        const std::uint8_t* p = at(off, 4);
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }
    std::uint16_t u16(std::size_t off) const {
        const std::uint8_t* p = at(off, 2);
        return std::uint16_t(p[0] | p[1] << 8);
    }
    std::int32_t i32(std::size_t off) const { return static_cast<std::int32_t>(u32(off)); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

struct Chunk {
    std::uint32_t id;
    std::size_t data;  // offset of the chunk's data
    std::size_t size;
    std::size_t next;  // offset of the following chunk (after padding)
};

// Reads the chunk header at `pos` within [.., end); the chunk must fit.
Chunk readChunk(const View& v, std::size_t pos, std::size_t end) {
    // pos is compared first because end - pos is unsigned and would wrap to a huge number if pos
    // were past end.
    if (pos > end || end - pos < 8) throw AviError();
    Chunk c{v.u32(pos), pos + 8, v.u32(pos + 4), 0};
    if (c.size > end - c.data) throw AviError();
    // Odd-sized data is followed by a pad byte that size leaves out: 5 bytes at offset 20 put the
    // next chunk at 26. If the last chunk lacks its pad byte, next is end + 1, which the calling
    // loops take as finished.
    c.next = c.data + c.size + (c.size & 1);
    return c;
}

}  // namespace

class AviParser {
public:
    AviParser(AviClip& clip, const std::vector<std::uint8_t>& bytes) : clip_(clip), v_(bytes) {}

    // Notes where the headers, the movi list and the index lie in one pass and uses the last two
    // afterwards, since frames can be recognised only once the video stream's number is known. The
    // first of each counts; repeated and unknown chunks are skipped.
    void parse() {
        if (v_.size() < 12 || v_.u32(0) != fourcc("RIFF") || v_.u32(8) != fourcc("AVI "))
            throw AviError();
        const std::uint32_t riffSize = v_.u32(4);
        // The RIFF size counts from byte 8 and so includes the 4-byte form tag. Bytes beyond the
        // size are ignored, but a size larger than the data is refused.
        if (riffSize < 4 || riffSize > v_.size() - 8) throw AviError();
        const std::size_t end = 8 + std::size_t{riffSize};

        for (std::size_t pos = 12; pos + 8 <= end;) {
            const Chunk c = readChunk(v_, pos, end);
            if (c.id == fourcc("LIST")) {
                if (c.size < 4) throw AviError();
                const std::uint32_t type = v_.u32(c.data);
                if (type == fourcc("hdrl") && !sawHeaders_) {
                    sawHeaders_ = true;
                    parseHeaders(c.data + 4, c.data + c.size);
                } else if (type == fourcc("movi") && !movi_) {
                    movi_ = c;
                }
            } else if (c.id == fourcc("idx1") && !index_) {
                index_ = c;
            }
            pos = c.next;
        }
        if (!sawHeaders_ || videoStream_ < 0 || !movi_) throw AviError();
        checkFormat();
        findFrames();
    }

private:
    // Each strl list takes the next stream number, whatever it holds, because chunk ids in movi
    // use that number: with sound first and video second, the video is stream 1.
    void parseHeaders(std::size_t pos, std::size_t end) {
        int stream = 0;
        while (pos + 8 <= end) {
            const Chunk c = readChunk(v_, pos, end);
            if (c.id == fourcc("avih")) {
                if (c.size < 4) throw AviError();
                mainMicroseconds_ = v_.u32(c.data);
            } else if (c.id == fourcc("LIST") && c.size >= 4 && v_.u32(c.data) == fourcc("strl")) {
                parseStream(stream++, c.data + 4, c.data + c.size);
            }
            pos = c.next;
        }
    }

    // Finds strh and strf before reading either, so their order does not matter. Streams that are
    // not video are passed over, while a bad format in the first video stream refuses the clip.
    void parseStream(int stream, std::size_t pos, std::size_t end) {
        std::optional<Chunk> strh, strf;
        while (pos + 8 <= end) {
            const Chunk c = readChunk(v_, pos, end);
            if (c.id == fourcc("strh") && !strh) strh = c;
            if (c.id == fourcc("strf") && !strf) strf = c;
            pos = c.next;
        }
        if (!strh || strh->size < 36 || v_.u32(strh->data) != fourcc("vids")) return;
        if (videoStream_ >= 0) return;  // only the first video stream is played
        if (!strf || strf->size < 40) throw AviError();
        videoStream_ = stream;
        streamScale_ = v_.u32(strh->data + 20);
        streamRate_ = v_.u32(strh->data + 24);

        const std::size_t bi = strf->data;
        const std::uint32_t headerSize = v_.u32(bi);
        // The header may be longer than 40 bytes and the palette starts after it. Keeping
        // headerSize within the chunk also stops the subtraction for the palette's length from
        // wrapping.
        if (headerSize < 40 || headerSize > strf->size) throw AviError();
        const std::int32_t width = v_.i32(bi + 4);
        // Held in 64 bits so that even the lowest 32-bit value can be negated. A negative height
        // means the top row is stored first: -240 gives 240 rows and sets topDown_.
        const std::int64_t height = v_.i32(bi + 8);
        clip_.bitCount_ = v_.u16(bi + 14);
        clip_.compression_ = v_.u32(bi + 16);
        const std::uint32_t colorsUsed = v_.u32(bi + 32);

        if (width < 1 || width > kMaxDimension) throw AviError();
        const std::int64_t rows = height < 0 ? -height : height;
        if (rows < 1 || rows > kMaxDimension) throw AviError();
        // Two sides within their limit can still be too much together: 2048 x 512 is exactly the
        // most allowed, 2048 x 2048 is refused.
        if (std::int64_t{width} * rows > kMaxPixels) throw AviError();
        clip_.width_ = width;
        clip_.height_ = static_cast<int>(rows);
        clip_.topDown_ = height < 0;

        if (clip_.bitCount_ == 8) {
            if (colorsUsed > 256) throw AviError();
            // A count of 0 means all 256 colours. A palette cut short is taken as far as it goes:
            // a 100-byte chunk with a 40-byte header holds 15 entries, and decodeInto refuses
            // indices past them.
            const std::size_t wanted = colorsUsed ? colorsUsed : 256;
            const std::size_t present = (strf->size - headerSize) / 4;
            const std::size_t count = std::min(wanted, present);
            if (count == 0) throw AviError();
            clip_.palette_.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                // An entry is blue, green, red and a fourth byte, which is dropped in favour of an
                // opaque alpha.
                const std::uint8_t* q = v_.at(bi + headerSize + 4 * i, 4);
                clip_.palette_[i] =
                    0xFF000000u | std::uint32_t(q[2]) << 16 | std::uint32_t(q[1]) << 8 | q[0];
            }
        }
    }

    void checkFormat() {
        const bool rgb = clip_.compression_ == kBiRgb &&
                         (clip_.bitCount_ == 8 || clip_.bitCount_ == 24 || clip_.bitCount_ == 32);
        // RLE8 must be bottom-up, which is why the run-length part of decodeInto never looks at
        // topDown_.
        const bool rle = clip_.compression_ == kBiRle8 && clip_.bitCount_ == 8 && !clip_.topDown_;
        if (!rgb && !rle) throw AviError();

        std::uint64_t us = mainMicroseconds_;
        // The main header's time wins; otherwise scale / rate is the seconds per frame, so scale 1
        // and rate 15 give 66,666 microseconds. A quotient that rounds down to 0 is refused just
        // like a missing rate.
        if (us == 0 && streamRate_ != 0 && streamScale_ != 0)
            us = std::uint64_t{streamScale_} * 1'000'000u / streamRate_;
        if (us == 0) throw AviError();
        clip_.usPerFrame_ = static_cast<std::uint32_t>(
            std::clamp<std::uint64_t>(us, kMinMicroseconds, kMaxMicroseconds));
    }

    // Ids in movi are two decimal digits of the stream number and a two-letter kind: stream 1
    // matches 01db and 01dc. findFrames refuses numbers above 99 first, as they would not fit two
    // digits.
    bool isVideoChunk(std::uint32_t id) const {
        const char tens = char('0' + videoStream_ / 10), units = char('0' + videoStream_ % 10);
        const std::uint32_t prefix =
            std::uint32_t(std::uint8_t(tens)) | std::uint32_t(std::uint8_t(units)) << 8;
        if ((id & 0xFFFFu) != prefix) return false;
        const std::uint32_t kind = id >> 16;
        return kind == (fourcc("..db") >> 16) || kind == (fourcc("..dc") >> 16);
    }

    void findFrames() {
        if (videoStream_ > 99) throw AviError();
        if (!readIndex()) {
            // readIndex may have added frames before it met an entry that disagrees, and the walk
            // lists everything from the start.
            clip_.frames_.clear();
            walkMovi(movi_->data + 4, movi_->data + movi_->size, 0);
        }
        if (clip_.frames_.empty()) throw AviError();
        if (clip_.compression_ == kBiRgb) {
            // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits and take 16
            // bytes. decodeInto reads uncompressed rows without checking their length, so it
            // relies on this test. Size 0 passes, as it repeats the previous frame.
            const std::size_t stride = (std::size_t(clip_.width_) * clip_.bitCount_ + 31) / 32 * 4;
            const std::size_t need = stride * std::size_t(clip_.height_);
            for (const auto& f : clip_.frames_)
                if (f.size != 0 && f.size < need) throw AviError();
        }
    }

    // Takes the frames from the idx1 index; false when there is none or it does
    // not agree with the chunks it points at, so the movi list is walked instead.
    bool readIndex() {
        if (!index_) return false;
        const std::size_t moviType = movi_->data;  // offsets count from the 'movi' tag
        const std::size_t moviEnd = movi_->data + movi_->size;
        const std::size_t entries = index_->size / 16;
        // Index offsets may count from the movi tag or from the start of the file. The first video
        // entry decides by which one lands on a chunk with its id, and later entries must agree:
        // with the tag at 2000, the chunk at 2004 is listed as 4 or as 2004.
        std::optional<std::size_t> base;
        for (std::size_t i = 0; i < entries; ++i) {
            const std::size_t e = index_->data + 16 * i;
            const std::uint32_t id = v_.u32(e);
            if (!isVideoChunk(id)) continue;
            const std::size_t offset = v_.u32(e + 8);
            const std::size_t length = v_.u32(e + 12);
            if (!base) {
                if (moviType + offset + 8 <= moviEnd && v_.u32(moviType + offset) == id)
                    base = moviType;
                else if (offset > moviType && offset + 8 <= moviEnd && v_.u32(offset) == id)
                    base = 0;  // absolute file offsets
                else
                    return false;
            }
            const std::size_t pos = *base + offset;
            // The chunk header must lie inside the list, after the tag, before its id and size are
            // compared with the entry.
            if (pos < moviType + 4 || pos > moviEnd || moviEnd - pos < 8) return false;
            if (v_.u32(pos) != id || v_.u32(pos + 4) != length) return false;
            if (length > moviEnd - pos - 8) return false;
            if (clip_.frames_.size() >= kMaxFrames) throw AviError();
            clip_.frames_.push_back({pos + 8, length});
        }
        // An index that names no video chunk is treated like a missing one, so the movi list is
        // walked.
        return !clip_.frames_.empty();
    }

    void walkMovi(std::size_t pos, std::size_t end, int depth) {
        while (pos + 8 <= end) {
            const Chunk c = readChunk(v_, pos, end);
            if (c.id == fourcc("LIST")) {
                // Only rec lists are entered, at most two deep, which bounds the recursion; any
                // other list is skipped whole.
                if (depth < 2 && c.size >= 4 && v_.u32(c.data) == fourcc("rec "))
                    walkMovi(c.data + 4, c.data + c.size, depth + 1);
            } else if (isVideoChunk(c.id)) {
                if (clip_.frames_.size() >= kMaxFrames) throw AviError();
                clip_.frames_.push_back({c.data, c.size});
            }
            pos = c.next;
        }
    }

    AviClip& clip_;
    View v_;
    bool sawHeaders_ = false;
    int videoStream_ = -1;
    std::uint32_t mainMicroseconds_ = 0;
    std::uint32_t streamScale_ = 0;
    std::uint32_t streamRate_ = 0;
    std::optional<Chunk> movi_;
    std::optional<Chunk> index_;
};

// The parser's view points into the shared vector, which the clip then keeps because its frame
// offsets refer to it. Copies of a clip share these bytes.
AviClip AviClip::fromBytes(std::vector<std::uint8_t> bytes) {
    if (bytes.size() > kMaxFileBytes) throw AviError();
    AviClip clip;
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    AviParser(clip, *shared).parse();
    clip.bytes_ = std::move(shared);
    return clip;
}

namespace {

// Fills `out` from the file's current position; false if the file ends first.
bool readFully(int fd, std::uint8_t* out, std::size_t size) {
    return readUpTo(fd, out, size) == static_cast<std::int64_t>(size);
}

}  // namespace

AviClip AviClip::open(const std::string& path) {
    // Only a regular file is a clip: a pipe, a device or a socket is refused without
    // waiting on it.
    const OpenedFile opened = openRegularFile(path);
    if (opened.fd < 0) throw AviError();
    const int fd = opened.fd;
    const Descriptor file(fd);
    if (opened.size < 12) throw AviError();

    // The RIFF header first: anything else is refused before the rest is read, and
    // nothing after the RIFF chunk is read at all.
    std::uint8_t header[12];
    if (!readFully(fd, header, sizeof header)) throw AviError();
    const std::vector<std::uint8_t> head(header, header + sizeof header);
    const View v(head);
    if (v.u32(0) != fourcc("RIFF") || v.u32(8) != fourcc("AVI ")) throw AviError();
    // Added in 64 bits, since a size close to 4 GiB would wrap to a small total in 32.
    const std::uint64_t total = std::uint64_t{v.u32(4)} + 8;
    if (total < sizeof header || total > static_cast<std::uint64_t>(opened.size) ||
        total > kMaxFileBytes)
        throw AviError();

    // Allocated only after the limits are checked, so a header that claims a huge size costs no
    // memory. The 12 bytes already read are copied in, and reading goes on from there.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(total));
    std::copy(std::begin(header), std::end(header), bytes.begin());
    if (!readFully(fd, bytes.data() + sizeof header, bytes.size() - sizeof header))
        throw AviError();
    return fromBytes(std::move(bytes));
}

void AviClip::decodeInto(const FrameRef& ref, Pixels& pixels) const {
    if (ref.size == 0) return;  // an empty chunk repeats the previous frame
    const std::uint8_t* data = bytes_->data() + ref.offset;
    const int w = width_, h = height_;
    const auto paletteSize = palette_.size();

    if (compression_ == kBiRgb) {
        const std::size_t stride = (std::size_t(w) * bitCount_ + 31) / 32 * 4;
        for (int r = 0; r < h; ++r) {
            // Row r counts from the top of the picture. In a bottom-up frame of 4 rows, row 0 is
            // the last one stored, at 3 * stride.
            const std::uint8_t* src = data + std::size_t(topDown_ ? r : h - 1 - r) * stride;
            std::uint32_t* dst = pixels.data() + std::size_t(r) * w;
            switch (bitCount_) {
                case 8:
                    for (int x = 0; x < w; ++x) {
                        if (src[x] >= paletteSize) throw AviError();
                        dst[x] = palette_[src[x]];
                    }
                    break;
                case 24:
                    for (int x = 0; x < w; ++x, src += 3)
                        dst[x] = 0xFF000000u | std::uint32_t(src[2]) << 16 |
                                 std::uint32_t(src[1]) << 8 | src[0];
                    break;
                default:  // 32
                    for (int x = 0; x < w; ++x, src += 4)
                        dst[x] = 0xFF000000u | std::uint32_t(src[2]) << 16 |
                                 std::uint32_t(src[1]) << 8 | src[0];
                    break;
            }
        }
        return;
    }

    // RLE8: rows run from the bottom up; pixels not named keep the previous frame.
    const std::uint8_t* p = data;
    const std::uint8_t* const end = data + ref.size;
    int x = 0, y = 0;
    // Writes one literal pixel. Past the right edge the index is still checked but nothing is
    // drawn, and the run does not continue on the next row.
    auto put = [&](std::uint8_t index) {
        if (index >= paletteSize) throw AviError();
        if (x < w) pixels[std::size_t(h - 1 - y) * w + x] = palette_[index];
        if (x < w) ++x;
    };
    // Running out of data ends the frame as well, so the end-of-bitmap code is not required. y < h
    // keeps the row h - 1 - y from going negative.
    while (end - p >= 2 && y < h) {
        const std::uint8_t count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            if (value >= paletteSize) throw AviError();
            // A run stops at the right edge: at x = 6 in a frame 8 wide, a count of 5 fills 2
            // pixels.
            const int n = std::min<int>(count, w - x);
            std::fill_n(pixels.begin() + std::ptrdiff_t(h - 1 - y) * w + x, n, palette_[value]);
            x += n;
            continue;
        }
        switch (value) {
            case 0:  // end of line
                x = 0;
                ++y;
                break;
            case 1:  // end of bitmap
                return;
            case 2:  // delta: move right and up
                if (end - p < 2) throw AviError();
                // Capping x at w keeps w - x from going negative in the next run. y needs no cap,
                // because a value of h or more ends the loop.
                x = std::min(w, x + p[0]);
                y += p[1];
                p += 2;
                break;
            default: {  // a literal run of `value` indices, padded to an even length
                if (end - p < value) throw AviError();
                for (int i = 0; i < value; ++i) put(p[i]);
                // Three indices take up 4 bytes. The minimum allows the last run to lack its pad
                // byte without moving p past end.
                p += std::min<std::ptrdiff_t>(value + (value & 1), end - p);
                break;
            }
        }
    }
}

// Holds only a pointer, so the clip must outlive the decoder. The buffer starts as opaque black,
// which shows wherever the first frames name no pixel.
AviClip::Decoder::Decoder(const AviClip& clip)
    : clip_(&clip), pixels_(std::size_t(clip.width_) * std::size_t(clip.height_), 0xFF000000u) {}

bool AviClip::Decoder::atEnd() const noexcept { return next_ >= clip_->frameCount(); }

// Returns the decoder's own buffer, which the next call draws over, so a caller that keeps a frame
// must copy it. The position advances only when decoding succeeds.
const Pixels& AviClip::Decoder::next() {
    if (atEnd()) throw AviError();
    clip_->decodeInto(clip_->frames_[std::size_t(next_)], pixels_);
    ++next_;
    return pixels_;
}

// Starts from the clip's first frame whatever `first` is, because later frames may build on
// earlier ones: a range of 3 to 5 decodes five frames and copies out the last three.
std::vector<Pixels> AviClip::decodeRange(int first, int last) const {
    if (first < 1 || last < first || last > frameCount()) throw AviError();
    std::vector<Pixels> out;
    out.reserve(std::size_t(last - first + 1));
    Decoder d(*this);
    while (d.position() < last) {
        const int index = d.position() + 1;
        const Pixels& p = d.next();
        if (index >= first) out.push_back(p);
    }
    return out;
}

}  // namespace kintora::media
