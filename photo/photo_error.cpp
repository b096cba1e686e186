#include "photo/photo_error.h"

#include <QCoreApplication>
#include <QDir>

#include "photo/photo_file.h"
#include "photo/stored_photo.h"

namespace kintora::photo {

namespace {

QString tr(const char* text) { return QCoreApplication::translate("kintora::photo", text); }

}  // namespace

PhotoError::PhotoError(Kind kind) : std::runtime_error(reason(kind).toStdString()), kind_(kind) {}

QString PhotoError::reason(Kind kind) {
    switch (kind) {
        case Kind::NotFound: return tr("el archivo no existe");
        case Kind::AccessDenied: return tr("no hay permiso para leer el archivo");
        case Kind::Folder: return tr("es una carpeta");
        case Kind::NotAFile: return tr("no es un archivo normal");
        case Kind::ReadFailed: return tr("no se puede leer el archivo");
        case Kind::Empty: return tr("el archivo está vacío");
        case Kind::FileTooLarge:
            return tr("el archivo ocupa más de %1 MB").arg(kMaxFileBytes / (1024 * 1024));
        case Kind::NotAnImage: return tr("no es una imagen JPEG ni PNG");
        case Kind::NotJpeg: return tr("no es una imagen JPEG");
        case Kind::Truncated: return tr("la imagen está cortada: faltan sus últimos datos");
        case Kind::CorruptExif:
            return tr("el bloque EXIF de la imagen está dañado y no dice qué lado de la foto va arriba");
        case Kind::TooManyPixels:
            return tr("la imagen tiene más de %1 megapíxeles").arg(kMaxPixels / 1000000);
        case Kind::SideTooLong: return tr("la imagen mide más de %1 píxeles de lado").arg(kStoredLongSide);
        case Kind::StoredTooLarge:
            return tr("la imagen ocupa más de %1 MB").arg(kMaxStoredBytes / (1024 * 1024));
        case Kind::Undecodable: return tr("los datos de la imagen están dañados");
    }
    return {};
}

QString openFailureMessage(const QString& path, const PhotoError& error) {
    return tr("No se puede abrir la foto «%1»: %2.").arg(QDir::toNativeSeparators(path), error.reason());
}

}  // namespace kintora::photo
