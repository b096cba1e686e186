// The overview of a folder: listing 1,000 records (every other one with a photo of
// 1,024 x 768 pixels of fine noise, as a photograph's JPEG takes about as many
// bytes) on one and on two threads, read as the listing reads them (the photos'
// pixels not decoded) and scored; and, for comparison, one record with a photo
// read strictly, as opening it reads it, and as the listing reads it.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <random>

#include "catalog/record_list.h"
#include "core/score_tables.h"
#include "core/scoring.h"
#include "record/photo.h"
#include "record/record_file.h"
#include "tests/support/sample_record.h"

namespace {

constexpr int kRecords = 1000;

QImage noisyPhoto() {
    QImage image(1024, 768, QImage::Format_RGB32);
    std::mt19937 random(11);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int n = static_cast<int>(random() % 32);
            line[x] = qRgb(90 + n + x / 16, 110 + n, 140 + n - y / 16);
        }
    }
    return image;
}

// The folder, made once: ten subfolders of a hundred records each.
struct Folder {
    Folder() {
        kintora::loadTables(tables, KINTORA_DATA_DIR);
        kintora::record::Record plain = kintora::test::sampleRecord();
        kintora::record::Record withPhoto = plain;
        withPhoto.photo = kintora::record::keptPhoto(noisyPhoto(), {});
        const auto scores = kintora::computeScores(plain.answers, tables);
        for (int i = 0; i < kRecords; ++i) {
            const QString sub = dir.filePath(QStringLiteral("puesto %1").arg(i / 100));
            QDir().mkpath(sub);
            kintora::record::Record& r = i % 2 ? withPhoto : plain;
            r.identification.worker = QStringLiteral("Trabajador %1").arg(i);
            kintora::record::save(QDir(sub).filePath(QStringLiteral("r%1.rula").arg(i)), r, scores);
        }
        photoRecord = QDir(dir.filePath(QStringLiteral("puesto 0"))).filePath("r1.rula");
    }
    QTemporaryDir dir;
    kintora::ScoreTables tables;
    QString photoRecord;
};

Folder& folder() {
    static Folder f;
    return f;
}

void BM_ListFolder(benchmark::State& state) {
    Folder& f = folder();
    for (auto _ : state) {
        const kintora::catalog::Listing listing =
            kintora::catalog::listFolder(f.dir.path(), f.tables, int(state.range(0)));
        if (listing.rows.size() != std::size_t(kRecords) || !listing.rows.back().ok())
            state.SkipWithError("the folder was not listed whole");
        benchmark::DoNotOptimize(listing);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_ListFolder)->ArgName("threads")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_RecordWithPhoto(benchmark::State& state) {
    const QString path = folder().photoRecord;
    for (auto _ : state) {
        kintora::record::Record r =
            state.range(0) ? kintora::record::load(path) : kintora::record::loadForListing(path);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_RecordWithPhoto)->ArgName("decoded")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
