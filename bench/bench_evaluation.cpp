// Opening a record as "Abrir..." does once a file is chosen (reading it and
// setting every question window, exit button and tick mark to its answers), and
// saving one as "Guardar" does (gathering the answers from the windows, scoring
// them and writing the file whole), in the program's own windows.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>
#include <cstdlib>

#include "app/application.h"
#include "app/forms.h"
#include "app/record_menu.h"
#include "core/score_tables.h"
#include "record/record_file.h"
#include "tests/support/sample_record.h"

namespace {

// The sample assessment with observations as long as an evaluator writes them.
kintora::record::Record fullRecord() {
    kintora::record::Record r = kintora::test::sampleRecord();
    r.identification.observations = QString(1000, QChar(u'é'));
    return r;
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

void BM_OpenAndRestore(benchmark::State& state) {
    const QString path = QDir(folder().path()).filePath(QStringLiteral("abrir.rula"));
    kintora::record::save(path, fullRecord(), std::nullopt);
    kintora::app::RecordMenu* menu = kintora::app::forms().recordMenu;
    for (auto _ : state) benchmark::DoNotOptimize(menu->openFile(path));
}
BENCHMARK(BM_OpenAndRestore)->Unit(benchmark::kMillisecond);

void BM_Save(benchmark::State& state) {
    const QString path = QDir(folder().path()).filePath(QStringLiteral("guardar.rula"));
    kintora::record::save(path, fullRecord(), std::nullopt);
    kintora::app::RecordMenu* menu = kintora::app::forms().recordMenu;
    menu->openFile(path);
    for (auto _ : state) benchmark::DoNotOptimize(menu->save());
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The benchmark's own user folders: the recent records it opens are not the user's.
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toUtf8());
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    // The windows read the about box's clip from the data folder, as the program does.
    QDir::setCurrent(QStringLiteral(KINTORA_DATA_DIR));
    int qtArgc = 1;
    kintora::app::KintoraApplication app(qtArgc, argv);
    kintora::loadTables(kintora::scoreTables(), KINTORA_DATA_DIR);
    app.createWindows();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    app.destroyWindows();
    return 0;
}
