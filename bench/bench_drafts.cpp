// Drafts from a folder of phone photos: 200 JPEGs of 4,032 x 3,024 pixels (12
// megapixels, people from Debian's photos enlarged onto a phone's frame, with
// a little noise so that they take a phone photo's bytes), each read, decoded
// at the kept size, its joints proposed by the pose model, its face blurred and
// written as a draft, on one and on two threads. Run it on two cores
// (`taskset -c 0,1 bench/bench_drafts`) for the figure a two-core machine gives.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <filesystem>
#include <random>

#include "catalog/drafts.h"
#include "core/module_loader.h"

namespace {

constexpr int kPhotos = 200;

// A person from `source` on a phone photo's frame, mirrored when asked.
QImage phonePhoto(const QString& source, bool mirrored, unsigned seed) {
    QImage person(source);
    if (person.isNull()) return {};
    person = person.convertToFormat(QImage::Format_RGB32).mirrored(mirrored, false);
    QImage photo(4032, 3024, QImage::Format_RGB32);
    photo.fill(QColor(120, 118, 110));
    {
        QPainter p(&photo);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSize size = person.size().scaled(photo.size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(QPoint((photo.width() - size.width()) / 2, 0), size), person);
    }
    std::mt19937 random(seed);
    for (int y = 0; y < photo.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(photo.scanLine(y));
        for (int x = 0; x < photo.width(); ++x) {
            const int n = int(random() % 9) - 4;
            const QRgb c = line[x];
            line[x] = qRgb(std::clamp(qRed(c) + n, 0, 255), std::clamp(qGreen(c) + n, 0, 255),
                           std::clamp(qBlue(c) + n, 0, 255));
        }
    }
    return photo;
}

// The folder of photos, made once: four photos, each under fifty names (hard
// links: the reader opens each as a file of its own).
struct Photos {
    Photos() {
        const struct {
            const char* source;
            bool mirrored;
        } kinds[] = {{KINTORA_CAMERA_PHOTO, false},
                     {KINTORA_CAMERA_PHOTO, true},
                     {KINTORA_BASKETBALL_PHOTO, false},
                     {KINTORA_BASKETBALL_PHOTO, true}};
        QStringList originals;
        for (std::size_t k = 0; k < std::size(kinds); ++k) {
            const QImage image =
                phonePhoto(QString::fromLatin1(kinds[k].source), kinds[k].mirrored, unsigned(k));
            if (image.isNull()) return;
            const QString path = dir.filePath(QStringLiteral("original %1.jpg").arg(k));
            if (!image.save(path, "JPEG", 92)) return;
            bytes += QFileInfo(path).size();
            originals << path;
        }
        for (int i = 0; i < kPhotos; ++i) {
            const QString path = dir.filePath(QStringLiteral("IMG_%1.jpg").arg(1000 + i));
            std::error_code error;
            std::filesystem::create_hard_link(
                QFile::encodeName(originals[i % originals.size()]).toStdString(),
                QFile::encodeName(path).toStdString(), error);
            if (error) return;
            list << path;
        }
    }
    QTemporaryDir dir;
    QStringList list;
    qint64 bytes = 0;  // of the four originals
};

const Photos& photos() {
    static const Photos p;
    return p;
}

void BM_DraftsOfPhonePhotos(benchmark::State& state) {
    kintora::setModuleFolder(KINTORA_MODULE_FOLDER);
    const Photos& p = photos();
    if (p.list.size() != kPhotos) return state.SkipWithError("cannot make the photos");
    state.counters["photo_MB"] = double(p.bytes) / 4 / 1e6;
    for (auto _ : state) {
        QTemporaryDir out;
        kintora::catalog::DraftBatch batch;
        try {
            batch = kintora::catalog::writeDrafts(p.list, out.path(), {}, {}, int(state.range(0)));
        } catch (const kintora::catalog::DraftError& e) {
            return state.SkipWithError(e.what());
        }
        int written = 0;
        for (const auto& o : batch.outcomes) written += !o.written.isEmpty();
        if (written != kPhotos) {
            for (const auto& o : batch.outcomes)
                if (!o.error.isEmpty()) return state.SkipWithError(o.error.toStdString().c_str());
            return state.SkipWithError("not every draft was written");
        }
    }
    state.SetItemsProcessed(state.iterations() * kPhotos);
}
BENCHMARK(BM_DraftsOfPhonePhotos)
    ->Arg(1)
    ->Arg(2)
    ->ArgName("threads")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
