// Reading a video clip frame by frame: the interface of the module "video"
// (libkintora_video.so), which the program loads the first time a clip is opened
// (core/module_loader.h), so that neither start-up nor a machine without the
// module pays for FFmpeg's libraries. Plain C++: a file name in, the clip's frames
// out as RGB bytes, upright, each with its presentation time.
//
//   const auto& video = kintora::module<kintora::video::Interface>();
//   kintora::video::Opened opened = video.open(path);
//   kintora::video::Frame frame;
//   while (opened.reader->next(frame) == kintora::video::Step::Frame) ...
//
// Opens MP4 and MOV clips (the containers phones write) in any codec Debian's
// libavcodec decodes, H.264 and HEVC among them, 8 or 10 bits per sample.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/file_failure.h"

namespace kintora::video {

// Why a clip cannot be read. The caller words each kind in the program's language;
// Opened::message and Reader::message() carry English details for logs.
enum class Error {
    None,
    File,         // the file cannot be opened: see Opened::fileFailure (a folder, a
                  // pipe or a device is refused before it is opened)
    NotAVideo,    // not an MP4 or MOV clip
    NoVideo,      // an MP4 or MOV file without a video stream (audio only)
    NoFrames,     // a video stream of no frames
    TooLarge,     // frames past the pixel limit (kMaxSide, kMaxPixels)
    Unsupported,  // a codec the libraries cannot decode
    Damaged,      // data that does not decode, or a clip cut short
};

// The frames' size limit, checked from the container's and the decoder's
// parameters before a frame is decoded, and on every frame: at most 8,192 pixels
// a side and 40 megapixels (2160p is 8.3 megapixels; a 16K clip is refused).
inline constexpr int kMaxSide = 8192;
inline constexpr std::int64_t kMaxPixels = 40'000'000;

// A clip's parameters, as the frames come out (after the rotation).
struct Info {
    int width = 0;
    int height = 0;
    // The turn applied to every frame, clockwise in degrees (0, 90, 180 or 270),
    // from the stream's display matrix: 90 for a phone held upright.
    int rotation = 0;
    double duration = 0;   // seconds; 0 when the file does not say
    double frameRate = 0;  // frames a second on average; 0 when unknown
    std::string codec;     // libavcodec's name: "h264", "hevc", ...
    int bitsPerSample = 8;
};

// One decoded frame: `height` rows of `width` RGB triplets, `bytesPerLine` apart.
// `time` is its presentation time in seconds from the stream's time stamps,
// counted from the stream's start.
struct Frame {
    std::vector<std::uint8_t> rgb;
    int width = 0;
    int height = 0;
    std::size_t bytesPerLine = 0;
    double time = 0;
};

// What next() and seek() did.
enum class Step {
    Frame,   // the frame was written
    End,     // the clip has no more frames
    Failed,  // see Reader::error() and message(); the reader gives no more frames
};

// An open clip. Not shared between threads: one thread at a time uses a reader
// (the caller's worker thread decodes forward with it).
class Reader {
public:
    virtual ~Reader() = default;
    virtual const Info& info() const = 0;
    // Decodes the next frame forward into `frame` (its buffer is reused).
    virtual Step next(Frame& frame) = 0;
    // Lands on the frame whose time is the greatest at or before `time` (the first
    // frame for a time before it, the last for a time past the end), found by the
    // frames' time stamps, and writes it into `frame`; next() then goes on after
    // it.
    virtual Step seek(double time, Frame& frame) = 0;
    virtual Error error() const = 0;
    virtual const std::string& message() const = 0;
};

struct Opened {
    std::unique_ptr<Reader> reader;  // null when the clip cannot be read
    Error error = Error::None;
    FileFailure fileFailure = FileFailure::None;  // with Error::File
    std::string message;                          // English details for logs
};

// The module's interface. open() may be called from any thread.
struct Interface {
    static constexpr int kVersion = 1;
    static constexpr const char* kModuleName = "video";

    // Opens a clip and decodes its first frame (which next() then gives), so that
    // a clip that gives no frame is refused here.
    Opened (*open)(const std::string& path);
};

}  // namespace kintora::video
