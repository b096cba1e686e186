// "Proponer puntos" in the photo window: from the click on the button to the
// points on screen, for a 12-megapixel JPEG of a person opened in the window
// (measured at its long side's 2,048 pixels or less). The first time includes
// reading the model (the first iteration also loading the module); once loaded,
// the search alone (targets: under 500 ms and under 150 ms).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <cmath>
#include <cstdlib>

#include "bench/window_bench_main.h"
#include "core/module_loader.h"
#include "measurement/photo_canvas.h"
#include "measurement/photo_window.h"
#include "measurement/point_proposal.h"
#include "pose/pose.h"
#include "record/document.h"

namespace {

// The man bent over a camera, enlarged to about 12 megapixels and saved as a
// camera would.
QString twelveMegapixelJpeg(const QTemporaryDir& dir) {
    const QImage source(QStringLiteral(KINTORA_CAMERA_PHOTO));
    if (source.isNull()) return {};
    const double f = std::sqrt(12e6 / (double(source.width()) * source.height()));
    const QImage big = source.convertToFormat(QImage::Format_RGB32)
                           .scaled(int(source.width() * f), int(source.height() * f),
                                   Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("worker.jpg"));
    return big.save(path, "JPEG", 90) ? path : QString();
}

bool placed(const kintora::PhotoWindow& window) {
    for (auto j : kintora::posture::kJoints)
        if (!window.measurement().posture[j]) return false;
    return true;
}

enum class Model { FirstTime, Loaded, Answered };

void proposeToPoints(benchmark::State& state, Model model) {
    const bool firstTime = model == Model::FirstTime;
    QTemporaryDir dir;
    const QString path = twelveMegapixelJpeg(dir);
    if (path.isEmpty()) {
        state.SkipWithError("cannot make the photo");
        return;
    }
    kintora::PhotoWindow window;
    window.resize(1280, 1024);
    window.show();
    QApplication::processEvents();
    if (!window.openPhoto(path)) {
        state.SkipWithError("cannot open the photo");
        return;
    }
    const kintora::record::PhotoState opened = window.measurement();
    auto* button = window.findChild<QPushButton*>(QStringLiteral("ProposePoints"));
    kintora::PointProposal* proposal = window.pointProposal();
    auto proposeAndShow = [&] {
        button->click();
        while (proposal->busy()) QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        window.canvas()->repaint();
    };
    if (!firstTime) proposeAndShow();  // the module and the model loaded
    if (model == Model::Answered) {
        // The model's answer given at once: what the window itself costs.
        kintora::pose::Result answer;
        answer.joints.fill({{100, 100}, 0.9});
        proposal->setProposeFunction([answer](const kintora::pose::Request&) { return answer; });
    }
    for (auto _ : state) {
        state.PauseTiming();
        window.document()->setPhotoState(opened);
        window.canvas()->repaint();
        if (firstTime && kintora::isModuleLoaded("pose"))
            kintora::module<kintora::pose::Interface>().unloadModel();
        state.ResumeTiming();
        proposeAndShow();
        if (!placed(window)) {
            state.SkipWithError("no points proposed");
            return;
        }
    }
    state.counters["photo_width"] = opened.photo.width();
    state.counters["photo_height"] = opened.photo.height();
}

// The first: the first iteration loads the module, every one reads the model.
void BM_ProposePointsFirstTime(benchmark::State& state) {
    proposeToPoints(state, Model::FirstTime);
}
BENCHMARK(BM_ProposePointsFirstTime)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

void BM_ProposePointsModelLoaded(benchmark::State& state) { proposeToPoints(state, Model::Loaded); }
BENCHMARK(BM_ProposePointsModelLoaded)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

// The window's share: the photo to RGB bytes, the thread's round trip, the points
// placed and painted, with an answer that comes at once.
void BM_ProposePointsWindowOnly(benchmark::State& state) {
    proposeToPoints(state, Model::Answered);
}
BENCHMARK(BM_ProposePointsWindowOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
    kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
    return kintora::bench::runWindowBenchmarks(argc, argv);
}
