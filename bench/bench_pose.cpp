// The pose model's proposal: a 12-megapixel photo with the model loaded (with and
// without a point on the person), and the first proposal with the model's loading; and
// kintora-pose's photos per second on one core, the process's start and the model's loading
// included.
#include <benchmark/benchmark.h>
#include <sched.h>

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <cmath>
#include <stdexcept>
#include <string>

#include "core/module_loader.h"
#include "pose/pose.h"

namespace {

// The photos: 0, a man bent over a camera, whom the first look at the whole
// photo finds (two passes of the model); 1, a man beside another person, found
// only in the squares along the photo (six passes).
const char* const kPhotos[] = {KINTORA_CAMERA_PHOTO, KINTORA_BASKETBALL_PHOTO};

// The photo enlarged to about 12 megapixels.
QImage photo12MP(int which) {
    QImage source(QString::fromUtf8(kPhotos[which]));
    if (source.isNull()) throw std::runtime_error(std::string("no ") + kPhotos[which]);
    const double f = std::sqrt(12e6 / (double(source.width()) * source.height()));
    return source
        .scaled(int(source.width() * f), int(source.height() * f), Qt::IgnoreAspectRatio,
                Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB888);
}

kintora::pose::Request requestFor(const QImage& image) {
    kintora::pose::Request request;
    request.photo = {image.constBits(), image.width(), image.height(),
                     std::size_t(image.bytesPerLine())};
    return request;
}

const kintora::pose::Interface& pose() {
    kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
    return kintora::module<kintora::pose::Interface>();
}

void BM_Propose12MPModelLoaded(benchmark::State& state) {
    const QImage photo = photo12MP(int(state.range(0)));
    const auto request = requestFor(photo);
    if (pose().propose(request).error != kintora::pose::Error::None)
        state.SkipWithError("no body found");
    for (auto _ : state) benchmark::DoNotOptimize(pose().propose(request));
}
BENCHMARK(BM_Propose12MPModelLoaded)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The man beside another person with a point on each (on the man's chest, on the
// other's shirt): the whole photo, then the squares at the point (three or four
// passes).
void BM_Propose12MPPersonPointed(benchmark::State& state) {
    const QImage photo = photo12MP(1);
    auto request = requestFor(photo);
    const double f = photo.width() / 640.0;
    request.person = state.range(0) == 0 ? kintora::pose::Point{85 * f, 230 * f}
                                         : kintora::pose::Point{580 * f, 300 * f};
    if (pose().propose(request).error != kintora::pose::Error::None)
        state.SkipWithError("no body found");
    for (auto _ : state) benchmark::DoNotOptimize(pose().propose(request));
}
BENCHMARK(BM_Propose12MPPersonPointed)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_Propose12MPFirstTime(benchmark::State& state) {
    const QImage photo = photo12MP(int(state.range(0)));
    const auto request = requestFor(photo);
    for (auto _ : state) {
        pose().unloadModel();
        benchmark::DoNotOptimize(pose().propose(request));
    }
}
BENCHMARK(BM_Propose12MPFirstTime)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// kintora-pose on 20 copies of the photo as it is (512 x 512, 640 x 480), bound
// to one core.
void BM_ToolPhotosPerSecondOneCore(benchmark::State& state) {
    constexpr int kCount = 20;
    QStringList photos;
    for (int i = 0; i < kCount; ++i) photos << QString::fromUtf8(kPhotos[state.range(0)]);
    for (auto _ : state) {
        QProcess tool;
        tool.setChildProcessModifier([] {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(sched_getcpu(), &one);
            sched_setaffinity(0, sizeof one, &one);
        });
        tool.start(QStringLiteral(KINTORA_POSE_TOOL), photos);
        if (!tool.waitForFinished(300'000) || tool.exitCode() != 0) {
            state.SkipWithError("kintora-pose failed");
            break;
        }
    }
    state.counters["photos/s"] =
        benchmark::Counter(double(kCount) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ToolPhotosPerSecondOneCore)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
