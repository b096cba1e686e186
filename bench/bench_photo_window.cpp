// The photo window's speed: one frame while a point is dragged over a photo of
// the largest size kept, the window at 1280 x 1024 (a frame should take under
// 8 ms); and from a 12-megapixel JPEG file to the window's first paint of it
// (under 150 ms: the JPEG is decoded at half its size, never at full size).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdlib>

#include "bench/window_bench_main.h"
#include "measurement/photo_canvas.h"
#include "measurement/photo_window.h"
#include "record/document.h"

namespace {

using kintora::posture::Joint;

// A photo-like picture: gradients, shapes and fine noise, so that the JPEG is of
// a camera's size and not one of flat colour.
QImage photoLike(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(120, 160, 210));
    sky.setColorAt(1, QColor(90, 70, 50));
    painter.fillRect(image.rect(), sky);
    QRandomGenerator random(7);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromRgb(random.generate() | 0xFF000000u));
        painter.setPen(Qt::NoPen);
        const int w = size.width() / 20;
        painter.drawEllipse(random.bounded(size.width()), random.bounded(size.height()), w, w / 2);
    }
    painter.end();
    for (int y = 0; y < size.height(); y += 2) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); x += 3) line[x] ^= random.generate() & 0x0F0F0F;
    }
    return image;
}

kintora::record::PhotoState placed(const QImage& photo) {
    kintora::record::PhotoState m;
    m.photo = photo;
    const double w = photo.width() / 800.0, h = photo.height() / 600.0;
    auto at = [&](double x, double y) { return kintora::posture::Point{x * w, y * h}; };
    m.posture[Joint::Shoulder] = at(400, 200);
    m.posture[Joint::Elbow] = at(440, 300);
    m.posture[Joint::Wrist] = at(540, 310);
    m.posture[Joint::Knuckles] = at(580, 330);
    m.posture[Joint::Hip] = at(380, 400);
    m.posture[Joint::Knee] = at(480, 420);
    m.posture[Joint::Ear] = at(430, 140);
    m.posture[Joint::OtherShoulder] = at(395, 205);
    m.posture[Joint::OtherHip] = at(375, 405);
    return m;
}

void BM_DragFrame(benchmark::State& state) {
    kintora::PhotoWindow window;
    window.resize(1280, 1024);
    window.show();
    QApplication::processEvents();
    window.document()->setPhotoState(placed(photoLike({2048, 1536})));
    kintora::PhotoCanvas* canvas = window.canvas();
    canvas->repaint();
    const QPointF wrist = canvas->toWidget(*window.measurement().posture[Joint::Wrist]);
    auto send = [&](QEvent::Type type, QPointF at, Qt::MouseButtons buttons) {
        QMouseEvent e(type, at, canvas->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(canvas, &e);
    };
    send(QEvent::MouseButtonPress, wrist, Qt::LeftButton);
    int step = 0;
    for (auto _ : state) {
        // Back and forth over 40 pixels, a frame at each pixel.
        const int offset = 20 + (step < 40 ? step : 80 - step);
        step = (step + 1) % 80;
        send(QEvent::MouseMove, wrist + QPointF(0, -offset), Qt::LeftButton);
        canvas->repaint();
    }
    send(QEvent::MouseButtonRelease, wrist, Qt::NoButton);
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMillisecond);

void BM_TwelveMegapixelJpegToFirstPaint(benchmark::State& state) {
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("worker.jpg"));
    if (!photoLike({4000, 3000}).save(path, "JPEG", 90)) {
        state.SkipWithError("cannot write the photo");
        return;
    }
    kintora::PhotoWindow window;
    window.resize(1280, 1024);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        if (!window.openPhoto(path)) {
            state.SkipWithError("cannot open the photo");
            return;
        }
        window.canvas()->repaint();
        state.PauseTiming();
        // Lets the photo go, and its undo steps.
        window.document()->clearPhoto();
        window.document()->undoStack()->clear();
        window.canvas()->repaint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TwelveMegapixelJpegToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) { return kintora::bench::runWindowBenchmarks(argc, argv); }
