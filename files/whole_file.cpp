#include "files/whole_file.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>

#include "core/regular_file.h"

namespace kintora::files {

namespace {

// The texts are translated in the context "kintora::files".
QString tr(const char* text) { return QCoreApplication::translate("kintora::files", text); }

WholeFile failed(FileFailure failure, int error) {
    WholeFile file;
    file.failure = failure;
    file.error = error;
    return file;
}

WholeFile tooLarge() {
    WholeFile file;
    file.tooLarge = true;
    return file;
}

}  // namespace

WholeFile readWholeFile(const QString& path, qint64 limit) {
    limit = std::max<qint64>(limit, 0);
    const OpenedFile opened = openRegularFile(QFile::encodeName(path).toStdString());
    if (opened.fd < 0) return failed(opened.failure, opened.error);
    const Descriptor closing(opened.fd);
    if (opened.size > limit) return tooLarge();

    // One byte over the limit tells a file that grew past it since it was opened;
    // one byte over its size, a file that grew at all, which is then read on in
    // steps that double.
    const qint64 most = limit + 1;
    WholeFile file;
    QByteArray& bytes = file.bytes;
    qint64 got = 0;
    qint64 room = std::min<qint64>(opened.size + 1, most);
    for (;;) {
        bytes.resize(qsizetype(room));
        const std::int64_t n =
            readUpTo(opened.fd, bytes.data() + got, static_cast<std::size_t>(room - got));
        if (n < 0) {
            const int error = errno;
            return failed(fileFailure(error), error);
        }
        got += n;
        if (got < room || room == most) break;
        room = std::min<qint64>(room * 2, most);
    }
    if (got > limit) return tooLarge();
    bytes.truncate(qsizetype(got));
    return file;
}

QString readFailureReason(FileFailure failure, int error) {
    switch (failure) {
        case FileFailure::NotFound:
            return tr("no existe");
        case FileFailure::PathThroughFile:
            return tr("la ruta pasa por un archivo como si fuera una carpeta");
        case FileFailure::PermissionDenied:
            return tr("no hay permiso para leer el archivo");
        case FileFailure::Folder:
            return tr("es una carpeta");
        case FileFailure::NotRegular:
            return tr("no es un archivo normal");
        case FileFailure::InvalidName:
            return tr("el nombre del archivo no es válido");
        case FileFailure::NameTooLong:
            return tr("el nombre del archivo es demasiado largo");
        case FileFailure::LinkLoop:
            return tr("los enlaces simbólicos de la ruta forman un bucle");
        case FileFailure::TooManyOpenFiles:
            return tr("hay demasiados archivos abiertos");
        case FileFailure::OutOfMemory:
            return tr("no hay memoria suficiente");
        case FileFailure::Io:
            return tr("el disco no se puede leer (error de entrada y salida)");
        case FileFailure::None:
        case FileFailure::Other:
            break;
    }
    return QCoreApplication::translate("kintora::files", "no se puede leer (error del sistema %1)")
        .arg(error);
}

QString writeFailureReason(const QFileDevice& file, const QString& path) {
    const QFileInfo target(path);
    const QFileInfo folder(target.absolutePath());
    if (!folder.exists()) return tr("la carpeta no existe");
    if (!folder.isDir()) return tr("la ruta pasa por un archivo como si fuera una carpeta");
    if (target.isDir()) return tr("es una carpeta");
    if (!folder.isWritable()) return tr("no hay permiso para escribir en la carpeta");
    if (target.exists() && !target.isWritable())
        return tr("no hay permiso para escribir el archivo");
    switch (file.error()) {
        case QFileDevice::WriteError:
        case QFileDevice::ResourceError:
            return tr("no se pudo escribir entero (puede que el disco esté lleno)");
        default:
            return tr("no se puede escribir");
    }
}

QString writeWholeFile(const QString& path, const QByteArray& bytes, bool ownerOnly) {
    // Never in place of a pipe, a socket or a device: the written file renamed over
    // one would replace it (a device, for a user allowed to write in its folder).
    if (const QFileInfo target(path); target.exists() && !target.isFile() && !target.isDir())
        return tr("no es un archivo normal");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return writeFailureReason(file, path);
    // The file holds a worker's name: the part file is the user's alone before
    // anything is written to it, and becomes the file as it is.
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString reason = writeFailureReason(file, path);
        file.cancelWriting();
        return reason;
    }
    // The flush is checked here: QSaveFile::commit() does not see a failure of the
    // flush it does itself (a full disk after a part was written), and would put a
    // cut file in place of the earlier one.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = writeFailureReason(file, path);
        file.cancelWriting();
        return reason;
    }
    if (!file.commit()) return writeFailureReason(file, path);
    return {};
}

}  // namespace kintora::files
