#include "record/document.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "core/score_tables.h"

namespace kintora::record {

namespace {

// How a side is written at the end of a record's proposed name.
QString nameWord(Side side) {
    const SideWords& row = sideWords(side);
    return sideText(row.nameWord.source, row.nameWord.comment);
}

// A typed text made fit to be part of a file name: no folder separators, no
// characters the desktop's file systems refuse, no leading dot.
QString fileNamePart(const QString& text) {
    QString out;
    for (const QChar c : text.trimmed()) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            out += QLatin1Char('_');
        else
            out += c;
    }
    while (out.startsWith(QLatin1Char('.'))) out.remove(0, 1);
    return out;
}

}  // namespace

Record otherSide(const Record& from) {
    Record r = from;
    switch (from.identification.side) {
        case Side::Right: r.identification.side = Side::Left; break;
        case Side::Left: r.identification.side = Side::Right; break;
        case Side::Unspecified: return r;
    }
    for (const AnswerField& field : kAnswerFields)
        if (field.group == Group::A) setAnswerValue(r.answers, field, 0);
    r.photo.reset();
    return r;
}

QString defaultReportName(const QDate& date) {
    return QCoreApplication::translate("kintora::record", "informe-rula-",
                                       "the start of a report's file name") +
           date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
}

Document::Document(QObject* parent) : QObject(parent) {
    record_.identification.date = QDate::currentDate();
}

bool Document::isModified() const {
    if (!modified_) return false;
    return !(path_.isEmpty() && record_.identification.isEmpty() &&
             record_.answers == AssessmentAnswers{} && !record_.photo);
}

void Document::touch() {
    modified_ = true;
    emit changed();
}

void Document::setIdentification(const Identification& identification) {
    if (identification == record_.identification) return;
    record_.identification = identification;
    touch();
}

void Document::setAnswer(const AnswerField& field, int value) {
    AssessmentAnswers answers = record_.answers;
    setAnswerValue(answers, field, value);
    setAnswers(answers);
}

void Document::setAnswers(const AssessmentAnswers& answers) {
    if (answers == record_.answers) return;
    record_.answers = answers;
    touch();
}

void Document::setPhoto(const Photo& photo) {
    if (record_.photo == photo) return;
    record_.photo = photo;
    touch();
}

void Document::clearPhoto() {
    if (!record_.photo) return;
    record_.photo.reset();
    touch();
}

void Document::setPosture(const posture::Posture& posture) {
    if (!record_.photo || record_.photo->posture == posture) return;
    record_.photo->posture = posture;
    touch();
}

void Document::setRecord(const Record& record, const QString& path, bool modified) {
    record_ = record;
    path_ = path;
    modified_ = modified;
    emit replaced();
    emit changed();
}

void Document::startNew() {
    Record fresh;
    fresh.identification.date = QDate::currentDate();
    // The same evaluator usually goes on to the next worker.
    fresh.identification.evaluator = record_.identification.evaluator;
    proposedName_.clear();
    setRecord(fresh, QString(), false);
}

void Document::startOtherSide() {
    if (record_.identification.side == Side::Unspecified) return;
    const Record other = otherSide(record_);
    QString name = proposedName();
    for (Side side : {Side::Right, Side::Left}) {
        const QString suffix = QLatin1Char('-') + nameWord(side);
        if (name.endsWith(suffix)) name.chop(suffix.size());
    }
    proposedName_ = name + QLatin1Char('-') + nameWord(other.identification.side);
    // A new record, not yet saved: its answers are changes a save would keep.
    setRecord(other, QString(), true);
}

void Document::markSaved(const QString& path) {
    path_ = QFileInfo(path).absoluteFilePath();
    proposedName_.clear();
    modified_ = false;
    emit changed();
}

std::optional<ScoreReport> Document::scores() const {
    return computeScores(record_.answers, scoreTables());
}

std::optional<ScoreReport> Document::scoresIfAny() const {
    try {
        return scores();
    } catch (...) {
        return std::nullopt;
    }
}

QString Document::proposedName() const {
    if (!path_.isEmpty()) return QFileInfo(path_).completeBaseName();
    if (!proposedName_.isEmpty()) return proposedName_;
    QString worker = fileNamePart(record_.identification.worker);
    if (worker.isEmpty())
        worker = QCoreApplication::translate("kintora::record", "evaluacion-rula", "a file name");
    const QDate date =
        record_.identification.date.isValid() ? record_.identification.date : QDate::currentDate();
    return worker + QLatin1Char('-') + date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString Document::proposedReportName() const {
    if (path_.isEmpty() && proposedName_.isEmpty()) return defaultReportName(QDate::currentDate());
    return proposedName() + QStringLiteral(".pdf");
}

}  // namespace kintora::record
