// The analysis of a clip of a body (cycle/analysis.h): 1080p at every frame and
// at 5 frames a second, 2160p at 5 frames a second, as seconds of analysis per
// second of clip, with the process's peak memory. Each clip is made by the first
// benchmark that needs it, with the ffmpeg command from OpenCV's footage
// (basketball1.png then basketball2.png, panned), in a temporary folder removed
// at the end; KINTORA_BENCH_CLIP_SECONDS sets their length (2 s by default, so
// that a quick run stays short; the README's figures are of 60 s).
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "core/module_loader.h"
#include "cycle/analysis.h"

namespace {

namespace cycle = kintora::cycle;

std::string folder;
double seconds = 2;

// A 30 fps clip of `width` x `height`: the footage scaled to the width, at 4:3,
// cropped to 16:9 and panned down over the clip.
std::string clipPath(int width, int height) {
    return folder + "/body_" + std::to_string(width) + "x" + std::to_string(height) + ".mp4";
}

bool make(int width, int height) {
    static std::set<std::string> made;
    const std::string out = clipPath(width, height);
    if (made.count(out)) return true;
    const int scaled = width * 3 / 4;
    const std::string half = std::to_string(seconds / 2);
    const std::string image = " -loop 1 -framerate 30 -t " + half + " -i " KINTORA_FOOTAGE;
    const std::string command =
        std::string("timeout 1200 ") + KINTORA_FFMPEG + " -nostdin -v error -y" + image +
        "/basketball1.png" + image +
        "/basketball2.png -filter_complex \"[0][1]concat=n=2:v=1,scale=" + std::to_string(width) +
        ":" + std::to_string(scaled) + ",crop=" + std::to_string(width) + ":" +
        std::to_string(height) + ":0:'" + std::to_string(scaled - height) + "*t/" +
        std::to_string(seconds) +
        "',format=yuv420p\" -c:v libx264 -preset veryfast -crf 20 -g 30 " + out + " </dev/null";
    if (std::system(command.c_str()) != 0) return false;
    made.insert(out);
    return true;
}

double peakMiB() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

void analyse(benchmark::State& state, cycle::Rate rate, int width, int height) {
    if (!make(width, height)) {
        state.SkipWithError("cannot make the clip with ffmpeg");
        return;
    }
    cycle::Settings settings;
    settings.clip = clipPath(width, height);
    settings.rate = rate;
    settings.modelPath = KINTORA_POSE_MODEL;
    double clipSeconds = 0;
    std::size_t lost = 0;
    for (auto _ : state) {
        const cycle::Analysis a = cycle::analyse(settings, nullptr);
        if (a.failure != cycle::Failure::None || a.frames.empty()) {
            state.SkipWithError(a.message.c_str());
            return;
        }
        clipSeconds += a.info.duration;
        for (const auto& f : a.frames) lost += !f.body;
        benchmark::DoNotOptimize(a.frames.data());
    }
    state.counters["s/clip s"] =
        benchmark::Counter(clipSeconds, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames without body"] = double(lost);
    state.counters["peak MiB"] = peakMiB();
}

void BM_AnalyseEveryFrame1080p(benchmark::State& state) {
    analyse(state, cycle::Rate::EveryFrame, 1920, 1080);
}
void BM_AnalyseFivePerSecond1080p(benchmark::State& state) {
    analyse(state, cycle::Rate::FivePerSecond, 1920, 1080);
}
void BM_AnalyseFivePerSecond2160p(benchmark::State& state) {
    analyse(state, cycle::Rate::FivePerSecond, 3840, 2160);
}
BENCHMARK(BM_AnalyseFivePerSecond1080p)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_AnalyseEveryFrame1080p)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_AnalyseFivePerSecond2160p)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (const char* s = std::getenv("KINTORA_BENCH_CLIP_SECONDS")) seconds = std::atof(s);
    if (!(seconds >= 0.2 && seconds <= 600)) return 2;
    char name[] = "/tmp/kintora_bench_cycle_XXXXXX";
    if (!::mkdtemp(name)) return 1;
    folder = name;
    kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(folder);
    return 0;
}
