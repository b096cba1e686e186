// A folder of records for the catalog's tests: records of several companies and
// action levels, with texts that CSV must quote, in subfolders, one with a photo,
// and files that are not records.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <optional>

#include "core/scoring.h"
#include "record/photo.h"
#include "record/record_file.h"
#include "tests/support/sample_record.h"

namespace kintora::test {

class CatalogFolder : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loadTables(tables_, KINTORA_DATA_DIR); }

    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString root() const { return dir_.path(); }
    QString at(const QString& relative) const { return dir_.filePath(relative); }

    // Writes `record` at `relative` (folders made as needed), with its scores as
    // the program saves them; returns its absolute path.
    QString write(const QString& relative, const record::Record& record) {
        const QString path = at(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        record::save(path, record, computeScores(record.answers, tables_));
        return QFileInfo(path).absoluteFilePath();
    }
    QString writeBytes(const QString& relative, const QByteArray& bytes) {
        const QString path = at(relative);
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return QFileInfo(path).absoluteFilePath();
    }

    // The sample record at another company, with texts CSV must quote.
    static record::Record quotedRecord() {
        record::Record r = sampleRecord();
        r.identification.company = QStringLiteral("Talleres \"El Yunque\", S. L.");
        r.identification.worker = QStringLiteral("Zoé Díaz");
        r.identification.observations = QStringLiteral("Primera línea,\r\nsegunda; \"tercera\"");
        r.identification.side = record::Side::Left;
        return r;
    }
    // A record with its answers unfinished (no score), no date and no side.
    static record::Record unfinishedRecord() {
        record::Record r;
        r.identification.company = QStringLiteral("Conservas Peña, S. A.");
        r.identification.workstation = QStringLiteral("Almacén");
        r.answers.upperArm = 2;
        return r;
    }
    // The sample record with a photo of 64 x 48 pixels.
    static record::Record photoRecord() {
        record::Record r = sampleRecord();
        r.identification.worker = QStringLiteral("Luis Gil");
        QImage image(64, 48, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        r.photo = record::keptPhoto(image, {});
        return r;
    }

    static const ScoreTables& tables() { return tables_; }

private:
    QTemporaryDir dir_;
    static inline ScoreTables tables_;
};

}  // namespace kintora::test
