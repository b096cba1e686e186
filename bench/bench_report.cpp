// Writing the saved report as the save button does once a file is chosen:
// wording the answers as the question windows word them and writing the one-page
// PDF through QSaveFile; and painting the PDF alone, into memory. The page is the
// fullest: every modifier that still scores ticked (eleven posture pictures), and
// every identification field and the observations at their longest.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include "bench/window_bench_main.h"
#include "core/score_tables.h"
#include "core/scoring.h"
#include "record/question_table.h"
#include "results/report.h"

namespace {

// a14 a15 a16 a17, a22 a23, a33 a34 a36, b13 b15 b16, b24 b25 b26, b33, f31, f43.
kintora::AssessmentAnswers fullestAnswers() {
    kintora::AssessmentAnswers a;
    a.upperArm = 4;
    a.upperArmRotated = a.upperArmAbducted = a.armSupported = true;
    a.lowerArm = 2;
    a.lowerArmAcrossOrOut = true;
    a.wrist = 3;
    a.wristDeviated = true;
    a.wristTwist = 2;
    a.neck = 3;
    a.neckSideBent = a.neckTwisted = true;
    a.trunk = 4;
    a.trunkTwisted = a.trunkSideBent = true;
    a.legs = 3;
    a.muscleUse = 1;
    a.force = 3;
    return a;
}

// Filler text is repeated up to the record's own limits, so the page stays at its fullest if those
// limits change.
kintora::record::Identification longestIdentification() {
    auto longest = [](const QString& words, int length) {
        QString s;
        while (s.size() < length) s += words;
        // Whole copies overshoot, so the text is cut to fit: with a limit of 100, a 30-character
        // phrase is added four times and trimmed from 120. The phrase must not be empty, or the
        // loop above would never end.
        return s.left(length);
    };
    kintora::record::Identification id;
    const int field = kintora::record::kMaxFieldLength;
    id.company = longest(QStringLiteral("Manufacturas Metalúrgicas del Nordeste "), field);
    id.workstation = longest(QStringLiteral("Puesto de soldadura y montaje "), field);
    id.task = longest(QStringLiteral("Montaje de bastidores pesados "), field);
    id.worker = longest(QStringLiteral("María José Fernández-Villaverde "), field);
    id.evaluator = longest(QStringLiteral("Técnico de prevención Íñigo "), field);
    id.date = QDate(2026, 12, 31);
    id.side = kintora::record::Side::Right;
    id.observations = longest(QStringLiteral("El trabajador gira el tronco al dejar cada pieza. "
                                             "Se recomienda elevar la mesa de trabajo.\n"),
                              kintora::record::kMaxObservationsLength);
    return id;
}

const QString kRecordPath = QStringLiteral("/home/evaluador/Evaluaciones/Montaje.rula");

// Loads the tables on each call, so callers keep it outside their timed loops. The answers must be
// ones that computeScores returns a report for, since the result is dereferenced at once.
kintora::ScoreReport scored(const kintora::AssessmentAnswers& answers) {
    kintora::ScoreTables tables;
    kintora::loadTables(tables, KINTORA_DATA_DIR);
    return *kintora::computeScores(answers, tables);
}

void BM_SaveReport(benchmark::State& state) {
    const kintora::AssessmentAnswers answers = fullestAnswers();
    const kintora::ScoreReport report = scored(answers);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("informe.pdf"));
    for (auto _ : state) {
        kintora::report::save(
            path, kintora::report::gather(kintora::record::describeAnswers(answers), report,
                                          QDateTime::currentDateTime(), longestIdentification(),
                                          kRecordPath));
    }
}
BENCHMARK(BM_SaveReport)->Unit(benchmark::kMillisecond);

void BM_PaintReportInMemory(benchmark::State& state) {
    const kintora::AssessmentAnswers answers = fullestAnswers();
    const kintora::report::Content content =
        kintora::report::gather(kintora::record::describeAnswers(answers), scored(answers),
                                QDateTime::currentDateTime(), longestIdentification(), kRecordPath);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        kintora::report::write(buffer, content);
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(BM_PaintReportInMemory)->Unit(benchmark::kMillisecond);

}  // namespace

// Stands in place of BENCHMARK_MAIN because the benchmarks build widgets, which Qt allows only
// once a QApplication exists.
int main(int argc, char** argv) { return kintora::bench::runWindowBenchmarks(argc, argv); }
