// The pose model's proposal: a 12-megapixel photo with the model loaded, and the
// first proposal with the model's loading; and kintora-pose's photos per second
// on one core, the process's start and the model's loading included.
#include "core/module_loader.h"
#include "pose/pose.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <sched.h>

#include <stdexcept>

namespace {

// The photo of a person enlarged to 4000 x 3000 pixels.
const QImage& photo12MP() {
    static const QImage image = [] {
        QImage source(QStringLiteral(KINTORA_BASKETBALL_PHOTO));
        if (source.isNull()) throw std::runtime_error("no " KINTORA_BASKETBALL_PHOTO);
        return source.scaled(4000, 3000, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_RGB888);
    }();
    return image;
}

kintora::pose::Request requestFor(const QImage& image) {
    kintora::pose::Request request;
    request.photo = {image.constBits(), image.width(), image.height(), std::size_t(image.bytesPerLine())};
    return request;
}

const kintora::pose::Interface& pose() {
    kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
    return kintora::module<kintora::pose::Interface>();
}

void BM_Propose12MPModelLoaded(benchmark::State& state) {
    const auto request = requestFor(photo12MP());
    if (pose().propose(request).error != kintora::pose::Error::None) state.SkipWithError("no body found");
    for (auto _ : state) benchmark::DoNotOptimize(pose().propose(request));
}
BENCHMARK(BM_Propose12MPModelLoaded)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Propose12MPFirstTime(benchmark::State& state) {
    const auto request = requestFor(photo12MP());
    for (auto _ : state) {
        pose().unloadModel();
        benchmark::DoNotOptimize(pose().propose(request));
    }
}
BENCHMARK(BM_Propose12MPFirstTime)->Unit(benchmark::kMillisecond)->UseRealTime();

// kintora-pose on 20 photos (the 640 x 480 one), bound to one core.
void BM_ToolPhotosPerSecondOneCore(benchmark::State& state) {
    constexpr int kPhotos = 20;
    QStringList photos;
    for (int i = 0; i < kPhotos; ++i) photos << QStringLiteral(KINTORA_BASKETBALL_PHOTO);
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
        benchmark::Counter(double(kPhotos) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ToolPhotosPerSecondOneCore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
