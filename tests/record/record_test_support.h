// What the record tests share: a temporary folder, reading a file's bytes and
// the sample assessment.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "record/record.h"
#include "tests/support/sample_record.h"

namespace kintora::record::test {

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }

    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll();
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    // The names in a folder, its own and its parent's aside.
    static QStringList entries(const QString& path) {
        return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                    QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir_;
};

// A record with every field filled, as an evaluator would.
using kintora::test::sampleRecord;

}  // namespace kintora::record::test
