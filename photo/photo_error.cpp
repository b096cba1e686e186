/*
 * Turns each kind of photo failure into a translated clause and builds the sentence shown when a
 * photo cannot be opened. The constructor stores the clause as UTF-8 for what(), while reason()
 * looks it up again at each call. Thus what() keeps the language in force at the throw, and
 * reason() follows the translator installed when it is called.
 */
#include "photo/photo_error.h"

#include <QCoreApplication>
#include <QDir>

#include "photo/photo_file.h"
#include "photo/stored_photo.h"

namespace kintora::photo {

// The texts are translated in the context "kintora::photo", named in each call
// so that lupdate files them there.
PhotoError::PhotoError(Kind kind) : std::runtime_error(reason(kind).toStdString()), kind_(kind) {}

// Static, so the constructor can call it before kind_ is set.
QString PhotoError::reason(Kind kind) {
    switch (kind) {
        case Kind::NotFound: return QCoreApplication::translate("kintora::photo", "el archivo no existe");
        case Kind::AccessDenied: return QCoreApplication::translate("kintora::photo", "no hay permiso para leer el archivo");
        case Kind::Folder: return QCoreApplication::translate("kintora::photo", "es una carpeta");
        case Kind::NotAFile: return QCoreApplication::translate("kintora::photo", "no es un archivo normal");
        case Kind::ReadFailed: return QCoreApplication::translate("kintora::photo", "no se puede leer el archivo");
        case Kind::Empty: return QCoreApplication::translate("kintora::photo", "el archivo está vacío");
        case Kind::FileTooLarge:
            // The limit comes from the constant, so text and check cannot drift apart; integer
            // division drops any part of a megabyte.
            return QCoreApplication::translate("kintora::photo", "el archivo ocupa más de %1 MB").arg(kMaxFileBytes / (1024 * 1024));
        case Kind::NotAnImage: return QCoreApplication::translate("kintora::photo", "no es una imagen JPEG ni PNG");
        case Kind::NotJpeg: return QCoreApplication::translate("kintora::photo", "no es una imagen JPEG");
        case Kind::Truncated: return QCoreApplication::translate("kintora::photo", "la imagen está cortada: faltan sus últimos datos");
        case Kind::CorruptExif:
            return QCoreApplication::translate("kintora::photo", "el bloque EXIF de la imagen está dañado y no dice qué lado de la foto va arriba");
        case Kind::TooManyPixels:
            return QCoreApplication::translate("kintora::photo", "la imagen tiene más de %1 megapíxeles").arg(kMaxPixels / 1000000);
        case Kind::SideTooLong: return QCoreApplication::translate("kintora::photo", "la imagen mide más de %1 píxeles de lado").arg(kStoredLongSide);
        case Kind::StoredTooLarge:
            return QCoreApplication::translate("kintora::photo", "la imagen ocupa más de %1 MB").arg(kMaxStoredBytes / (1024 * 1024));
        case Kind::Undecodable: return QCoreApplication::translate("kintora::photo", "los datos de la imagen están dañados");
    }
    // Every Kind returns above; only a value outside the enumeration gets this empty text.
    return {};
}

QString openFailureMessage(const QString& path, const PhotoError& error) {
    // Both arguments go into one arg() call, so a file name containing "%2" is kept as it is and
    // not replaced by the reason.
    return QCoreApplication::translate("kintora::photo", "No se puede abrir la foto «%1»: %2.").arg(QDir::toNativeSeparators(path), error.reason());
}

}  // namespace kintora::photo
