// Rows of records as CSV (RFC 4180): UTF-8 without a byte-order mark, one header
// row of the columns' keys (catalog/table.h: the record file's own keys), one
// record a line, lines ended by CRLF, a field quoted when it holds a comma, a
// quote or a line break. Rows that could not be read are left out.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "catalog/record_list.h"

namespace kintora::catalog {

// The header row's names, in the columns' order: columnKeys().
QStringList csvColumns();

// The CSV of `rows`' readable records, header first.
QByteArray csvOf(const std::vector<const Row*>& rows);

// Writes csvOf(rows) to `path` whole or not at all (an earlier file stays as it
// was when writing fails). Returns an empty string, or the sentence, naming the
// file, that says why it could not be written.
QString writeCsv(const QString& path, const std::vector<const Row*>& rows);

}  // namespace kintora::catalog
