// Reading video clips through the video module: decoding a 1080p clip forward
// (frames a second), and seeking to a frame of it, in H.264 and in open-GOP HEVC.
// The clips are made at start with the ffmpeg command from OpenCV's footage, in
// a temporary folder removed at the end.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "core/module_loader.h"
#include "video/video.h"

namespace {

namespace video = kintora::video;

// Empty until main has made the temporary folder; clip() builds its paths from it, so it must be
// set before a clip is made or a benchmark runs.
std::string folder;
// At 30 frames a second, 60 frames are a clip of two seconds.
constexpr int kFrames = 60;

std::string clip(const char* name) { return folder + "/" + name; }

// The folder has to be set before the module is asked for. Both callers fetch the interface ahead
// of their timed loop, so loading is not measured.
const video::Interface& module() {
    kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
    return kintora::module<video::Interface>();
}

// The whole command goes through the shell: `codec` is spliced in as several words and `out` is
// unquoted, so it must hold no space. Only exit status 0 counts as made, so a run stopped by
// `timeout` does not.
bool make(const std::string& codec, const std::string& out) {
    const std::string command = std::string("timeout 240 ") + KINTORA_FFMPEG +
                                " -nostdin -v error -y -r 30 -i " KINTORA_FOOTAGE
                                "/vtest.avi -frames:v " +
                                std::to_string(kFrames) + " -vf scale=1920:1080 -pix_fmt yuv420p " +
                                codec + " " + out + " </dev/null";
    return std::system(command.c_str()) == 0;
}

// The clip is opened afresh in each iteration, since a forward pass uses the reader up; opening is
// therefore part of the time.
void decodeForward(benchmark::State& state, const char* name) {
    const auto& reader = module();
    std::int64_t frames = 0;
    for (auto _ : state) {
        video::Opened opened = reader.open(clip(name));
        if (!opened.reader) {
            state.SkipWithError(opened.message.c_str());
            return;
        }
        video::Frame frame;
        while (opened.reader->next(frame) == video::Step::Frame) ++frames;
        benchmark::DoNotOptimize(frame.rgb.data());
    }
    // kIsRate divides the total over all iterations by the elapsed time: 10 passes of 60 frames in
    // 5 s give 120.
    state.counters["frames/s"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}

void seekToFrame(benchmark::State& state, const char* name) {
    video::Opened opened = module().open(clip(name));
    if (!opened.reader) {
        state.SkipWithError(opened.message.c_str());
        return;
    }
    // A fixed seed, so every run seeks to the same series of times.
    std::mt19937 random(1);
    // The upper bound, 60 / 30.0 = 2.0 s, is itself excluded, so no seek asks for the clip's very
    // end.
    std::uniform_real_distribution<double> time(0, kFrames / 30.0);
    video::Frame frame;
    for (auto _ : state) {
        if (opened.reader->seek(time(random), frame) != video::Step::Frame) {
            state.SkipWithError(opened.reader->message().c_str());
            return;
        }
        benchmark::DoNotOptimize(frame.rgb.data());
    }
}

void BM_DecodeForward1080pH264(benchmark::State& state) { decodeForward(state, "h264.mp4"); }
void BM_DecodeForward1080pHevc(benchmark::State& state) { decodeForward(state, "hevc.mov"); }
// A phone's portrait clip: every frame turned a quarter.
void BM_DecodeForward1080pPortrait(benchmark::State& state) {
    decodeForward(state, "portrait.mp4");
}
void BM_Seek1080pH264(benchmark::State& state) { seekToFrame(state, "h264.mp4"); }
void BM_Seek1080pHevc(benchmark::State& state) { seekToFrame(state, "hevc.mov"); }
// Wall time, so work a decoder does on other threads is counted too.
BENCHMARK(BM_DecodeForward1080pH264)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeForward1080pHevc)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DecodeForward1080pPortrait)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Seek1080pH264)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Seek1080pHevc)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    char name[] = "/tmp/kintora_bench_video_XXXXXX";
    // mkdtemp writes the final name over the X's, hence the writable array.
    if (!::mkdtemp(name)) return 1;
    folder = name;
    // The order matters: the portrait clip is h264.mp4 copied without re-encoding, with only a
    // rotation tag added.
    const bool made =
        make("-c:v libx264 -preset veryfast -g 30", clip("h264.mp4")) &&
        make(
            "-c:v libx265 -preset ultrafast -x265-params log-level=error:open-gop=1:keyint=30 "
            "-tag:v hvc1",
            clip("hevc.mov")) &&
        std::system(("timeout 60 " KINTORA_FFMPEG " -nostdin -v error -y -i " + clip("h264.mp4") +
                     " -c copy -metadata:s:v:0 rotate=270 " + clip("portrait.mp4") + " </dev/null")
                        .c_str()) == 0;
    int status = 1;
    if (made) {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        status = 0;
    }
    std::filesystem::remove_all(folder);
    return status;
}
