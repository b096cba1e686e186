// Writing the saved report as the save button does once a file is chosen:
// gathering the chosen texts from the question windows and writing the one-page
// PDF through QSaveFile; and painting the PDF alone, into memory. The page is the
// fullest: every modifier that still scores ticked (eleven posture pictures), and
// every identification field and the observations at their longest.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QCheckBox>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>
#include <initializer_list>

#include "bench/window_bench_main.h"
#include "core/score_tables.h"
#include "core/scoring.h"
#include "questions/question_windows.h"
#include "results/report.h"
#include "tests/support/question_window_set.h"

namespace {

// Each button is ticked through QAbstractButton, the base that check boxes and radio buttons
// share, so one list serves every window. Both benchmarks read their answers back from these
// buttons, so a change to the list changes the page that both of them measure.
struct Windows : kintora::test::QuestionWindowSet {
    Windows() {
        for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
                 a1.a14, a1.a15, a1.a16, a1.a17, a2.a22, a2.a23, a3.a33, a3.a34, a3.a36, b1.b13,
                 b1.b15, b1.b16, b2.b24, b2.b25, b2.b26, b3.b33, f3.f31, f4.f43})
            b->setChecked(true);
    }
};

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
    const Windows w;
    const kintora::AssessmentAnswers answers = w.answers();
    const kintora::ScoreReport report = scored(answers);
    QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath(QStringLiteral("informe.pdf"));
    for (auto _ : state) {
        // Describing, gathering and building the identification are timed along with the write;
        // reading the answers and scoring them are not. The path stays the same from one pass to
        // the next.
        kintora::report::save(
            path, kintora::report::gather(w.describe(answers), report, QDateTime::currentDateTime(),
                                          longestIdentification(), kRecordPath));
    }
}
BENCHMARK(BM_SaveReport)->Unit(benchmark::kMillisecond);

void BM_PaintReportInMemory(benchmark::State& state) {
    const Windows w;
    const kintora::AssessmentAnswers answers = w.answers();
    // Gathered once, before the loop, so that only write() and the buffer around it are timed.
    const kintora::report::Content content =
        kintora::report::gather(w.describe(answers), scored(answers), QDateTime::currentDateTime(),
                                longestIdentification(), kRecordPath);
    for (auto _ : state) {
        // A new buffer for each pass: the PDF starts from empty, and growing the memory counts in
        // the time.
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
