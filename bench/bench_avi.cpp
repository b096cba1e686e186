// Opening and decoding the about box's clip.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "media/avi_clip.h"

using kintora::media::AviClip;

// Opens the clip from its path on each pass, so reaching the file is part of the time.
static void BM_OpenClipFile(benchmark::State& state) {
    for (auto _ : state) {
        const AviClip clip = AviClip::open(KINTORA_CLIP);
        benchmark::DoNotOptimize(clip.frameCount());
    }
}
BENCHMARK(BM_OpenClipFile);

// The file is read once, before the loop, so the time covers only work on bytes in memory.
static void BM_OpenAndDecodeAllFrames(benchmark::State& state) {
    std::ifstream in(KINTORA_CLIP, std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    for (auto _ : state) {
        const AviClip clip = AviClip::fromBytes(bytes);
        for (auto d = clip.decoder(); !d.atEnd();) benchmark::DoNotOptimize(d.next().data());
    }
    // Counts the file's bytes, not the decoded ones: 10 passes over 1,000 bytes give 10,000.
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_OpenAndDecodeAllFrames);

BENCHMARK_MAIN();
