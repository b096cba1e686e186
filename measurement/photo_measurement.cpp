#include "measurement/photo_measurement.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include "core/regular_file.h"

namespace kintora {

namespace {

// The image in the form the window paints fastest.
QImage forPainting(QImage image) {
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                              : QImage::Format_RGB32);
    return image;
}

QString tooLarge(const QString& name) {
    return QCoreApplication::translate("PhotoMeasurement", "La foto «%1» es demasiado grande para abrirla.").arg(name);
}

QString unreadable(const QString& name) {
    return QCoreApplication::translate("PhotoMeasurement", "«%1» no es una foto JPEG o PNG que se pueda leer.").arg(name);
}

}  // namespace

QImage PhotoMeasurement::shownPhoto() const {
    if (faceBlur == FaceBlur::Blurred && blur && !photo.isNull()) return blurred(photo, *blur);
    return photo;
}

std::optional<BlurEllipse> suggestedBlur(const posture::Posture& p) {
    const auto& ear = p[posture::Joint::Ear];
    const auto& shoulder = p[posture::Joint::Shoulder];
    if (!ear || !shoulder) return std::nullopt;
    const double d = std::hypot(ear->x - shoulder->x, ear->y - shoulder->y);
    if (d < 1) return std::nullopt;
    // The ear lies at the side of the head, about a head's height above the
    // shoulder: the head is centred a little above it.
    BlurEllipse e;
    e.centre = {ear->x, ear->y - 0.15 * d};
    e.radiusX = 0.6 * d;
    e.radiusY = 0.75 * d;
    return e;
}

QImage blurred(const QImage& image, const BlurEllipse& ellipse) {
    const QRectF oval(ellipse.centre.x - ellipse.radiusX, ellipse.centre.y - ellipse.radiusY,
                      2 * ellipse.radiusX, 2 * ellipse.radiusY);
    const QRect area = oval.toAlignedRect().intersected(image.rect());
    QImage out = forPainting(image);
    if (area.width() < 2 || area.height() < 2) return out;
    // A few blocks across the face, then smoothed out again: no eye, mouth or
    // outline is left to recognise.
    const QImage part = out.copy(area);
    const int blocks = 5;
    const int longSide = std::max(area.width(), area.height());
    const QSize small(std::max(1, area.width() * blocks / longSide),
                      std::max(1, area.height() * blocks / longSide));
    const QImage smeared = part.scaled(small, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                               .scaled(area.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addEllipse(oval);
    painter.setClipPath(clip);
    painter.drawImage(area.topLeft(), smeared);
    return out;
}

PhotoRead readPhotoFile(const QString& path) {
    const QString name = path.section(u'/', -1);
    const OpenedFile opened = openRegularFile(QFile::encodeName(path).toStdString());
    if (opened.fd < 0) {
        if (opened.error == 0) return {{}, QCoreApplication::translate("PhotoMeasurement", "«%1» no es un archivo.").arg(name)};
        return {{}, QCoreApplication::translate("PhotoMeasurement", "No se puede abrir «%1»: %2.")
                        .arg(name, QString::fromLocal8Bit(std::strerror(opened.error)))};
    }
    const Descriptor guard(opened.fd);
    if (opened.size > kMaxPhotoFileBytes) return {{}, tooLarge(name)};
    QByteArray bytes;
    bytes.resize(qsizetype(opened.size) + 1);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > kMaxPhotoFileBytes) return {{}, tooLarge(name)};
            bytes.resize(std::min<qsizetype>(bytes.size() * 2, kMaxPhotoFileBytes + 1));
        }
        const ssize_t n = ::read(opened.fd, bytes.data() + got, std::size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0)
            return {{}, QCoreApplication::translate("PhotoMeasurement", "No se puede leer «%1»: %2.")
                            .arg(name, QString::fromLocal8Bit(std::strerror(errno)))};
        if (n == 0) break;
        got += n;
    }
    bytes.truncate(got);

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader::setAllocationLimit(256);  // megabytes, for any one image
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "png") return {{}, unreadable(name)};
    // The JPEG decoder fills a cut-off file with grey and calls it read: a whole
    // file ends its last scan with the end-of-image marker (which the scan's own
    // data can never hold).
    if (format == "jpeg" && bytes.lastIndexOf("\xFF\xD9") < bytes.lastIndexOf("\xFF\xDA"))
        return {{}, QCoreApplication::translate("PhotoMeasurement", "La foto «%1» está incompleta.").arg(name)};
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) return {{}, unreadable(name)};
    if (qint64(size.width()) * size.height() > kMaxPhotoPixels) return {{}, tooLarge(name)};
    // Large photos are decoded smaller: the JPEG decoder gives a half, a quarter
    // or an eighth directly, without the full-size pixels. The largest such
    // fraction within the long side is taken; when it would lose more than a
    // quarter of the long side, the fraction above it is decoded and brought down
    // to the long side.
    const int longSide = std::max(size.width(), size.height());
    int scale = 1;
    while (longSide / scale > kPhotoLongSide) scale *= 2;
    if (scale > 1 && longSide / scale < kPhotoLongSide * 3 / 4)
        reader.setScaledSize(size.scaled(kPhotoLongSide, kPhotoLongSide, Qt::KeepAspectRatio));
    else if (scale > 1)
        reader.setScaledSize(QSize((size.width() + scale - 1) / scale, (size.height() + scale - 1) / scale));
    QImage image;
    if (!reader.read(&image) || image.isNull()) return {{}, unreadable(name)};
    return {forPainting(std::move(image)), {}};
}

PhotoRead photoFromImage(const QImage& image) {
    if (image.isNull() || image.width() < 1 || image.height() < 1)
        return {{}, QCoreApplication::translate("PhotoMeasurement", "Lo pegado no es una imagen.")};
    if (qint64(image.width()) * image.height() > kMaxPhotoPixels)
        return {{}, QCoreApplication::translate("PhotoMeasurement", "La imagen pegada es demasiado grande.")};
    QImage out = image;
    const int longSide = std::max(out.width(), out.height());
    if (longSide > kPhotoLongSide)
        out = out.scaled(out.size() * kPhotoLongSide / longSide, Qt::KeepAspectRatio,
                         Qt::SmoothTransformation);
    return {forPainting(std::move(out)), {}};
}

}  // namespace kintora
