// Costs of the record file: saving a full record (written whole, through a file
// beside the target that replaces it, synced to the disk) and opening it again;
// and the bytes alone, without the file. The same with a photo at the longest
// side a record keeps (2,048 px), a photograph-like picture of fine detail.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <random>

#include "core/score_tables.h"
#include "core/scoring.h"
#include "record/record_file.h"

namespace {

using namespace kintora::record;

// Every field at its longest, every option chosen, with the scores.
struct Full {
    Full() {
        kintora::loadTables(tables, KINTORA_DATA_DIR);
        Identification& id = record.identification;
        for (QString Identification::*field :
             {&Identification::company, &Identification::workstation, &Identification::task,
              &Identification::worker, &Identification::evaluator})
            id.*field = QStringLiteral("Peña ").repeated(kMaxFieldLength / 5);
        id.observations = QStringLiteral("Observación\n").repeated(kMaxObservationsLength / 12);
        id.date = QDate(2026, 12, 15);
        id.side = Side::Left;
        record.answers = {3, true,  false, false, 2,    true,  2, true, 1,
                          2, false, false, 3,     true, false, 1, 1,    3};
        scores = kintora::computeScores(record.answers, tables);
    }
    kintora::ScoreTables tables;
    Record record;
    std::optional<kintora::ScoreReport> scores;
};

// The full record with a 2048 x 1536 photo of shapes over gentle noise (a
// photograph's JPEG takes about as many bytes), every point placed.
struct WithPhoto : Full {
    WithPhoto() {
        QImage image(2048, 1536, QImage::Format_RGB32);
        std::mt19937 random(7);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int n = static_cast<int>(random() % 24);
                line[x] = qRgb(60 + x / 16 + n, 80 + y / 12 + n, 120 + n);
            }
        }
        QPainter painter(&image);
        for (int i = 0; i < 60; ++i) {
            painter.setBrush(QColor::fromHsv(static_cast<int>(random() % 360), 120, 200));
            painter.drawEllipse(
                QPoint(static_cast<int>(random() % 2048), static_cast<int>(random() % 1536)),
                static_cast<int>(40 + random() % 200), static_cast<int>(40 + random() % 200));
        }
        painter.end();
        kintora::posture::Posture posture;
        int i = 0;
        for (kintora::posture::Joint joint : kintora::posture::kJoints)
            posture[joint] = kintora::posture::Point{300.0 + 150 * i, 200.0 + 120 * i}, ++i;
        record.photo = keptPhoto(image, posture, true, QRectF(900, 100, 300, 350));
    }
};

// Saving `full`'s record again and again to one file.
void saveRepeatedly(benchmark::State& state, const Full& full) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("evaluación.rula"));
    for (auto _ : state) save(path, full.record, full.scores);
}

// Opening `full`'s record as the program does: read (a photo decoded to check
// it), then its answers scored afresh.
void loadRepeatedly(benchmark::State& state, const Full& full) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("evaluación.rula"));
    save(path, full.record, full.scores);
    for (auto _ : state) {
        const Record record = load(path);
        benchmark::DoNotOptimize(kintora::computeScores(record.answers, full.tables));
    }
}

void BM_SaveRecordWithPhoto(benchmark::State& state) {
    const WithPhoto full;
    saveRepeatedly(state, full);
    state.counters["jpeg_bytes"] = static_cast<double>(full.record.photo->jpeg.size());
}
BENCHMARK(BM_SaveRecordWithPhoto)->Unit(benchmark::kMillisecond);

void BM_LoadRecordWithPhoto(benchmark::State& state) { loadRepeatedly(state, WithPhoto()); }
BENCHMARK(BM_LoadRecordWithPhoto)->Unit(benchmark::kMillisecond);

// The bytes of a recovery copy are made on the windows' thread: the photo's
// bytes go into it as they are, in base64.
void BM_ToJsonWithPhoto(benchmark::State& state) {
    const WithPhoto full;
    for (auto _ : state) benchmark::DoNotOptimize(toJson(full.record, std::nullopt));
}
BENCHMARK(BM_ToJsonWithPhoto)->Unit(benchmark::kMillisecond);

void BM_SaveRecord(benchmark::State& state) { saveRepeatedly(state, Full()); }
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMillisecond);

void BM_LoadRecord(benchmark::State& state) { loadRepeatedly(state, Full()); }
BENCHMARK(BM_LoadRecord)->Unit(benchmark::kMillisecond);

void BM_ToJson(benchmark::State& state) {
    const Full full;
    for (auto _ : state) benchmark::DoNotOptimize(toJson(full.record, full.scores));
}
BENCHMARK(BM_ToJson)->Unit(benchmark::kMicrosecond);

void BM_FromJson(benchmark::State& state) {
    const Full full;
    const QByteArray bytes = toJson(full.record, full.scores);
    for (auto _ : state) benchmark::DoNotOptimize(fromJson(bytes));
}
BENCHMARK(BM_FromJson)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
