// Feeds arbitrary bytes to the AVI reader: opening and decoding must either
// succeed or throw AviError, never crash, read out of bounds or run away.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/avi_clip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kintora::media::AviClip;
    try {
        const AviClip clip = AviClip::fromBytes(std::vector<std::uint8_t>(data, data + size));
        std::uint64_t sum = 0;
        // A bounded number of frames keeps each run quick on large pictures.
        for (auto d = clip.decoder(); !d.atEnd() && d.position() < 64;) {
            const auto& px = d.next();
            sum += px.front() + px.back();
        }
        if (sum == 1) return 0;  // keeps the reads from being optimised away
    } catch (const kintora::media::AviError&) {
    }
    return 0;
}
