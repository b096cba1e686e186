// Feeds arbitrary bytes to the AVI reader, as bytes in memory and as a clip
// opened by name (a file in memory, reached through /proc/self/fd), and decodes
// what opens the ways the program does: frame by frame, and as the range of frames
// the about box plays. Opening and decoding must either succeed or throw AviError,
// never crash, read out of bounds or run away; and what succeeds must agree:
// - opened by name or from its bytes, a clip is the same clip;
// - every decoded frame has the clip's size;
// - decoding a range gives the frames that decoding one frame after another gives
//   for that range, and fails exactly when one of them fails.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "media/avi_clip.h"

namespace {

using kintora::media::AviClip;
using kintora::media::AviError;
using kintora::media::Pixels;

// The frames the about box plays.
constexpr int kAboutFirst = 1, kAboutLast = 30;
// Frames checked one by one; keeps each run quick on large pictures.
constexpr int kFramesChecked = 32;

void check(bool ok) {
    if (!ok) std::abort();
}

// A file in memory holding the current input, and a name that opens it.
class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("vond_peq.avi", MFD_CLOEXEC)) {
        check(fd_ >= 0);
        name_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    ~MemoryFile() { ::close(fd_); }
    const std::string& write(const std::uint8_t* data, std::size_t size) {
        check(::ftruncate(fd_, 0) == 0);
        for (std::size_t done = 0; done < size;) {
            const ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(done));
            check(n > 0);
            done += static_cast<std::size_t>(n);
        }
        return name_;
    }

private:
    int fd_;
    std::string name_;
};

std::uint64_t hash(const Pixels& p) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::uint32_t v : p) h = (h ^ v) * 1099511628211ull;
    return h;
}

template <class F>
auto attempt(F&& f) -> std::optional<decltype(f())> {
    try {
        return f();
    } catch (const AviError& e) {
        check(std::string(e.what()) == "Cannot open AVI");
        return std::nullopt;
    }
}

// Decodes first..last as a range and checks it against `single`, the hashes of
// the frames decoded one by one (as far as they decoded).
void checkRange(const AviClip& clip, const std::vector<std::uint64_t>& single, bool singleFailed,
                int first, int last) {
    const bool inClip = first >= 1 && first <= last && last <= clip.frameCount();
    const bool decodes = inClip && last <= static_cast<int>(single.size());
    if (inClip && !decodes && !singleFailed) return;  // beyond the frames checked one by one
    const auto range = attempt([&] { return clip.decodeRange(first, last); });
    check(range.has_value() == decodes);
    if (!range) return;
    check(range->size() == static_cast<std::size_t>(last - first + 1));
    for (int f = first; f <= last; ++f) {
        const Pixels& p = (*range)[static_cast<std::size_t>(f - first)];
        check(p.size() ==
              static_cast<std::size_t>(clip.width()) * static_cast<std::size_t>(clip.height()));
        check(hash(p) == single[static_cast<std::size_t>(f - 1)]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static MemoryFile file;
    const std::string& name = file.write(data, size);

    const auto byBytes =
        attempt([&] { return AviClip::fromBytes(std::vector<std::uint8_t>(data, data + size)); });
    const auto byName = attempt([&] { return AviClip::open(name); });
    check(byBytes.has_value() == byName.has_value());
    if (!byBytes) return 0;
    const AviClip& clip = *byName;
    check(clip.width() == byBytes->width() && clip.height() == byBytes->height() &&
          clip.frameCount() == byBytes->frameCount() &&
          clip.microsecondsPerFrame() == byBytes->microsecondsPerFrame() &&
          clip.runLengthEncoded() == byBytes->runLengthEncoded());
    check(clip.width() >= 1 && clip.width() <= kintora::media::kMaxDimension);
    check(clip.height() >= 1 && clip.height() <= kintora::media::kMaxDimension);
    check(std::int64_t{clip.width()} * clip.height() <= kintora::media::kMaxPixels);
    check(clip.frameCount() >= 1 &&
          static_cast<std::size_t>(clip.frameCount()) <= kintora::media::kMaxFrames);
    check(clip.microsecondsPerFrame() > 0);
    const std::size_t pixels =
        static_cast<std::size_t>(clip.width()) * static_cast<std::size_t>(clip.height());

    // One frame after another, as the animation control decodes them.
    std::vector<std::uint64_t> single;
    bool singleFailed = false;
    auto decoder = clip.decoder();
    while (!decoder.atEnd() && decoder.position() < kFramesChecked) {
        check(decoder.position() == static_cast<int>(single.size()));
        const auto frame = attempt([&] {
            const Pixels& p = decoder.next();
            check(p.size() == pixels);
            return hash(p);
        });
        if (!frame) {
            singleFailed = true;
            break;
        }
        single.push_back(*frame);
    }
    if (!singleFailed && decoder.atEnd())
        check(attempt([&] { return decoder.next().size(); }) == std::nullopt);
    // The about box's range, and a range picked by the input.
    checkRange(clip, single, singleFailed, kAboutFirst, kAboutLast);
    const int n = static_cast<int>(single.size()) + (singleFailed ? 1 : 0);
    if (n >= 1) {
        const int last = 1 + static_cast<int>(size % static_cast<std::size_t>(n));
        const int first = 1 + static_cast<int>((size / 7) % static_cast<std::size_t>(last));
        checkRange(clip, single, singleFailed, first, last);
    }
    return 0;
}
