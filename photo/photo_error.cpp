/*
 * Translates between the failures of reading any file and the kinds of photo error, and words both
 * for the user. The public constructors end in the private one, which keeps kind and failure
 * consistent: a file failure is given its kind, and a file kind told alone is given its failure.
 * One function composes every reason, for the exception's text as for both forms of reason(). It
 * sends file failures to the shared wording and words only the image's own faults itself.
 */
#include "photo/photo_error.h"

#include <QCoreApplication>
#include <QDir>

#include "files/whole_file.h"
#include "photo/photo_file.h"
#include "photo/stored_photo.h"

namespace kintora::photo {

namespace {

using Kind = PhotoError::Kind;

// The kind of a file that cannot be opened or read.
Kind kindOf(FileFailure failure) {
    // Several failures share a kind: a path through a file counts as not found, and a failure with
    // no case here becomes ReadFailed. The precise failure stays in failure_ for the wording.
    switch (failure) {
        case FileFailure::NotFound:
        case FileFailure::PathThroughFile:
            return Kind::NotFound;
        case FileFailure::PermissionDenied:
            return Kind::AccessDenied;
        case FileFailure::Folder:
            return Kind::Folder;
        case FileFailure::NotRegular:
            return Kind::NotAFile;
        default:
            return Kind::ReadFailed;
    }
}

// The failure a file kind stands for when no failure is told.
FileFailure failureOf(Kind kind) {
    // Not an exact inverse of kindOf(): PathThroughFile becomes NotFound, which leads back to
    // FileFailure::NotFound. None marks a kind that is about the image and not the file, and
    // reasonOf() relies on that to choose its wording.
    switch (kind) {
        case Kind::NotFound:
            return FileFailure::NotFound;
        case Kind::AccessDenied:
            return FileFailure::PermissionDenied;
        case Kind::Folder:
            return FileFailure::Folder;
        case Kind::NotAFile:
            return FileFailure::NotRegular;
        case Kind::ReadFailed:
            return FileFailure::Io;
        default:
            return FileFailure::None;
    }
}

}  // namespace

PhotoError::PhotoError(Kind kind) : PhotoError(kind, FileFailure::None, 0) {}

PhotoError::PhotoError(FileFailure failure, int error)
    : PhotoError(kindOf(failure), failure, error) {}

// The text of what() is fixed here, in the language of the moment, while reason() is composed anew
// at each call. The base class is initialized before the members, so reasonOf() must work from its
// arguments alone.
PhotoError::PhotoError(Kind kind, FileFailure failure, int error)
    : std::runtime_error(reasonOf(kind, failure, error).toStdString()),
      kind_(kind),
      failure_(failure == FileFailure::None ? failureOf(kind) : failure),
      error_(error) {}

QString PhotoError::reason() const { return reasonOf(kind_, failure_, error_); }

QString PhotoError::reason(Kind kind) { return reasonOf(kind, FileFailure::None, 0); }

// The texts are translated in the context "kintora::photo", named in each call
// so that lupdate files them there; a file's failures are worded as every
// file's are.
QString PhotoError::reasonOf(Kind kind, FileFailure failure, int error) {
    if (failure == FileFailure::None) failure = failureOf(kind);
    // The failure decides before the kind does: Kind::Folder alone gets FileFailure::Folder above
    // and returns here, while Kind::Truncated gets None and goes on to the switch.
    if (failure != FileFailure::None) return files::readFailureReason(failure, error);
    switch (kind) {
        case Kind::NotFound:
        case Kind::AccessDenied:
        case Kind::Folder:
        case Kind::NotAFile:
        case Kind::ReadFailed:
            break;  // worded from their failure above
        case Kind::Empty:
            return QCoreApplication::translate("kintora::photo", "el archivo está vacío");
        case Kind::FileTooLarge:
            return QCoreApplication::translate("kintora::photo", "el archivo ocupa más de %1 MB")
                .arg(kMaxFileBytes / (1024 * 1024));
        case Kind::NotAnImage:
            return QCoreApplication::translate("kintora::photo", "no es una imagen JPEG ni PNG");
        case Kind::NotJpeg:
            return QCoreApplication::translate("kintora::photo", "no es una imagen JPEG");
        case Kind::Truncated:
            return QCoreApplication::translate("kintora::photo",
                                               "la imagen está cortada: faltan sus últimos datos");
        case Kind::CorruptData:
            return QCoreApplication::translate(
                "kintora::photo",
                "la imagen está dañada por dentro: parte de sus datos no se puede leer");
        case Kind::CorruptExif:
            return QCoreApplication::translate(
                "kintora::photo",
                "el bloque EXIF de la imagen está dañado y no dice qué lado de la foto va arriba");
        case Kind::TooManyPixels:
            // The division is in whole numbers: 50'000'000 shows as 50, and a limit that is no
            // whole number of millions would show rounded down.
            return QCoreApplication::translate("kintora::photo",
                                               "la imagen tiene más de %1 megapíxeles")
                .arg(kMaxPixels / 1000000);
        case Kind::SideTooLong:
            return QCoreApplication::translate("kintora::photo",
                                               "la imagen mide más de %1 píxeles de lado")
                .arg(kStoredLongSide);
        case Kind::StoredTooLarge:
            return QCoreApplication::translate("kintora::photo", "la imagen ocupa más de %1 MB")
                .arg(kMaxStoredBytes / (1024 * 1024));
        case Kind::Undecodable:
            return QCoreApplication::translate("kintora::photo",
                                               "los datos de la imagen están dañados");
    }
    return {};
}

QString openFailureMessage(const QString& path, const PhotoError& error) {
    // Both values go into one arg() call, which replaces them in a single pass, so a path that
    // itself contains %2 stays as it is. With two calls the reason could land inside the path.
    return QCoreApplication::translate("kintora::photo", "No se puede abrir la foto «%1»: %2.")
        .arg(QDir::toNativeSeparators(path), error.reason());
}

}  // namespace kintora::photo
