// Costs of the core: loading the three shipped table files, converting one line,
// and scoring one assessment.
#include <benchmark/benchmark.h>

#include "core/score_tables.h"
#include "core/scoring.h"
#include "core/text_file.h"
#include "tests/support/sample_answers.h"

namespace {

// One tables object serves all passes, so each pass after the first loads into tables already
// filled.
void BM_LoadShippedTables(benchmark::State& state) {
    kintora::ScoreTables tables;
    for (auto _ : state) {
        kintora::loadTables(tables, KINTORA_DATA_DIR);
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(BM_LoadShippedTables);

// The string is built outside the loop, so only the conversion is timed, here with a leading space
// and a minus sign.
void BM_ConvertLine(benchmark::State& state) {
    const std::string line = " -1234567";
    for (auto _ : state) benchmark::DoNotOptimize(kintora::strToInt(line));
}
BENCHMARK(BM_ConvertLine);

void BM_ScoreAssessment(benchmark::State& state) {
    kintora::ScoreTables tables;
    kintora::loadTables(tables, KINTORA_DATA_DIR);
    kintora::AssessmentAnswers a = kintora::test::sampleAnswers();
    for (auto _ : state) {
        // Makes the compiler assume the answers may have changed, so it cannot score them once and
        // reuse the result.
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(kintora::computeScores(a, tables));
    }
}
BENCHMARK(BM_ScoreAssessment);

}  // namespace

BENCHMARK_MAIN();
