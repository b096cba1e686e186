// Why a record could not be opened or read, worded from the failure's kind in
// the program's language, never with the C library's or Qt's own text (which is
// in the system's language, or in English).
#pragma once

#include <QJsonParseError>
#include <QString>

#include "core/regular_file.h"

namespace kintora::record {

// Why a file could not be opened or read; `error` is the errno value, named only
// for a failure of no kind of its own (FileFailure::Other).
QString fileFailureReason(FileFailure failure, int error);

// What is wrong with bytes the JSON parser refused.
QString jsonErrorReason(QJsonParseError::ParseError error);

}  // namespace kintora::record
