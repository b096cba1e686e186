// Reading photos: the orientation a JPEG asks for, large photos decoded smaller,
// and files that are no photo refused with a message, the window left as it was.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <functional>

#include "measurement/photo_window.h"
#include "tests/measurement/photo_fixture.h"
#include "tests/measurement/photo_window_fixture.h"
#include "tests/support/damaged_jpeg.h"
#include "tests/support/hostile_files.h"
#include "tests/support/input.h"
#include "tests/support/modal_driver.h"

namespace {

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format, 90));
    return bytes;
}

bool write(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The CRC of PNG chunks.
quint32 crc32(const QByteArray& data) {
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data) {
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return c ^ 0xFFFFFFFFu;
}

QByteArray bigEndian(quint32 v) {
    QByteArray b;
    for (int shift : {24, 16, 8, 0}) b += char((v >> shift) & 0xFF);
    return b;
}

// A PNG whose header claims `width` x `height` pixels, with almost no data.
QByteArray pngClaiming(quint32 width, quint32 height) {
    const QByteArray ihdr = QByteArray("IHDR") + bigEndian(width) + bigEndian(height) +
                            QByteArray("\x08\x02\x00\x00\x00", 5);
    const QByteArray idat = QByteArray("IDAT") + QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8);
    auto chunk = [](const QByteArray& typeAndData) {
        return bigEndian(quint32(typeAndData.size() - 4)) + typeAndData +
               bigEndian(crc32(typeAndData));
    };
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk(ihdr) + chunk(idat) + chunk("IEND");
}

TEST(PhotoFile, TheOrientationAJpegAsksForIsApplied) {
    // Stored lying on its side, red in the stored top left corner; orientation 6
    // says "turn a quarter clockwise to see it upright".
    QImage stored(300, 200, QImage::Format_RGB32);
    stored.fill(Qt::white);
    stored.fill(Qt::white);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) stored.setPixel(x, y, qRgb(255, 0, 0));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("turned.jpg"));
    ASSERT_TRUE(write(path, kintora::test::withExifOrientation(encoded(stored, "JPEG"), 6)));
    const kintora::PhotoRead read = kintora::readPhotoFile(path);
    ASSERT_FALSE(read.image.isNull()) << read.error.toStdString();
    EXPECT_EQ(read.image.size(), QSize(200, 300));
    const QColor corner = read.image.pixelColor(190, 10);  // the top right, once turned
    EXPECT_GT(corner.red(), 200);
    EXPECT_LT(corner.green(), 80);
    EXPECT_GT(qGray(read.image.pixel(10, 10)), 200);
}

TEST(PhotoFile, ALargePhotoIsDecodedWithinTheLongSideKeepingItsShape) {
    struct Case {
        QSize stored, read;
    };
    // A half of a 12-megapixel photo fits; a half of a slightly larger one does
    // not, and a quarter would lose too much; a small one stays as it is.
    const Case cases[] = {
        {{4000, 3000}, {2000, 1500}}, {{4200, 2800}, {2048, 1365}}, {{1200, 900}, {1200, 900}}};
    QTemporaryDir dir;
    for (const Case& c : cases) {
        QImage big(c.stored, QImage::Format_RGB32);
        big.fill(Qt::gray);
        const QString path = dir.filePath(QStringLiteral("big.jpg"));
        ASSERT_TRUE(write(path, encoded(big, "JPEG")));
        const kintora::PhotoRead read = kintora::readPhotoFile(path);
        ASSERT_FALSE(read.image.isNull()) << read.error.toStdString();
        EXPECT_EQ(read.image.size(), c.read);
    }
}

struct BadFile {
    const char* name;
    // Makes the file at the path; false when it could not be made here.
    std::function<bool(const QString&)> make;
    const char* message;
};

class BadPhotoFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadPhotoFile, IsRefusedWithAMessageAndTheWindowStaysAsItWas) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QString::fromLatin1(GetParam().name));
    ASSERT_TRUE(GetParam().make(path));
    // A reader stuck on a pipe is freed, and the test fails instead of hanging.
    kintora::test::PipeGuard guard({std::filesystem::path(path.toStdString())}, 10000);

    kintora::PhotoWindow window;
    window.show();
    kintora::record::PhotoState before;
    before.photo = kintora::test::stickFigurePhoto();
    before.posture = kintora::test::stickFigurePosture();
    kintora::test::showPhoto(window, before);
    int changes = 0;
    QObject::connect(window.document(), &kintora::record::Document::photoChanged,
                     [&] { ++changes; });

    kintora::test::MessageBoxAnswers boxes(QStringLiteral("ErrorReport"));
    EXPECT_FALSE(window.openPhoto(path));
    EXPECT_FALSE(guard.fired());
    ASSERT_TRUE(kintora::test::waitFor([&] { return !boxes.texts().isEmpty(); }, 5000));
    EXPECT_TRUE(boxes.texts().first().contains(QString::fromUtf8(GetParam().message)))
        << boxes.texts().first().toStdString();
    EXPECT_TRUE(window.measurement() == before);
    EXPECT_EQ(changes, 0);
}

const BadFile kBadFiles[] = {
    {"notes.jpg", [](const QString& p) { return write(p, "not a photo at all\n"); },
     "no es una imagen JPEG ni PNG"},
    {"empty.png", [](const QString& p) { return write(p, {}); }, "el archivo está vacío"},
    {"cut.jpg",
     [](const QString& p) {
         const QByteArray whole = encoded(kintora::test::stickFigurePhoto(), "JPEG");
         return write(p, whole.left(whole.size() * 2 / 3));
     },
     "la imagen está cortada"},
    {"smear.jpg",
     [](const QString& p) {
         return write(
             p, kintora::test::damagedInside(encoded(kintora::test::stickFigurePhoto(), "JPEG")));
     },
     "la imagen está dañada por dentro"},
    {"exif.jpg",
     [](const QString& p) {
         return write(p, kintora::test::withExifOrientation(
                             encoded(kintora::test::stickFigurePhoto(), "JPEG"), 9));
     },
     "el bloque EXIF"},
    {"bomb.png", [](const QString& p) { return write(p, pngClaiming(100000, 100000)); },
     "megapíxeles"},
    {"folder.jpg", [](const QString& p) { return QDir().mkdir(p); }, "es una carpeta"},
    {"pipe.jpg", [](const QString& p) { return kintora::test::makeFifo(p.toStdString()); },
     "no es un archivo normal"},
    {"missing.jpg", [](const QString&) { return true; }, "no existe"},
};

INSTANTIATE_TEST_SUITE_P(EveryKind, BadPhotoFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& info) {
                             std::string n = info.param.name;
                             n.erase(n.find('.'));
                             return n;
                         });

}  // namespace
