// Rows of records as CSV (RFC 4180): UTF-8 without a byte-order mark, one header
// row of the record file's own keys (an answer's "answers.<key>", a score's
// "scores.<key>"), one record a line, lines ended by CRLF, a
// field quoted when it holds a comma, a quote or a line break. The columns: the
// identification (the date as yyyy-MM-dd), the side's key, each answer (an
// option's number, 0 for none; a box 1 when ticked, 0 when not), each body part's
// score, the posture scores, C, D, the grand score and the action level (empty
// while the answers give no score), whether there is a photo (1 or 0), and the
// file's path last. Rows that could not be read are left out.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "catalog/record_list.h"

namespace kintora::catalog {

// The header row's names, in the columns' order.
QStringList csvColumns();

// The CSV of `rows`' readable records, header first.
QByteArray csvOf(const std::vector<const Row*>& rows);

// Writes csvOf(rows) to `path` whole or not at all (an earlier file stays as it
// was when writing fails). Returns an empty string, or the sentence, naming the
// file, that says why it could not be written.
QString writeCsv(const QString& path, const std::vector<const Row*>& rows);

}  // namespace kintora::catalog
