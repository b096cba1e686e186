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

// `name` with the side's word at its end, for a record of a side; as it is when
// it already ends with it or the record has no side.
QString withSide(const QString& name, Side side) {
    if (side == Side::Unspecified) return name;
    const QString suffix = QLatin1Char('-') + nameWord(side);
    return name.endsWith(suffix) ? name : name + suffix;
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
    // The same photo of the same worker: its view, its vertical reference and its
    // face's blur stay; the joints placed were the other side's.
    if (r.photo) r.photo->posture.points = {};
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

void Document::setPhoto(const Photo& given) {
    // Kept as the record file can hold it, so that a saved record always opens.
    Photo photo = given;
    photo.posture = onPhoto(photo.posture, photo.size);
    if (photo.blur && !isFaceEllipseOf(*photo.blur, photo.size)) photo.blur.reset();
    if (record_.photo == photo) return;
    record_.photo = photo;
    touch();
}

void Document::clearPhoto() {
    faceBlurChosen_ = false;
    if (!record_.photo) return;
    record_.photo.reset();
    touch();
}

void Document::setFaceBlurChosen(bool chosen) { faceBlurChosen_ = chosen && record_.photo.has_value(); }

void Document::setPosture(const posture::Posture& given) {
    if (!record_.photo) return;
    const posture::Posture posture = onPhoto(given, record_.photo->size);
    if (record_.photo->posture == posture) return;
    record_.photo->posture = posture;
    touch();
}

void Document::setRecord(const Record& record, const QString& path, bool modified) {
    // A record as it was saved with a photo was asked about its face before it
    // was written; one with changes since (a recovered copy) may hold a photo
    // placed later, and is asked again.
    replace(record, path, modified, !path.isEmpty() && !modified);
}

void Document::replace(const Record& record, const QString& path, bool modified, bool faceBlurChosen) {
    record_ = record;
    path_ = path;
    modified_ = modified;
    faceBlurChosen_ = faceBlurChosen && record_.photo.has_value();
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
    // A new record, not yet saved: its answers are changes a save would keep. The
    // face's blur was chosen for this very photo, which the other side keeps.
    replace(other, QString(), true, faceBlurChosen_);
}

void Document::markSaved(const QString& path) {
    path_ = QFileInfo(path).absoluteFilePath();
    proposedName_.clear();
    modified_ = false;
    // Nothing with a photo is written before the evaluator chose about its face.
    faceBlurChosen_ = record_.photo.has_value();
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
    return withSide(worker + QLatin1Char('-') + date.toString(QStringLiteral("yyyy-MM-dd")),
                    record_.identification.side);
}

QString Document::proposedReportName() const {
    const Side side = record_.identification.side;
    if (path_.isEmpty() && proposedName_.isEmpty()) {
        QString name = defaultReportName(QDate::currentDate());
        name.chop(4);  // ".pdf"
        return withSide(name, side) + QStringLiteral(".pdf");
    }
    return withSide(proposedName(), side) + QStringLiteral(".pdf");
}

}  // namespace kintora::record
