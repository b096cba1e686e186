// Costs of the recovery copy of the assessment in progress: one write as the
// program does it on its writer thread (the copy's bytes, then the file written
// whole through a part file that replaces it, synced to the disk), and the bytes
// alone. The copy is written in the data folder of the user running this, in a
// temporary folder of its own.
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QTemporaryDir>

#include "app/recovery.h"
#include "files/whole_file.h"
#include "record/record.h"
#include "record/record_file.h"
#include "tests/support/sample_record.h"

namespace {

using kintora::app::RecoveryCopy;
using namespace kintora::record;

// A typical assessment in progress: the sample assessment, being worked on.
RecoveryCopy typicalCopy() {
    RecoveryCopy copy;
    copy.record = kintora::test::sampleRecord();
    copy.recordPath = QStringLiteral("/home/evaluador/Documentos/maría-núñez-derecho.rula");
    copy.writtenAt = QDateTime::currentDateTimeUtc();
    return copy;
}

void BM_RecoveryWrite(benchmark::State& state) {
    const RecoveryCopy copy = typicalCopy();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1234-0123abcd.rula"));
    for (auto _ : state) {
        const QString failure = kintora::files::writeWholeFile(
            path, kintora::app::recoveryCopyBytes(copy), /*ownerOnly=*/true);
        if (!failure.isEmpty()) state.SkipWithError(failure.toUtf8().constData());
    }
}
BENCHMARK(BM_RecoveryWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RecoveryBytes(benchmark::State& state) {
    const RecoveryCopy copy = typicalCopy();
    for (auto _ : state) benchmark::DoNotOptimize(kintora::app::recoveryCopyBytes(copy));
}
BENCHMARK(BM_RecoveryBytes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
