// kintora-records as a script runs it: the CSV on standard output, read back by
// Python's csv module and compared with the record files (csv_check.py), the
// damaged records and unreadable folders named on standard error in English with
// the exit status 1, and a wrong command line refused with 2.
#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include "tests/catalog/catalog_fixture.h"

namespace {

struct ToolRun {
    int status = -1;
    QByteArray out, err;
};

ToolRun runTool(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral(KINTORA_RECORDS_TOOL), arguments);
    ToolRun r;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(5000);
        ADD_FAILURE() << "kintora-records did not end";
        return r;
    }
    r.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    r.out = process.readAllStandardOutput();
    r.err = process.readAllStandardError();
    return r;
}

class RecordsTool : public kintora::test::CatalogFolder {
protected:
    // Checks the CSV against the record files at `expected` with Python's csv
    // module; returns what it says (empty when they agree).
    QString pythonCheck(const QByteArray& csv, const QStringList& expected) {
        QTemporaryDir dir;
        EXPECT_TRUE(dir.isValid());
        const QString file = dir.filePath(QStringLiteral("out.csv"));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(csv);
        f.close();
        QProcess python;
        python.start(QStringLiteral(KINTORA_PYTHON3),
                     QStringList{QStringLiteral(KINTORA_CSV_CHECK), file} + expected);
        if (!python.waitForFinished(60000)) {
            python.kill();
            python.waitForFinished(5000);
            return QStringLiteral("csv_check.py did not end");
        }
        const QString said =
            QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
        if (python.exitStatus() != QProcess::NormalExit || python.exitCode() != 0)
            return said.isEmpty() ? QStringLiteral("csv_check.py failed") : said;
        return {};
    }
    QStringList tablesArgument() const {
        return {QStringLiteral("--tables"), QStringLiteral(KINTORA_DATA_DIR)};
    }
};

TEST_F(RecordsTool, PrintsTheRecordsAsCsvThatPythonReadsBack) {
    const QStringList records{
        write(QStringLiteral("a.rula"), kintora::test::sampleRecord()),
        write(QStringLiteral("planta 1/b.rula"), quotedRecord()),
        write(QStringLiteral("planta 1/almacén/c.rula"), unfinishedRecord()),
        write(QStringLiteral("fotos/p.rula"), photoRecord()),
    };
    const ToolRun r = runTool(tablesArgument() + QStringList{QStringLiteral("--csv"), root()});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(pythonCheck(r.out, records), QString());
}

TEST_F(RecordsTool, NamesADamagedRecordAndAnUnreadableFolderAndGoesOn) {
    const QString good = write(QStringLiteral("a.rula"), kintora::test::sampleRecord());
    const QString damaged = writeBytes(QStringLiteral("roto.rula"), "no es JSON");
    const QString missing = at(QStringLiteral("no está"));
    const ToolRun r = runTool(tablesArgument() + QStringList{root(), missing});
    EXPECT_EQ(r.status, 1);
    const QString err = QString::fromLocal8Bit(r.err);
    EXPECT_TRUE(err.contains(
        QStringLiteral("kintora-records: Cannot open the assessment “%1”: ").arg(damaged)))
        << err.toStdString();
    EXPECT_TRUE(err.contains(
        QStringLiteral("kintora-records: Cannot read the folder “%1”: it does not exist.")
            .arg(missing)))
        << err.toStdString();
    EXPECT_EQ(pythonCheck(r.out, {good}), QString());
}

TEST_F(RecordsTool, RefusesAWrongCommandLineAndTablesItCannotRead) {
    for (const QStringList& arguments :
         {QStringList{}, QStringList{QStringLiteral("--xlsx"), root()},
          QStringList{QStringLiteral("--tables")}, QStringList{QStringLiteral("--drafts")},
          QStringList{QStringLiteral("--drafts"), root()},
          QStringList{QStringLiteral("--drafts"), root(), QStringLiteral("--identification")},
          QStringList{QStringLiteral("--drafts"), root(), QStringLiteral("--tables"), root()}}) {
        const ToolRun r = runTool(arguments);
        EXPECT_EQ(r.status, 2) << arguments.join(u' ').toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_TRUE(r.err.startsWith("usage: kintora-records")) << r.err.toStdString();
    }
    const ToolRun r = runTool({QStringLiteral("--tables"), at(QStringLiteral("no está")), root()});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.out.isEmpty());
    EXPECT_TRUE(r.err.startsWith("kintora-records: the score tables cannot be read: "))
        << r.err.toStdString();
}

// --drafts: a draft of each photo the pose module finds a body on, its path
// printed; a photo that is none and a bad row of the identification file named
// in English with the status 1, the other photo still done.
TEST_F(RecordsTool, WritesDraftsOfPhotosAndNamesWhatFails) {
#ifndef KINTORA_CAMERA_PHOTO
    GTEST_SKIP() << "built without the pose module";
#else
    const QString camera = QStringLiteral(KINTORA_CAMERA_PHOTO);
    if (!QFileInfo::exists(camera)) GTEST_SKIP() << "python3-skimage is not installed";
    const QString broken = writeBytes(QStringLiteral("fotos/rota.png"), "no es una foto");
    const QString csv = writeBytes(QStringLiteral("ids.csv"),
                                   "foto,empresa,puesto,tarea,trabajador,lado\n"
                                   "camera.png,Conservas,Prensa,Cargar,Luis,derecho\n"
                                   "otra.png,Conservas,,,,de lado\n");
    ASSERT_TRUE(QDir().mkpath(at(QStringLiteral("out"))));
    const ToolRun r = runTool({QStringLiteral("--drafts"), at(QStringLiteral("out")),
                               QStringLiteral("--identification"), csv, broken, camera});
    if (r.err.contains("pose model")) GTEST_SKIP() << r.err.toStdString();
    EXPECT_EQ(r.status, 1) << r.err.toStdString();
    const QString draft = at(QStringLiteral("out/camera.rula"));
    EXPECT_EQ(r.out, QDir::toNativeSeparators(draft).toLocal8Bit() + '\n');
    const QStringList errors = QString::fromLocal8Bit(r.err).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(errors.size(), 2) << r.err.toStdString();
    EXPECT_EQ(errors[0], QStringLiteral("kintora-records: “%1”, line 3: the side “de lado” is "
                                        "neither “derecho” nor “izquierdo”.")
                             .arg(csv));
    EXPECT_TRUE(errors[1].startsWith(
        QStringLiteral("kintora-records: Cannot open the photo “%1”").arg(broken)))
        << errors[1].toStdString();
    const kintora::record::Record written = kintora::record::load(draft);
    ASSERT_TRUE(written.draft && written.photo);
    EXPECT_EQ(written.identification.worker, QStringLiteral("Luis"));
    EXPECT_EQ(written.identification.side, kintora::record::Side::Right);
    EXPECT_TRUE(written.photo->faceBlurred);
#endif
}

}  // namespace
