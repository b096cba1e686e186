// Scrubbing a 1080p clip in the photo window: a click at a random place on the
// timeline, to the frame there painted on the canvas (the seek on the clip's
// worker thread, the frame turned into the image shown, the window's canvas
// painting it at the window's zoom), the window at 1280 x 1024; the median and
// the worst of the clicks (a click should take under 0.5 s). The clip, 30 fps
// H.264 with a key frame each second, is made at start with the ffmpeg command
// from OpenCV's footage (basketball1.png then basketball2.png, panned), in a
// temporary folder removed at the end; KINTORA_BENCH_CLIP_SECONDS sets its
// length (2 s by default, so that a quick run stays short; the README's figures
// are of 60 s).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QMouseEvent>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/window_bench_main.h"
#include "core/module_loader.h"
#include "measurement/photo_canvas.h"
#include "measurement/photo_window.h"
#include "measurement/timeline.h"
#include "measurement/video_clip.h"
#include "measurement/video_panel.h"

namespace {

std::string folder;
double seconds = 2;

std::string clipPath() { return folder + "/body.mp4"; }

bool make() {
    const std::string half = std::to_string(seconds / 2);
    const std::string image = " -loop 1 -framerate 30 -t " + half + " -i " KINTORA_FOOTAGE;
    const std::string command =
        std::string("timeout 600 ") + KINTORA_FFMPEG + " -nostdin -v error -y" + image +
        "/basketball1.png" + image +
        "/basketball2.png -filter_complex \"[0][1]concat=n=2:v=1,scale=1920:1440,"
        "crop=1920:1080:0:'360*t/" +
        std::to_string(seconds) +
        "',format=yuv420p\" -c:v libx264 -preset veryfast -crf 20 -g 30 " + clipPath() +
        " </dev/null";
    return std::system(command.c_str()) == 0;
}

// Runs the event loop until the panel shows a frame or says why it cannot, for
// 10 s at most; whether a frame was shown.
bool waitForFrame(kintora::VideoPanel* panel) {
    QEventLoop loop;
    bool shown = false;
    const auto a = QObject::connect(panel, &kintora::VideoPanel::frameShown, &loop, [&] {
        shown = true;
        loop.quit();
    });
    const auto b =
        QObject::connect(panel->clip(), &kintora::VideoClip::failed, &loop, [&] { loop.quit(); });
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(a);
    QObject::disconnect(b);
    return shown;
}

void BM_ScrubClick1080p(benchmark::State& state) {
    kintora::PhotoWindow window;
    window.resize(1280, 1024);
    window.show();
    QApplication::processEvents();
    kintora::VideoPanel* panel = window.videoPanel();
    window.openVideo(QString::fromStdString(clipPath()));
    if (!waitForFrame(panel) || !window.showingVideo()) {
        state.SkipWithError("cannot open the clip");
        return;
    }
    QApplication::processEvents();
    kintora::Timeline* timeline = panel->timeline();
    std::mt19937 random(1);
    std::uniform_real_distribution<double> place(0, timeline->width());
    std::vector<double> ms;
    for (auto _ : state) {
        const QPointF at(place(random), timeline->height() / 2.0);
        const auto start = std::chrono::steady_clock::now();
        QMouseEvent press(QEvent::MouseButtonPress, at, timeline->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(timeline, &press);
        if (!waitForFrame(panel)) {
            state.SkipWithError("no frame shown");
            return;
        }
        window.canvas()->repaint();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        ms.push_back(took.count() * 1000);
        QMouseEvent release(QEvent::MouseButtonRelease, at, timeline->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(timeline, &release);
    }
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median ms"] = ms[ms.size() / 2];
    state.counters["worst ms"] = ms.back();
}
BENCHMARK(BM_ScrubClick1080p)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(100);

}  // namespace

int main(int argc, char** argv) {
    if (const char* s = std::getenv("KINTORA_BENCH_CLIP_SECONDS")) seconds = std::atof(s);
    if (!(seconds >= 0.2 && seconds <= 600)) return 2;
    char name[] = "/tmp/kintora_bench_clip_window_XXXXXX";
    if (!::mkdtemp(name)) return 1;
    folder = name;
    kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
    int status = 1;
    if (make()) status = kintora::bench::runWindowBenchmarks(argc, argv);
    std::filesystem::remove_all(folder);
    return status;
}
