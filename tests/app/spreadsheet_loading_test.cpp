// The spreadsheet module is loaded the first time a spreadsheet is exported: a
// program linked as Kintora is has mapped neither libxlsxwriter nor the module
// until then, and both after. A program of its own, so that nothing has exported
// before the test.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/module_loader.h"
#include "core/score_tables.h"
#include "results/records_spreadsheet.h"

namespace {

// Whether a file whose name contains `name` is mapped into this process.
bool mapped(const std::string& name) {
    std::ifstream maps("/proc/self/maps");
    std::stringstream text;
    text << maps.rdbuf();
    return text.str().find(name) != std::string::npos;
}

TEST(SpreadsheetOnFirstUse, NeitherTheModuleNorTheLibraryIsMappedUntilAnExport) {
    EXPECT_FALSE(mapped("libxlsxwriter"));
    EXPECT_FALSE(mapped("libkintora_xlsx.so"));
    EXPECT_FALSE(kintora::isModuleLoaded("xlsx"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    kintora::record::Record r;
    r.identification.worker = QStringLiteral("María Núñez");
    const QString file = QDir(folder.path()).filePath(QStringLiteral("hoja.xlsx"));
    const kintora::catalog::Row row = kintora::catalog::rowOf(r, QString(), kintora::scoreTables());
    kintora::report::saveSpreadsheet(file, {&row});
    EXPECT_TRUE(QFileInfo(file).size() > 0);
    EXPECT_TRUE(mapped("libkintora_xlsx.so"));
    EXPECT_TRUE(mapped("libxlsxwriter"));
}

// A missing module is said in the program's language, naming the file, and
// nothing is written.
TEST(SpreadsheetOnFirstUse, AMissingModuleIsSaidAndNothingWritten) {
    // A module once loaded stays (when the tests share a process).
    if (kintora::isModuleLoaded("xlsx")) GTEST_SKIP() << "the module is loaded already";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString empty = QDir(folder.path()).filePath(QStringLiteral("sin-modulos"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const std::string saved = kintora::moduleFolder();
    kintora::setModuleFolder(empty.toStdString());
    const QString file = QDir(folder.path()).filePath(QStringLiteral("hoja.xlsx"));
    QString message;
    try {
        kintora::report::saveSpreadsheet(file, {});
    } catch (const std::runtime_error& e) {
        message = QString::fromUtf8(e.what());
    }
    kintora::setModuleFolder(saved);
    EXPECT_EQ(message,
              QStringLiteral("No se pudo guardar la hoja de cálculo \"%1\": falta el módulo de "
                             "hojas de cálculo %2")
                  .arg(file, QDir(empty).filePath(QStringLiteral("libkintora_xlsx.so"))));
    EXPECT_FALSE(QFileInfo::exists(file));
}

}  // namespace
