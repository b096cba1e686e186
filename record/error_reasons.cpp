/*
 * Turns the JSON parser's error code into a short Spanish phrase, looked up in the program's
 * translations, through one switch that keeps no state.
 */
#include "record/error_reasons.h"

#include <QCoreApplication>

namespace kintora::record {

namespace {

// A free function has no class to give the translation context, so it is named here. The context
// and the Spanish source text together are the lookup key: changing either one loses the existing
// translation, and the Spanish text is then shown as it stands.
QString tr(const char* text) { return QCoreApplication::translate("kintora::record", text); }

}  // namespace

QString jsonErrorReason(QJsonParseError::ParseError error) {
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new one.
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
        // NoError shares the general phrase below with any code not listed, so the result always
        // has a text.
        case QJsonParseError::NoError:
            break;
    }
    return tr("no se puede interpretar");
}

}  // namespace kintora::record
