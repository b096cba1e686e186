// The video module: MP4 and MOV clips read through libavformat, decoded by
// libavcodec, converted to RGB by libswscale and turned upright by the stream's
// display matrix. The file is opened by the core's opener of regular files and
// read through its descriptor, so a pipe or a folder is never handed to FFmpeg.
#include "video/video.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <thread>

#include "core/module_loader.h"
#include "core/regular_file.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/display.h>
#include <libavutil/imgutils.h>
#include <libavutil/pixdesc.h>
#include <libswscale/swscale.h>
}

namespace kintora::video {
namespace {

// The decoder's threads: one for each processor the process may run on (its
// affinity, which taskset and containers narrow, not the machine's count), at
// most 8. Each keeps frames of its own, so more threads than processors only
// cost memory.
int decodingThreads() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    // The call fails where the kernel's processor mask is larger than cpu_set_t; the count then
    // comes from the standard library, which may answer 0, and the clamp turns that into 1.
    int processors = sched_getaffinity(0, sizeof allowed, &allowed) == 0
                         ? CPU_COUNT(&allowed)
                         : int(std::thread::hardware_concurrency());
    return std::clamp(processors, 1, 8);
}

// The mov demuxer's name: MP4, MOV and their kin.
constexpr const char* kDemuxer = "mov,mp4,m4a,3gp,3g2,mj2";
constexpr int kIoBufferSize = 64 * 1024;

std::string avError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

bool withinLimit(std::int64_t width, std::int64_t height) {
    // The sides are checked before they are multiplied, so the product is formed from values
    // already within kMaxSide.
    return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
           width * height <= kMaxPixels;
}

// The file's bytes for libavformat, read from the descriptor at its own position.
struct Source {
    // Borrowed: nothing here closes it.
    int fd = -1;
    std::int64_t size = 0;
    std::int64_t position = 0;

    static int read(void* opaque, std::uint8_t* buffer, int size) {
        auto* self = static_cast<Source*>(opaque);
        for (;;) {
            // pread leaves the descriptor's own offset alone, so `position` is the one place that
            // decides what is read next. A short read is fine, since libavformat asks again.
            const ssize_t got = ::pread(self->fd, buffer, std::size_t(size), self->position);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) return AVERROR(errno);
            // The end must be reported as AVERROR_EOF; libavformat does not take a count of 0 for
            // the end of the file.
            if (got == 0) return AVERROR_EOF;
            self->position += got;
            return int(got);
        }
    }
    static std::int64_t seek(void* opaque, std::int64_t offset, int whence) {
        auto* self = static_cast<Source*>(opaque);
        // AVSEEK_FORCE is a hint that may be combined with the mode, so it is masked out before
        // the comparison.
        switch (whence & ~AVSEEK_FORCE) {
            case AVSEEK_SIZE:
                // A question about the size, which must not move the position.
                return self->size;
            case SEEK_SET:
                break;
            case SEEK_CUR:
                offset += self->position;
                break;
            case SEEK_END:
                offset += self->size;
                break;
            default:
                return AVERROR(EINVAL);
        }
        // A position past the end is accepted; the next read there reports the end of the file.
        if (offset < 0) return AVERROR(EINVAL);
        self->position = offset;
        return offset;
    }
};

// The clockwise turn, in quarter turns, that shows the stream's frames as the
// display matrix says (libavutil gives the matrix's turn counter-clockwise).
int quarterTurns(const AVStream* stream) {
    std::size_t size = 0;
    const std::uint8_t* data = av_stream_get_side_data(stream, AV_PKT_DATA_DISPLAYMATRIX, &size);
    if (!data || size < 9 * sizeof(std::int32_t)) return 0;
    std::int32_t matrix[9];
    // Copied because the side data is a plain byte array, while the rotation function wants 32-bit
    // integers.
    std::memcpy(matrix, data, sizeof matrix);
    const double counterClockwise = av_display_rotation_get(matrix);
    // A matrix that cannot be inverted gives NaN, which is treated as no turn.
    if (!std::isfinite(counterClockwise)) return 0;
    const long turns = std::lround(-counterClockwise / 90.0);
    // The remainder of a negative number is negative in C++, so 4 is added. A matrix turned 90
    // degrees counter-clockwise gives turns = -1, then -1 + 4 = 3 clockwise quarter turns.
    return int(((turns % 4) + 4) % 4);
}

// Turns `height` rows of `width` RGB triplets clockwise by `turns` quarter turns
// into `out`, whose rows are packed.
void turn(const std::uint8_t* in, int width, int height, std::size_t inLine, int turns,
          std::uint8_t* out) {
    // Expects 1 to 3 turns, and buffers that do not overlap.
    const std::ptrdiff_t w = width, h = height;
    // The output pixel of the input's (x, y) is base + x * stepX + y * stepY.
    std::ptrdiff_t base, stepX, stepY;
    if (turns == 1) {
        // Output rows are now h pixels long, and input row y becomes column h - 1 - y. For a 3 x 2
        // picture, (0, 0) goes to index 1, the top right, and (2, 1) to 1 + 2 * 2 - 1 = 4, the
        // bottom left.
        base = h - 1, stepX = h, stepY = -1;
    } else if (turns == 2) {
        base = w * h - 1, stepX = -1, stepY = -w;
    } else {
        // Three turns: the input's top left pixel lands at the start of the last output row, and
        // each step right goes one output row up.
        base = (w - 1) * h, stepX = -h, stepY = 1;
    }
    // In tiles, so that the rows written stay in the cache while a tile is read.
    constexpr std::ptrdiff_t kTile = 64;
    for (std::ptrdiff_t ty = 0; ty < h; ty += kTile)
        for (std::ptrdiff_t tx = 0; tx < w; tx += kTile)
            for (std::ptrdiff_t y = ty; y < std::min(h, ty + kTile); ++y) {
                const std::uint8_t* row = in + std::size_t(y) * inLine;
                std::ptrdiff_t at = base + tx * stepX + y * stepY;
                for (std::ptrdiff_t x = tx; x < std::min(w, tx + kTile); ++x, at += stepX)
                    std::memcpy(out + at * 3, row + x * 3, 3);
            }
}

int swsColourSpace(const AVFrame* frame) {
    switch (frame->colorspace) {
        case AVCOL_SPC_BT709:
            return SWS_CS_ITU709;
        case AVCOL_SPC_BT2020_NCL:
        case AVCOL_SPC_BT2020_CL:
            return SWS_CS_BT2020;
        case AVCOL_SPC_SMPTE170M:
        case AVCOL_SPC_BT470BG:
            return SWS_CS_ITU601;
        default:
            // For untagged frames and other colour spaces the height decides: 720 rows or more
            // count as HD and get BT.709. This is the stored height, before any turn.
            return frame->height >= 720 ? SWS_CS_ITU709 : SWS_CS_ITU601;
    }
}

// Reads, decodes and converts one clip. open() has to succeed before next() or seek() is used. An
// error is recorded once and stays: after it both return Step::Failed without touching the
// decoder.
class ClipReader final : public Reader {
public:
    ClipReader() = default;
    ~ClipReader() override {
        // Also runs after an open() that stopped halfway, which works because these FFmpeg
        // functions accept null pointers.
        sws_freeContext(scaler_);
        av_frame_free(&frame_);
        av_frame_free(&pending_);
        av_packet_free(&packet_);
        avcodec_free_context(&decoder_);
        // Closed before the I/O context it reads through. As the context is marked as custom I/O,
        // this call leaves io_ alone.
        avformat_close_input(&format_);
        // libavformat may have replaced the buffer given to it, so the one to free is found
        // through the context.
        if (io_) av_freep(&io_->buffer);
        avio_context_free(&io_);
    }
    ClipReader(const ClipReader&) = delete;
    ClipReader& operator=(const ClipReader&) = delete;

    // Everything open() does after the file is opened; the first frame is left
    // in pending_.
    Error open(int fd, std::int64_t size) {
        source_.fd = fd;
        source_.size = size;
        // Has to come from av_malloc, because libavformat may free or replace it.
        auto* buffer = static_cast<std::uint8_t*>(av_malloc(kIoBufferSize));
        if (!buffer) return fail(Error::Damaged, "out of memory");
        // The context keeps the address of source_, so this object must stay where it is; the
        // deleted copy operations see to that.
        io_ = avio_alloc_context(buffer, kIoBufferSize, 0, &source_, &Source::read, nullptr,
                                 &Source::seek);
        if (!io_) {
            // Until the context exists nothing else owns the buffer.
            av_free(buffer);
            return fail(Error::Damaged, "out of memory");
        }
        const AVInputFormat* probed = nullptr;
        // Probing on its own tells a file of another kind (NotAVideo) from an MP4 or MOV with a
        // broken structure (Damaged, below).
        if (av_probe_input_buffer2(io_, &probed, nullptr, nullptr, 0, 0) < 0 || !probed ||
            std::strcmp(probed->name, kDemuxer) != 0)
            return fail(Error::NotAVideo, "not an MP4 or MOV file");
        format_ = avformat_alloc_context();
        if (!format_) return fail(Error::Damaged, "out of memory");
        format_->pb = io_;
        format_->flags |= AVFMT_FLAG_CUSTOM_IO;
        AVDictionary* options = nullptr;
        // Restricts libavformat to this one demuxer.
        av_dict_set(&options, "format_whitelist", kDemuxer, 0);
        const int opened = avformat_open_input(&format_, nullptr, probed, &options);
        // The open call leaves a dictionary of the options it did not use, to be freed on success
        // and failure alike.
        av_dict_free(&options);
        if (opened < 0) {
            // avformat_open_input frees the context when it fails.
            format_ = nullptr;
            return fail(Error::Damaged, "the MP4 or MOV structure is unreadable (" +
                                            avError(opened) + "), the file may be cut short");
        }

        for (unsigned i = 0; i < format_->nb_streams; ++i) {
            AVStream* s = format_->streams[i];
            // Cover art is stored as a video stream of one picture and must not be taken for the
            // clip.
            const bool picture = s->disposition & AV_DISPOSITION_ATTACHED_PIC;
            if (!stream_ && s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !picture)
                stream_ = s;
            else
                s->discard = AVDISCARD_ALL;
        }
        if (!stream_) return fail(Error::NoVideo, "the file has no video stream");
        const AVCodecParameters* parameters = stream_->codecpar;
        // Headers without a size pass here; deliver() checks the size of the decoded frames.
        if ((parameters->width || parameters->height) &&
            !withinLimit(parameters->width, parameters->height))
            return fail(Error::TooLarge, "frames of " + std::to_string(parameters->width) + " x " +
                                             std::to_string(parameters->height));
        const int entries = avformat_index_get_entries_count(stream_);
        // Also guarantees the entry 0 that firstEntry_ is read from below.
        if (entries == 0) return fail(Error::NoFrames, "the video stream has no frames");
        // The samples the index places past the file's end are missing: the clip
        // was cut short, and ends in an error after the frames that decode.
        for (int i = 0; i < entries; ++i) {
            const AVIndexEntry* e = avformat_index_get_entry(stream_, i);
            // In a file of 1000 bytes, a sample at 900 with 200 bytes ends at 1100 and so marks
            // the clip as cut short. One such sample is enough.
            if (e && e->pos + e->size > size) {
                cutShort_ = true;
                break;
            }
        }
        firstEntry_ = avformat_index_get_entry(stream_, 0)->timestamp;

        const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
        if (!codec)
            return fail(Error::Unsupported,
                        std::string("no decoder for ") + avcodec_get_name(parameters->codec_id));
        decoder_ = avcodec_alloc_context3(codec);
        if (!decoder_ || avcodec_parameters_to_context(decoder_, parameters) < 0)
            return fail(Error::Damaged, "the decoder's parameters are unreadable");
        // Tells the decoder the unit of the packets' time stamps. This and the next two settings
        // must be in place before avcodec_open2.
        decoder_->pkt_timebase = stream_->time_base;
        // Makes the decoder itself refuse larger frames, whatever size the container states.
        decoder_->max_pixels = kMaxPixels;
        decoder_->thread_count = decodingThreads();
        if (const int status = avcodec_open2(decoder_, codec, nullptr); status < 0)
            return fail(Error::Unsupported, std::string("the ") + codec->name +
                                                " decoder refused the stream (" + avError(status) +
                                                ")");
        packet_ = av_packet_alloc();
        frame_ = av_frame_alloc();
        pending_ = av_frame_alloc();
        // Checked together: whichever of the three were allocated are freed by the destructor.
        if (!packet_ || !frame_ || !pending_) return fail(Error::Damaged, "out of memory");

        timeBase_ = av_q2d(stream_->time_base);
        // Subtracted from the time stamps in deliver() and added back in seek(), so callers see
        // times counted from the stream's start.
        start_ = stream_->start_time != AV_NOPTS_VALUE ? stream_->start_time : 0;
        turns_ = quarterTurns(stream_);
        info_.rotation = turns_ * 90;
        info_.codec = avcodec_get_name(parameters->codec_id);
        // The stream's own duration is in its time base, the container's in AV_TIME_BASE units. If
        // neither is known, info_.duration keeps its default.
        if (stream_->duration > 0)
            info_.duration = double(stream_->duration) * timeBase_;
        else if (format_->duration > 0)
            info_.duration = double(format_->duration) / AV_TIME_BASE;
        const AVRational rate =
            stream_->avg_frame_rate.num > 0 ? stream_->avg_frame_rate : stream_->r_frame_rate;
        if (rate.num > 0 && rate.den > 0) info_.frameRate = av_q2d(rate);

        // Decoding one frame now shows that the clip can be played, and gives its real size and
        // format.
        const Step first = decode(pending_);
        if (first == Step::End)
            return fail(cutShort_ ? Error::Damaged : Error::NoFrames,
                        cutShort_ ? "the clip is cut short before its first frame"
                                  : "the video stream has no frames");
        if (first == Step::Failed) return error_;
        // An odd number of quarter turns swaps the sides: 1920 x 1080 with one turn is reported as
        // 1080 x 1920.
        const int frameWidth = turns_ % 2 ? pending_->height : pending_->width;
        const int frameHeight = turns_ % 2 ? pending_->width : pending_->height;
        info_.width = frameWidth;
        info_.height = frameHeight;
        if (const AVPixFmtDescriptor* d = av_pix_fmt_desc_get(AVPixelFormat(pending_->format)))
            info_.bitsPerSample = d->comp[0].depth;
        havePending_ = true;
        return Error::None;
    }

    const Info& info() const override { return info_; }
    Error error() const override { return error_; }
    const std::string& message() const override { return message_; }

    Step next(Frame& frame) override {
        if (error_ != Error::None) return Step::Failed;
        // Left by open() or by seek(). It comes before anything newly decoded, or a frame would be
        // skipped.
        if (havePending_) {
            havePending_ = false;
            return deliver(pending_, frame);
        }
        const Step step = decode(frame_);
        return step == Step::Frame ? deliver(frame_, frame) : step;
    }

    Step seek(double time, Frame& frame) override {
        if (error_ != Error::None) return Step::Failed;
        // NaN fails the comparison and goes to the start, like minus infinity; plus infinity goes
        // to the end.
        if (!std::isfinite(time)) time = time > 0 ? 1e12 : -1e12;
        // Bounds the conversion to integer units: with a time base of 1/90000 the limit is 9e16,
        // which fits in 64 bits.
        time = std::clamp(time, -1e12, 1e12);
        // The time in the stream's units, a frame's own time landing on it.
        const std::int64_t target = start_ + std::int64_t(std::floor(time / timeBase_ + 1e-6));
        std::int64_t from = target;
        // The first step back, about one second in stream units and at least 1, so that each retry
        // really moves.
        std::int64_t back = std::max<std::int64_t>(1, std::int64_t(1.0 / timeBase_));
        for (;;) {
            const bool atStart = from <= firstEntry_;
            // Stopping at the first entry makes the loop end: from there whatever decodes is
            // accepted, so a time before the first frame gives the first frame.
            if (atStart) from = firstEntry_;
            if (const int status =
                    av_seek_frame(format_, stream_->index, from, AVSEEK_FLAG_BACKWARD);
                status < 0) {
                fail(Error::Damaged, "cannot seek (" + avError(status) + ")");
                return Step::Failed;
            }
            // The decoder still holds frames from the old position. Flushing drops them and also
            // ends draining, which is why draining_ is cleared along with it.
            avcodec_flush_buffers(decoder_);
            havePending_ = false;
            draining_ = false;
            const Step first = decode(frame_);
            if (first == Step::Failed) return first;
            // The keyframe before the time may not show first (an open GOP's
            // leading frames are dropped after a seek): go back further.
            if (!atStart && (first == Step::End || timeOf(frame_) > target)) {
                // With a target of 900000 and a step of 90000, the next tries start from 810000
                // and then, the step having doubled, from 630000.
                from = std::min(from, first == Step::End ? from : timeOf(frame_)) - back;
                back *= 2;
                continue;
            }
            if (first == Step::End) return Step::End;
            // Forward to the last frame at or before the time.
            for (;;) {
                const Step step = decode(pending_);
                if (step == Step::Failed) return step;
                // The clip ended before the time was passed, so the last frame is the answer.
                if (step == Step::End) break;
                if (timeOf(pending_) > target) {
                    // This frame is already past the time. It is kept, so that next() goes on from
                    // the frame after the one returned.
                    havePending_ = true;
                    break;
                }
                // Swaps the pointers, not the pixels: the newer frame becomes the candidate and
                // the older one is reused for decoding.
                std::swap(frame_, pending_);
            }
            return deliver(frame_, frame);
        }
    }

private:
    Error fail(Error error, std::string message) {
        // Returns the error as well, so that open() can record and return it in one statement.
        error_ = error;
        message_ = std::move(message);
        return error;
    }

    std::int64_t timeOf(const AVFrame* f) const {
        // Can still be AV_NOPTS_VALUE. decode() rejects such frames, so the comparisons in seek()
        // and the subtraction in deliver() work with real times.
        return f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    }

    // Decodes the next frame into `out`.
    Step decode(AVFrame* out) {
        for (;;) {
            // Finished frames are asked for first, and a packet is read when the decoder answers
            // EAGAIN. One packet may give no frame or several, hence the loop.
            const int received = avcodec_receive_frame(decoder_, out);
            if (received == 0) {
                if (timeOf(out) == AV_NOPTS_VALUE) {
                    fail(Error::Damaged, "a frame without a time stamp");
                    return Step::Failed;
                }
                return Step::Frame;
            }
            if (received == AVERROR_EOF) {
                // The frames before the cut have come out by now, so the clip's end can be
                // reported as an error.
                if (cutShort_) {
                    fail(Error::Damaged, "the clip is cut short");
                    return Step::Failed;
                }
                return Step::End;
            }
            if (received != AVERROR(EAGAIN)) {
                fail(Error::Damaged, "a frame does not decode (" + avError(received) + ")");
                return Step::Failed;
            }
            if (draining_) return Step::End;
            const int read = av_read_frame(format_, packet_);
            if (read == AVERROR_EOF) {
                draining_ = true;
                // A null packet starts draining: the decoder gives out the frames it held back for
                // reordering or in its threads, then AVERROR_EOF.
                avcodec_send_packet(decoder_, nullptr);
                continue;
            }
            if (read < 0) {
                fail(Error::Damaged, "the clip cannot be read (" + avError(read) + ")");
                return Step::Failed;
            }
            // Discarding the other streams is a request to the demuxer, so the stream is checked
            // here too.
            if (packet_->stream_index != stream_->index) {
                av_packet_unref(packet_);
                continue;
            }
            if (packet_->flags & AV_PKT_FLAG_CORRUPT) {
                // A frame cut off by the file's end: the frames before it still
                // come out, then the error.
                av_packet_unref(packet_);
                cutShort_ = true;
                draining_ = true;
                avcodec_send_packet(decoder_, nullptr);
                continue;
            }
            const int sent = avcodec_send_packet(decoder_, packet_);
            // The decoder takes its own reference to the data, so the packet is released whether
            // or not it was accepted.
            av_packet_unref(packet_);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                fail(Error::Damaged, "a frame does not decode (" + avError(sent) + ")");
                return Step::Failed;
            }
        }
    }

    // Converts a decoded frame to upright RGB in `frame`.
    Step deliver(const AVFrame* in, Frame& frame) {
        // A decoded frame can differ in size from what the container stated, so the limit is
        // checked again before memory is sized from it.
        if (!withinLimit(in->width, in->height)) {
            fail(Error::TooLarge,
                 "frames of " + std::to_string(in->width) + " x " + std::to_string(in->height));
            return Step::Failed;
        }
        const int width = turns_ % 2 ? in->height : in->width;
        const int height = turns_ % 2 ? in->width : in->height;
        // Callers may rely on info() for the whole clip. The sides are compared after the turn, as
        // info_ holds them.
        if (info_.width && (width != info_.width || height != info_.height)) {
            fail(Error::Damaged, "the frames change size");
            return Step::Failed;
        }
        // Gives back the same scaler while size and format stay the same and otherwise replaces
        // it, so the result must be stored. Input and output sizes are equal: just the pixel
        // format changes.
        scaler_ = sws_getCachedContext(scaler_, in->width, in->height, AVPixelFormat(in->format),
                                       in->width, in->height, AV_PIX_FMT_RGB24, SWS_BILINEAR,
                                       nullptr, nullptr, nullptr);
        if (!scaler_) {
            fail(Error::Unsupported, "frames in a pixel format that cannot be converted");
            return Step::Failed;
        }
        const int* coefficients = sws_getCoefficients(swsColourSpace(in));
        // Set for each frame, as colour space and range are properties of the frame. The output is
        // full-range RGB; 0 and 1 << 16 leave brightness, contrast and saturation unchanged.
        sws_setColorspaceDetails(scaler_, coefficients, in->color_range == AVCOL_RANGE_JPEG,
                                 sws_getCoefficients(SWS_CS_DEFAULT), 1, 0, 1 << 16, 1 << 16);
        const std::size_t line = std::size_t(in->width) * 3;
        const std::size_t bytes = line * std::size_t(in->height);
        // Without a turn the scaler writes straight into the caller's frame. Otherwise it writes
        // into turned_, which holds the picture before turning and keeps its memory from frame to
        // frame.
        std::vector<std::uint8_t>& target = turns_ ? turned_ : frame.rgb;
        target.resize(bytes);
        // RGB24 is a packed format, so one plane is enough.
        std::uint8_t* planes[4] = {target.data(), nullptr, nullptr, nullptr};
        int lines[4] = {int(line), 0, 0, 0};
        sws_scale(scaler_, in->data, in->linesize, 0, in->height, planes, lines);
        if (turns_) {
            // A turn swaps the sides but not the number of pixels, so the size is the same.
            frame.rgb.resize(bytes);
            turn(turned_.data(), in->width, in->height, line, turns_, frame.rgb.data());
        }
        frame.width = width;
        frame.height = height;
        frame.bytesPerLine = std::size_t(width) * 3;
        // With a start of 90000 and a time base of 1/90000, a stamp of 93003 gives 3003 / 90000,
        // about 0.033 s.
        frame.time = double(timeOf(in) - start_) * timeBase_;
        return Step::Frame;
    }

    Source source_;
    AVIOContext* io_ = nullptr;
    AVFormatContext* format_ = nullptr;
    // Points into format_, which owns it.
    AVStream* stream_ = nullptr;
    AVCodecContext* decoder_ = nullptr;
    SwsContext* scaler_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVFrame* pending_ = nullptr;  // decoded, not yet given
    bool havePending_ = false;
    // The decoder has been told that no more packets come; cleared by seek().
    bool draining_ = false;
    // Turns the end of the stream into an error. Set in open() or decode() and not cleared by
    // seek(), since the file stays short.
    bool cutShort_ = false;
    // The time stamp of the index's first entry, the furthest back that seek() goes.
    std::int64_t firstEntry_ = 0;
    std::int64_t start_ = 0;
    double timeBase_ = 0;
    int turns_ = 0;
    std::vector<std::uint8_t> turned_;
    Info info_;
    Error error_ = Error::None;
    std::string message_;
};

// A reader that owns the file's descriptor.
class FileReader final : public Reader {
public:
    explicit FileReader(int fd) : file_(fd) {}
    // Lets open() below prepare the clip before the reader is handed out as a plain Reader.
    ClipReader& clip() { return clip_; }
    const Info& info() const override { return clip_.info(); }
    Step next(Frame& frame) override { return clip_.next(frame); }
    Step seek(double time, Frame& frame) override { return clip_.seek(time, frame); }
    Error error() const override { return clip_.error(); }
    const std::string& message() const override { return clip_.message(); }

private:
    Descriptor file_;  // closed after the clip (members go in reverse order)
    ClipReader clip_;
};

Opened open(const std::string& path) {
    // The libraries' own notes on a damaged file go nowhere: the reader's error
    // says what the caller needs, and a terminal would fill with them.
    static std::once_flag quiet;
    // The log level is global to the process, so one call is enough, and other users of FFmpeg in
    // the process are affected too.
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_FATAL); });
    Opened result;
    const OpenedFile file = openRegularFile(path);
    if (file.fd < 0) {
        result.error = Error::File;
        result.fileFailure = file.failure;
        result.message = file.error ? std::strerror(file.error) : "not a regular file";
        return result;
    }
    // The reader takes the descriptor before the clip is opened, so the early return below closes
    // it as well.
    auto reader = std::make_unique<FileReader>(file.fd);
    const Error error = reader->clip().open(file.fd, file.size);
    if (error != Error::None) {
        result.error = error;
        // Taken while the reader still exists: it is destroyed on this return, and result.reader
        // stays unset.
        result.message = reader->message();
        return result;
    }
    result.reader = std::move(reader);
    return result;
}

const Interface kInterface{&open};

}  // namespace
}  // namespace kintora::video

KINTORA_MODULE_EXPORT int kintora_module_version() { return kintora::video::Interface::kVersion; }
// Returned as an untyped pointer, so the caller has to know from the version which Interface it
// points to.
KINTORA_MODULE_EXPORT const void* kintora_module_interface() { return &kintora::video::kInterface; }
