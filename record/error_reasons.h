// Why a record's bytes could not be read as JSON, worded from the parser's kind of
// error in the program's language, never with Qt's own text (which is in
// English). Why the file itself could not be opened or read is worded by
// files::readFailureReason().
#pragma once

#include <QJsonParseError>
#include <QString>

namespace kintora::record {

// What is wrong with bytes the JSON parser refused.
QString jsonErrorReason(QJsonParseError::ParseError error);

}  // namespace kintora::record
