/*
 * Turns the kind of a failure into a short Spanish clause, without capital or full stop, that a
 * caller sets inside its own sentence. Both functions switch over the enumerators without a
 * default label, so a compiler that warns of unhandled enumerators can point out a new one. Kinds
 * with no wording of their own break out of the switch to a general text.
 */
#include "record/error_reasons.h"

#include <QCoreApplication>

namespace kintora::record {

namespace {

// A text with no translation loaded comes back as it is written here, so the Spanish source
// doubles as the fallback.
QString tr(const char* text) { return QCoreApplication::translate("kintora::record", text); }

}  // namespace

QString fileFailureReason(FileFailure failure, int error) {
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
        // None is no failure but shares the general wording with Other, so the result is not empty
        // even then. The number is shown because nothing else tells such cases apart: error 5 ends
        // as "(error del sistema 5)".
        case FileFailure::None:
        case FileFailure::Other:
            break;
    }
    return QCoreApplication::translate("kintora::record", "no se puede leer (error del sistema %1)")
        .arg(error);
}

QString jsonErrorReason(QJsonParseError::ParseError error) {
    switch (error) {
        case QJsonParseError::UnterminatedObject:
            return tr("un objeto no termina con «}» donde debe");
        case QJsonParseError::MissingNameSeparator:
            return tr("falta «:» tras un nombre");
        case QJsonParseError::UnterminatedArray:
            return tr("falta «]» al final de una lista");
        case QJsonParseError::MissingValueSeparator:
            return tr("falta «,» entre dos valores");
        case QJsonParseError::IllegalValue:
            return tr("hay un valor no válido");
        case QJsonParseError::TerminationByNumber:
            return tr("el texto acaba en medio de un número");
        case QJsonParseError::IllegalNumber:
            return tr("hay un número no válido");
        case QJsonParseError::IllegalEscapeSequence:
            return tr("hay una secuencia de escape no válida");
        case QJsonParseError::IllegalUTF8String:
            return tr("hay texto que no es UTF-8 válido");
        case QJsonParseError::UnterminatedString:
            return tr("falta la comilla que cierra un texto");
        case QJsonParseError::MissingObject:
            return tr("se esperaba un objeto");
        case QJsonParseError::DeepNesting:
            return tr("tiene demasiados niveles anidados");
        case QJsonParseError::DocumentTooLarge:
            return tr("es demasiado grande");
        case QJsonParseError::GarbageAtEnd:
            return tr("sobra texto tras el final");
        // NoError names no fault; like a value outside the enumerators, it takes the general text
        // after the switch.
        case QJsonParseError::NoError:
            break;
    }
    return tr("no se puede interpretar");
}

}  // namespace kintora::record
