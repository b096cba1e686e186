// Reading a photo: sound JPEGs and PNGs, their EXIF orientation, decoding at the
// size shown; and a table of hostile files and bytes, each refused with its reason.
#include "photo/photo_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <string>

#include "photo/photo_error.h"
#include "photo/stored_photo.h"
#include "tests/photo/photo_test_support.h"
#include "tests/support/damaged_jpeg.h"
#include "tests/support/hostile_files.h"

using kintora::photo::PhotoError;
using Kind = kintora::photo::PhotoError::Kind;
using namespace kintora::test;
namespace photo = kintora::photo;

namespace {

// Googletest builds a new fixture for each test, so every test writes into a directory of its own,
// and QTemporaryDir removes it with all its files when the fixture goes. Names can therefore
// repeat between tests.
class PhotoFile : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test's body, so no test runs against a
    // directory that was not created.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return dir_.filePath(name); }
    // Opening for writing empties a file that already has this name, so a loop may reuse one. The
    // file is closed as the function returns, before the caller can read it. The checks are EXPECT
    // because ASSERT needs a function returning void.
    QString write(const QString& name, const QByteArray& bytes) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path(name);
    }

    QTemporaryDir dir_;
};

// Takes the pixel at a fraction of the way across and down, so one pair of fractions serves at any
// decoded size. At 300 pixels wide, 0.02 gives column 5 and 0.98 column 293; the minus one keeps a
// fraction of 1 inside the image.
QRgb colourAt(const QImage& image, double fx, double fy) {
    return image.pixel(int(fx * (image.width() - 1)), int(fy * (image.height() - 1)));
}
// The bounds are loose because JPEG does not keep colours exactly; a pure 255, 0, 0 comes back
// slightly off.
bool isRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 60 && qBlue(c) < 60; }
bool isBlue(QRgb c) { return qBlue(c) > 200 && qRed(c) < 60 && qGreen(c) < 60; }

}  // namespace

TEST_F(PhotoFile, ReadsJpegAndPngFilesAtFullSize) {
    const QImage original = markedImage(300, 200);
    for (const char* format : {"jpeg", "png"}) {
        const QString file =
            write(QStringLiteral("photo.") + QLatin1String(format), encodeImage(original, format));
        const photo::EncodedPhoto p = photo::readEncodedPhoto(file);
        EXPECT_EQ(p.format, QByteArray(format));
        EXPECT_EQ(p.size, QSize(300, 200)) << format;
        const QImage full = photo::decodeFullSize(p);
        EXPECT_EQ(full.size(), QSize(300, 200)) << format;
        EXPECT_TRUE(isRed(colourAt(full, 0.02, 0.02))) << format;
        EXPECT_TRUE(isBlue(colourAt(full, 0.98, 0.98))) << format;
    }
    // A PNG decodes exactly.
    const QImage png = photo::decodeFullSize(photo::checkPhotoBytes(encodeImage(original, "png")));
    // QImage's equality compares the pixel format too, so the decoded image is brought to RGB32
    // before it is compared.
    EXPECT_EQ(png.convertToFormat(QImage::Format_RGB32), original);
}

TEST_F(PhotoFile, ExifOrientationIsApplied) {
    // The stored image is 400 x 200 with red at its top left; each orientation
    // says where that corner goes.
    const QByteArray jpeg = encodeImage(markedImage(400, 200), "jpeg");
    // The expected size and red corner are those after turning. For orientation 6 the 400 x 200
    // image becomes 200 x 400 and its top left corner goes to the top right, hence 0.98 across and
    // 0.02 down.
    struct Case {
        int orientation;
        QSize upright;
        double redX, redY;
    };
    const Case cases[] = {
        {1, {400, 200}, 0.02, 0.02}, {3, {400, 200}, 0.98, 0.98},  // turned 180
        {6, {200, 400}, 0.98, 0.02},                               // turned 90 clockwise
        {8, {200, 400}, 0.02, 0.98},                               // turned 90 anticlockwise
        {2, {400, 200}, 0.98, 0.02},                               // mirrored
    };
    for (const Case& c : cases) {
        const photo::EncodedPhoto p =
            photo::checkPhotoBytes(withSegment(jpeg, exifSegment(c.orientation)));
        // The size is already the upright one before anything is decoded, so callers can lay out
        // the photo from it.
        EXPECT_EQ(p.size, c.upright) << c.orientation;
        const QImage full = photo::decodeFullSize(p);
        EXPECT_EQ(full.size(), c.upright) << c.orientation;
        EXPECT_TRUE(isRed(colourAt(full, c.redX, c.redY))) << c.orientation;
        // Decoded smaller, the same way up.
        const QImage shown = photo::decodeForDisplay(p, c.upright / 2);
        // The box has the upright proportions, so the result must fill it. Fitting the stored 400
        // x 200 into a box of 100 x 200 and turning it afterwards would give 50 x 100 instead.
        EXPECT_EQ(shown.size(), c.upright / 2) << c.orientation;
        EXPECT_TRUE(isRed(colourAt(shown, c.redX, c.redY))) << c.orientation;
    }
}

TEST_F(PhotoFile, DecodesForDisplayWithinTheBoxKeepingProportions) {
    const photo::EncodedPhoto jpeg =
        photo::checkPhotoBytes(encodeImage(markedImage(2000, 1500), "jpeg"));
    const photo::EncodedPhoto png =
        photo::checkPhotoBytes(encodeImage(markedImage(2000, 1500), "png"));
    struct Case {
        QSize box, want;
    };
    // The smaller of the two ratios sets the scale: in 1280 x 1024 they are 0.64 and about 0.68,
    // so 2000 x 1500 becomes 1280 x 960. In 300 x 1000 the width rules at 0.15, giving 300 x 225.
    const Case cases[] = {
        {{1280, 1024}, {1280, 960}},  {{1000, 1000}, {1000, 750}},
        {{4000, 4000}, {2000, 1500}},  // never enlarged
        {{2000, 1500}, {2000, 1500}}, {{300, 1000}, {300, 225}},
        {{0, 0}, {2000, 1500}},  // no box: full size
    };
    for (const photo::EncodedPhoto* p : {&jpeg, &png}) {
        for (const Case& c : cases) {
            const QImage shown = photo::decodeForDisplay(*p, c.box);
            EXPECT_EQ(shown.size(), c.want)
                << p->format.constData() << " in " << c.box.width() << "x" << c.box.height();
            EXPECT_TRUE(isRed(colourAt(shown, 0.02, 0.02)));
            EXPECT_TRUE(isBlue(colourAt(shown, 0.98, 0.98)));
        }
    }
    // A photo turned by its EXIF block fits the box upright.
    const photo::EncodedPhoto turned = photo::checkPhotoBytes(
        withSegment(encodeImage(markedImage(2000, 1500), "jpeg"), exifSegment(6)));
    // Upright the photo is 1500 x 2000, so the height rules: 1024 / 2000 = 0.512 and the width is
    // 768. Fitted before turning it would be 1280 x 960, and once turned too tall for the box.
    EXPECT_EQ(photo::decodeForDisplay(turned, QSize(1280, 1024)).size(), QSize(768, 1024));
}

TEST_F(PhotoFile, AcceptsWhatSoundFilesHold) {
    const QByteArray jpeg = encodeImage(markedImage(64, 48), "jpeg");
    // Bytes after the end of the image (some cameras append data), an EXIF block
    // without an orientation, a little-endian one, fill bytes before a marker.
    QByteArray exifWithoutOrientation = exifSegment(1);
    // The offsets count from the start of the segment: marker 2, length 2, EXIF identifier 6, then
    // the 8 bytes of the TIFF header and 2 of the entry count. The first entry, and with it its
    // tag, thus starts at 20.
    exifWithoutOrientation[20] =
        0x01;  // the entry's tag is the camera's model, not the orientation
    exifWithoutOrientation[21] = 0x10;
    QByteArray littleEndian = exifSegment(6);
    // The byte order mark governs every longer number after it, so header, count and entry are
    // rewritten along with it. Each replacement is as long as what it replaces, which keeps the
    // segment's own length right.
    littleEndian.replace(10, 2, "II");
    // The length is passed explicitly because the bytes include zeros, where a plain string
    // literal would end.
    littleEndian.replace(12, 8, QByteArray("\x2a\0\x08\0\0\0\x01\0", 8));
    littleEndian.replace(20, 12, QByteArray("\x12\x01\x03\0\x01\0\0\0\x06\0\0\0", 12));
    // The cases below edit the JPEG at fixed offsets, which only hold if a JFIF segment comes
    // straight after the start marker. An encoder that writes something else fails here, not in a
    // confusing way later.
    ASSERT_TRUE(jpeg.mid(2, 2) == "\xff\xe0" && jpeg.mid(6, 5) == QByteArray("JFIF\0", 5));
    // A segment's length counts its own two bytes but not the marker, so the next segment starts
    // at 4 plus that length: with a length of 16, at byte 20. The casts to uchar keep bytes of
    // 0x80 and above from turning negative.
    const QByteArray withoutJfif =
        jpeg.left(2) + jpeg.mid(4 + ((uchar(jpeg[4]) << 8) | uchar(jpeg[5])));
    // In the fill bytes case, mid(3) drops the marker's own 0xff, so the five written are four of
    // fill and the marker's. Some literals are split in two because a hex escape would otherwise
    // take in the letters after it, as in \x06 followed by "ab".
    const struct {
        const char* what;
        QByteArray bytes;
        QSize size;
    } cases[] = {
        {"trailing bytes", jpeg + QByteArray(1000, 'x'), {64, 48}},
        {"EXIF without orientation", withSegment(jpeg, exifWithoutOrientation), {64, 48}},
        {"little-endian EXIF turned 90", withSegment(jpeg, littleEndian), {48, 64}},
        {"fill bytes before a marker",
         jpeg.left(2) + QByteArray(5, '\xff') + jpeg.mid(3),
         {64, 48}},
        // None is a warning of damage: an application segment of its own, a JFIF
        // version to come, an Adobe segment (which a JPEG without a JFIF segment
        // goes by) naming a colour transform that does not exist.
        {"an unknown application segment",
         withSegment(jpeg, QByteArray("\xff\xe9\0\x06"
                                      "ab\xff\x01",
                                      8)),
         {64, 48}},
        {"JFIF version 2", QByteArray(jpeg).replace(11, 1, "\x02"), {64, 48}},
        {"an unknown Adobe transform",
         withSegment(withoutJfif, QByteArray("\xff\xee\0\x0e"
                                             "Adobe\0\x64\0\0\0\0\x07",
                                             16)),
         {64, 48}},
    };
    for (const auto& c : cases) {
        // The try is inside the loop, so a refusal is reported under its case's name and the
        // remaining cases still run.
        try {
            const photo::EncodedPhoto p = photo::checkPhotoBytes(c.bytes);
            EXPECT_EQ(p.size, c.size) << c.what;
            EXPECT_EQ(photo::decodeFullSize(p).size(), c.size) << c.what;
        } catch (const PhotoError& e) {
            ADD_FAILURE() << c.what << ": " << e.what();
        }
    }
}

TEST_F(PhotoFile, HostileFilesAreRefusedWithTheirReason) {
    const QByteArray jpeg = encodeImage(noiseImage(256, 192), "jpeg");
    const QByteArray png = encodeImage(noiseImage(64, 64), "png");
    // A JPEG of 101 scans (the structure walks, nothing decodes).
    QByteArray manyScans = jpegHeaderOnly(8, 8);
    // The header's length of 8 and the 2 bytes of its marker make the 10 given here. No coded data
    // follows, so all 101 scans take only 1010 bytes.
    for (int i = 0; i < 101; ++i) manyScans += QByteArray("\xff\xda\0\x08\x01\x01\0\0\x3f\0", 10);
    manyScans += QByteArray("\xff\xd9", 2);

    // The file is made only when its case runs, so a pipe or socket does not exist during the
    // others. A null reason leaves the wording unchecked, while the kind always is.
    struct Case {
        const char* what;
        std::function<QString()> make;  // the file's path
        Kind kind;
        const char* reason;
    };
    // The header-only images hold no pixel data, yet are expected as TooManyPixels, not Truncated:
    // the limit has to be applied before the rest is looked for. 10000 x 5001 is 50,010,000
    // pixels. A PNG width of 2^31 is beyond what the format allows, so it counts as Undecodable
    // although it is over the limit too.
    const Case cases[] = {
        {"not an image", [&] { return write("notes.jpg", "Esto no es una foto, es texto.\n"); },
         Kind::NotAnImage, "no es una imagen JPEG ni PNG"},
        {"a BMP, which Qt would read",
         [&] { return write("a.jpg", encodeImage(markedImage(8, 8), "bmp")); }, Kind::NotAnImage,
         "no es una imagen JPEG ni PNG"},
        {"empty file", [&] { return write("empty.jpg", {}); }, Kind::Empty,
         "el archivo está vacío"},
        {"truncated JPEG", [&] { return write("cut.jpg", jpeg.left(jpeg.size() / 2)); },
         Kind::Truncated, "la imagen está cortada: faltan sus últimos datos"},
        {"JPEG without its end marker", [&] { return write("cut2.jpg", jpeg.chopped(2)); },
         Kind::Truncated, nullptr},
        {"JPEG cut in its headers", [&] { return write("cut3.jpg", jpeg.left(40)); },
         Kind::Truncated, nullptr},
        {"truncated PNG", [&] { return write("cut.png", png.left(png.size() * 2 / 3)); },
         Kind::Truncated, nullptr},
        {"JPEG damaged inside", [&] { return write("smear.jpg", damagedInside(jpeg)); },
         Kind::CorruptData,
         "la imagen está dañada por dentro: parte de sus datos no se puede leer"},
        {"JPEG header of 65535 x 65535 pixels",
         [&] { return write("bomb.jpg", jpegHeaderOnly(65535, 65535)); }, Kind::TooManyPixels,
         "la imagen tiene más de 50 megapíxeles"},
        {"JPEG header just over the limit",
         [&] { return write("bomb2.jpg", jpegHeaderOnly(10000, 5001)); }, Kind::TooManyPixels,
         nullptr},
        {"PNG header of 100000 x 100000 pixels",
         [&] { return write("bomb.png", pngHeaderOnly(100000, 100000)); }, Kind::TooManyPixels,
         nullptr},
        {"PNG header of 2^31 pixels wide",
         [&] { return write("wide.png", pngHeaderOnly(0x80000000u, 1)); }, Kind::Undecodable,
         nullptr},
        {"PNG header of no pixels", [&] { return write("none.png", pngHeaderOnly(0, 10)); },
         Kind::Undecodable, nullptr},
        {"EXIF directory past the block",
         [&] { return write("exif1.jpg", withSegment(jpeg, exifSegment(1, 1, 4000))); },
         Kind::CorruptExif,
         "el bloque EXIF de la imagen está dañado y no dice qué lado de la foto va arriba"},
        {"EXIF of 60000 entries",
         [&] { return write("exif2.jpg", withSegment(jpeg, exifSegment(1, 60000))); },
         Kind::CorruptExif, nullptr},
        {"EXIF orientation 9",
         [&] { return write("exif3.jpg", withSegment(jpeg, exifSegment(9))); }, Kind::CorruptExif,
         nullptr},
        {"EXIF block cut short",
         [&] {
             QByteArray segment = exifSegment(6).left(14);
             // The length is set to 12, the 14 bytes kept less the marker's 2, so the segment ends
             // where it says and the next marker is found. With the old length it would run on
             // into the following segments, and the case would no longer be about a short EXIF
             // block.
             segment[3] = char(segment.size() - 2);
             return write("exif4.jpg", withSegment(jpeg, segment));
         },
         Kind::CorruptExif, nullptr},
        {"JPEG of 101 scans", [&] { return write("scans.jpg", manyScans); }, Kind::Undecodable,
         "los datos de la imagen están dañados"},
        {"JPEG with no frame header",
         [&] { return write("noframe.jpg", QByteArray("\xff\xd8\xff\xd9", 4)); }, Kind::Undecodable,
         nullptr},
        {"JPEG whose tables are missing",
         [&] {
             QByteArray b = jpegHeaderOnly(8, 8);
             // The scan refers to tables that were never defined. Filler and an end marker follow
             // so that the file is not simply cut short; the filler has no 0xff, which could be
             // taken for a marker.
             b += QByteArray("\xff\xda\0\x0c\x03\x01\0\x02\x11\x03\x11\0\x3f\0", 14) +
                  QByteArray(16, '\x55');
             return write("notables.jpg", b + QByteArray("\xff\xd9", 2));
         },
         Kind::Undecodable, nullptr},
        {"FIFO",
         [&] {
             // Nothing writes to this pipe, so an ordinary open for reading would wait forever.
             makeFifo(path("pipe.jpg").toStdString());
             return path("pipe.jpg");
         },
         Kind::NotAFile, "no es un archivo normal"},
        {"socket",
         [&] {
             makeSocket(path("s.jpg").toStdString());
             return path("s.jpg");
         },
         Kind::NotAFile, nullptr},
        {"device", [] { return QStringLiteral("/dev/zero"); }, Kind::NotAFile, nullptr},
        {"directory",
         [&] {
             QDir(dir_.path()).mkdir(QStringLiteral("folder.jpg"));
             return path("folder.jpg");
         },
         Kind::Folder, "es una carpeta"},
        {"missing file", [&] { return path("nowhere.jpg"); }, Kind::NotFound, "no existe"},
        {"file over the size limit",
         [&] {
             // One byte past the limit. A sparse file has that length with hardly any disk space
             // behind it.
             makeSparseFile(path("huge.jpg").toStdString(), photo::kMaxFileBytes + 1);
             return path("huge.jpg");
         },
         Kind::FileTooLarge, "el archivo ocupa más de 64 MB"},
    };
    for (const Case& c : cases) {
        // The order matters: the guard needs the path, and must be in place before the read that
        // could block.
        const QString file = c.make();
        // A reader stuck on the pipe is freed, and the test fails, not hangs.
        PipeGuard guard({file.toStdString()});
        // Both steps share one try because either may refuse: some files fail when their structure
        // is read, others only once their pixels are decoded.
        try {
            // Read, then decoded as a window shows it.
            photo::decodeForDisplay(photo::readEncodedPhoto(file), QSize(64, 64));
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const PhotoError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what << ": " << e.what();
            if (c.reason) {
                EXPECT_EQ(e.reason(), QString::fromUtf8(c.reason)) << c.what;
            }
            // The two-argument arg fills both places in one pass, so a percent sign and digit in
            // the file's name would not be replaced in turn.
            EXPECT_EQ(photo::openFailureMessage(file, e),
                      QStringLiteral("No se puede abrir la foto «%1»: %2.").arg(file, e.reason()))
                << c.what;
        }
        // Checked separately because a reader freed by the guard could still end with the expected
        // error.
        EXPECT_FALSE(guard.fired()) << c.what << ": blocked";
    }
}

TEST_F(PhotoFile, DecodedImagesAreCheckedForSize) {
    EXPECT_NO_THROW(photo::checkDecodedImage(markedImage(100, 100)));
    try {
        photo::checkDecodedImage(QImage());
        ADD_FAILURE() << "null image accepted";
    } catch (const PhotoError& e) {
        EXPECT_EQ(e.kind(), Kind::NotAnImage);
    }
    try {
        // The limit is on pixels, not memory: 50,010,000 of them are too many even at one bit
        // each. The pixels are never set, since only the size counts here.
        photo::checkDecodedImage(
            QImage(10000, 5001, QImage::Format_Mono));  // 6 MB of one-bit pixels
        ADD_FAILURE() << "huge image accepted";
    } catch (const PhotoError& e) {
        EXPECT_EQ(e.kind(), Kind::TooManyPixels);
    }
}

namespace {

// A Qt message handler is a plain function pointer and cannot capture anything, so what it
// collects has to live outside the test.
QStringList jpegWarnings;
// The category may be null, so it is tested first; wrapping it in a QByteArray compares the text,
// not the pointers. Messages of other categories are dropped while this handler is installed.
void keepJpegWarnings(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (context.category && QByteArray(context.category) == "qt.gui.imageio.jpeg")
        jpegWarnings << message;
}

// A progressive JPEG spreads the picture over several scans, so damage in it meets different
// decoding steps from those of a baseline one.
QByteArray progressiveJpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    writer.write(image);
    return bytes;
}

}  // namespace

// Data overwritten inside a whole structure: Qt's decoder gives an image and a
// warning on the log; the photo file's check and the kept photo's decoder refuse it.
TEST_F(PhotoFile, DataDamagedInsideIsRefusedThoughQtDecodesIt) {
    const struct {
        const char* what;
        QByteArray jpeg;
    } cases[] = {
        {"baseline", encodeImage(noiseImage(256, 192), "jpeg")},
        {"progressive", progressiveJpeg(noiseImage(256, 192, 3))},
        {"grey",
         encodeImage(noiseImage(200, 150, 5).convertToFormat(QImage::Format_Grayscale8), "jpeg")},
        {"the photo a record keeps", photo::encodeStoredPhoto(markedImage(400, 300)).jpeg},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The sound bytes must pass first, or refusing the damaged ones would prove nothing.
        ASSERT_NO_THROW(photo::checkPhotoBytes(c.jpeg));
        const QByteArray damaged = damagedInside(c.jpeg);
        // Same length but different content: the refusal below cannot come from a file cut short.
        ASSERT_EQ(damaged.size(), c.jpeg.size());
        ASSERT_NE(damaged, c.jpeg);

        jpegWarnings.clear();
        // The handler is global to the process, so it is installed around this one decode only. It
        // is put back before the assertions, because a failing ASSERT leaves the test at once.
        const QtMessageHandler previous = qInstallMessageHandler(keepJpegWarnings);
        const QImage smear = QImage::fromData(damaged, "jpeg");
        qInstallMessageHandler(previous);
        EXPECT_FALSE(smear.isNull());
        // This has to be an ASSERT, since the next line takes the first element of the list.
        ASSERT_FALSE(jpegWarnings.isEmpty());
        EXPECT_TRUE(jpegWarnings.first().startsWith(QStringLiteral("Corrupt JPEG data")))
            << jpegWarnings.first().toStdString();

        // Wrapping both calls in the same function type lets one loop run them and discards their
        // different results.
        for (const auto& read :
             {std::function<void()>([&] { photo::checkPhotoBytes(damaged); }),
              std::function<void()>([&] { photo::decodeStoredPhoto(damaged); })}) {
            try {
                read();
                ADD_FAILURE() << "accepted";
            } catch (const PhotoError& e) {
                EXPECT_EQ(e.kind(), Kind::CorruptData) << e.what();
            }
        }
    }
}

// 50 megapixels are allowed, one pixel more is not: a whole photo of exactly the
// limit is read and decoded, at the size shown and (for the pose tool) in full.
TEST_F(PhotoFile, ThePixelLimitAllowsExactlyItsValue) {
    // Ties the sizes used below to the constant, so a changed limit shows up here first. The
    // product is taken in 64 bits.
    ASSERT_EQ(qint64(10000) * 5000, photo::kMaxPixels);
    const photo::EncodedPhoto p =
        photo::readEncodedPhoto(write("50 MP.jpg", flatGreyJpeg(10000, 5000)));
    EXPECT_EQ(p.size, QSize(10000, 5000));
    // The scale is 2048 / 10000 = 0.2048, which makes the height 1024. The centre pixel is then
    // checked, as a right size alone would not show that the pixels were decoded.
    const QImage shown = photo::decodeForDisplay(p, QSize(2048, 2048));
    EXPECT_EQ(shown.size(), QSize(2048, 1024));
    EXPECT_NEAR(qGray(shown.pixel(1024, 512)), 128, 2);
    EXPECT_EQ(photo::decodeFullSize(p).size(), QSize(10000, 5000));

    // It is the product that counts, not either side: the same excess is tried wide, tall and
    // nearly square, where 7072 x 7071 is 50,006,112 pixels.
    for (const QSize over : {QSize(10000, 5001), QSize(5001, 10000), QSize(7072, 7071)}) {
        try {
            photo::readEncodedPhoto(write("over.jpg", flatGreyJpeg(over.width(), over.height())));
            ADD_FAILURE() << over.width() << " x " << over.height() << ": accepted";
        } catch (const PhotoError& e) {
            EXPECT_EQ(e.kind(), Kind::TooManyPixels) << e.what();
        }
    }
    // The same limit for a PNG's header, read before the rest.
    try {
        // Exactly at the limit, so the header's size is accepted and only the missing data is left
        // to refuse.
        photo::checkPhotoBytes(pngHeaderOnly(10000, 5000));
        ADD_FAILURE() << "a PNG header cut short accepted";
    } catch (const PhotoError& e) {
        EXPECT_EQ(e.kind(), Kind::Truncated) << e.what();  // past the limit's check
    }
}

// A photo larger than the kept size, turned and mirrored by its EXIF block (5:
// mirrored across the diagonal from the top left; 7: across the other one), or
// only turned: decoded as the window shows it or in full, and kept, it is upright
// at the kept size.
TEST_F(PhotoFile, TurnedAndMirroredPhotosEndUprightAtTheKeptSize) {
    // Stored 3000 x 1600, red at its top left and blue at its bottom right.
    const QByteArray jpeg = encodeImage(markedImage(3000, 1600), "jpeg");
    struct Case {
        int orientation;
        double redX, redY;  // where the red corner is, upright
    };
    // All four orientations swap width and height, so the size cannot tell them apart; the corners
    // do. With 5 the red corner stays at the top left, with 7 it changes places with the blue one.
    const Case cases[] = {{5, 0.02, 0.02}, {7, 0.98, 0.98}, {6, 0.98, 0.02}, {8, 0.02, 0.98}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        const photo::EncodedPhoto p =
            photo::checkPhotoBytes(withSegment(jpeg, exifSegment(c.orientation)));
        ASSERT_EQ(p.size, QSize(1600, 3000));
        const QSize keptSize = photo::storedPhotoSize(p.size);
        // The long side goes from 3000 to 2048, so the short one is 1600 x 2048 / 3000 = 1092.27,
        // kept as 1092.
        ASSERT_EQ(keptSize, QSize(1092, 2048));
        // The first image is already reduced to the kept long side when it is encoded; the second
        // arrives at 1600 x 3000 and is made smaller by the encoding. Both ways must end at the
        // same size and the same way up.
        for (const QImage& upright :
             {photo::decodeForDisplay(p, QSize(photo::kStoredLongSide, photo::kStoredLongSide)),
              photo::decodeFullSize(p)}) {
            const photo::StoredPhoto stored = photo::encodeStoredPhoto(upright);
            EXPECT_EQ(stored.size, keptSize);
            const QImage kept = photo::decodeStoredPhoto(stored.jpeg);
            // The corners are only worth reading at the right size, so a mismatch stops the test
            // here.
            ASSERT_EQ(kept.size(), keptSize);
            EXPECT_TRUE(isRed(colourAt(kept, c.redX, c.redY)));
            EXPECT_TRUE(isBlue(colourAt(kept, 1 - c.redX, 1 - c.redY)));
            // qGray gives 87 for pure red and 39 for pure blue, so a value above 230 rules out
            // either colour in these corners.
            EXPECT_GT(qGray(colourAt(kept, 1 - c.redX, c.redY)), 230);  // the other corners white
            EXPECT_GT(qGray(colourAt(kept, c.redX, 1 - c.redY)), 230);
        }
    }
}
