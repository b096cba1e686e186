// Reading and decoding of small AVI clips of the kind an animation control plays:
// a RIFF "AVI " file with one video stream, either uncompressed (8-bit palettized,
// 24-bit or 32-bit, bottom-up or top-down) or run-length encoded 8-bit (RLE8).
// Other streams are ignored. Plain C++, no toolkit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kintora::media {

// Anything the reader cannot open or play; the message is always "Cannot open AVI".
class AviError : public std::runtime_error {
public:
    AviError();
};

// Limits on what a file may ask for; larger clips are refused. A clip is held in
// memory whole, so the file's limit bounds the memory it takes.
inline constexpr int kMaxDimension = 2048;           // width or height, in pixels
inline constexpr std::int64_t kMaxPixels = 1 << 20;  // width × height
inline constexpr std::size_t kMaxFrames = 100000;    // video frames in one clip
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

// A decoded frame: width × height pixels, top row first, each 0xAARRGGBB
// (alpha always 0xFF), i.e. B, G, R, A bytes in memory on little-endian machines.
using Pixels = std::vector<std::uint32_t>;

class AviClip {
public:
    // Throws AviError when the file is missing, unreadable, not a regular file (a
    // pipe, a device or a socket is refused at once, without waiting on it), not an
    // AVI clip with a video stream in a format decoded here, or damaged. Reads the
    // RIFF chunk only, never more than kMaxFileBytes.
    static AviClip open(const std::string& path);
    static AviClip fromBytes(std::vector<std::uint8_t> bytes);

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    int frameCount() const noexcept { return static_cast<int>(frames_.size()); }
    // Display time of one frame, from the main header or else the stream's rate.
    std::uint32_t microsecondsPerFrame() const noexcept { return usPerFrame_; }
    bool runLengthEncoded() const noexcept { return compression_ == 1; }

    // Yields the frames in order, each once. A run-length encoded frame only
    // updates the pixels it names, so frames must be decoded in sequence.
    class Decoder {
    public:
        explicit Decoder(const AviClip& clip);
        bool atEnd() const noexcept;
        // Index (0-based) of the frame the next call to next() decodes.
        int position() const noexcept { return next_; }
        // Decodes the next frame; throws AviError if it is damaged or past the end.
        const Pixels& next();

    private:
        const AviClip* clip_;
        int next_ = 0;
        Pixels pixels_;
    };

    Decoder decoder() const { return Decoder(*this); }

    // Decodes frames first..last (1-based, inclusive); throws AviError when the
    // range is empty or reaches past the clip's last frame.
    std::vector<Pixels> decodeRange(int first, int last) const;

private:
    struct FrameRef {
        std::size_t offset;  // of the chunk's data within the file
        std::size_t size;
    };

    AviClip() = default;
    void decodeInto(const FrameRef& ref, Pixels& pixels) const;

    std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
    std::vector<FrameRef> frames_;
    std::vector<std::uint32_t> palette_;  // 0xFFRRGGBB entries
    int width_ = 0;
    int height_ = 0;
    bool topDown_ = false;
    int bitCount_ = 0;
    std::uint32_t compression_ = 0;
    std::uint32_t usPerFrame_ = 0;

    friend class AviParser;
};

}  // namespace kintora::media
