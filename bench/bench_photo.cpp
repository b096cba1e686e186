// The photo of the posture: a 12-megapixel camera JPEG read from its file and
// decoded at a 1280 x 1024 screen's size (what the photo window's first paint
// waits for), decoded at full size (zooming in), re-encoded as a record keeps it,
// the kept photo decoded again (opening a record), and the face blurred.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "photo/face_blur.h"
#include "photo/photo_file.h"
#include "photo/stored_photo.h"

namespace {

namespace photo = kintora::photo;

// A 4000 x 3000 picture with a camera photo's mix: smooth shading, edges and
// grain, written as a camera does (quality 92).
struct Fixture {
    QTemporaryDir dir;
    QString path;
    QImage full;
    QByteArray stored;

    Fixture() {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QRandomGenerator random(12);
        for (int y = 0; y < image.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int grain = int(random.bounded(24u)) - 12;
                const int shade = int(128 + 100 * std::sin(x / 300.0) * std::cos(y / 200.0));
                const int edge = ((x / 250 + y / 180) % 3) * 40;
                auto c = [&](int v) { return std::clamp(v + grain, 0, 255); };
                row[x] = qRgb(c(shade), c(edge + shade / 2), c(255 - shade));
            }
        }
        path = dir.filePath(QStringLiteral("camera.jpg"));
        QImageWriter writer(path, "jpeg");
        writer.setQuality(92);
        if (!writer.write(image)) std::abort();
        full = image;
        stored = photo::encodeStoredPhoto(image).jpeg;
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void BM_ReadAndDecodeForDisplay(benchmark::State& state) {
    Fixture& f = fixture();
    for (auto _ : state) {
        const QImage shown =
            photo::decodeForDisplay(photo::readEncodedPhoto(f.path), QSize(1280, 1024));
        benchmark::DoNotOptimize(shown.constBits());
    }
}
BENCHMARK(BM_ReadAndDecodeForDisplay)->Unit(benchmark::kMillisecond);

void BM_DecodeFullSize(benchmark::State& state) {
    const photo::EncodedPhoto p = photo::readEncodedPhoto(fixture().path);
    for (auto _ : state) {
        const QImage full = photo::decodeFullSize(p);
        benchmark::DoNotOptimize(full.constBits());
    }
}
BENCHMARK(BM_DecodeFullSize)->Unit(benchmark::kMillisecond);

void BM_EncodeForTheRecord(benchmark::State& state) {
    const QImage& full = fixture().full;
    for (auto _ : state) {
        const photo::StoredPhoto stored = photo::encodeStoredPhoto(full);
        benchmark::DoNotOptimize(stored.jpeg.constData());
    }
    state.counters["bytes"] = double(fixture().stored.size());
}
BENCHMARK(BM_EncodeForTheRecord)->Unit(benchmark::kMillisecond);

void BM_DecodeStoredPhoto(benchmark::State& state) {
    const QByteArray& stored = fixture().stored;
    for (auto _ : state) {
        const QImage image = photo::decodeStoredPhoto(stored);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_DecodeStoredPhoto)->Unit(benchmark::kMillisecond);

void BM_BlurFace(benchmark::State& state) {
    const QImage kept = photo::decodeStoredPhoto(fixture().stored);
    for (auto _ : state) {
        state.PauseTiming();
        QImage image = kept;
        image.detach();
        state.ResumeTiming();
        photo::blurFace(image, QRectF(800, 200, 360, 405));
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_BlurFace)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
