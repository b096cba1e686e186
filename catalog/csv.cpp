#include "catalog/csv.h"

#include <QCoreApplication>
#include <QDir>

#include "core/answer_fields.h"
#include "core/posture_lists.h"
#include "files/whole_file.h"

namespace kintora::catalog {

namespace {

QString field(const QString& text) {
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString dateText(const QDate& date) {
    if (!date.isValid()) return {};
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QStringList valuesOf(const Row& row) {
    const record::Identification& id = row.record.identification;
    QStringList v{id.company,
                  id.workstation,
                  id.task,
                  id.worker,
                  id.evaluator,
                  dateText(id.date),
                  QString::fromLatin1(sideKey(id.side)),
                  id.observations};
    for (const AnswerField& a : kAnswerFields)
        v << QString::number(a.option ? row.record.answers.*a.option
                                      : int(row.record.answers.*a.box));
    const std::optional<ScoreReport>& s = row.scores;
    for (const BodyPartScoreField& f : kBodyPartScoreFields)
        v << (s ? QString::number(s->parts.*f.member) : QString());
    for (std::int32_t ScoreReport::*m :
         {&ScoreReport::postureA, &ScoreReport::postureB, &ScoreReport::scoreC,
          &ScoreReport::scoreD, &ScoreReport::grand})
        v << (s ? QString::number((*s).*m) : QString());
    v << (row.actionLevel ? QString::number(*row.actionLevel) : QString());
    v << QString::number(int(row.hasPhoto));
    v << QDir::toNativeSeparators(row.path);
    return v;
}

QString line(const QStringList& values) {
    QStringList fields;
    for (const QString& value : values) fields << field(value);
    return fields.join(u',') + QStringLiteral("\r\n");
}

}  // namespace

QStringList csvColumns() {
    QStringList names{QStringLiteral("company"),   QStringLiteral("workstation"),
                      QStringLiteral("task"),      QStringLiteral("worker"),
                      QStringLiteral("evaluator"), QStringLiteral("date"),
                      QStringLiteral("side"),      QStringLiteral("observations")};
    for (const AnswerField& a : kAnswerFields)
        names << QStringLiteral("answers.") + QLatin1String(a.key);
    for (const BodyPartScoreField& f : kBodyPartScoreFields)
        names << QStringLiteral("scores.") + QLatin1String(f.key);
    for (const char* key : {"postureA", "postureB", "scoreC", "scoreD", "grand", "actionLevel"})
        names << QStringLiteral("scores.") + QLatin1String(key);
    names << QStringLiteral("photo") << QStringLiteral("path");
    return names;
}

QByteArray csvOf(const std::vector<const Row*>& rows) {
    QString text = line(csvColumns());
    for (const Row* row : rows)
        if (row && row->ok()) text += line(valuesOf(*row));
    return text.toUtf8();
}

QString writeCsv(const QString& path, const std::vector<const Row*>& rows) {
    const QString reason = files::writeWholeFile(path, csvOf(rows));
    if (reason.isEmpty()) return {};
    return QCoreApplication::translate("kintora::catalog", "No se puede exportar «%1»: %2.")
        .arg(QDir::toNativeSeparators(path), reason);
}

}  // namespace kintora::catalog
