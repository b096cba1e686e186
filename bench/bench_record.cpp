// Costs of the record file: saving a full record (written whole, through a file
// beside the target that replaces it, synced to the disk) and opening it again;
// and the bytes alone, without the file.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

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

void BM_SaveRecord(benchmark::State& state) {
    const Full full;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("evaluación.rula"));
    for (auto _ : state) save(path, full.record, full.scores);
}
BENCHMARK(BM_SaveRecord)->Unit(benchmark::kMillisecond);

void BM_LoadRecord(benchmark::State& state) {
    const Full full;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("evaluación.rula"));
    save(path, full.record, full.scores);
    for (auto _ : state) {
        // As the program opens a record: read it, then score its answers afresh.
        const Record record = load(path);
        benchmark::DoNotOptimize(kintora::computeScores(record.answers, full.tables));
    }
}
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
