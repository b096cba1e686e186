#include "record/document.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUndoCommand>
#include <cmath>
#include <string_view>
#include <utility>

#include "core/score_tables.h"
#include "photo/stored_photo.h"
#include "record/record_file.h"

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

// The side's word at the end of a file name in every language the program
// speaks (its own and English) and in the one it speaks now, for a record named
// in one language may be opened in the other: "-derecho", "-right".
QStringList sideSuffixes(Side side) {
    const SideWords& row = sideWords(side);
    if (!*row.nameWord.source) return {};
    const char* english = side == Side::Right ? "right" : "left";
    QStringList suffixes;
    for (const QString& word :
         {QString::fromUtf8(row.nameWord.source), QString::fromLatin1(english), nameWord(side)})
        if (!suffixes.contains(QLatin1Char('-') + word)) suffixes << QLatin1Char('-') + word;
    return suffixes;
}

// The side's word `name` ends with, in any of those languages, with its dash;
// empty when it ends with none.
QString sideSuffixOf(const QString& name) {
    for (Side side : {Side::Right, Side::Left})
        for (const QString& suffix : sideSuffixes(side))
            if (name.endsWith(suffix)) return suffix;
    return {};
}

// The assessment's date for a proposed name: its own, else today.
QDate nameDate(const Identification& id) {
    return id.date.isValid() ? id.date : QDate::currentDate();
}

// How a report's proposed file name starts.
QString reportNameStart() {
    return QCoreApplication::translate("kintora::record", "informe-rula-",
                                       "the start of a report's file name");
}

// `name` with the side's word at its end, for a record of a side; as it is when
// it already ends with it, in any language, or the record has no side.
QString withSide(const QString& name, Side side) {
    if (side == Side::Unspecified) return name;
    for (const QString& suffix : sideSuffixes(side))
        if (name.endsWith(suffix)) return name;
    return name + QLatin1Char('-') + nameWord(side);
}

// What a change of one answer changes, as an undo command names it.
const char* answerChangeText(const AnswerField& field) {
    const std::string_view key = field.key;
    if (key == "wristTwist")
        return QT_TRANSLATE_NOOP("kintora::record::Document", "cambiar el giro de la muñeca");
    if (key.starts_with("upperArm") || key == "armSupported")
        return QT_TRANSLATE_NOOP("kintora::record::Document", "cambiar la posición del brazo");
    if (key.starts_with("lowerArm"))
        return QT_TRANSLATE_NOOP("kintora::record::Document", "cambiar la posición del antebrazo");
    if (key.starts_with("wrist"))
        return QT_TRANSLATE_NOOP("kintora::record::Document", "cambiar la posición de la muñeca");
    if (key.starts_with("neck"))
        return QT_TRANSLATE_NOOP("kintora::record::Document", "cambiar la posición del cuello");
    if (key.starts_with("trunk"))
        return QT_TRANSLATE_NOOP("kintora::record::Document", "cambiar la posición del tronco");
    if (key == "legs")
        return QT_TRANSLATE_NOOP("kintora::record::Document", "cambiar la posición de las piernas");
    if (key == "muscleUse")
        return QT_TRANSLATE_NOOP("kintora::record::Document",
                                 "cambiar la contracción estática del músculo");
    return QT_TRANSLATE_NOOP("kintora::record::Document", "cambiar las fuerzas");
}

// The answers changed from `before` to `after`: the question's change when they
// are of one question, else all of them.
QString answersChangeText(const AssessmentAnswers& before, const AssessmentAnswers& after) {
    const char* text = nullptr;
    for (const AnswerField& field : kAnswerFields) {
        if (answerValue(before, field) == answerValue(after, field)) continue;
        const char* own = answerChangeText(field);
        if (text && qstrcmp(text, own) != 0) return Document::tr("cambiar las respuestas");
        text = own;
    }
    return Document::tr(text ? text : "cambiar las respuestas");
}

// A joint after a verb ("mover el codo").
QString jointPhrase(posture::Joint joint) {
    using posture::Joint;
    switch (joint) {
        case Joint::Shoulder:
            return Document::tr("el hombro", "a joint, after a verb");
        case Joint::Elbow:
            return Document::tr("el codo", "a joint, after a verb");
        case Joint::Wrist:
            return Document::tr("la muñeca", "a joint, after a verb");
        case Joint::Knuckles:
            return Document::tr("los nudillos", "a joint, after a verb");
        case Joint::Hip:
            return Document::tr("la cadera", "a joint, after a verb");
        case Joint::Knee:
            return Document::tr("la rodilla", "a joint, after a verb");
        case Joint::Ear:
            return Document::tr("la oreja", "a joint, after a verb");
        case Joint::OtherShoulder:
            return Document::tr("el otro hombro", "a joint, after a verb");
        case Joint::OtherHip:
            return Document::tr("la otra cadera", "a joint, after a verb");
    }
    return {};
}

// What changed between two postures on the same photo, as an undo command names
// it: one point placed, moved or taken away, the vertical reference, the view,
// or several of them at once.
QString postureChangeText(const posture::Posture& before, const posture::Posture& after) {
    int changes = 0;
    QString text;
    for (const posture::Joint joint : posture::kJoints) {
        const std::optional<posture::Point>& from = before[joint];
        const std::optional<posture::Point>& to = after[joint];
        if (from == to) continue;
        ++changes;
        const QString what = jointPhrase(joint);
        text = !from ? Document::tr("colocar %1", "%1: a joint (el codo)").arg(what)
               : !to ? Document::tr("quitar %1", "%1: a joint (el codo)").arg(what)
                     : Document::tr("mover %1", "%1: a joint (el codo)").arg(what);
    }
    if (changes > 1) return Document::tr("mover los puntos");
    if (changes == 0) {
        // Only origins changed: points confirmed where they are.
        int confirmed = 0;
        for (const posture::Joint joint : posture::kJoints)
            if (after[joint] && before.origin(joint) != after.origin(joint)) {
                ++confirmed;
                text =
                    Document::tr("confirmar %1", "%1: a joint (el codo)").arg(jointPhrase(joint));
            }
        if (confirmed > 1) text = Document::tr("confirmar los puntos");
        if (confirmed > 0) changes = 1;
    }
    if (before.vertical != after.vertical) {
        if (++changes > 1) return Document::tr("mover los puntos");
        text = Document::tr("cambiar la vertical");
    }
    if (before.view != after.view) {
        if (++changes > 1) return Document::tr("cambiar la vista y los puntos");
        text = Document::tr("cambiar la vista");
    }
    return text;
}

// What a change of the photo changes, as an undo command names it: another
// photo, its face's blur, or its points.
QString photoChangeText(const std::optional<Photo>& before, const Photo& after) {
    if (!before) return Document::tr("poner la foto");
    if (before->size != after.size) return Document::tr("cambiar la foto");
    const bool blurChanged = before->faceBlurred != after.faceBlurred || before->blur != after.blur;
    if (before->jpeg != after.jpeg) {
        const bool blurred = before->faceBlurred || after.faceBlurred;
        return blurred ? Document::tr("cambiar el difuminado de la cara")
                       : Document::tr("cambiar la foto");
    }
    if (blurChanged || before->posture == after.posture)
        return Document::tr("cambiar el difuminado de la cara");
    return postureChangeText(before->posture, after.posture);
}

// What a change of the edited photo changes, as an undo command names it.
QString stateChangeText(const PhotoState& before, const PhotoState& after) {
    if (!after.hasPhoto()) return Document::tr("quitar la foto");
    if (!before.hasPhoto()) return Document::tr("poner la foto");
    if (before.photo.cacheKey() != after.photo.cacheKey()) return Document::tr("cambiar la foto");
    if (before.faceBlur != after.faceBlur || before.blur != after.blur)
        return Document::tr("cambiar el difuminado de la cara");
    return postureChangeText(before.posture, after.posture);
}

}  // namespace

// The pixels kept of one photo with one blur: the image they were made from (its
// cache key), whether and where its face was blurred, and the JPEG.
struct Document::Kept {
    qint64 imageKey = 0;
    bool blurred = false;
    std::optional<QRectF> blur;
    QByteArray jpeg;
    QSize size;

    // They are the pixels `state` keeps.
    bool of(const PhotoState& state) const {
        return imageKey == state.photo.cacheKey() && blurred == state.blurred() &&
               (!blurred || blur == state.blur);
    }
};

// One change of one part of the record: its value before and after, put back by
// undo and again by redo.
template <class Value>
class Document::Change : public QUndoCommand {
public:
    Change(Document* document, Value before, Value after, const QString& text)
        : QUndoCommand(text),
          document_(document),
          before_(std::move(before)),
          after_(std::move(after)) {}
    void undo() override { document_->put(before_); }
    void redo() override { document_->put(after_); }
    // The state the command leaves, amended while it is the last change made.
    Value& after() { return after_; }

private:
    Document* document_;
    Value before_, after_;
};

Record otherSide(const Record& from) {
    Record r = from;
    switch (from.identification.side) {
        case Side::Right:
            r.identification.side = Side::Left;
            break;
        case Side::Left:
            r.identification.side = Side::Right;
            break;
        case Side::Unspecified:
            return r;
    }
    for (const AnswerField& field : kAnswerFields)
        if (field.group == Group::A) setAnswerValue(r.answers, field, 0);
    // The same photo of the same worker: its view, its vertical reference and its
    // face's blur stay; the joints placed were the other side's.
    if (r.photo) {
        r.photo->posture.points = {};
        r.photo->posture.origins = {};
    }
    // A draft's proposal was of the side it proposed.
    r.draft.reset();
    // The answers cleared were not taken from the photo.
    std::erase_if(r.fromPhoto, [&](const auto& mark) {
        return r.answers.*posture::questionRow(mark.first).answer == 0;
    });
    return r;
}

QString defaultReportName(const QDate& date) {
    return reportNameStart() + date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".pdf");
}

Document::Document(QObject* parent) : QObject(parent) {
    record_.identification.date = QDate::currentDate();
    // Sent once the stack stands at its new index: the modified state the
    // listeners read is the one the change left.
    connect(&undo_, &QUndoStack::indexChanged, this, &Document::announce);
}

Document::~Document() {
    // The stack's own end clears it: nothing is announced from a document going.
    undo_.disconnect(this);
}

bool Document::isModified() const {
    if (undo_.isClean()) return false;
    return !(path_.isEmpty() && record_.identification.isEmpty() &&
             record_.answers == AssessmentAnswers{} && !photo_.state.hasPhoto());
}

const Record& Document::record() const {
    derivePhoto();
    return record_;
}

const std::optional<Photo>& Document::photo() const {
    derivePhoto();
    return record_.photo;
}

void Document::derivePhoto() const {
    if (photoDerived_) return;
    photoDerived_ = true;
    const PhotoState& state = photo_.state;
    if (!state.hasPhoto()) {
        record_.photo.reset();
        return;
    }
    std::shared_ptr<const Kept>& pixels = photo_.kept->pixels;
    if (!pixels || !pixels->of(state)) {
        // Another photo, or its face blurred otherwise: encoded once, here.
        const photo::StoredPhoto stored = photo::encodeStoredPhoto(state.shownPhoto());
        pixels = std::make_shared<const Kept>(
            Kept{state.photo.cacheKey(), state.blurred(), state.blur, stored.jpeg, stored.size});
    }
    const Kept& kept = *pixels;
    Photo photo;
    photo.jpeg = kept.jpeg;
    photo.size = kept.size;
    photo.posture = onPhoto(rescaled(state.posture, state.photo.size(), kept.size), kept.size);
    photo.faceBlurred = state.faceBlur == FaceBlur::Blurred;
    if (state.blur) {
        const QRectF blur = rescaled(*state.blur, state.photo.size(), kept.size);
        if (isFaceEllipseOf(blur, kept.size)) photo.blur = blur;
    }
    record_.photo = std::move(photo);
}

Document::PhotoEntry Document::entryOf(const std::optional<Photo>& given, bool asked) {
    if (!given) return {};
    // Kept as the record file can hold it, so that a saved record always opens.
    Photo photo = *given;
    photo.posture = onPhoto(photo.posture, photo.size);
    if (photo.blur && !isFaceEllipseOf(*photo.blur, photo.size)) photo.blur.reset();
    PhotoEntry entry;
    entry.state = stateOf(photo, asked);
    // The bytes as they are: the decoded pixels are never encoded again unless
    // they change.
    entry.kept->pixels =
        std::make_shared<const Kept>(Kept{entry.state.photo.cacheKey(), entry.state.blurred(),
                                          entry.state.blur, photo.jpeg, photo.size});
    return entry;
}

void Document::put(const Answers& answers) {
    record_.answers = answers.answers;
    record_.fromPhoto = answers.fromPhoto;
    changedParts_ |= AnswersPart;
}

void Document::put(const Identification& identification) {
    record_.identification = identification;
    changedParts_ |= IdentificationPart;
}

void Document::put(const PhotoEntry& entry) {
    // A draft's landmarks are of its photo: another photo is no draft's.
    if (record_.draft && entry.state.photo.cacheKey() != photo_.state.photo.cacheKey())
        record_.draft.reset();
    photo_ = entry;
    photoDerived_ = false;
    changedParts_ |= PhotoPart;
}

void Document::put(const PhotoAndVideo& value) {
    put(value.photo);
    record_.video = value.video;
}

void Document::announce() {
    const unsigned parts = std::exchange(changedParts_, 0u);
    if (!parts) return;
    ++revision_;
    if (parts & AnswersPart) emit answersChanged();
    if (parts & IdentificationPart) emit identificationChanged();
    if (parts & PhotoPart) emit photoChanged();
    emit changed();
}

void Document::setIdentification(const Identification& identification) {
    if (identification == record_.identification) return;
    undo_.push(new Change<Identification>(this, record_.identification, identification,
                                          tr("cambiar los datos de la evaluación")));
}

void Document::setAnswer(const AnswerField& field, int value) {
    AssessmentAnswers answers = record_.answers;
    setAnswerValue(answers, field, value);
    setAnswers(answers);
}

void Document::setAnswers(const AssessmentAnswers& answers) { setAnswersFromPhoto(answers, {}); }

void Document::setAnswersFromPhoto(const AssessmentAnswers& answers, const FromPhoto& accepted) {
    Answers after{answers, record_.fromPhoto};
    // An answer changed otherwise than from the photo is the evaluator's own.
    std::erase_if(after.fromPhoto, [&](const auto& mark) {
        const auto option = posture::questionRow(mark.first).answer;
        return answers.*option != record_.answers.*option;
    });
    // Only an angle a record file holds is kept (a record always opens).
    for (const auto& [question, angle] : accepted)
        if (std::isfinite(angle) && angle >= -180 && angle <= 180)
            after.fromPhoto[question] = angle;
    pushAnswers(after);
}

void Document::pushAnswers(const Answers& after) {
    const Answers before{record_.answers, record_.fromPhoto};
    if (after == before) return;
    const QString text = after.answers == before.answers
                             ? tr("tomar las respuestas de la foto")
                             : answersChangeText(before.answers, after.answers);
    undo_.push(new Change<Answers>(this, before, after, text));
}

std::optional<Document::PhotoEntry> Document::photoEntryFor(PhotoState state) const {
    if (state.hasPhoto())
        state.posture = onPhoto(state.posture, state.photo.size());
    else
        state = PhotoState{};
    // The program's ellipse follows the points, in the command that moves them.
    if (state.blurByProgram && state.blur)
        if (const std::optional<QRectF> suggested = suggestedBlur(state.posture))
            state.blur = suggested;
    if (state == photo_.state) return std::nullopt;
    PhotoEntry after;
    after.state = std::move(state);
    if (photo_.kept->pixels && photo_.kept->pixels->of(after.state))
        after.kept->pixels = photo_.kept->pixels;
    return after;
}

void Document::pushPhoto(PhotoState state, const QString& text) {
    std::optional<PhotoEntry> after = photoEntryFor(std::move(state));
    if (!after) return;
    // A video's summary is of the frame it was chosen with: another photo, or
    // none, takes it away in the same command.
    if (record_.video && after->state.photo.cacheKey() != photo_.state.photo.cacheKey()) {
        undo_.push(new Change<PhotoAndVideo>(this, PhotoAndVideo{photo_, record_.video},
                                             PhotoAndVideo{std::move(*after), std::nullopt}, text));
        return;
    }
    undo_.push(new Change<PhotoEntry>(this, photo_, std::move(*after), text));
}

QString Document::setVideoFrame(const PhotoState& frame, const VideoSummary& video) {
    if (!frame.hasPhoto()) return {};
    if (const QString problem = videoProblem(video); !problem.isEmpty()) return problem;
    std::optional<PhotoEntry> after = photoEntryFor(frame);
    if (!after && record_.video == video) return {};
    undo_.push(new Change<PhotoAndVideo>(this, PhotoAndVideo{photo_, record_.video},
                                         PhotoAndVideo{after ? std::move(*after) : photo_, video},
                                         tr("usar el fotograma del vídeo")));
    return {};
}

void Document::clearVideo() {
    if (!record_.video) return;
    undo_.push(new Change<PhotoAndVideo>(this, PhotoAndVideo{photo_, record_.video},
                                         PhotoAndVideo{photo_, std::nullopt},
                                         tr("quitar el vídeo")));
}

void Document::setPhoto(const Photo& given) {
    Photo kept = given;
    kept.posture = onPhoto(kept.posture, kept.size);
    if (kept.blur && !isFaceEllipseOf(*kept.blur, kept.size)) kept.blur.reset();
    if (photo() == kept) return;
    const QString text = photoChangeText(photo(), kept);
    // The evaluator's choice about the face holds for the same pixels only.
    const bool samePixels = photo() && photo()->jpeg == kept.jpeg;
    const bool asked = photo_.state.faceBlurChosen() && samePixels;
    if (record_.video && !samePixels) {
        undo_.push(new Change<PhotoAndVideo>(this, PhotoAndVideo{photo_, record_.video},
                                             PhotoAndVideo{entryOf(kept, asked), std::nullopt},
                                             text));
        return;
    }
    undo_.push(new Change<PhotoEntry>(this, photo_, entryOf(kept, asked), text));
}

void Document::setPhotoState(const PhotoState& state) {
    pushPhoto(state, stateChangeText(photo_.state, state));
}

void Document::clearPhoto() { pushPhoto(PhotoState{}, tr("quitar la foto")); }

void Document::setPosture(const posture::Posture& posture) {
    if (!photo_.state.hasPhoto()) return;
    PhotoState state = photo_.state;
    state.posture = onPhoto(posture, state.photo.size());
    pushPhoto(state, postureChangeText(photo_.state.posture, state.posture));
}

void Document::setFaceBlur(FaceBlur faceBlur, std::optional<QRectF> ellipse) {
    if (!photo_.state.hasPhoto()) return;
    PhotoState state = photo_.state;
    state.faceBlur = faceBlur;
    if (ellipse) {
        state.blur = ellipse;
        state.blurByProgram = false;
    }
    pushPhoto(state, tr("cambiar el difuminado de la cara"));
}

void Document::setRecord(const Record& record, const QString& path, bool modified) {
    // A record as it was saved with a photo was asked about its face before it
    // was written; one with changes since (a recovered copy) may hold a photo
    // placed later, and is asked again.
    replace(record, path, modified, entryOf(record.photo, !path.isEmpty() && !modified));
}

void Document::replace(const Record& record, const QString& path, bool modified, PhotoEntry photo) {
    // The commands were of the record that goes.
    undo_.clear();
    changedParts_ = 0;
    undo_.setClean();
    if (modified) undo_.resetClean();
    record_ = record;
    path_ = path;
    photo_ = std::move(photo);
    photoDerived_ = false;
    ++revision_;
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
    const Record other = otherSide(record());
    QString name = proposedName();
    name.chop(sideSuffixOf(name).size());
    proposedName_ = name + QLatin1Char('-') + nameWord(other.identification.side);
    // A new record, not yet saved: its answers are changes a save would keep. The
    // face's blur was chosen for this very photo, which the other side keeps
    // with its pixels.
    PhotoEntry photo = photo_;
    photo.state.posture.points = {};
    photo.state.posture.origins = {};
    replace(other, QString(), true, std::move(photo));
}

void Document::markSaved(const QString& path) {
    path_ = QFileInfo(path).absoluteFilePath();
    proposedName_.clear();
    record_.draft.reset();
    undo_.setClean();
    // Nothing with a photo is written before the evaluator chose about its face:
    // a photo saved unasked was declined, with the photo as the last change left
    // it, so that its undo and redo keep it. No change of its own.
    if (photo_.state.hasPhoto() && !photo_.state.faceBlurChosen()) {
        photo_.state.faceBlur = FaceBlur::Declined;
        const int last = undo_.index() - 1;
        QUndoCommand* command = last >= 0 && last == undo_.count() - 1
                                    ? const_cast<QUndoCommand*>(undo_.command(last))
                                    : nullptr;
        PhotoEntry* after = nullptr;
        if (auto* change = dynamic_cast<Change<PhotoEntry>*>(command))
            after = &change->after();
        else if (auto* both = dynamic_cast<Change<PhotoAndVideo>*>(command))
            after = &both->after().photo;
        if (after && after->state.photo.cacheKey() == photo_.state.photo.cacheKey())
            after->state.faceBlur = FaceBlur::Declined;
    }
    ++revision_;
    emit changed();
}

QString Document::open(const QString& path) {
    Record record;
    try {
        record = load(path);
    } catch (const RecordError& e) {
        return e.message();
    }
    setRecord(record, QFileInfo(path).absoluteFilePath(), false);
    return {};
}

QString Document::save(const QString& path) {
    try {
        // Scores are kept for information only: a record the tables cannot score
        // is saved without them.
        // Saved by the evaluator, a draft is reviewed: it is written as a record.
        Record saved = record();
        saved.draft.reset();
        record::save(path, saved, scoresIfAny());
    } catch (const RecordError& e) {
        return e.message();
    }
    markSaved(path);
    return {};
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
    return withSide(worker + QLatin1Char('-') +
                        nameDate(record_.identification).toString(QStringLiteral("yyyy-MM-dd")),
                    record_.identification.side);
}

QString Document::proposedReportName() const {
    const Identification& id = record_.identification;
    if (path_.isEmpty() && proposedName_.isEmpty()) {
        // "informe-rula-", the worker when given, and the date.
        QString name = reportNameStart();
        if (const QString worker = fileNamePart(id.worker); !worker.isEmpty())
            name += worker + QLatin1Char('-');
        name += nameDate(id).toString(QStringLiteral("yyyy-MM-dd"));
        return withSide(name, id.side) + QStringLiteral(".pdf");
    }
    return withSide(proposedName(), id.side) + QStringLiteral(".pdf");
}

}  // namespace kintora::record
