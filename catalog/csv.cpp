/*
 * Turns catalogue rows into CSV text and saves it. csvOf has tableOf pick the keys and cells, then
 * passes the header and the records through the same line() and field(), so both are quoted alike;
 * writeCsv hands the finished bytes to the whole-file writer.
 */
#include "catalog/csv.h"

#include <QCoreApplication>
#include <QDir>

#include "catalog/table.h"
#include "files/whole_file.h"

namespace kintora::catalog {

namespace {

QString field(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    // Inner quotes are doubled before the outer pair is added, or that pair would be doubled too:
    // a"b becomes "a""b".
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString line(const QStringList& values) {
    QStringList fields;
    for (const QString& value : values) fields << field(value);
    return fields.join(u',') + QStringLiteral("\r\n");
}

}  // namespace

QStringList csvColumns() { return columnKeys(); }

QByteArray csvOf(const std::vector<const Row*>& rows) {
    const Table table = tableOf(rows);
    QString text = line(table.keys);
    for (const std::vector<Cell>& cells : table.rows) {
        QStringList values;
        for (const Cell& cell : cells) values << cell.shown();
        text += line(values);
    }
    return text.toUtf8();
}

QString writeCsv(const QString& path, const std::vector<const Row*>& rows) {
    const QString reason = files::writeWholeFile(path, csvOf(rows));
    // An empty reason means the file was written.
    if (reason.isEmpty()) return {};
    return QCoreApplication::translate("kintora::catalog", "No se puede exportar «%1»: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace kintora::catalog
