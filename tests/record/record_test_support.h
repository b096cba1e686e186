// What the record tests share: a temporary folder, reading a file's bytes and
// the sample assessment.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <QTemporaryDir>

#include "record/photo.h"
#include "record/record.h"
#include "tests/support/sample_record.h"

namespace kintora::record::test {

class RecordTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }

public:
    static QByteArray bytesOf(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll();
    }

protected:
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
using kintora::test::sampleVideo;

// A picture of `size` with some structure for the JPEG encoder: a gradient and a
// dark figure-like bar.
inline QImage testImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y,
                           qRgb(40 + 200 * x / size.width(), 90 + 150 * y / size.height(),
                                std::abs(x - size.width() / 2) < size.width() / 8 ? 30 : 200));
    return image;
}

// The sample record's photo: a small one, a side view with the points of the
// side assessed placed, the face blurred, in the kept image's pixels.
inline Photo samplePhoto() {
    posture::Posture p;
    p.view = posture::View::RightLateral;
    using posture::Joint;
    p[Joint::Shoulder] = posture::Point{6.5, 4};
    p[Joint::Elbow] = posture::Point{9, 7.25};
    p[Joint::Wrist] = posture::Point{12.5, 6};
    p[Joint::Knuckles] = posture::Point{14, 6.5};
    p[Joint::Hip] = posture::Point{4, 10};
    p[Joint::Knee] = posture::Point{8, 12};
    p[Joint::Ear] = posture::Point{8, 1.5};
    Photo photo = keptPhoto(testImage(QSize(16, 12)), p, true, QRectF(5.5, 0, 5, 4));
    return photo;
}

}  // namespace kintora::record::test
